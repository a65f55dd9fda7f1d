#pragma once
#include <string>

#include "data/NodeDataFile.h"

namespace korvelan {

// A source of demand nodes or candidate sites other than the program's own
// text files: a layer of a GIS file, read by the GIS module. The load treats
// it as it treats a text file - its node count is checked by the same limits,
// its nodes join the node table in its order - and the source applies the
// readers' value rules (NodeValueProblem) to every value it reads.
class NodeSource {
 public:
  virtual ~NodeSource() = default;
  // The source as labels, reports and messages name it (the file, and the
  // layer when the file holds several).
  virtual std::string Name() const = 0;
  // How many nodes the source holds (its features), as a text file's lines.
  virtual int Count() const = 0;
  // True when the nodes carry names (a name field is chosen).
  virtual bool HasNames() const = 0;
  // The first record as text, as the load form shows a file's first line.
  virtual std::string FirstRecord() const = 0;
  // Reads the nodes: at most request.maxNodes, demands as d1 x W + d2 x (1 - W)
  // for a demand source, 0 for candidate sites. On the first bad record the
  // result holds no nodes and the error names the file, the record and the field.
  virtual NodeFileResult Read(const NodeFileRequest& request) const = 0;
};

}  // namespace korvelan
