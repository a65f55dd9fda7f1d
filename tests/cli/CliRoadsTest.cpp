// Road-network distances through the batch program: --network and its
// options, --save-distances, the listing and dropping of nodes off the roads.
#include <filesystem>

#include "CliTestSupport.h"

using namespace clitest;

namespace {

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

const char* kNodes =
    "name,x,y\n"
    "west,500000,5000000\n"
    "corner,501000,5000010\n"
    "far,500500,5002000\n"
    "north,501000,5000800\n";

std::string RoadRun(const TestFolder& folder, const std::string& extra) {
  return "solve --demand " + folder.Write("nodes.csv", kNodes) +
         " --x-field x --y-field y --crs EPSG:32633 --name-field name --network " +
         folder.Write("roads.geojson", kRoads) +
         " --network-unit m --coverage 1000 --cost-per-mile 1 --problem p-median --algorithm myopic --locate 1 "
         "--report " + folder.Path("report.txt") + " " + extra;
}

}  // namespace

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
  CliResult run = RunCli(folder, "solve --demand " + points + " --x-field x --y-field y --crs EPSG:32633 --network " +
                                     folder.Write("roads.geojson", kRoads) +
                                     " --network-unit furlong --coverage 1 --cost-per-mile 1 --problem p-median "
                                     "--algorithm myopic --locate 1");
  EXPECT_EQ(run.err, "korvelan-cli: --network-unit must be m, km, ft, mi, min or s\n");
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
  run = RunCli(folder, "solve --demand " + points + " --x-field x --y-field y --crs EPSG:32633 --oneway "
                       "--coverage 1 --cost-per-mile 1 --problem p-median --algorithm myopic --locate 1 --report " +
                           folder.Path("r.txt"));
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err.rfind("korvelan-cli: warning: the road-network options apply with --network; they are ignored\n",
                          0),
            0u)
      << run.err;
  run = RunCli(folder, RoadRun(folder, "--distances " + folder.Path("roads.ned")));
  EXPECT_EQ(run.err, "korvelan-cli: give either --network or --distances, not both\n");
}

// The p-median solution on road distances is the one on the same matrix read
// back from the distance file it saved.
TEST(CliRoads, PMedianOnRoadDistancesEqualsTheRunOnTheSavedMatrix) {
  if (!std::filesystem::exists(kMonaco)) GTEST_SKIP() << "no " << kMonaco;
  if (ShellOutput("ogr2ogr --version 2>&1").rfind("GDAL", 0) != 0) GTEST_SKIP() << "ogr2ogr is not installed";
  TestFolder folder;
  const std::string points = folder.Path("named.gpkg");
  ShellOutput("ogr2ogr -f GPKG " + points + " " + kMonaco +
              " -nln named -dialect sqlite -sql \"SELECT name, geometry FROM points WHERE name IS NOT NULL "
              "LIMIT 300\" 2>&1");
  const std::string model =
      " --coverage 500 --cost-per-mile 1 --problem p-median --algorithm exchange --locate 6 --report " +
      folder.Path("report.txt") + " --json ";
  CliResult run = RunCli(folder, "solve --demand " + points + " --name-field name --network " + kMonaco +
                                     " --network-unit m --snap-tolerance 100000" + model + folder.Path("roads.json") +
                                     " --save-distances " + folder.Path("monaco.ned"));
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(Lines(ReadText(folder.Path("monaco.ned"))).size(), 300u * 300u);
  run = RunCli(folder, "solve --demand " + points + " --name-field name --metric network --distances " +
                           folder.Path("monaco.ned") + model + folder.Path("file.json"));
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::string roads = ReadText(folder.Path("roads.json")), file = ReadText(folder.Path("file.json"));
  for (const char* key : {"nodes", "located", "weighted_distance", "average_distance", "max_assigned_distance"})
    EXPECT_EQ(JsonField(roads, key), JsonField(file, key)) << key;
  EXPECT_EQ(JsonField(roads, "num_located"), "6");
}
