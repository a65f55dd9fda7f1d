// Road-network distances with real GDAL: street grids written in a projected
// system, one-way streets, travel times, snapping and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "RoadTestSupport.h"

using namespace roadtest;

namespace {

TEST(RoadNetwork, NodesOnIntersectionsOfAGridAreManhattanDistancesApart) {
  TempFolder folder;
  const std::string roads = WriteRoads(folder, Grid(6, 100));
  std::vector<TestNode> nodes;
  // The factors 5 and 3 mod 7 put every node on one of the 7 x 7 intersections of Grid(6, 100),
  // for instance k = 3 at (100, 200); k and k + 7 land on the same intersection, so zero distances
  // are checked too.
  for (int k = 0; k < 12; ++k) nodes.push_back({(k * 5 % 7) * 100.0, (k * 3 % 7) * 100.0, std::to_string(k)});
  ModelState m;
  const RoadLoad load = LoadOnRoads(m, WriteNodes(folder, nodes), roads, InMetres());
  ASSERT_EQ(load.error, "");
  ASSERT_EQ(m.Numbnodes, 12);
  EXPECT_EQ(m.MetricCode, 'N');
  long largest = 0;
  // The matrix is indexed from 1, so node i is nodes[i - 1]; the diagonal is compared as well and
  // must be 0.
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) {
      const TestNode &a = nodes[i - 1], &b = nodes[j - 1];
      // On a full grid every shortest way between intersections is a staircase, so its length is
      // the Manhattan distance, here always a whole number of metres.
      const long manhattan = std::lround(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
      EXPECT_EQ(m.DistanceMatrix.at(i, j), manhattan) << a.name << " to " << b.name;
      largest = std::max(largest, manhattan);
    }
  EXPECT_EQ(m.MaxDistance, largest);
  ASSERT_TRUE(m.RoadLines);
  // Each of the 7 streets in each direction meets the 7 cross streets and is cut into 6 pieces: 2
  // x 7 x 6 = 84 lines.
  EXPECT_EQ(m.RoadLines->LineCount(), 2u * 7 * 6);  // every street cut at every intersection
}

// Nodes beside the streets join the nearest point of the nearest street, and
// that walk is added to their paths.
TEST(RoadNetwork, NodesBetweenIntersectionsJoinTheNearestPointOfTheNearestStreet) {
  TempFolder folder;
  // Grid(3, 100) has intersections from 0 to 300 in each direction, which bounds the detours
  // traced in the pairs below.
  const std::string roads = WriteRoads(folder, Grid(3, 100));
  const std::vector<TestNode> nodes = {
      {150, 30, "beside the first street, 30 m north"},  // joins (150, 0)
      {120, -10, "south of the same street"},            // joins (120, 0)
      {300, 200, "on an intersection"},
      {230, 260, "in a block, nearer the street x = 200"},  // joins (200, 260): 30 m
      {-40, 250, "outside the grid"},                       // joins (0, 250): 40 m
  };
  ModelState m;
  const RoadLoad load = LoadOnRoads(m, WriteNodes(folder, nodes), roads, InMetres());
  ASSERT_EQ(load.error, "");
  struct Pair {
    int from, to;
    int32_t metres;
  };
  const Pair pairs[] = {
      {1, 2, 30 + 30 + 10},         // along the one street, not around its ends
      {1, 3, 30 + 150 + 200},       // east 150, north 200
      {2, 4, 10 + 80 + 260 + 30},   // (120,0) -> (200,0) -> (200,260)
      {1, 5, 30 + 150 + 250 + 40},  // (150,0) -> (0,0) -> (0,250)
      // (200,260) -> (200,300) -> (0,300) -> (0,250), shorter than by y = 200
      {4, 5, 30 + 40 + 200 + 50 + 40},
  };
  // Without the one-way option the matrix must be symmetric, so each pair is checked both ways
  // with the same length.
  for (const Pair& pair : pairs) {
    const int32_t expected = pair.metres;
    EXPECT_EQ(m.DistanceMatrix.at(pair.from, pair.to), expected) << pair.from << " to " << pair.to;
    EXPECT_EQ(m.DistanceMatrix.at(pair.to, pair.from), expected) << pair.to << " to " << pair.from;
  }
}

// A block of four streets with one side as the case gives it: the matrix
// follows the one-way value (OpenStreetMap's words) in each direction.
TEST(RoadNetwork, OneWayValuesGiveAnAsymmetricMatrix) {
  struct Case {
    const char* oneway;
    int32_t along, against;  // metres from (0,0) to (100,0) and back
  };
  // "yes", "true" and "1" allow only the direction the side was drawn, (0,0) to (100,0), so going
  // back takes the other three sides: 300; "-1" turns that round; "no" and an empty value leave
  // the street two-way.
  const Case cases[] = {{"yes", 100, 300}, {"true", 100, 300}, {"1", 100, 300},
                        {"-1", 300, 100},  {"no", 100, 100},   {"", 100, 100}};
  for (const Case& c : cases) {
    TempFolder folder;
    TestRoad side{{{0, 0}, {100, 0}}};
    side.oneway = c.oneway;
    const std::string roads =
        WriteRoads(folder, {side, {{{100, 0}, {100, 100}, {0, 100}, {0, 0}}}});
    RoadOptions options = InMetres();
    options.oneway = true;
    ModelState m;
    const RoadLoad load = LoadOnRoads(m, WriteNodes(folder, {{0, 0, "a"}, {100, 0, "b"}}), roads, options);
    ASSERT_EQ(load.error, "") << c.oneway;
    EXPECT_EQ(m.DistanceMatrix.at(1, 2), c.along) << c.oneway;
    EXPECT_EQ(m.DistanceMatrix.at(2, 1), c.against) << c.oneway;
    // The same model is reloaded with the option off: the one-way values are then ignored and the
    // way back is the direct 100 m for every case.
    options.oneway = false;
    ASSERT_EQ(LoadOnRoads(m, WriteNodes(folder, {{0, 0, "a"}, {100, 0, "b"}}), roads, options).error, "");
    EXPECT_EQ(m.DistanceMatrix.at(2, 1), 100) << c.oneway << ", one-ways not followed";
  }
}

// A node at the end of a one-way street leading out of the network can be
// reached but not leave: it is listed, and dropped when asked.
TEST(RoadNetwork, ANodeThatCannotComeBackOverOneWayStreetsIsListed) {
  TempFolder folder;
  // The exit is one-way from the square towards (200,0), so a node at its end can be reached but
  // has no way back.
  TestRoad exit{{{100, 0}, {200, 0}}};
  exit.oneway = "yes";
  const std::string roads = WriteRoads(folder, {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}, exit});
  const GisInput nodes = WriteNodes(folder, {{0, 0, "home"}, {200, 0, "dead end"}, {0, 100, "corner"}});
  RoadOptions options = InMetres();
  options.oneway = true;
  ModelState m;
  RoadLoad load = LoadOnRoads(m, nodes, roads, options);
  // Without dropping, the whole load is refused and nothing is kept in the model.
  EXPECT_EQ(load.error, "1 node cannot be joined to every other over the road network [" + roads +
                            "]:\nNode 2 (dead end): cannot reach or be reached from every other node over the "
                            "one-way streets");
  EXPECT_EQ(m.DataLoaded, 0);
  // With dropping, the dead end is listed by its number in the input and the rest are renumbered,
  // so "corner" becomes node 2, 100 m up the west side from "home".
  load = LoadOnRoads(m, nodes, roads, options, true);
  ASSERT_EQ(load.error, "");
  EXPECT_TRUE(load.outcome.dropped);
  ASSERT_EQ(load.outcome.unplaced.size(), 1u);
  EXPECT_EQ(load.outcome.unplaced[0].number, 2);
  EXPECT_EQ(load.outcome.unplaced[0].name, "dead end");
  ASSERT_EQ(m.Numbnodes, 2);
  EXPECT_EQ(m.Node(2).NodeName, "corner");
  EXPECT_EQ(m.DistanceMatrix.at(1, 2), 100);
}

