/*
 * Runs the batch program with --geojson and checks the written file from outside. The first test
 * solves a p-median problem on the sample US cities and hands the result to an embedded Python
 * script. The script checks the document shape, that positions are in range and longitude first,
 * the property set of each layer, and that every assignment line joins its node to its site. It
 * prints "OK" with the three layer counts, or the assertion that failed. The second test checks
 * that --geojson goes through the same output-path refusals as the other output options and writes
 * nothing.
 */
#include <filesystem>

#include "CliTestSupport.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

// KORVELAN_SAMPLES is a build-time macro holding the samples folder, so the test reads the shipped
// sample file in place.
const std::string kCities = std::string(KORVELAN_SAMPLES) + "/us_cities.grt";

// Reads the file with Python's JSON reader and checks the rules of RFC 7946 the
// file relies on, then the properties of every feature. Prints "OK" or the fault.
const char* kChecker = R"(import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["type"] == "FeatureCollection", "not a FeatureCollection"
assert "crs" not in doc, "RFC 7946 has no crs member"
def position(p):
    assert isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) for v in p), p
    assert -180 <= p[0] <= 180 and -90 <= p[1] <= 90, "longitude, latitude out of range: %r" % p
layers = {}
demand = {}
lines = []
for f in doc["features"]:
    assert f["type"] == "Feature"
    g, props = f["geometry"], f["properties"]
    layers[props["layer"]] = layers.get(props["layer"], 0) + 1
    if g["type"] == "Point":
        position(g["coordinates"])
    else:
        assert g["type"] == "LineString" and len(g["coordinates"]) == 2, g
        for p in g["coordinates"]: position(p)
        assert g["coordinates"][0] != g["coordinates"][1], "a line of zero length"
    if props["layer"] == "demand_nodes":
        assert set(props) == {"layer", "node", "name", "demand", "fixed_cost", "facility", "distance", "covered"}, props
        demand[props["node"]] = (g["coordinates"], props)
    elif props["layer"] == "facilities":
        assert set(props) == {"layer", "node", "name", "dem_served", "n_served", "fixed_cost", "required",
                              "excluded", "initial"}, props
    else:
        assert props["layer"] == "assignments" and set(props) == {"layer", "node", "facility", "distance", "demand"}, props
        lines.append((g, props))
for g, props in lines:
    node, facility = demand[props["node"]], demand[props["facility"]]
    assert g["coordinates"] == [node[0], facility[0]], "line ends are not the node and its site"
    assert node[1]["facility"] == props["facility"] and node[1]["distance"] == props["distance"]
ny = demand[1]
assert ny[1]["name"] == "New York" and ny[0] == [-74.006, 40.713], "longitude first: %r" % (ny,)
assert ny[1]["demand"] == 8804
print("OK", layers["demand_nodes"], layers["facilities"], layers["assignments"])
)";

}  // namespace

TEST(CliGeoJson, UsCitiesReadBackByAJsonReaderWithLongitudeFirst) {
  // std::system returns non-zero when the shell cannot run python3, so the test is skipped rather
  // than failed on machines without it.
  if (std::system("python3 -c 1") != 0) GTEST_SKIP() << "python3 is not installed";
  TestFolder folder;
  const std::string out = folder.Path("cities.geojson");
  // The 41 sample cities are solved with 4 sites located. The report goes to its own file in the
  // folder so that only the GeoJSON file is checked here.
  const CliResult run = RunCli(folder, "solve --demand " + kCities +
                                           " --coverage 500 --cost-per-mile 1 --problem p-median --algorithm myopic"
                                           " --locate 4 --report " + folder.Path("report.txt") + " --geojson " + out);
  // ASSERT stops the test so that the checker never runs against a file the failed run did not
  // write.
  ASSERT_EQ(run.exit, 0) << run.err;
  // The checker's stderr is merged into the compared output by 2>&1, so a failing assertion's
  // traceback shows in the test's failure message instead of an empty string.
  const std::string checker = folder.Write("check.py", kChecker);
  // Four cities serve themselves: 37 lines.
  EXPECT_EQ(ShellOutput("python3 " + checker + " " + out + " 2>&1"), "OK 41 4 37\n");
}

TEST(CliGeoJson, SharesTheOutputChecks) {
  TestFolder folder;
  const std::string out = folder.Path("out.geojson");
  // The same path is given to --report and --geojson, which must be refused with exit code 2 and
  // the exact message.
  const CliResult same = RunCli(folder, kBase + "--problem p-median --algorithm myopic --locate 2 --report " + out +
                                            " --geojson " + out);
  EXPECT_EQ(same.exit, 2);
  EXPECT_EQ(same.err, "korvelan-cli: --report " + out + " and --geojson " + out + " name the same file\n");
  // The parent folder "missing" does not exist, so the output cannot be created; the message names
  // the folder that is absent as well as the option's path.
  const std::string missing = folder.Path("missing/out.geojson");
  const CliResult absent = RunCli(folder, kBase + "--problem p-median --algorithm myopic --locate 2 --report " +
                                              folder.Path("r.txt") + " --geojson " + missing);
  EXPECT_EQ(absent.exit, 2);
  EXPECT_EQ(absent.err, "korvelan-cli: --geojson " + missing + ": No such directory [" + folder.Path("missing") +
                            "]\n");
  // Neither refused run left any file behind, not even r.txt from the second run, so both refusals
  // come before any output is written.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}
