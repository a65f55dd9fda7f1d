// GIS layers through the batch program, as a user runs it: CSV and GeoPackage
// in, GIS layers out, and the refusals.
#include <filesystem>

#include "CliTestSupport.h"

using namespace clitest;

namespace {

// ogrinfo --version prints a line starting with "GDAL". rfind at position 0 tests only that
// prefix, so a shell's "not found" message counts as the tools being absent.
bool HaveGdalTools() { return ShellOutput("ogrinfo --version 2>&1").rfind("GDAL", 0) == 0; }

// Six cities with population in thousands; Berlin and Delhi lie in the map's
// west-positive boxes and must still come out east of Greenwich.
const char* kCities =
    "name,lon,lat,pop,cost\n"
    "Berlin,13.405,52.52,3645,862.57\n"
    "Paris,2.3522,48.8566,2161,900\n"
    "Madrid,-3.7038,40.4168,3223,700\n"
    "Delhi,77.209,28.6139,16787,500\n"
    "Mumbai,72.8777,19.076,12442,500\n"
    "Tokyo,139.6917,35.6895,13960,1500\n";

// Every successful run ends its stderr with this line, so tests compare stderr as any warnings
// followed by kDone.
const std::string kDone = "korvelan-cli: information: Execution Completed Satisfactorily\n";
// Leading and trailing spaces let this be pasted between other arguments without extra separators;
// coverage 1000 with two p-median sites chosen by the myopic method.
const std::string kSolve =
    " --coverage 1000 --cost-per-mile 1 --problem p-median --algorithm myopic --locate 2 ";

// Rewrites cities.csv on each call and names its fields, stating EPSG:4326 so lon and lat are read
// as degrees. Anything in extra follows the report option, so tests can add exports or conflicting
// options.
std::string CsvRun(const TestFolder& folder, const std::string& extra) {
  return "solve --demand " + folder.Write("cities.csv", kCities) +
         " --x-field lon --y-field lat --crs EPSG:4326 --demand-field pop --fixed-cost-field cost "
         "--name-field name" +
         kSolve + "--report " + folder.Path("report.txt") + " " + extra;
}

}  // namespace

// Two --export options in one run. The .gpkg stays one file, while the .geojson becomes one file
// per layer named out_<layer>.geojson, as the folder listing below shows.
TEST(CliGis, CsvOfCitiesToGeoPackageAndGeoJson) {
  TestFolder folder;
  const CliResult run =
      RunCli(folder, CsvRun(folder, "--export " + folder.Path("out.gpkg") + " --export " +
                                        folder.Path("out.geojson") + " --json " + folder.Path("run.json")));
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err, kDone);
  const std::string report = ReadText(folder.Path("report.txt"));
  // The report names the CSV as its main file, and all six rows became nodes.
  EXPECT_NE(report.find("Name of Main File   " + folder.Path("cities.csv")), std::string::npos) << report;
  EXPECT_NE(report.find("Number of Nodes   6 / 6"), std::string::npos) << report;
  // Delhi and Tokyo (Berlin ... Madrid and Delhi, Mumbai, Tokyo): two regions, two facilities.
  const std::string nodes = ReadText(folder.Path("out_demand_nodes.geojson"));
  // The pop field comes out as the layer's demand property, written as a real (3645.0), and the
  // cost field as fixed_cost.
  EXPECT_NE(nodes.find("\"name\": \"Berlin\", \"demand\": 3645.0, \"fixed_cost\": 862.57"), std::string::npos)
      << nodes;
  // Berlin and Delhi keep their positive longitudes, so eastern cities are not moved west of
  // Greenwich.
  EXPECT_NE(nodes.find("\"coordinates\": [ 13.405, 52.52 ]"), std::string::npos) << nodes;
  EXPECT_NE(nodes.find("\"coordinates\": [ 77.209, 28.6139 ]"), std::string::npos) << nodes;
  // The listing has exactly these names, so no stray or temporary file is left by either export.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cities.csv", "out.gpkg", "out_assignments.geojson",
                                                      "out_demand_nodes.geojson", "out_facilities.geojson",
                                                      "report.txt", "run.json"}));
  // The file checks above run even without GDAL; only the ogrinfo inspection of the GeoPackage is
  // skipped.
  if (!HaveGdalTools()) GTEST_SKIP() << "ogrinfo is not installed";
  const std::string info = ShellOutput("ogrinfo -ro -so " + folder.Path("out.gpkg") + " demand_nodes 2>&1");
  EXPECT_NE(info.find("Feature Count: 6"), std::string::npos) << info;
  // The GeoPackage layer carries the EPSG:4326 system that was given with --crs.
  EXPECT_NE(info.find("ID[\"EPSG\",4326]"), std::string::npos) << info;
}

