/*
 * Reads a line layer through GDAL/OGR into roads with speeds and directions (from fields or
 * OpenStreetMap tags), moves them into the demand nodes' coordinate system and builds a
 * RoadNetwork from them. OpenRoadNetwork wraps that network in a RoadDistances source. On each
 * Fill, the source snaps the nodes to the network's largest connected part and sets aside those
 * too far away or, with one-way streets, not mutually reachable. It then fills the node matrix
 * with whole units computed on worker threads, and keeps a RoadWays so the ways of assignments can
 * later be drawn over the same routing graph. The Units table links each NetworkUnit to its name
 * and its size in metres or seconds.
 */
#include "RoadNetworkFile.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <thread>

#include "GdalSession.h"
#include "GisText.h"
#include "RoadGraph.h"

namespace korvelan::gis {

namespace {

// A unit with its short name, as read by NetworkUnitFromName and written by NetworkUnitName, and
// its size: metres per unit for lengths, seconds per unit for times.
struct UnitRow {
  NetworkUnit unit;
  const char* name;
  double size;
};
constexpr UnitRow Units[] = {
    {NetworkUnit::Metres, "m", 1},          {NetworkUnit::Kilometres, "km", 1000},
    {NetworkUnit::Feet, "ft", 0.3048},      {NetworkUnit::Miles, "mi", 1609.344},
    {NetworkUnit::Minutes, "min", 60},      {NetworkUnit::Seconds, "s", 1},
};

// The found row is dereferenced without a check, so the unit passed must be one listed in Units.
const UnitRow& RowOf(NetworkUnit unit) {
  return *std::find_if(std::begin(Units), std::end(Units), [&](const UnitRow& row) { return row.unit == unit; });
}

// 1 km/h is 1000 m in 3600 s, so 50 km/h becomes about 13.9 m/s.
constexpr double MetresPerSecondPerKmh = 1 / 3.6;
// The number of worker threads FillMatrix hands to AllPairsCosts.
constexpr int ComputingThreads = 2;

// ---- the attributes of a road ----

// The value of `key` in an OpenStreetMap `other_tags` text ("key"=>"value",...).
std::string TagValue(const std::string& tags, const std::string& key) {
  // The pattern includes the key's closing quote, so "name" does not match inside "name:en". The
  // value runs to the next quote, or to the end of the text when no quote follows.
  const std::string start = "\"" + key + "\"=>\"";
  const size_t at = tags.find(start);
  if (at == std::string::npos) return {};
  const size_t from = at + start.size();
  const size_t end = tags.find('"', from);
  return tags.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// A road's attribute: the field of that name, or else its OpenStreetMap tag.
class RoadAttributes {
 public:
  // The other_tags index is looked up once; it stays -1 when the layer has no such field, and then
  // only real fields are read.
  explicit RoadAttributes(OGRFeatureDefn& definition) : definition_(definition) {
    otherTags_ = definition.GetFieldIndex("other_tags");
  }
  int Field(const std::string& name) const { return definition_.GetFieldIndex(name.c_str()); }
  // A field of that name wins even when it is unset for this feature: the value is then empty and
  // the tags are not consulted.
  std::string Value(OGRFeature& feature, const std::string& name) const {
    const int field = Field(name);
    if (field >= 0) return feature.IsFieldSetAndNotNull(field) ? feature.GetFieldAsString(field) : "";
    if (otherTags_ < 0 || !feature.IsFieldSetAndNotNull(otherTags_)) return {};
    return TagValue(feature.GetFieldAsString(otherTags_), name);
  }

 private:
  OGRFeatureDefn& definition_;
  int otherTags_ = -1;
};

// OpenStreetMap's one-way values: yes, true, 1 along the line; -1 (reverse)
// against it; no, false, 0 both ways. Roundabouts and motorways are one-way
// unless they say otherwise.
Travel TravelOf(const std::string& value, const std::string& roadClass, const std::string& junction) {
  // Only the one-way value is lowered; roadClass and junction are compared as given. An empty or
  // unknown value falls through to the roundabout and motorway defaults.
  const std::string v = Lower(value);
  if (v == "yes" || v == "true" || v == "1") return Travel::Forward;
  if (v == "-1" || v == "reverse") return Travel::Backward;
  if (v == "no" || v == "false" || v == "0") return Travel::Both;
  if (junction == "roundabout" || roadClass == "motorway") return Travel::Forward;
  return Travel::Both;
}

// A speed text in km/h ("50", "30 mph", "50;30": the first); 0 when none.
double SpeedKmh(const std::string& text) {
  // strtod reads the leading number and leaves `end` just after it. So "50;30" gives 50, and "30
  // mph" gives 30 with " mph" left over, which makes about 48.3 km/h. Text with no number, or with
  // a non-finite or non-positive value, gives 0, so the caller uses the class default.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value) || value <= 0) return 0;
  return Lower(end).find("mph") != std::string::npos ? value * 1.609344 : value;
}

// ---- the layer ----

OGRLayer* RoadLayer(const VectorFile& file, const LayerRef& ref, std::string& error) {
  // With no layer named and several in the file, a layer called "lines" is preferred when there is
  // one.
  if (ref.layer.empty()) {
    const std::vector<std::string> names = file.LayerNames();
    if (names.size() > 1 && std::find(names.begin(), names.end(), "lines") != names.end())
      return file.FindLayer("lines", error);
  }
  return file.FindLayer(ref.layer, error);
}

// True only when the layer declares a definite type that cannot hold lines; unknown types and
// collections pass here and are sorted feature by feature in AddLines.
bool HoldsOnlyOtherGeometry(OGRLayer& layer) {
  const OGRwkbGeometryType type = wkbFlatten(layer.GetGeomType());
  return type != wkbUnknown && type != wkbLineString && type != wkbMultiLineString &&
         type != wkbGeometryCollection;
}

// The lines of one feature, each as its points.
void AddLines(const OGRGeometry* geometry, std::vector<std::vector<PlanePoint>>& out) {
  // Null geometries and non-line types add nothing; multi-lines and collections recurse, so nested
  // lines are flattened into `out`.
  if (!geometry) return;
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  if (type == wkbLineString) {
    const auto* line = geometry->toLineString();
    // Only X and Y are kept; any Z or M values are dropped.
    std::vector<PlanePoint> points(line->getNumPoints());
    for (int k = 0; k < line->getNumPoints(); ++k) points[k] = {line->getX(k), line->getY(k)};
    out.push_back(std::move(points));
  } else if (type == wkbMultiLineString || type == wkbGeometryCollection) {
    for (const OGRGeometry* part : *geometry->toGeometryCollection()) AddLines(part, out);
  }
}

// linesSeen counts the lines read before the class filter, so the caller can tell a layer without
// lines from one whose lines were all filtered out.
struct LayerRoads {
  std::string error;
  std::vector<RoadLine> lines;
  size_t linesSeen = 0;
};

// The roads of the layer with their speeds and directions, in the layer's coordinates.
LayerRoads ReadRoads(OGRLayer& layer, const std::string& words, const RoadOptions& options) {
  LayerRoads roads;
  const RoadAttributes attributes(*layer.GetLayerDefn());
  // Only layers with a "highway" field are filtered by class; without it every line is kept with
  // an empty class, so it gets the default speed of 40 km/h when it has no speed.
  const bool classified = attributes.Field("highway") >= 0;
  // A chosen field must be a real field of the layer: Field does not look at other_tags, so a tag
  // of that name alone fails here.
  if (!options.speedField.empty() && attributes.Field(options.speedField) < 0) {
    roads.error = words + " has no speed field [" + options.speedField + "]";
    return roads;
  }
  if (!options.onewayField.empty() && attributes.Field(options.onewayField) < 0) {
    roads.error = words + " has no one-way field [" + options.onewayField + "]";
    return roads;
  }
  const std::string onewayName = options.onewayField.empty() ? "oneway" : options.onewayField;
  layer.ResetReading();
  for (auto& feature : layer) {
    std::vector<std::vector<PlanePoint>> parts;
    AddLines(feature->GetGeometryRef(), parts);
    if (parts.empty()) continue;
    // Counted before the class filter, so that linesSeen stays non-zero for a layer whose lines
    // are all of other classes.
    roads.linesSeen += parts.size();
    const std::string roadClass = classified ? attributes.Value(*feature, "highway") : std::string();
    if (classified && std::find(options.roadClasses.begin(), options.roadClasses.end(), roadClass) ==
                          options.roadClasses.end())
      continue;
    // For example, a residential road with no readable maxspeed gets 30 km/h, which is stored as
    // about 8.33 m/s.
    double kmh = SpeedKmh(attributes.Value(*feature, options.speedField.empty() ? "maxspeed" : options.speedField));
    if (kmh <= 0) kmh = DefaultSpeedKmh(roadClass);
    // With options.oneway off, every road may be travelled both ways and the one-way attributes
    // are never read.
    const Travel travel =
        options.oneway ? TravelOf(attributes.Value(*feature, onewayName), roadClass,
                                  attributes.Value(*feature, "junction"))
                       : Travel::Both;
    // Every part of a multi-line feature shares the feature's speed and direction.
    for (std::vector<PlanePoint>& points : parts)
      roads.lines.push_back({std::move(points), kmh * MetresPerSecondPerKmh, travel});
  }
  return roads;
}

// ---- placing it into the data's system ----

struct Placement {
  // An error stops the read; a note is passed on to the user while the read goes on.
  std::string error;
  std::string note;
  Measure measure;
  double tolerance = 0;  // vertices this close (data units) are one
};

Placement PlaceNetwork(const Crs& layerCrs, const Crs& data, const std::string& words, std::vector<RoadLine>& lines) {
  Placement placement;
  // Three cases: the layer has a system but the data has none, which fails; the layer has none, so
  // its coordinates are taken as the data's; or neither has one, so the coordinates are taken as
  // metres.
  if (!layerCrs.empty() && data.empty()) {
    placement.error = words + " is in " + layerCrs.Description() +
                      " but the demand nodes have no coordinate reference system, so the roads cannot be "
                      "placed beside them: state the demand nodes' system";
    return placement;
  }
  if (layerCrs.empty() && !data.empty())
    placement.note = words + " has no coordinate reference system: its coordinates are taken to be in the "
                     "demand nodes' system, " + data.Description();
  if (data.empty())
    placement.note = words + " and the demand nodes have no coordinate reference system: coordinates are "
                     "taken to be metres";
  // Points are transformed only when both systems are known and differ; the first point that
  // cannot be transformed fails the whole read.
  if (!layerCrs.empty() && !layerCrs.SameAs(data)) {
    const PointTransform transform(layerCrs, data);
    if (!transform.usable()) {
      placement.error = words + ": " + transform.error();
      return placement;
    }
    for (RoadLine& line : lines)
      for (PlanePoint& p : line.points)
        if (!transform.Apply(p.x, p.y)) {
          placement.error = words + ": a point cannot be placed in " + data.Description();
          return placement;
        }
  }
  // Geographic data is measured geodesically; projected data uses its own unit; any other case,
  // including no system, counts one unit as one metre.
  placement.measure.geographic = data.kind() == Crs::Kind::Geographic;
  placement.measure.metresPerUnit = data.kind() == Crs::Kind::Projected ? data.MetresPerUnit() : 1.0;
  // A centimetre: 1e-7 degrees is 1.1 cm at the equator.
  placement.tolerance = placement.measure.geographic ? 1e-7 : 0.01 / placement.measure.metresPerUnit;
  return placement;
}

// OpenStreetMap data (an .osm or .pbf file, or a layer with its osm_id) owe their credit.
std::string CreditOf(const std::string& path, OGRLayer& layer) {
  // The suffix test is made on the lowered path, so "Roads.PBF" counts as OpenStreetMap data.
  const std::string lower = Lower(path);
  const auto endsWith = [&](const std::string& end) {
    return lower.size() >= end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
  };
  const bool osm = endsWith(".osm") || endsWith(".pbf") || layer.GetLayerDefn()->GetFieldIndex("osm_id") >= 0;
  return osm ? "Roads \u00a9 OpenStreetMap contributors, ODbL" : "";
}

// ---- the distance source ----

std::string MetresText(double metres) {
  // Below 10 km the text is rounded metres (9499.6 gives "9500 m"); from 10 km it is whole
  // kilometres (12400 gives "12 km").
  return metres < 10000 ? std::to_string(static_cast<long long>(std::lround(metres))) + " m"
                        : std::to_string(static_cast<long long>(std::lround(metres / 1000))) + " km";
}

// The roads between the loaded nodes: the routing graph the matrix was
// measured on, kept for the ways of the assignments.
class RoadWays final : public NodeWays {
 public:
  // The network is shared with RoadDistances through a shared_ptr, so it stays alive as long as
  // these ways do.
  RoadWays(std::shared_ptr<const RoadNetwork> network, RoutingGraph graph, std::vector<PlanePoint> nodes,
           std::vector<PlanePoint> onRoad)
      : network_(std::move(network)), graph_(std::move(graph)), nodes_(std::move(nodes)), onRoad_(std::move(onRoad)) {}

  // The pairs are 1-based numbers of the kept nodes, as in the matrix rows. They are turned into
  // vertices and passed to ShortestWays in one batch, so each distinct target costs one search.
  std::vector<Way> Ways(const std::vector<std::pair<int, int>>& pairs) const override {
    std::vector<std::pair<uint32_t, uint32_t>> vertices;
    for (const auto& [from, to] : pairs) vertices.push_back({graph_.pointVertex[from - 1], graph_.pointVertex[to - 1]});
    const std::vector<std::vector<uint32_t>> arcs = ShortestWays(graph_, vertices);
    std::vector<Way> ways;
    for (size_t k = 0; k < pairs.size(); ++k) ways.push_back(WayOf(pairs[k].first - 1, pairs[k].second - 1, arcs[k]));
    return ways;
  }

 private:
  // The node, its point on the road, the road's pieces, the other's point on the road, the other node.
  Way WayOf(int from, int to, const std::vector<uint32_t>& arcs) const {
    // Each arc's piece is appended without its first point, since the previous piece or the node's
    // foot ends there. With no arcs (one vertex, or no way), the line goes straight from one foot
    // to the other's.
    std::vector<PlanePoint> points{nodes_[from], onRoad_[from]};
    for (uint32_t arc : arcs) AppendPiece(*network_, graph_.arcPiece[arc], false, points);
    if (arcs.empty()) points.push_back(onRoad_[to]);
    points.push_back(nodes_[to]);
    Way way;
    // Consecutive equal points are dropped, for example when a node lies on the road and its foot
    // equals it.
    for (const PlanePoint& p : points)
      if (way.empty() || way.back().x != p.x || way.back().y != p.y) way.push_back({p.x, p.y});
    return way;
  }

  std::shared_ptr<const RoadNetwork> network_;
  RoutingGraph graph_;
  std::vector<PlanePoint> nodes_, onRoad_;
};

class RoadDistances final : public DistanceSource {
 public:
  // The chosen part is computed once per network, and every Fill snaps only to it.
  RoadDistances(std::string name, RoadNetwork network, const RoadOptions& options, std::string credit)
      : name_(std::move(name)), network_(std::make_shared<const RoadNetwork>(std::move(network))), options_(options) {
    chosen_ = LargestConnectedPart(*network_);
    lines_ = MakeLines(std::move(credit));
  }

  std::string Name() const override { return name_; }
  std::shared_ptr<const BackgroundLines> Lines() const override { return lines_; }

  DistanceOutcome Fill(const std::vector<LoadedNode>& nodes, bool dropUnplaced, NodeMatrix& matrix,
                       DistanceProgress* progress) const override {
    DistanceOutcome outcome;
    std::vector<Snap> snaps;
    std::vector<int> placed;  // node indices within the tolerance
    // `all` holds one snap per node, indexed by node, while `snaps` and `placed` stay parallel and
    // hold only the nodes within the tolerance.
    const std::vector<Snap> all = Snaps(nodes);
    for (size_t k = 0; k < all.size(); ++k) {
      const Snap& snap = all[k];
      // Both the snap distance and the tolerance are in metres.
      if (snap.distance > options_.snapToleranceMetres) {
        outcome.unplaced.push_back({static_cast<int>(k), MetresText(snap.distance) + " from the road network"});
        continue;
      }
      snaps.push_back(snap);
      placed.push_back(static_cast<int>(k));
    }
    // The graph's points follow the order of `placed`, which is also the order of the matrix rows.
    RoutingGraph graph = BuildRoutingGraph(*network_, chosen_, snaps, CostKind());
    // Without one-way streets every road is travelled both ways and the chosen part is connected,
    // so every placed point already reaches every other.
    if (options_.oneway) KeepMutuallyReachable(graph, placed, outcome);
    // Unplaced nodes are gathered in two passes (distance, then reachability), so they are sorted
    // back into node order.
    std::sort(outcome.unplaced.begin(), outcome.unplaced.end(),
              [](const UnplacedNode& a, const UnplacedNode& b) { return a.index < b.index; });
    // Any unplaced node stops the fill unless dropUnplaced is set, and with no placed node there
    // is nothing to measure; the matrix is left untouched in both cases.
    if ((!outcome.unplaced.empty() && !dropUnplaced) || placed.empty()) return outcome;
    outcome.error = FillMatrix(graph, matrix, progress, outcome.stopped);
    // Ways are kept only when the matrix is complete and every value fits.
    if (outcome.error.empty()) outcome.ways = MakeWays(std::move(graph), nodes, all, placed);
    return outcome;
  }

  std::vector<Snap> Snaps(const std::vector<LoadedNode>& nodes) const {
    std::vector<PlanePoint> points;
    for (const LoadedNode& node : nodes) points.push_back({node.XCoord, node.YCoord});
    const SnapIndex index(*network_, chosen_, points);
    std::vector<Snap> snaps;
    for (const PlanePoint& point : points) snaps.push_back(index.Nearest(point));
    return snaps;
  }

 private:
  Cost CostKind() const { return IsTravelTime(options_.unit) ? Cost::Time : Cost::Length; }

  // With one-way streets: the points outside the part where every point
  // reaches every other are listed and taken out of the graph's points.
  void KeepMutuallyReachable(RoutingGraph& graph, std::vector<int>& placed, DistanceOutcome& outcome) const {
    // `outside` is indexed by the graph's points, which run parallel to `placed`.
    const std::vector<bool> outside = PointsOutsideMainPart(graph);
    std::vector<uint32_t> vertex;
    std::vector<double> access;
    std::vector<int> kept;
    // Only the point lists shrink: the arcs stay as built, so a dropped point's vertex remains in
    // the graph without a row or a column.
    for (size_t k = 0; k < placed.size(); ++k) {
      if (outside[k]) {
        outcome.unplaced.push_back({placed[k], "cannot reach or be reached from every other node over the "
                                               "one-way streets"});
        continue;
      }
      vertex.push_back(graph.pointVertex[k]);
      access.push_back(graph.pointAccess[k]);
      kept.push_back(placed[k]);
    }
    graph.pointVertex = std::move(vertex);
    graph.pointAccess = std::move(access);
    placed = std::move(kept);
  }

  std::string FillMatrix(const RoutingGraph& graph, NodeMatrix& matrix, DistanceProgress* progress,
                         bool& stopped) const {
    // Costs are in metres or seconds and are divided by the unit's size; for example, 12345 m in
    // kilometres becomes 12.
    const double unit = NetworkUnitSize(options_.unit);
    // Rows and cells are 1-based: point k goes to row k + 1 and column k + 1.
    matrix.Assign(static_cast<int>(graph.pointVertex.size()));
    std::atomic<bool> tooLarge{false};
    const auto onRow = [&](size_t from, const std::vector<double>& row) {
      int32_t* cells = matrix.row(static_cast<int>(from) + 1);
      for (size_t to = 0; to < row.size(); ++to) {
        const double value = std::nearbyint(row[to] / unit);
        // The comparison is negated, so infinity (no path) and NaN also set the flag. The flag is
        // atomic because rows arrive on the worker threads. Once it is set, later cells are
        // written as 0, since the matrix is rejected anyway.
        if (!(value <= std::numeric_limits<int32_t>::max())) tooLarge = true;  // infinity too
        cells[to + 1] = tooLarge ? 0 : static_cast<int32_t>(value);
      }
    };
    // A false return asks AllPairsCosts to stop.
    const auto onProgress = [&](int done, int total) {
      if (!progress) return true;
      progress->Report(done, total);
      return !progress->StopRequested();
    };
    if (!AllPairsCosts(graph, ComputingThreads, onRow, onProgress)) {
      stopped = true;
      return "The road distances were stopped before they were complete; nothing is loaded";
    }
    if (tooLarge)
      return "A road distance over [" + name_ + "] does not fit a whole number in " +
             NetworkUnitName(options_.unit) + ": choose a larger unit";
    return {};
  }

  // The ways over the graph the matrix was measured on, for the nodes kept (`placed`, in their order).
  std::shared_ptr<const NodeWays> MakeWays(RoutingGraph graph, const std::vector<LoadedNode>& nodes,
                                           const std::vector<Snap>& snaps, const std::vector<int>& placed) const {
    // Built in `placed` order, so the numbers that RoadWays::Ways receives match the matrix
    // numbering.
    std::vector<PlanePoint> points, onRoad;
    for (int k : placed) {
      points.push_back({nodes[k].XCoord, nodes[k].YCoord});
      onRoad.push_back(snaps[k].onRoad);
    }
    return std::make_shared<RoadWays>(network_, std::move(graph), std::move(points), std::move(onRoad));
  }

  // Points are laid out flat in x and y, and starts holds the offset just past each edge's points;
  // edges of 3 and 2 points give starts 3 and 5. Every edge is drawn, not only the chosen part.
  std::shared_ptr<const BackgroundLines> MakeLines(std::string credit) const {
    auto lines = std::make_shared<BackgroundLines>();
    lines->credit = std::move(credit);
    for (const RoadEdge& edge : network_->edges) {
      for (uint32_t k = 0; k < edge.pointCount; ++k) {
        lines->x.push_back(network_->shape[edge.firstPoint + k].x);
        lines->y.push_back(network_->shape[edge.firstPoint + k].y);
      }
      lines->starts.push_back(static_cast<uint32_t>(lines->x.size()));
    }
    return lines;
  }

  std::string name_;
  std::shared_ptr<const RoadNetwork> network_;
  RoadOptions options_;
  std::vector<bool> chosen_;
  std::shared_ptr<const BackgroundLines> lines_;
};

}  // namespace

// Only road sources have places; any other source gives an empty list. Each call builds a new
// SnapIndex.
std::vector<RoadPlace> PlacesOnRoads(const DistanceSource& source, const std::vector<LoadedNode>& nodes) {
  std::vector<RoadPlace> places;
  const auto* roads = dynamic_cast<const RoadDistances*>(&source);
  if (!roads) return places;
  for (const Snap& snap : roads->Snaps(nodes)) places.push_back({snap.onRoad.x, snap.onRoad.y, snap.distance});
  return places;
}

// The name must match exactly, case included; an unknown name gives no unit.
std::optional<NetworkUnit> NetworkUnitFromName(const std::string& name) {
  for (const UnitRow& row : Units)
    if (name == row.name) return row.unit;
  return std::nullopt;
}

std::string NetworkUnitName(NetworkUnit unit) { return RowOf(unit).name; }
bool IsTravelTime(NetworkUnit unit) { return unit == NetworkUnit::Minutes || unit == NetworkUnit::Seconds; }
double NetworkUnitSize(NetworkUnit unit) { return RowOf(unit).size; }

const std::vector<std::string>& DefaultRoadClasses() {
  static const std::vector<std::string> classes = {
      "motorway",       "motorway_link", "trunk",    "trunk_link",   "primary",     "primary_link",
      "secondary",      "secondary_link", "tertiary", "tertiary_link", "unclassified", "residential",
      "living_street", "service",       "road"};
  return classes;
}

// An unknown or empty class gets 40 km/h.
double DefaultSpeedKmh(const std::string& roadClass) {
  static const std::map<std::string, double> speeds = {
      {"motorway", 110},      {"motorway_link", 60}, {"trunk", 90},         {"trunk_link", 50},
      {"primary", 65},        {"primary_link", 45},  {"secondary", 55},     {"secondary_link", 40},
      {"tertiary", 45},       {"tertiary_link", 35}, {"unclassified", 35}, {"residential", 30},
      {"living_street", 10},  {"service", 15},       {"road", 30}};
  const auto found = speeds.find(roadClass);
  return found == speeds.end() ? 40 : found->second;
}

RoadNetworkRead ReadRoadNetwork(const LayerRef& ref, const RoadOptions& options, const Crs& data) {
  EnsureGdal();
  // The messages are kept quiet only while `quiet` is in scope, which is the whole read.
  const GdalMessages quiet;  // OpenStreetMap areas warn of unclosed rings
  RoadNetworkRead read;
  const std::unique_ptr<VectorFile> file = VectorFile::Open(ref.path, read.error);
  if (!file) return read;
  OGRLayer* layer = RoadLayer(*file, ref, read.error);
  if (!layer) return read;
  const std::string words = LayerWords(ref.path, layer->GetName());
  const std::string noLines = words + " holds no lines: a road network is made of lines";
  if (HoldsOnlyOtherGeometry(*layer)) {
    read.error = noLines;
    return read;
  }
  LayerRoads roads = ReadRoads(*layer, words, options);
  // An error from ReadRoads takes precedence over the generic message that the layer holds no
  // lines.
  if (!roads.error.empty() || roads.linesSeen == 0) {
    read.error = roads.error.empty() ? noLines : roads.error;
    return read;
  }
  const Placement placement = PlaceNetwork(Crs::FromSpatialReference(layer->GetSpatialRef()), data, words, roads.lines);
  if (!placement.error.empty()) {
    read.error = placement.error;
    return read;
  }
  if (!placement.note.empty()) read.notes.push_back(placement.note);
  read.network = BuildRoadNetwork(roads.lines, placement.measure, placement.tolerance);
  // No edges remain when no line passed the class filter, or when every kept line collapsed to
  // repeated points or to edges that start where they end.
  if (read.network.edges.empty()) {
    read.error = "The road network of " + words + " is empty: none of its " + std::to_string(roads.linesSeen) +
                 " lines is a road of the chosen classes";
    return read;
  }
  // The name is the path alone only when no layer was named and the file holds one layer;
  // otherwise it is path:layer.
  read.name = ref.layer.empty() && file->LayerNames().size() == 1 ? ref.path : ref.path + ":" + layer->GetName();
  read.credit = CreditOf(ref.path, *layer);
  return read;
}

RoadNetworkPlan OpenRoadNetwork(const LayerRef& ref, const RoadOptions& options, const Crs& data) {
  RoadNetworkRead read = ReadRoadNetwork(ref, options, data);
  RoadNetworkPlan plan;
  plan.error = read.error;
  plan.notes = read.notes;
  if (!plan.error.empty()) return plan;
  plan.edges = read.network.edges.size();
  // The network is moved into the source here, so plan.edges is read before the move.
  plan.source = std::make_shared<RoadDistances>(read.name, std::move(read.network), options, read.credit);
  return plan;
}

}  // namespace korvelan::gis
