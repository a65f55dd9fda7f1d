// Road-network distances through the batch program: --network and its
// options, --save-distances (solve and tradeoff), the listing and dropping of
// nodes off the roads, Ctrl-C during the searches, assignments exported along
// the roads.
#include <filesystem>

#include "CliTestSupport.h"

using namespace clitest;

namespace {

// KORVELAN_SHARED_GIS comes from the build. The test that needs this extract skips itself when the
// file is absent.
const std::string kMonaco = std::string(KORVELAN_SHARED_GIS) + "/monaco.osm.pbf";

// Roads in UTM zone 33N as GeoJSON with the system named (GDAL reads the
// member): a street from (0, 0) to (1000, 0) metres and one on to (1000, 800).
const char* kRoads =
    "{\"type\": \"FeatureCollection\", \"crs\": {\"type\": \"name\", \"properties\": {\"name\": "
    "\"urn:ogc:def:crs:EPSG::32633\"}}, \"features\": ["
    "{\"type\": \"Feature\", \"properties\": {\"highway\": \"primary\"}, \"geometry\": {\"type\": \"LineString\", "
    "\"coordinates\": [[500000, 5000000], [501000, 5000000]]}},"
    "{\"type\": \"Feature\", \"properties\": {\"highway\": \"primary\"}, \"geometry\": {\"type\": \"LineString\", "
    "\"coordinates\": [[501000, 5000000], [501000, 5000800]]}}]}";

// corner lies 10 m north of the junction at (501000, 5000000). far at (500500, 5002000) is 2000 m
// from the first street. It is sqrt(500^2 + 1200^2) = 1300 m from the end (501000, 5000800) of the
// second street, which is the 1300 m in the messages.
const char* kNodes =
    "name,x,y\n"
    "west,500000,5000000\n"
    "corner,501000,5000010\n"
    "far,500500,5002000\n"
    "north,501000,5000800\n";

// Writes nodes.csv and roads.geojson again on each call and builds a one-facility myopic p-median
// run. extra is appended last, so a test can add or clash with options.
std::string RoadRun(const TestFolder& folder, const std::string& extra) {
  return "solve --demand " + folder.Write("nodes.csv", kNodes) +
         " --x-field x --y-field y --crs EPSG:32633 --name-field name --network " +
         folder.Write("roads.geojson", kRoads) +
         " --network-unit m --coverage 1000 --cost-per-mile 1 --problem p-median --algorithm myopic --locate 1 "
         "--report " + folder.Path("report.txt") + " " + extra;
}

// A square street grid of side x side blocks 100 m apart, without a system
// (WKT lines, each street one line), and `count` nodes on distinct
// intersections: enough searches that the computation lasts.
void WriteStreetGrid(const TestFolder& folder, int side, int count) {
  // Maps grid indices to metres at 100 m per block; (3, 2) gives "300 200".
  const auto point = [](int x, int y) { return std::to_string(x * 100) + " " + std::to_string(y * 100); };
  // A CSV layer whose WKT column holds the geometry. Each row is one whole street.
  std::string roads = "WKT,highway\n";
  // For each k, across is the street at y = k and up the street at x = k. This gives side + 1
  // streets in each direction, each crossing every street of the other direction.
  for (int k = 0; k <= side; ++k) {
    std::string across, up;
    for (int j = 0; j <= side; ++j) {
      // A comma goes only between vertices, never before the first.
      const char* separator = j ? "," : "";
      across.append(separator).append(point(j, k));
      up.append(separator).append(point(k, j));
    }
    // The WKT is quoted because its vertex list holds commas.
    roads += "\"LINESTRING (" + across + ")\",residential\n\"LINESTRING (" + up + ")\",residential\n";
  }
  folder.Write("grid.csv", roads);
  std::string nodes;
  // side 160 gives 161 x 161 = 25921 intersections.
  const int corners = (side + 1) * (side + 1);
  for (int k = 0; k < count; ++k) {
    // 25921 = 7^2 x 23^2 shares no factor with the prime 7919. So k x 7919 mod 25921 differs for
    // every k below 25921, and the 3000 nodes land on distinct intersections. The product is
    // formed in long long so that it cannot overflow int for larger counts.
    const int corner = static_cast<int>((static_cast<long long>(k) * 7919) % corners);  // 7919 is prime
    // Each node line holds the id, the x and y of its intersection, and then 1 1 0.
    nodes += std::to_string(k + 1) + " " + point(corner % (side + 1), corner / (side + 1)) + " 1 1 0\n";
  }
  folder.Write("nodes.euc", nodes);
}

}  // namespace

