#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace korvelan {

// Lines drawn under the solution (the road network the distances came from),
// in the data's coordinates: line k runs over points [starts[k], starts[k + 1]).
struct BackgroundLines {
  std::vector<double> x, y;
  std::vector<uint32_t> starts{0};
  std::string credit;  // the data's licence line, shown with them; empty when none is owed
  size_t LineCount() const { return starts.size() - 1; }
};

}  // namespace korvelan
