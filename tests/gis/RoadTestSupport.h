#pragma once
// Road networks written with real GDAL in a folder of the test's own: street
// grids in a projected system, nodes beside them, and the load over them.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "GisTestSupport.h"
#include "GisText.h"
#include "RoadNetworkFile.h"
#include "data/DataLoad.h"

namespace roadtest {

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

// A line of a test network, in metres from the grid's origin, with its attributes.
struct TestRoad {
  TestRoad(std::vector<std::pair<double, double>> line = {}) : points(std::move(line)) {}
  std::vector<std::pair<double, double>> points;
  std::string highway = "residential";
  std::string oneway;  // empty: not set
  double maxspeed = 0;  // 0: not set
};

constexpr double OriginX = 500000, OriginY = 5000000;  // UTM zone 33N

// Writes the roads as a GeoPackage layer `roads` in EPSG:32633.
inline std::string WriteRoads(const TempFolder& folder, const std::vector<TestRoad>& roads,
                       const std::string& name = "roads.gpkg") {
  EnsureGdal();
  const std::string path = folder.Path(name);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  GDALDataset* data = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRSpatialReference utm;
  utm.importFromEPSG(32633);
  OGRLayer* layer = data->CreateLayer("roads", &utm, wkbLineString, nullptr);
  OGRFieldDefn highway("highway", OFTString), oneway("oneway", OFTString), maxspeed("maxspeed", OFTReal);
  layer->CreateField(&highway);
  layer->CreateField(&oneway);
  layer->CreateField(&maxspeed);
  for (const TestRoad& road : roads) {
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("highway", road.highway.c_str());
    if (!road.oneway.empty()) feature.SetField("oneway", road.oneway.c_str());
    if (road.maxspeed > 0) feature.SetField("maxspeed", road.maxspeed);
    OGRLineString line;
    for (const auto& [x, y] : road.points) line.addPoint(OriginX + x, OriginY + y);
    feature.SetGeometry(&line);
    EXPECT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
  }
  GDALClose(data);
  return path;
}

// A square street grid of (size + 1) x (size + 1) intersections `spacing`
// metres apart: each street one line across the whole grid, so that the
// streets meet only at shared vertices.
inline std::vector<TestRoad> Grid(int size, double spacing) {
  std::vector<TestRoad> roads;
  for (int k = 0; k <= size; ++k) {
    TestRoad across, up;
    for (int j = 0; j <= size; ++j) {
      across.points.push_back({j * spacing, k * spacing});
      up.points.push_back({k * spacing, j * spacing});
    }
    roads.push_back(across);
    roads.push_back(up);
  }
  return roads;
}

struct TestNode {
  double x, y;  // metres from the origin
  std::string name;
};

// The nodes as a CSV of x, y and name, read in EPSG:32633.
inline GisInput WriteNodes(const TempFolder& folder, const std::vector<TestNode>& nodes) {
  std::string text = "x,y,name\n";
  for (const TestNode& node : nodes)
    text += ShortestText(OriginX + node.x) + "," + ShortestText(OriginY + node.y) + "," + node.name + "\n";
  FieldMapping fields;
  fields.name = "name";
  fields.x = "x";
  fields.y = "y";
  return Input(folder.Write("nodes.csv", text), fields, "EPSG:32633");
}

struct RoadLoad {
  std::string error;
  LoadOutcome outcome;
  std::vector<std::string> notes;
};

// Loads the demand layer with distances over the network, as the batch program does.
inline RoadLoad LoadOnRoads(ModelState& m, const GisInput& demand, const std::string& network,
                     const RoadOptions& options, bool drop = false) {
  RoadLoad load;
  LoadRequest request;
  const DemandLayerPlan plan = PlanDemandLayer(demand, 'N');
  if (!plan.error.empty()) return {plan.error, {}, {}};
  UseDemandLayer(request, plan);
  const RoadNetworkPlan roads = OpenRoadNetwork(SplitLayerRef(network), options, plan.decision.data);
  if (!roads.error.empty()) return {roads.error, {}, {}};
  load.notes = roads.notes;
  request.RoadDistances = roads.source;
  request.DropUnplaced = drop;
  const LoadRulesOutcome rules = ApplyLoadFormRules(request);
  load.error = rules.error.empty() ? LoadDataSet(m, request, load.outcome) : rules.error;
  return load;
}

inline RoadOptions InMetres() {
  RoadOptions options;
  options.unit = NetworkUnit::Metres;
  return options;
}

}  // namespace roadtest