// The first run, without --drop-unreachable, must refuse with exit 2 and list far. The second run
// drops far, solves, and saves the distances of the three nodes that remain.
TEST(CliRoads, NodesOffTheRoadsAreListedThenDroppedAndNamedInTheSummary) {
  TestFolder folder;
  CliResult run = RunCli(folder, RoadRun(folder, ""));
  EXPECT_EQ(run.exit, 2);
  EXPECT_EQ(run.err, "korvelan-cli: 1 node cannot be joined to every other over the road network [" +
                         folder.Path("roads.geojson") +
                         "]: Node 3 (far): 1300 m from the road network (--drop-unreachable drops them)\n");
  run = RunCli(folder, RoadRun(folder, "--drop-unreachable --json " + folder.Path("run.json") +
                                            " --save-distances " + folder.Path("roads.ned")));
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err,
            "korvelan-cli: warning: node 3 (far) is dropped: 1300 m from the road network\n"
            "korvelan-cli: information: Execution Completed Satisfactorily\n");
  const std::string json = ReadText(folder.Path("run.json"));
  // Four nodes less the dropped far leave 3.
  EXPECT_EQ(JsonField(json, "nodes"), "3");
  EXPECT_NE(json.find("\"dropped_nodes\": [{\n      \"node\": 3,\n      \"name\": \"far\",\n      \"reason\": "
                      "\"1300 m from the road network\"\n    }]"),
            std::string::npos)
      << json;
  // west, corner (on the street north, 10 m from the junction), north: column by column.
  EXPECT_EQ(ReadText(folder.Path("roads.ned")), "0\n1010\n1800\n1010\n0\n790\n1800\n790\n0\n");
}

TEST(CliRoads, RefusalsAndOptionsWithoutANetwork) {
  TestFolder folder;
  const std::string points = folder.Write("points.csv", kNodes);
  // furlong is not among the accepted units. Only the message is checked.
  CliResult run = RunCli(folder, "solve --demand " + points + " --x-field x --y-field y --crs EPSG:32633 --network " +
                                     folder.Write("roads.geojson", kRoads) +
                                     " --network-unit furlong --coverage 1 --cost-per-mile 1 --problem p-median "
                                     "--algorithm myopic --locate 1");
  EXPECT_EQ(run.err, "korvelan-cli: --network-unit must be m, km, ft, mi, min or s\n");
  // A GeoJSON holding only a point. The expected message names layer [lines], after the file's
  // stem, as holding no lines.
  run = RunCli(folder, "solve --demand " + points + " --x-field x --y-field y --crs EPSG:32633 --network " +
                           folder.Write("lines.geojson", "{\"type\": \"FeatureCollection\", \"features\": "
                                                         "[{\"type\": \"Feature\", \"properties\": {}, "
                                                         "\"geometry\": {\"type\": \"Point\", \"coordinates\": "
                                                         "[1, 2]}}]}") +
                           " --coverage 1 --cost-per-mile 1 --problem p-median --algorithm myopic --locate 1");
  EXPECT_EQ(run.exit, 2);
  EXPECT_EQ(run.err, "korvelan-cli: --network " + folder.Path("lines.geojson") + ": File [" +
                         folder.Path("lines.geojson") +
                         "], layer [lines] holds no lines: a road network is made of lines\n");
  // --oneway without --network is only warned about. rfind(..., 0) == 0 checks that stderr begins
  // with that warning, and the run still succeeds.
  run = RunCli(folder, "solve --demand " + points + " --x-field x --y-field y --crs EPSG:32633 --oneway "
                       "--coverage 1 --cost-per-mile 1 --problem p-median --algorithm myopic --locate 1 --report " +
                           folder.Path("r.txt"));
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err.rfind("korvelan-cli: warning: the road-network options apply with --network; they are ignored\n",
                          0),
            0u)
      << run.err;
  // RoadRun already gives --network, so adding --distances must be refused.
  run = RunCli(folder, RoadRun(folder, "--distances " + folder.Path("roads.ned")));
  EXPECT_EQ(run.err, "korvelan-cli: give either --network or --distances, not both\n");
}