// Travel times: a speed field, OpenStreetMap's maxspeed, the class's speed.
TEST(RoadNetwork, TravelTimesFollowTheSpeedOfEachRoad) {
  TempFolder folder;
  TestRoad fast{{{0, 0}, {1000, 0}}}, slow{{{1000, 0}, {1000, 600}}};
  // 36 km/h is 10 m/s, so 1000 m takes 100 s; the living street's 600 m at 10 km/h (2.78 m/s)
  // takes 216 s.
  fast.maxspeed = 36;  // 10 m/s: 100 s
  slow.highway = "living_street";  // 10 km/h by default: 216 s
  const std::string roads = WriteRoads(folder, {fast, slow});
  // Node d lies 20 m south of the point where both roads meet, at (1000, 0).
  const GisInput nodes = WriteNodes(folder, {{0, 0, "a"}, {1000, 0, "b"}, {1000, 600, "c"}, {1000, -20, "d"}});
  RoadOptions options;
  options.unit = NetworkUnit::Seconds;
  ModelState m;
  ASSERT_EQ(LoadOnRoads(m, nodes, roads, options).error, "");
  EXPECT_EQ(m.DistanceMatrix.at(1, 2), 100);
  EXPECT_EQ(m.DistanceMatrix.at(2, 3), 216);
  EXPECT_EQ(m.DistanceMatrix.at(1, 3), 316);
  EXPECT_EQ(m.DistanceMatrix.at(1, 4), 100 + 2);  // its 20 m to the road at the road's 10 m/s
  options.unit = NetworkUnit::Minutes;
  ASSERT_EQ(LoadOnRoads(m, nodes, roads, options).error, "");
  // 316 s is 5.27 minutes, stored as the whole number 5.
  EXPECT_EQ(m.DistanceMatrix.at(1, 3), 5);  // 5.27 minutes
  // Only the fast road has a maxspeed value, so the slow one falls back to its class's speed and
  // keeps 216 s.
  options.speedField = "maxspeed";
  options.unit = NetworkUnit::Seconds;
  ASSERT_EQ(LoadOnRoads(m, nodes, roads, options).error, "");
  EXPECT_EQ(m.DistanceMatrix.at(2, 3), 216);  // no value: the class's speed
  // Naming a field the layer lacks refuses the network before any distance is computed.
  options.speedField = "speed";
  EXPECT_EQ(LoadOnRoads(m, nodes, roads, options).error,
            "File [" + roads + "], layer [roads] has no speed field [speed]");
}

