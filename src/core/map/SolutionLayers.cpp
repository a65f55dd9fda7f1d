/*
 * Turns the current solution into attribute tables for a GIS writer. Each layer builder first
 * declares its field list, then adds one feature per node or link, with values pushed in the same
 * order as the fields. Points use the nodes' stored coordinates, not plotted ones. Line layers
 * start as straight two-point segments, and DrawLinks replaces each with the road path when the
 * model carries RoadWays. Real values are rounded to 15 significant digits so that writers print
 * short decimals.
 */
#include "map/SolutionLayers.h"

#include <charconv>

#include "map/MapLabels.h"
#include "reports/MappingFile.h"

namespace korvelan {

LayerValue LayerValue::WholeNumber(long long value) {
  LayerValue v;
  v.kind = Kind::Whole;
  v.whole = value;
  return v;
}

// The value is printed with 15 significant digits and parsed back into a double, so a value such
// as 862.5699999999999 becomes the double nearest 862.57.
LayerValue LayerValue::RealNumber(Extended value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  LayerValue v;
  v.kind = Kind::Real;
  std::from_chars(text, written.ptr, v.real);
  return v;
}

LayerValue LayerValue::Words(std::string value) {
  LayerValue v;
  v.kind = Kind::Text;
  v.text = std::move(value);
  return v;
}

namespace {

using V = LayerValue;

// Shorthands for fields of each type; callers keep names within the 10-character field limit.
LayerField Whole(const char* name) { return {name, LayerFieldType::Whole}; }
LayerField Real(const char* name) { return {name, LayerFieldType::Real}; }
LayerField Text(const char* name) { return {name, LayerFieldType::Text}; }

// The stored coordinates, without the sign the on-screen map applies.
MapPoint At(const ModelState& m, int n) { return {m.Node(n).XCoord, m.Node(n).YCoord}; }

V Flag(bool on) { return V::WholeNumber(on ? 1 : 0); }

// The statuses a site carries into the layers: required, excluded, initial.
std::vector<V> StatusValues(const NodeRecord& node) {
  return {Flag(node.SiteStatus == StatusRequired), Flag(node.SiteStatus == StatusExcluded),
          Flag(node.InInitialSolution == 1)};
}

// A node without a valid facility gets nulls for both facility and distance rather than 0.
// "covered" is 1 when at least one open site covers the node.
SolutionLayer DemandNodeLayer(const ModelState& m) {
  SolutionLayer layer{"demand_nodes",
                      LayerGeometry::Point,
                      {Whole("node"), Text("name"), Real("demand"), Real("fixed_cost"), Whole("facility"),
                       Whole("distance"), Whole("covered")},
                      {}};
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const NodeRecord& node = m.Node(i);
    const bool assigned = ValidFacility(m, node.AssignedFacility);
    layer.features.push_back(
        {{At(m, i)},
         {V::WholeNumber(i), V::Words(node.NodeName), V::RealNumber(node.Demand),
          V::RealNumber(node.FixedCost), assigned ? V::WholeNumber(node.AssignedFacility) : V::Null(),
          assigned ? V::WholeNumber(node.AssignedDistance) : V::Null(), Flag(node.NTIMES > 0)}});
  }
  return layer;
}

// Candidate sites are the nodes numbered after the demand nodes. "open" is 1 for any nonzero
// Located value.
SolutionLayer CandidateSiteLayer(const ModelState& m) {
  SolutionLayer layer{"candidate_sites",
                      LayerGeometry::Point,
                      {Whole("node"), Text("name"), Real("fixed_cost"), Whole("open"), Whole("required"),
                       Whole("excluded"), Whole("initial")},
                      {}};
  for (int j = m.NumDemandNodes + 1; j <= m.Numbnodes; ++j) {
    const NodeRecord& node = m.Node(j);
    std::vector<V> values{V::WholeNumber(j), V::Words(node.NodeName), V::RealNumber(node.FixedCost),
                          Flag(node.Located != 0)};
    for (V& status : StatusValues(node)) values.push_back(std::move(status));
    layer.features.push_back({{At(m, j)}, std::move(values)});
  }
  return layer;
}

// Demand served and node counts are tallied per facility from the demand nodes' assignments,
// indexed by node, before the features are built. Assignments to invalid facilities are skipped.
// Only located sites become features.
SolutionLayer FacilityLayer(const ModelState& m) {
  std::vector<Extended> served(m.Numbnodes + 1, 0);
  std::vector<long long> nodesServed(m.Numbnodes + 1, 0);
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const int f = m.Node(i).AssignedFacility;
    if (!ValidFacility(m, f)) continue;
    served[f] += m.Node(i).Demand;
    ++nodesServed[f];
  }
  SolutionLayer layer{"facilities",
                      LayerGeometry::Point,
                      {Whole("node"), Text("name"), Real("dem_served"), Whole("n_served"), Real("fixed_cost"),
                       Whole("required"), Whole("excluded"), Whole("initial")},
                      {}};
  for (int j = 1; j <= m.Numbnodes; ++j) {
    const NodeRecord& node = m.Node(j);
    if (!node.Located) continue;
    std::vector<V> values{V::WholeNumber(j), V::Words(node.NodeName), V::RealNumber(served[j]),
                          V::WholeNumber(nodesServed[j]), V::RealNumber(node.FixedCost)};
    for (V& status : StatusValues(node)) values.push_back(std::move(status));
    layer.features.push_back({{At(m, j)}, std::move(values)});
  }
  return layer;
}