// The p-median solution on road distances is the one on the same matrix read
// back from the distance file it saved.
TEST(CliRoads, PMedianOnRoadDistancesEqualsTheRunOnTheSavedMatrix) {
  // The test skips when the extract is missing. It also skips when ogr2ogr --version does not
  // begin with "GDAL", meaning GDAL's tool cannot be run.
  if (!std::filesystem::exists(kMonaco)) GTEST_SKIP() << "no " << kMonaco;
  if (ShellOutput("ogr2ogr --version 2>&1").rfind("GDAL", 0) != 0) GTEST_SKIP() << "ogr2ogr is not installed";
  TestFolder folder;
  const std::string points = folder.Path("named.gpkg");
  // Copies up to 300 named points of the extract into a GeoPackage layer named "named", to serve
  // as demand nodes.
  ShellOutput("ogr2ogr -f GPKG " + points + " " + kMonaco +
              " -nln named -dialect sqlite -sql \"SELECT name, geometry FROM points WHERE name IS NOT NULL "
              "LIMIT 300\" 2>&1");
  // Ends with "--json " so that each run appends its own summary path.
  const std::string model =
      " --coverage 500 --cost-per-mile 1 --problem p-median --algorithm exchange --locate 6 --report " +
      folder.Path("report.txt") + " --json ";
  CliResult run = RunCli(folder, "solve --demand " + points + " --name-field name --network " + kMonaco +
                                     " --network-unit m --snap-tolerance 100000" + model + folder.Path("roads.json") +
                                     " --save-distances " + folder.Path("monaco.ned"));
  ASSERT_EQ(run.exit, 0) << run.err;
  // The saved matrix holds one value per ordered pair, 300 x 300. This also shows that no
  // extracted point was dropped.
  EXPECT_EQ(Lines(ReadText(folder.Path("monaco.ned"))).size(), 300u * 300u);
  // The second run reads that matrix back with --metric network, so the two runs differ only in
  // where the distances come from.
  run = RunCli(folder, "solve --demand " + points + " --name-field name --metric network --distances " +
                           folder.Path("monaco.ned") + model + folder.Path("file.json"));
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::string roads = ReadText(folder.Path("roads.json")), file = ReadText(folder.Path("file.json"));
  for (const char* key : {"nodes", "located", "weighted_distance", "average_distance", "max_assigned_distance"})
    EXPECT_EQ(JsonField(roads, key), JsonField(file, key)) << key;
  EXPECT_EQ(JsonField(roads, "num_located"), "6");
}

// Ctrl-C once the searches have begun stops them: nothing is loaded, so
// nothing is solved or written, and the program ends as for bad input.
TEST(CliRoads, CtrlCStopsTheRoadDistancesAndLoadsNothing) {
  TestFolder folder;
  // 161 x 161 intersections and 3000 nodes give enough shortest-path searches for the interrupt to
  // arrive while they run.
  WriteStreetGrid(folder, 160, 3000);
  const std::vector<std::string> args = {
      "solve", "--demand", folder.Path("nodes.euc"), "--network", folder.Path("grid.csv"), "--network-unit", "m",
      "--coverage", "100", "--cost-per-mile", "1", "--problem", "p-median", "--algorithm", "myopic", "--locate", "3",
      "--progress", "--json", folder.Path("run.json"), "--save-distances", folder.Path("grid.ned"), "--report",
      folder.Path("report.txt")};
  // The text passed is the start of the progress line that marks the searches as begun. --progress
  // is among the arguments so that this line appears.
  const InterruptedRun run = RunCliInterrupted(folder, args, "Road distances: ");
  ASSERT_TRUE(run.interrupted) << run.err;
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.exit, 2) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  // At least three lines: the warning about the missing reference system, the progress line, and
  // the final stop message.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "korvelan-cli: warning: File [" + folder.Path("grid.csv") +
                               "], layer [grid] and the demand nodes have no coordinate reference system: "
                               "coordinates are taken to be metres");
  EXPECT_EQ(lines[1].rfind("Road distances: ", 0), 0u);
  EXPECT_EQ(lines.back(),
            "korvelan-cli: The road distances were stopped before they were complete; nothing is loaded");
  // Only the two inputs remain. No JSON, distance file or report was written after the interrupt.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"grid.csv", "nodes.euc"}));
}

