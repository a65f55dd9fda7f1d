#pragma once
#include <memory>
#include <string>

#include "GisCrs.h"
#include "GisFile.h"
#include "data/NodeSource.h"

class OGRLayer;

namespace korvelan::gis {

// The number of features of a layer, read through when the driver cannot tell it.
int CountFeatures(OGRLayer& layer);

// Which fields of a layer give a node's values; an empty name is not mapped.
// A missing demand means 1, a missing fixed cost 0, a missing name no name.
// With two demand fields the demand is d1 x W + d2 x (1 - W); with one, d1.
// x and y name coordinate fields (a CSV's lon/lat columns) and take the place
// of the layer's geometry.
struct FieldMapping {
  std::string demand;
  std::string demand2;
  std::string fixedCost;
  std::string name;
  std::string x;
  std::string y;
};

// A layer of a GIS file as a source of nodes. Points are nodes; an area
// (polygon) gives its point on surface, a point inside it; lines are refused.
// Coordinates are transformed from the layer's system into the system of the
// data set, as the load plan places them.
class LayerNodeSource : public NodeSource {
 public:
  // Opens the layer and checks the mapping (every field exists, x and y come
  // together, a second demand only with a first); an empty pointer and the
  // reason otherwise.
  static std::shared_ptr<LayerNodeSource> Create(const LayerRef& ref, const FieldMapping& fields,
                                                 std::string& error);

  std::string Name() const override { return name_; }
  int Count() const override { return count_; }
  bool HasNames() const override { return !fields_.name.empty(); }
  std::string FirstRecord() const override { return firstRecord_; }
  NodeFileResult Read(const NodeFileRequest& request) const override;

  // The layer's own coordinate reference system (none for most CSV files).
  const Crs& LayerCrs() const { return layerCrs_; }
  // The coordinates are in `from` (the layer's own or a stated system) and are
  // transformed into `to`, the data set's system.
  void Place(const Crs& from, const Crs& to);
  const Crs& Placed() const { return from_; }
  const LayerRef& ref() const { return ref_; }
  const FieldMapping& fields() const { return fields_; }

 private:
  LayerNodeSource() = default;
  LayerRef ref_;
  FieldMapping fields_;
  std::string name_;
  std::string layerName_;
  int count_ = 0;
  std::string firstRecord_;
  Crs layerCrs_, from_, to_;
};

}  // namespace korvelan::gis