TEST(RoadNetwork, UnitsOfTheWholeNumbers) {
  TempFolder folder;
  const std::string roads = WriteRoads(folder, {{{{0, 0}, {4000, 0}}}});
  const GisInput nodes = WriteNodes(folder, {{0, 0, "a"}, {4000, 0, "b"}});
  // 4000 m is 13123.36 feet and 2.49 miles; the matrix keeps whole units.
  const std::pair<NetworkUnit, int32_t> cases[] = {{NetworkUnit::Metres, 4000},
                                                   {NetworkUnit::Kilometres, 4},
                                                   {NetworkUnit::Feet, 13123},
                                                   {NetworkUnit::Miles, 2}};
  for (const auto& [unit, expected] : cases) {
    RoadOptions options;
    options.unit = unit;
    ModelState m;
    ASSERT_EQ(LoadOnRoads(m, nodes, roads, options).error, "");
    EXPECT_EQ(m.DistanceMatrix.at(1, 2), expected) << NetworkUnitName(unit);
  }
}

// A node beside a small piece of road cut off from the rest joins the
// largest connected part, farther away, so that it reaches everyone.
TEST(RoadNetwork, NodesJoinTheLargestConnectedPart) {
  TempFolder folder;
  std::vector<TestRoad> roads = Grid(2, 100);
  // The drive from (260,0) to (260,50) touches no street of the grid, whose east edge is x = 200.
  roads.push_back({{{260, 0}, {260, 50}}});  // a drive of its own
  const std::string path = WriteRoads(folder, roads);
  ModelState m;
  ASSERT_EQ(LoadOnRoads(m, WriteNodes(folder, {{265, 20, "beside the drive"}, {0, 0, "corner"}}), path, InMetres())
                .error,
            "");
  // The node is 5 m from the drive but joins the grid at (200,20), 65 m away; then 20 m south and
  // 200 m west reach the corner: 285.
  EXPECT_EQ(m.DistanceMatrix.at(1, 2), 65 + 200 + 20);
}