// tradeoff writes the distance file as solve does, checked with the other outputs.
TEST(CliRoads, TradeoffSavesTheDistancesToo) {
  TestFolder folder;
  // tradeoff takes no --locate and goes through the counts of facilities itself.
  // --drop-unreachable removes far, as in solve.
  const std::string curve = "tradeoff --demand " + folder.Write("nodes.csv", kNodes) +
                            " --x-field x --y-field y --crs EPSG:32633 --name-field name --network " +
                            folder.Write("roads.geojson", kRoads) +
                            " --network-unit m --drop-unreachable --coverage 1000 --cost-per-mile 1 --problem "
                            "p-median --algorithm myopic ";
  CliResult run = RunCli(folder, curve + "--save-distances " + folder.Path("roads.ned"));
  ASSERT_EQ(run.exit, 0) << run.err;
  // The curve stays on standard output: the distance file is no output of the curve.
  EXPECT_EQ(run.out.rfind("facilities,value\n1,", 0), 0u) << run.out;
  // The same matrix that solve saved from the same roads.
  EXPECT_EQ(ReadText(folder.Path("roads.ned")), "0\n1010\n1800\n1010\n0\n790\n1800\n790\n0\n");
  struct Refusal {
    std::string options, error;
  };
  // The first refusal names an input as an output. The second gives two outputs the same path.
  const Refusal refusals[] = {
      {"--save-distances " + folder.Path("nodes.csv"),
       "korvelan-cli: --save-distances " + folder.Path("nodes.csv") + " and --demand " + folder.Path("nodes.csv") +
           " name the same file; an output cannot replace an input\n"},
      {"--csv " + folder.Path("out.csv") + " --save-distances " + folder.Path("out.csv"),
       "korvelan-cli: --csv " + folder.Path("out.csv") + " and --save-distances " + folder.Path("out.csv") +
           " name the same file\n"},
  };
  for (const Refusal& refusal : refusals) {
    run = RunCli(folder, curve + refusal.options);
    EXPECT_EQ(run.exit, 2) << refusal.options;
    EXPECT_EQ(run.err, refusal.error);
  }
  // The refused run left nodes.csv as it was, so the check on input against output came before any
  // write.
  EXPECT_EQ(ReadText(folder.Path("nodes.csv")), kNodes);
}

// --export after a load over the roads: the assignments follow the streets.
TEST(CliRoads, ExportedAssignmentsFollowTheRoads) {
  TestFolder folder;
  // --export out.csv writes the assignment lines to out_assignments.csv, named after the given
  // path.
  const CliResult run = RunCli(folder, RoadRun(folder, "--drop-unreachable --export " + folder.Path("out.csv")));
  ASSERT_EQ(run.exit, 0) << run.err;
  // west and north are served by corner, 10 m up the street north of the junction.
  EXPECT_EQ(ReadText(folder.Path("out_assignments.csv")),
            "WKT,node,facility,distance,demand\n"
            "\"LINESTRING (500000 5000000,501000 5000000,501000 5000010)\",\"1\",\"2\",\"1010\",1\n"
            "\"LINESTRING (501000 5000800,501000 5000010)\",\"3\",\"2\",\"790\",1\n");
}
