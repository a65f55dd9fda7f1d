#pragma once
#include <array>
#include <string>
#include <vector>

#include "map/MapGeometry.h"
#include "model/ModelState.h"

namespace korvelan {

// The current solution as the layers a geographic information system reads.
// This holds what each layer says; the GIS module writes them in a file format.

// One attribute value: null, a whole number, a real or a text.
struct LayerValue {
  enum class Kind { Null, Whole, Real, Text };
  Kind kind = Kind::Null;
  long long whole = 0;
  double real = 0;
  std::string text;

  static LayerValue Null() { return {}; }
  static LayerValue WholeNumber(long long value);
  // A real as the nearest double to its 15-significant-digit decimal, so that
  // a writer printing the shortest text shows 862.57, not 862.5699999999999.
  static LayerValue RealNumber(Extended value);
  static LayerValue Words(std::string value);
};

enum class LayerFieldType { Whole, Real, Text };

struct LayerField {
  std::string name;  // no blanks, at most 10 characters (a Shapefile's limit)
  LayerFieldType type = LayerFieldType::Whole;
};

enum class LayerGeometry { Point, Line };

struct LayerFeature {
  std::vector<MapPoint> points;    // a point, or a line's two ends, in the data's coordinates
  std::vector<LayerValue> values;  // one per field of the layer
};

struct SolutionLayer {
  std::string name;
  LayerGeometry geometry = LayerGeometry::Point;
  std::vector<LayerField> fields;
  std::vector<LayerFeature> features;
};

// The layers, in this order, at the nodes' stored coordinates:
//   "demand_nodes"     every demand node: node, name, demand, fixed_cost,
//                      facility and distance (null without a valid facility), covered (0/1);
//   "candidate_sites"  every node after the demand nodes (only when there are
//                      any): node, name, fixed_cost, open, required, excluded, initial;
//   "facilities"       every open site: node, name, dem_served, n_served,
//                      fixed_cost, required, excluded, initial;
//   "assignments"      a line from each demand node to the facility serving it:
//                      node, facility, distance, demand - none for a node that
//                      is its own facility or has none (no zero-length lines);
//   "plant_links"      the inventory model with plant cities: a line from each
//                      open site's nearest plant city to the site: plant, site, distance.
// The lines of the last two follow the roads (RoadWays) when the distances were
// measured on a road network: from the node to its facility, from the plant
// city to the site, the direction of the matrix entry they carry.
std::vector<SolutionLayer> SolutionLayers(const ModelState& m);
// The names of every layer SolutionLayers may give, in its order.
inline constexpr std::array<const char*, 5> SolutionLayerNames = {"demand_nodes", "candidate_sites", "facilities",
                                                                  "assignments", "plant_links"};
// The "plant_links" layer alone (the second mapping layer of the inventory model).
SolutionLayer PlantLinkLayer(const ModelState& m);

}  // namespace korvelan
