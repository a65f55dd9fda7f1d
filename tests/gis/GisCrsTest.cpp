// Coordinate reference systems: which distances each kind of system gives,
// in which unit, and where candidate sites in another system land.
#include <gtest/gtest.h>

#include "GisTestSupport.h"
#include "data/DataLoad.h"

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

namespace {

// Two points of a projected system as a GeoJSON file with a "crs" member, which
// GDAL reads as the layer's system.
std::string ProjectedPair(const TempFolder& folder, const std::string& name, int epsg, double x1, double y1,
                          double x2, double y2) {
  std::ostringstream text;
  // 17 significant digits write any double back exactly, so the coordinates GDAL reads are the
  // ones given.
  text.precision(17);
  text << "{\"type\": \"FeatureCollection\", \"crs\": {\"type\": \"name\", \"properties\": {\"name\": "
          "\"urn:ogc:def:crs:EPSG::"
       << epsg << "\"}}, \"features\": [";
  text << "{\"type\": \"Feature\", \"properties\": {\"id\": 1}, \"geometry\": {\"type\": \"Point\", "
          "\"coordinates\": ["
       << x1 << ", " << y1 << "]}}, ";
  text << "{\"type\": \"Feature\", \"properties\": {\"id\": 2}, \"geometry\": {\"type\": \"Point\", "
          "\"coordinates\": ["
       << x2 << ", " << y2 << "]}}]}";
  return folder.Write(name, text.str());
}

}  // namespace

TEST(GisCrs, ProjectedSystemsGiveDistancesInMilesOrKilometres) {
  TempFolder folder;
  // UTM metres: 3 km east and 4 km north, 5000 m apart (7000 m by Manhattan).
  const std::string utm = ProjectedPair(folder, "utm.geojson", 32632, 500000, 5000000, 503000, 5004000);
  // US survey feet (New York Long Island): 52,800 ft apart, 10.00002 miles.
  const std::string feet = ProjectedPair(folder, "feet.geojson", 2263, 1000000, 200000, 1052800, 200000);
  // chosen is the metric asked for, where 0 asks for none; km requests kilometres; metric is the
  // code the load ends with; distance is the expected whole-unit matrix entry between the two
  // points.
  struct Case {
    std::string path;
    char chosen;
    bool km;
    char metric;
    int distance;
  };
  const std::vector<Case> cases = {
      {utm, 0, false, 'E', 3},                               // 5000 / 1609.344 = 3.107
      {utm, 0, true, 'E', 5},    {utm, 'M', false, 'M', 4},  // 7000 / 1609.344 = 4.350
      {utm, 'M', true, 'M', 7},  {utm, 'G', false, 'E', 3},  // a projected system is measured in the plane
      {feet, 0, false, 'E', 10}, {feet, 0, true, 'E', 16},   // 16.093 km
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.chosen + " km " + std::to_string(c.km));
    ModelState m;
    const Loaded loaded = LoadGis(m, Input(c.path), nullptr, c.chosen, c.km);
    ASSERT_EQ(loaded.error, "");
    // A layer that states its own system gives no notes, unlike the system-less CSV further down.
    EXPECT_TRUE(loaded.notes.empty());
    EXPECT_EQ(m.MetricCode, c.metric);
    EXPECT_EQ(m.DistanceMatrix.at(1, 2), c.distance);
    EXPECT_EQ(m.UseKilometers, c.km ? 1 : 0);
    // The layer's system is kept on the model. With no system it stays empty, as the CSV test
    // shows.
    EXPECT_FALSE(m.CrsDefinition.empty());
  }
  // The coordinates stay in the system's unit.
  ModelState m;
  // With the default arguments the coordinates stay in metres: nothing is converted to degrees
  // when the system is projected.
  ASSERT_EQ(LoadGis(m, Input(utm)).error, "");
  EXPECT_EQ(m.Node(2).XCoord, 503000);
  EXPECT_EQ(m.Node(2).YCoord, 5004000);
}

// A geographic layer is always measured by great circle, and MetricCode ends as 'G' whichever
// metric is asked for. The same pair gives 545 in miles and 878 in kilometres.
TEST(GisCrs, GeographicSystemsGiveGreatCircleDistancesWhateverMetricIsChosen) {
  TempFolder folder;
  const std::string path = folder.Write("cities.geojson", PointCollection(Cities()));
  for (char chosen : {'\0', 'E', 'M', 'G'}) {
    ModelState m;
    ASSERT_EQ(LoadGis(m, Input(path), nullptr, chosen).error, "");
    EXPECT_EQ(m.MetricCode, 'G');
    EXPECT_EQ(m.Node(1).XCoord, 13.405);  // longitude, east positive
    EXPECT_EQ(m.Node(1).YCoord, 52.52);
    EXPECT_EQ(m.DistanceMatrix.at(1, 2), 545);  // Berlin - Paris, miles
  }
  ModelState km;
  ASSERT_EQ(LoadGis(km, Input(path), nullptr, 0, true).error, "");
  EXPECT_EQ(km.DistanceMatrix.at(1, 2), 878);
  // Network data keep their metric: the distances come from a file.
  ModelState network;
  // Only the plan is checked here. With 'N' it keeps the network metric instead of switching to
  // 'G' for a geographic layer.
  const DemandLayerPlan plan = PlanDemandLayer(Input(path), 'N');
  EXPECT_EQ(plan.decision.metric, 'N');
}