// Builds a projected polygon layer with GDAL's own tools, so the batch program reads areas in
// metres rather than points in degrees.
TEST(CliGis, GeoPackageOfPolygonsInAProjectedSystem) {
  if (!HaveGdalTools()) GTEST_SKIP() << "ogr2ogr is not installed";
  TestFolder folder;
  // Four square districts of 2 km in UTM zone 32N, with a population each.
  std::string features;
  // These are lower-left corners of 2000 m squares set 4000 m apart. Centroids such as (501000,
  // 5001000) and (505000, 5001000) are therefore 4 km apart, more than the 3 km coverage used
  // below.
  const int corners[4][2] = {{500000, 5000000}, {504000, 5000000}, {500000, 5004000}, {504000, 5004000}};
  for (int k = 0; k < 4; ++k) {
    const int x = corners[k][0], y = corners[k][1];
    // The comma goes before every feature but the first (k is 0), which keeps the features array
    // valid JSON. Populations are 100, 200, 300 and 400 for D1 to D4.
    features += std::string(k ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"district\":\"D" +
                std::to_string(k + 1) + "\",\"pop\":" + std::to_string(100 * (k + 1)) +
                "},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[[" + std::to_string(x) + "," +
                std::to_string(y) + "],[" + std::to_string(x + 2000) + "," + std::to_string(y) + "],[" +
                std::to_string(x + 2000) + "," + std::to_string(y + 2000) + "],[" + std::to_string(x) + "," +
                std::to_string(y + 2000) + "],[" + std::to_string(x) + "," + std::to_string(y) + "]]]}}";
  }
  // The crs member names EPSG 32632 so that ogr2ogr gives the converted layer that system.
  const std::string source =
      folder.Write("districts.geojson",
                   "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":"
                   "\"urn:ogc:def:crs:EPSG::32632\"}},\"features\":[" +
                       features + "]}");
  const std::string gpkg = folder.Path("districts.gpkg");
  // -nln names the layer "districts", which the --demand argument then selects with the
  // ":districts" suffix.
  ASSERT_EQ(std::system(("ogr2ogr -f GPKG " + gpkg + " " + source + " -nln districts").c_str()), 0);
  // The GeoJSON source is deleted so that the run can only take its data from the GeoPackage.
  std::filesystem::remove(source);
  // --km measures in kilometres, and --json - sends the summary to stdout, which run.out holds for
  // JsonField.
  const CliResult run =
      RunCli(folder, "solve --demand " + gpkg +
                         ":districts --demand-field pop --name-field district --km --coverage 3 "
                         "--cost-per-mile 1 --problem p-median --algorithm myopic --locate 1 --report " +
                         folder.Path("report.txt") + " --export " + folder.Path("sol.gpkg") + " --json -");
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err, kDone);
  // The districts' centres are 4 km apart: one facility at the most populous one.
  EXPECT_EQ(JsonField(run.out, "located"), "[4]");
  const std::string info = ShellOutput("ogrinfo -ro -so -al " + folder.Path("sol.gpkg") + " 2>&1");
  EXPECT_NE(info.find("Layer name: demand_nodes"), std::string::npos) << info;
  // The export keeps the input's projected system (32632) rather than converting to longitude and
  // latitude.
  EXPECT_NE(info.find("ID[\"EPSG\",32632]"), std::string::npos) << info;
  const std::string facilities =
      ShellOutput("ogrinfo -ro -al -q " + folder.Path("sol.gpkg") + " facilities 2>&1");
  EXPECT_NE(facilities.find("name (String) = D4"), std::string::npos) << facilities;
  // One site serves all four districts: 100 + 200 + 300 + 400 = 1000.
  EXPECT_NE(facilities.find("dem_served (Real) = 1000"), std::string::npos) << facilities;
}

