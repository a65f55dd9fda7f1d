#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/NodeDataFile.h"
#include "model/BackgroundLines.h"
#include "model/ModelState.h"
#include "model/NodeWays.h"

namespace korvelan {

// A node that a distance source cannot join to every other node: its place in
// the load (0-based) and why, in words ("812 m from the road network").
struct UnplacedNode {
  int index = 0;
  std::string reason;
};

// Progress of a long distance computation, and the way to stop it. Report and
// StopRequested are called on the thread that started the load.
class DistanceProgress {
 public:
  virtual ~DistanceProgress() = default;
  virtual void Report(int done, int total) = 0;
  virtual bool StopRequested() = 0;
};

// What a distance source made of the nodes: the matrix (rows and columns
// 1..n of the nodes kept), the nodes it could not join, or an error; and, for
// a complete matrix, the ways it measured when the source has them.
struct DistanceOutcome {
  std::string error;
  std::vector<UnplacedNode> unplaced;
  bool stopped = false;
  std::shared_ptr<const NodeWays> ways;
};

// Distances between the loaded nodes computed outside the core (shortest
// paths over a road network). The load hands it the nodes once they are read.
class DistanceSource {
 public:
  virtual ~DistanceSource() = default;
  // The source as messages name it.
  virtual std::string Name() const = 0;
  // Places the nodes. When some cannot be joined to every other, they are
  // listed; with dropUnplaced the matrix then holds the others in their
  // order, otherwise it is not filled. No pair ever gets a made-up distance.
  virtual DistanceOutcome Fill(const std::vector<LoadedNode>& nodes, bool dropUnplaced, NodeMatrix& matrix,
                               DistanceProgress* progress) const = 0;
  // The lines the map draws under the solution, or none.
  virtual std::shared_ptr<const BackgroundLines> Lines() const { return nullptr; }
};

}  // namespace korvelan