TEST(RoadNetwork, NodesFartherThanTheToleranceAreListedOrDropped) {
  TempFolder folder;
  const std::string roads = WriteRoads(folder, Grid(2, 100));
  const GisInput nodes =
      WriteNodes(folder, {{0, 0, "a"}, {100, 900, "far"}, {200, 200, "b"}, {-1500, 0, "farther"}});
  RoadOptions options = InMetres();
  options.snapToleranceMetres = 650;
  ModelState m;
  RoadLoad load = LoadOnRoads(m, nodes, roads, options);
  EXPECT_EQ(load.error, "2 nodes cannot be joined to every other over the road network [" + roads +
                            "]:\nNode 2 (far): 700 m from the road network\nNode 4 (farther): 1500 m from the "
                            "road network");
  // Dropping keeps a and b as nodes 1 and 2, (0,0) to (200,200) over the grid: 400; the unplaced
  // list keeps the input numbers, so "farther" is still 4.
  load = LoadOnRoads(m, nodes, roads, options, true);
  ASSERT_EQ(load.error, "");
  ASSERT_EQ(m.Numbnodes, 2);
  EXPECT_EQ(m.NumDemandNodes, 2);
  EXPECT_EQ(m.DistanceMatrix.at(1, 2), 400);
  ASSERT_EQ(load.outcome.unplaced.size(), 2u);
  EXPECT_EQ(load.outcome.unplaced[1].number, 4);
  EXPECT_EQ(load.outcome.unplaced[1].reason, "1500 m from the road network");
}

TEST(RoadNetwork, Refusals) {
  TempFolder folder;
  const std::string roads = WriteRoads(folder, Grid(1, 100));
  TestRoad path{{{0, 0}, {50, 50}}};
  path.highway = "footway";
  const std::string footways = WriteRoads(folder, {path, path}, "footways.gpkg");
  const std::string points = folder.Write("points.geojson", PointCollection(Cities()));
  const GisInput nodes = WriteNodes(folder, {{0, 0, "a"}, {100, 100, "b"}});
  const GisInput farNodes = WriteNodes(folder, {{5000, 0, "a"}, {0, 7000, "b"}});
  struct Case {
    std::string network;
    const GisInput* nodes;
    std::string error;
  };
  // A layer of points, a layer whose only lines are footways, and nodes that all lie beyond the
  // tolerance: each is refused in the same words whether or not dropping is asked, since dropping
  // would leave no node.
  const Case cases[] = {
      {points, &nodes, "File [" + points + "], layer [points] holds no lines: a road network is made of lines"},
      {footways, &nodes,
       "The road network of File [" + footways + "], layer [roads] is empty: none of its 2 lines is a road of "
       "the chosen classes"},
      {roads, &farNodes,
       "No node can be placed on the road network [" + roads + "]:\n2 nodes cannot be joined to every other "
       "over the road network [" + roads + "]:\nNode 1 (a): 4900 m from the road network\nNode 2 (b): 6900 m "
       "from the road network"},
  };
  for (const Case& c : cases) {
    ModelState m;
    EXPECT_EQ(LoadOnRoads(m, *c.nodes, c.network, InMetres()).error, c.error);
    EXPECT_EQ(LoadOnRoads(m, *c.nodes, c.network, InMetres(), true).error, c.error);
    // A refused load leaves the model with no data set loaded.
    EXPECT_EQ(m.DataLoaded, 0);
  }
}

// ---- the OpenStreetMap extract of Monaco (© OpenStreetMap contributors, ODbL) ----

const std::string Monaco = std::string(KORVELAN_SHARED_GIS) + "/monaco.osm.pbf";