// A text file of European cities with positive longitudes, written to stdout with --geojson -. The
// second check rejects any output that holds the sign-flipped value -13.405.
TEST(CliGis, MendedGeoJsonOfTextDataInTheWestPositiveBoxes) {
  TestFolder folder;
  const std::string grt = folder.Write("europe.grt",
                                       "1 13.405 52.52 3645 0 0 Berlin\n2 16.3738 48.2082 1897 0 0 Wien\n"
                                       "3 14.4378 50.0755 1309 0 0 Praha\n");
  const CliResult run =
      RunCli(folder, "solve --demand " + grt + kSolve + "--report " + folder.Path("r.txt") + " --geojson -");
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_NE(run.out.find("[ 13.405, 52.52 ]"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("-13.405"), std::string::npos) << run.out;
}

// Each case must end with exit code 2 and an exact message, before any solving.
TEST(CliGis, RefusalsBeforeTheRun) {
  TestFolder folder;
  const std::string lines = folder.Write(
      "roads.geojson",
      "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},\"geometry\":"
      "{\"type\":\"LineString\",\"coordinates\":[[0,0],[1,1]]}}]}");
  // A LineString feature cannot become a node. The layer name "roads" in the message comes from
  // the file name, and the feature is counted from 0.
  const CliResult line = RunCli(folder, "solve --demand " + lines + kSolve);
  EXPECT_EQ(line.exit, 2);
  EXPECT_EQ(line.err, "korvelan-cli: File [" + lines +
                          "], layer [roads], feature 0: is a line (Line String); lines "
                          "cannot be nodes, a node needs a point or an area\n");

  // CsvRun already passes --name-field name, so adding "town" gives two different values for one
  // option.
  const CliResult field = RunCli(folder, CsvRun(folder, "--name-field town"));
  EXPECT_EQ(field.exit, 2);
  EXPECT_EQ(field.err, "korvelan-cli: --name-field is given twice with different values (name and town)\n");

  const std::string csv = folder.Write("cities.csv", kCities);
  // An unknown field name is refused, and the message lists the layer's fields in header order so
  // the user can pick one.
  const CliResult unknown = RunCli(
      folder, "solve --demand " + csv + " --x-field lon --y-field lat --demand-field POPULATION" + kSolve);
  EXPECT_EQ(unknown.exit, 2);
  EXPECT_EQ(unknown.err, "korvelan-cli: File [" + csv +
                             "], layer [cities] has no field [POPULATION]; its fields are "
                             "name, lon, lat, pop, cost\n");

  // Plain x and y of a text file cannot become GeoJSON: said before the run, nothing written.
  const std::string euc = folder.Write("plain.euc", "1 0 0 1 0 0\n2 3 4 1 0 0\n");
  const std::string geojson = folder.Path("plain.geojson");
  // A plain-coordinate text file has no system to convert to degrees, so the GeoJSON output is
  // refused with advice on formats that can hold it.
  const CliResult plain = RunCli(folder, "solve --demand " + euc + kSolve + "--geojson " + geojson);
  EXPECT_EQ(plain.exit, 2);
  EXPECT_EQ(plain.err,
            "korvelan-cli: --geojson " + geojson + ": File [" + geojson +
                "] is not written: GeoJSON holds longitude and latitude, and these data have no "
                "coordinate reference system to convert from (they were read from a text file of plain x "
                "and y). Write GeoPackage (.gpkg), Shapefile (.shp) or CSV (.csv) instead.\n");
  // Nothing goes to stdout, which shows the refusal comes before the run prints anything.
  EXPECT_EQ(plain.out, "");
  const CliResult format =
      RunCli(folder, "solve --demand " + euc + kSolve + "--export " + folder.Path("x.kml"));
  EXPECT_EQ(format.exit, 2);
  EXPECT_EQ(format.err, "korvelan-cli: --export " + folder.Path("x.kml") + ": File [" + folder.Path("x.kml") +
                            "]: the extension names no GIS format; use .gpkg (GeoPackage), .shp (Shapefile), "
                            ".geojson (GeoJSON) or .csv (CSV)\n");
  EXPECT_EQ(format.out, "");
}

// Each run here succeeds (exit 0), and its stderr holds exactly the expected warnings followed by
// kDone.
TEST(CliGis, WarningsOfLayersWithoutSystemsAndOptionsWithoutLayers) {
  TestFolder folder;
  const std::string csv = folder.Write("xy.csv", "x,y\n0,0\n3,4\n6,8\n");
  // A CSV given without --crs is still solved, as plain Euclidean x and y, with one warning.
  const CliResult plain = RunCli(folder, "solve --demand " + csv + " --x-field x --y-field y" + kSolve +
                                             "--report " + folder.Path("r.txt"));
  ASSERT_EQ(plain.exit, 0) << plain.err;
  EXPECT_EQ(plain.err,
            "korvelan-cli: warning: Layer [" + csv +
                "] has no coordinate reference system: its coordinates are read as plain Euclidean "
                "coordinates (state the system they are in to place them and to measure distances in "
                "miles or kilometres)\n" +
                kDone);
  const std::string euc = folder.Write("plain.euc", "1 0 0 1 0 0\n2 3 4 1 0 0\n");
  // GIS field options given for a text file, and --site-crs given without --sites, are each
  // ignored with their own warning.
  const CliResult text =
      RunCli(folder, "solve --demand " + euc + " --name-field name --site-crs EPSG:4326" + kSolve);
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_EQ(text.err,
            "korvelan-cli: warning: the GIS field options of --demand apply to GIS layers, and " + euc +
                " is a text file; they are ignored\n"
                "korvelan-cli: warning: the --site-... options apply to a GIS layer of --sites; they are "
                "ignored\n" +
                kDone);
  const std::string lonlat = folder.Write("ll.csv", "lon,lat\n7.42,43.73\n7.43,43.74\n");
  // Manhattan distance does not apply to longitudes and latitudes, so great-circle distances are
  // used instead, with a warning.
  const CliResult metric = RunCli(folder, "solve --demand " + lonlat +
                                              " --x-field lon --y-field lat --crs EPSG:4326 "
                                              "--metric manhattan" +
                                              kSolve);
  ASSERT_EQ(metric.exit, 0) << metric.err;
  EXPECT_EQ(metric.err,
            "korvelan-cli: warning: --metric manhattan does not fit [" + lonlat +
                "], whose coordinates are longitudes and latitudes: great-circle distances are used\n" +
                kDone);
}

// Shapefile output read back as input must give the same solution, and an export that would
// overwrite an input is refused.
TEST(CliGis, RoundTripThroughTheBatchProgramAndNoExportOverAnInput) {
  TestFolder folder;
  const CliResult first = RunCli(
      folder, CsvRun(folder, "--export " + folder.Path("out.shp") + " --json " + folder.Path("first.json")));
  ASSERT_EQ(first.exit, 0) << first.err;
  const std::string nodes = folder.Path("out_demand_nodes.shp");
  // The exported demand layer is read back through the field names it was written with: demand,
  // fixed_cost and name.
  const std::string back = "solve --demand " + nodes +
                           " --demand-field demand --fixed-cost-field fixed_cost --name-field name" + kSolve +
                           "--report " + folder.Path("report2.txt") + " --json " + folder.Path("second.json");
  const CliResult second = RunCli(folder, back);
  ASSERT_EQ(second.exit, 0) << second.err;
  const std::string a = ReadText(folder.Path("first.json")), b = ReadText(folder.Path("second.json"));
  // Node count, demand, sites and costs must match between the two runs, so the shapefile round
  // trip keeps the data the solve depends on.
  for (const char* field : {"nodes", "total_demand", "located", "weighted_distance", "fixed_cost"})
    EXPECT_EQ(JsonField(b, field), JsonField(a, field)) << field;
  // Exporting beside the layers read would replace the one read: refused before anything is read.
  const CliResult over = RunCli(folder, back + " --export " + folder.Path("out.shp"));
  EXPECT_EQ(over.exit, 2);
  EXPECT_EQ(over.err, "korvelan-cli: --export " + nodes + " and --demand " + nodes +
                          " name the same file; an output cannot replace an input\n");
}
