#pragma once
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace korvelan::gis {

// Small text helpers of the GIS module.

inline std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The shortest text that reads back as the same double ("862.57", "1e-07", "inf").
inline std::string ShortestText(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace korvelan::gis