// 300 of its named points as a GeoPackage.
GisInput MonacoPoints(const TempFolder& folder) {
  // GDAL's SQLite dialect takes the first 300 named features of the extract's "points" layer into
  // a GeoPackage layer "named", with the name as the node name.
  const std::string path = folder.Path("named.gpkg");
  Translate(Monaco, path,
            {"-f", "GPKG", "-nln", "named", "-dialect", "sqlite", "-sql",
             "SELECT name, geometry FROM points WHERE name IS NOT NULL LIMIT 300"});
  FieldMapping fields;
  fields.name = "name";
  return Input(path, fields);
}

TEST(RoadNetworkMonaco, RoadDistancesAreNeverShorterThanTheStraightLine) {
  // The extract is a shared file; without it the test is skipped, not failed.
  if (!std::filesystem::exists(Monaco)) GTEST_SKIP() << "no " << Monaco;
  TempFolder folder;
  const GisInput points = MonacoPoints(folder);
  ModelState m;
  RoadOptions options = InMetres();
  // A tolerance this large lets every point join the network, so all 300 are loaded.
  options.snapToleranceMetres = 1e9;
  const RoadLoad load = LoadOnRoads(m, points, Monaco, options);
  ASSERT_EQ(load.error, "");
  ASSERT_EQ(m.Numbnodes, 300);
  std::vector<LoadedNode> nodes(m.Numbnodes);
  for (int k = 1; k <= m.Numbnodes; ++k) nodes[k - 1] = {m.Node(k).XCoord, m.Node(k).YCoord, 0, 0, ""};
  // The network is opened again in WGS 84 so that the loaded coordinates can be snapped once more,
  // giving each node's point on the road and the metres of its walk to it.
  const RoadNetworkPlan plan = OpenRoadNetwork({Monaco, {}}, options, Crs::Wgs84());
  ASSERT_EQ(plan.error, "");
  const std::vector<RoadPlace> places = PlacesOnRoads(*plan.source, nodes);
  ASSERT_EQ(places.size(), nodes.size());
  const Measure geodesic{true, 1};
  int shorter = 0, asymmetric = 0;
  for (int i = 1; i <= m.Numbnodes; ++i)
    for (int j = 1; j <= m.Numbnodes; ++j) {
      if (i == j) continue;
      const RoadPlace &a = places[i - 1], &b = places[j - 1];
      // No way over the roads can be shorter than the walk on, the geodesic between the two road
      // points and the walk off.
      const double straight = a.metres + geodesic.Metres({a.x, a.y}, {b.x, b.y}) + b.metres;
      // The matrix holds whole metres, so half a metre is allowed for rounding.
      if (m.DistanceMatrix.at(i, j) + 0.5 < straight) ++shorter;
      // Without the one-way option every pair must be the same in both directions.
      if (m.DistanceMatrix.at(i, j) != m.DistanceMatrix.at(j, i)) ++asymmetric;
    }
  EXPECT_EQ(shorter, 0);
  EXPECT_EQ(asymmetric, 0);
  EXPECT_GT(m.MaxDistance, 3000);  // the extract is about 4 km long
}

TEST(RoadNetworkMonaco, OneWayStreetsMakeSomePairsDifferInEachDirection) {
  if (!std::filesystem::exists(Monaco)) GTEST_SKIP() << "no " << Monaco;
  TempFolder folder;
  ModelState m;
  RoadOptions options = InMetres();
  options.oneway = true;
  // Dropping is asked because one-way streets can leave some named points unable to come back;
  // those are listed, not loaded.
  const RoadLoad load = LoadOnRoads(m, MonacoPoints(folder), Monaco, options, true);
  ASSERT_EQ(load.error, "");
  int asymmetric = 0;
  for (int i = 1; i <= m.Numbnodes; ++i)
    for (int j = 1; j <= m.Numbnodes; ++j) asymmetric += m.DistanceMatrix.at(i, j) != m.DistanceMatrix.at(j, i);
  EXPECT_GT(asymmetric, 0);
  // Every one of the 300 points is either loaded or listed as unplaced.
  EXPECT_EQ(m.Numbnodes + static_cast<int>(load.outcome.unplaced.size()), 300);
}

}  // namespace