// Without a system the CSV's raw numbers are measured as plain x and y. The offsets 3000 and 4000
// give 5000, with one note explaining why. Stating EPSG:32632 turns the same numbers into metres,
// giving 3 miles and no note. An unknown code is an error prefixed with the file path.
TEST(GisCrs, LayerWithoutSystemIsPlainEuclideanWithAWarningUnlessOneIsStated) {
  TempFolder folder;
  const std::string csv = folder.Write("utm.csv", "id,x,y\n1,500000,5000000\n2,503000,5004000\n");
  // Only the last two entries, the x and y columns, are named; demand, cost and name are left
  // unmapped.
  const FieldMapping xy{"", "", "", "", "x", "y"};
  ModelState plain;
  const Loaded loaded = LoadGis(plain, Input(csv, xy));
  ASSERT_EQ(loaded.error, "");
  ASSERT_EQ(loaded.notes.size(), 1u);
  EXPECT_EQ(loaded.notes[0],
            "Layer [" + csv +
                "] has no coordinate reference system: its coordinates are read as plain Euclidean "
                "coordinates (state the system they are in to place them and to measure distances "
                "in miles or kilometres)");
  EXPECT_EQ(plain.MetricCode, 'E');
  EXPECT_EQ(plain.DistanceMatrix.at(1, 2), 5000);
  EXPECT_TRUE(plain.CrsDefinition.empty());

  ModelState stated;
  const Loaded withCrs = LoadGis(stated, Input(csv, xy, "EPSG:32632"));
  ASSERT_EQ(withCrs.error, "");
  EXPECT_TRUE(withCrs.notes.empty());
  EXPECT_EQ(stated.DistanceMatrix.at(1, 2), 3);

  ModelState bad;
  EXPECT_EQ(
      LoadGis(bad, Input(csv, xy, "EPSG:99999999")).error,
      csv + ": \"EPSG:99999999\" is not a coordinate reference system (write it as EPSG:n, e.g. EPSG:4326)");
}

// Read as New York feet, these offsets would be 5000 ft, under one mile. Getting 3 shows the
// stated UTM system replaced the layer's own tag.
TEST(GisCrs, StatedSystemOverridesTheLayersOwn) {
  TempFolder folder;
  // Metres of UTM zone 32N tagged as New York feet: the stated system wins.
  const std::string path = ProjectedPair(folder, "tagged.geojson", 2263, 500000, 5000000, 503000, 5004000);
  ModelState m;
  ASSERT_EQ(LoadGis(m, Input(path, {}, "EPSG:32632")).error, "");
  EXPECT_EQ(m.DistanceMatrix.at(1, 2), 3);
}

// The depots are written as an EPSG:3035 GeoPackage, so loading must transform them back into the
// demand layer's WGS 84. They are appended after the three demand nodes as nodes 4 and 5, with
// zero demand and their own name and cost. Their file is recorded as the extra-sites file.
TEST(GisCrs, CandidateSitesAreReprojectedIntoTheDemandSystem) {
  TempFolder folder;
  const std::string demand = folder.Write("cities.geojson", PointCollection(Cities()));
  const std::string depots = folder.Write(
      "depots.geojson", PointCollection({{11.582, 48.1351, "\"name\": \"München\", \"cost\": 250"},
                                         {4.8357, 45.764, "\"name\": \"Lyon\", \"cost\": 300"}}));
  const std::string laea = folder.Path("depots.gpkg");
  Translate(depots, laea, {"-f", "GPKG", "-t_srs", "EPSG:3035"});
  ModelState m;
  const GisInput sites = Input(laea, {"", "", "cost", "name", "", ""});
  const Loaded loaded = LoadGis(m, Input(demand, {"pop", "", "cost", "name", "", ""}), &sites);
  ASSERT_EQ(loaded.error, "");
  EXPECT_TRUE(loaded.notes.empty());
  ASSERT_EQ(m.Numbnodes, 5);
  EXPECT_EQ(m.NumDemandNodes, 3);
  EXPECT_NEAR(m.Node(4).XCoord, 11.582, 1e-7);  // a centimetre, after two transformations
  EXPECT_NEAR(m.Node(4).YCoord, 48.1351, 1e-7);
  EXPECT_NEAR(m.Node(5).XCoord, 4.8357, 1e-7);
  EXPECT_EQ(m.Node(4).NodeName, "München");
  EXPECT_EQ(m.Node(5).FixedCost, 300);
  EXPECT_EQ(m.Node(4).Demand, 0);
  EXPECT_EQ(m.ExtraSitesFileName, laea);
}

// First block: sites without a system are taken to be in the demand system, with a note, and their
// coordinates are used as they are (x = 10). Second block: demand without a system cannot host
// sites that have one, so the load fails.
TEST(GisCrs, SitesAndDemandWithAndWithoutSystems) {
  TempFolder folder;
  const std::string withCrs = folder.Write("cities.geojson", PointCollection(Cities()));
  const std::string withoutCrs = folder.Write("plain.csv", "x,y\n10,50\n");
  const FieldMapping xy{"", "", "", "", "x", "y"};
  {
    ModelState m;
    const GisInput sites = Input(withoutCrs, xy);
    const Loaded loaded = LoadGis(m, Input(withCrs), &sites);
    ASSERT_EQ(loaded.error, "");
    ASSERT_EQ(loaded.notes.size(), 1u);
    EXPECT_EQ(loaded.notes[0],
              "Layer [" + withoutCrs +
                  "] has no coordinate reference system: its coordinates are taken to be in the "
                  "demand nodes' system, WGS 84 (EPSG:4326)");
    EXPECT_EQ(m.Node(4).XCoord, 10);
  }
  {
    ModelState m;
    const GisInput sites = Input(withCrs);
    EXPECT_EQ(
        LoadGis(m, Input(withoutCrs, xy), &sites).error,
        "The candidate sites [" + withCrs +
            "] are in WGS 84 (EPSG:4326) but the demand nodes have no coordinate reference system, so the "
            "sites cannot be placed beside them: state the demand nodes' system");
  }
}
