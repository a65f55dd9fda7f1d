// Assignments written as the roads they take: after a load over a road
// network, each line of the "assignments" layer runs from the demand node over
// the streets to its facility, as long as the matrix says, and one-way streets
// are taken only their way.
#include <gtest/gtest.h>

#include <cmath>

#include "GisExport.h"
#include "RoadTestSupport.h"
#include "data/DataEdits.h"

using namespace roadtest;

namespace {

struct WrittenLine {
  int node = 0, facility = 0, distance = 0;
  std::string wkt;
  std::vector<PlanePoint> points;  // metres from the grid's origin
};

// The "assignments" layer of a GeoPackage written by the export.
std::vector<WrittenLine> WrittenAssignments(const ModelState& m, const TempFolder& folder) {
  const std::string path = folder.Path("solution.gpkg");
  EXPECT_EQ(WriteBundle(ExportSolution(m, path)), "");
  std::vector<WrittenLine> lines;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  OGRLayer* layer = dataset ? dataset->GetLayerByName("assignments") : nullptr;
  EXPECT_NE(layer, nullptr);
  if (!layer) return lines;
  for (const auto& feature : *layer) {
    WrittenLine line{feature->GetFieldAsInteger("node"), feature->GetFieldAsInteger("facility"),
                     feature->GetFieldAsInteger("distance"), feature->GetGeometryRef()->exportToWkt(), {}};
    const OGRLineString* geometry = feature->GetGeometryRef()->toLineString();
    for (int k = 0; k < geometry->getNumPoints(); ++k)
      line.points.push_back({geometry->getX(k) - OriginX, geometry->getY(k) - OriginY});
    lines.push_back(std::move(line));
  }
  return lines;
}

bool OnGridLine(PlanePoint p, double spacing) {
  const auto onLine = [&](double v) { return std::fabs(v - spacing * std::round(v / spacing)) < 1e-6; };
  return onLine(p.x) || onLine(p.y);
}

bool Same(PlanePoint a, PlanePoint b) { return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6; }

TEST(RoadWayExport, EachAssignmentFollowsTheStreetsForItsMatrixDistance) {
  TempFolder folder;
  const std::string roads = WriteRoads(folder, Grid(6, 100));
  const std::vector<TestNode> nodes = {
      {150, 0, "mid-block"},      {0, 0, "corner"},           {600, 350, "east edge"},
      {300, 200, "intersection"}, {450, 500, "on y = 500"},   {200, 430, "on x = 200"},
      {320, 260, "in a block"},   {575, 40, "near the edge"},  // join (300, 260) and (600, 40)
  };
  ModelState m;
  ASSERT_EQ(LoadOnRoads(m, WriteNodes(folder, nodes), roads, InMetres()).error, "");
  ASSERT_TRUE(m.RoadWays);
  OpenSites(m, {2, 3});
  const std::vector<WrittenLine> lines = WrittenAssignments(m, folder);
  ASSERT_EQ(lines.size(), 6u);
  for (const WrittenLine& line : lines) {
    const TestNode &node = nodes[line.node - 1], &site = nodes[line.facility - 1];
    SCOPED_TRACE(node.name + " to " + site.name + ": " + line.wkt);
    EXPECT_EQ(line.distance, m.DistanceMatrix.at(line.node, line.facility));
    ASSERT_GE(line.points.size(), 2u);
    EXPECT_TRUE(Same(line.points.front(), {node.x, node.y}));
    EXPECT_TRUE(Same(line.points.back(), {site.x, site.y}));
    double metres = 0;
    for (size_t k = 1; k < line.points.size(); ++k) {
      const PlanePoint a = line.points[k - 1], b = line.points[k];
      EXPECT_TRUE(std::fabs(a.x - b.x) < 1e-6 || std::fabs(a.y - b.y) < 1e-6) << "a diagonal at " << k;
      metres += std::hypot(b.x - a.x, b.y - a.y);
    }
    EXPECT_NEAR(metres, line.distance, 1e-6);
    // Only a node off the streets stands off them: its way starts by walking to the street.
    for (size_t k = 1; k < line.points.size(); ++k) EXPECT_TRUE(OnGridLine(line.points[k], 100)) << "vertex " << k;
  }
  // Through the intersections on its way, each a vertex of the streets.
  EXPECT_EQ(lines.back().wkt,
            "LINESTRING (500575 5000040,500600 5000040,500600 5000100,500600 5000200,500600 5000300,500600 5000350)");

  // An edited distance is no longer the length of a way: the lines go straight.
  SetDistance(m, 8, 3, 999);
  EXPECT_FALSE(m.RoadWays);
  EXPECT_EQ(WrittenAssignments(m, folder).back().wkt, "LINESTRING (500575 5000040,500600 5000350)");
}

// A block whose south side is one-way: the way from a node to its facility
// goes along that side where it may, and round the other three sides where it may not.
TEST(RoadWayExport, WaysTakeOneWayStreetsOnlyTheirWay) {
  const std::string along = "LINESTRING (500000 5000000,500100 5000000)";
  const std::string backAround = "LINESTRING (500100 5000000,500100 5000100,500000 5000100,500000 5000000)";
  const std::string forwardAround = "LINESTRING (500000 5000000,500000 5000100,500100 5000100,500100 5000000)";
  const std::string backAlong = "LINESTRING (500100 5000000,500000 5000000)";
  struct Case {
    const char* oneway;
    int site;  // the other node is served by it
    std::string wkt;
    int distance;
  };
  const Case cases[] = {
      {"yes", 2, along, 100}, {"yes", 1, backAround, 300}, {"-1", 2, forwardAround, 300}, {"-1", 1, backAlong, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.oneway) + ", site " + std::to_string(c.site));
    TempFolder folder;
    TestRoad side{{{0, 0}, {100, 0}}};
    side.oneway = c.oneway;
    const std::string roads = WriteRoads(folder, {side, {{{100, 0}, {100, 100}, {0, 100}, {0, 0}}}});
    RoadOptions options = InMetres();
    options.oneway = true;
    ModelState m;
    ASSERT_EQ(LoadOnRoads(m, WriteNodes(folder, {{0, 0, "west"}, {100, 0, "east"}}), roads, options).error, "");
    OpenSites(m, {c.site});
    const std::vector<WrittenLine> lines = WrittenAssignments(m, folder);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].facility, c.site);
    EXPECT_EQ(lines[0].distance, c.distance);
    EXPECT_EQ(lines[0].wkt, c.wkt);
  }
}

}  // namespace
