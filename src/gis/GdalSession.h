#pragma once
#include <string>
#include <vector>

namespace korvelan::gis {

// Registers GDAL's drivers once per program; every entry of the GIS module
// calls it first.
void EnsureGdal();

// While it lives, GDAL's own error and warning messages are collected here
// instead of being printed, so that the program says what went wrong in its
// own words (and a message names the file). Scopes nest.
class GdalMessages {
 public:
  GdalMessages();
  ~GdalMessages();
  GdalMessages(const GdalMessages&) = delete;
  GdalMessages& operator=(const GdalMessages&) = delete;

  // The last failure GDAL reported, or an empty text.
  std::string LastFailure() const;
  // The failure after ": ", or nothing: for the end of a message.
  std::string Reason() const;

 private:
  std::vector<std::string> failures_;
  friend struct GdalMessagesAccess;
};

}  // namespace korvelan::gis