// The lines of links between nodes (from, to): along the roads the matrix
// measured when the model has them, straight otherwise.
void DrawLinks(const ModelState& m, const std::vector<std::pair<int, int>>& links, SolutionLayer& layer) {
  if (!m.RoadWays) return;
  const std::vector<NodeWays::Way> ways = m.RoadWays->Ways(links);
  for (size_t k = 0; k < links.size(); ++k) {
    std::vector<MapPoint>& points = layer.features[k].points;
    points.clear();
    for (const NodeWays::Point& p : ways[k]) points.push_back({p.x, p.y});
  }
}

// A node assigned to itself or to no valid facility gets no feature, so every line has two
// distinct ends.
SolutionLayer AssignmentLayer(const ModelState& m) {
  SolutionLayer layer{"assignments",
                      LayerGeometry::Line,
                      {Whole("node"), Whole("facility"), Whole("distance"), Real("demand")},
                      {}};
  std::vector<std::pair<int, int>> links;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const NodeRecord& node = m.Node(i);
    const int f = node.AssignedFacility;
    if (!ValidFacility(m, f) || f == i) continue;
    layer.features.push_back({{At(m, i), At(m, f)},
                              {V::WholeNumber(i), V::WholeNumber(f), V::WholeNumber(node.AssignedDistance),
                               V::RealNumber(node.Demand)}});
    links.push_back({i, f});
  }
  DrawLinks(m, links, layer);
  return layer;
}

}  // namespace

// Outside the inventory model the layer is returned with its fields but no features. A located
// site that is itself its nearest plant city, or that has none, gets no line. The distance is the
// matrix entry from the plant city to the site.
SolutionLayer PlantLinkLayer(const ModelState& m) {
  SolutionLayer layer{
      "plant_links", LayerGeometry::Line, {Whole("plant"), Whole("site"), Whole("distance")}, {}};
  if (m.ReportProblemCode != 'V') return layer;
  const std::vector<uint8_t> plants = PlantCityMarks(m);
  std::vector<std::pair<int, int>> links;
  for (int j = 1; j <= m.Numbnodes; ++j) {
    const int p = m.Node(j).Located ? NearestPlantCity(m, plants, j) : 0;
    if (p == 0 || p == j) continue;
    layer.features.push_back(
        {{At(m, p), At(m, j)},
         {V::WholeNumber(p), V::WholeNumber(j), V::WholeNumber(m.DistanceMatrix.at(p, j))}});
    links.push_back({p, j});
  }
  DrawLinks(m, links, layer);
  return layer;
}

// Candidate sites appear only when there are nodes beyond the demand nodes, and plant links only
// when HasPlantToDcLayer says so. The other three layers are always present.
std::vector<SolutionLayer> SolutionLayers(const ModelState& m) {
  std::vector<SolutionLayer> layers{DemandNodeLayer(m)};
  if (m.Numbnodes > m.NumDemandNodes) layers.push_back(CandidateSiteLayer(m));
  layers.push_back(FacilityLayer(m));
  layers.push_back(AssignmentLayer(m));
  if (HasPlantToDcLayer(m)) layers.push_back(PlantLinkLayer(m));
  return layers;
}

}  // namespace korvelan
