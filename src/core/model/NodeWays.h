#pragma once
#include <utility>
#include <vector>

namespace korvelan {

// The ways between the loaded nodes that a distance source measured (the roads
// taken), in the data's coordinates: the GIS layers draw assignments along them.
class NodeWays {
 public:
  struct Point {
    double x = 0, y = 0;
  };
  using Way = std::vector<Point>;

  virtual ~NodeWays() = default;
  // For each pair (from, to) of node numbers (1..Numbnodes of the load), the
  // way whose length the matrix entry in row `from`, column `to` measures: it
  // starts at node `from`, follows the roads and ends at node `to`.
  virtual std::vector<Way> Ways(const std::vector<std::pair<int, int>>& pairs) const = 0;
};

}  // namespace korvelan
