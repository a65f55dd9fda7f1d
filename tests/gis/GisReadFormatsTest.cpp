// Reading demand nodes and candidate sites from every vector format, with the
// same nodes whatever the format.
#include <gtest/gtest.h>

#include "GisTestSupport.h"
#include "data/DataLoad.h"
#include "data/Distances.h"
#include "data/NodeDataFile.h"

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

namespace {

// The cities' mapping: pop as demand, no second demand, cost as fixed cost, name as name, no x or
// y fields since the layers carry geometry.
const FieldMapping CityFields{"pop", "", "cost", "name", "", ""};

// The three cities as the text reader loads them from a great-circle file: the truth.
void LoadCitiesFromText(ModelState& m, const TempFolder& folder) {
  // The lines give the same coordinates, populations, costs and names as Cities(), so every format
  // can be checked against this text load.
  const std::string path = folder.Write("cities.grt",
                                        "1 13.405 52.52 3645 0 862.57 Berlin\n"
                                        "2 2.3522 48.8566 2161 0 1200 Paris\n"
                                        "3 16.3738 48.2082 1897 0 0.5 Wien\n");
  LoadRequest request;
  // 'G' matches the .grt file's great-circle distances that the GIS loads must reproduce.
  request.MetricCode = 'G';
  request.DemandFileName = path;
  ASSERT_EQ(LoadDataSet(m, request), "");
}

// Tolerance 0 demands identical coordinates, and distances are always compared exactly.
void ExpectSameNodes(const ModelState& expected, const ModelState& actual, double tolerance = 0) {
  ASSERT_EQ(actual.Numbnodes, expected.Numbnodes);
  EXPECT_EQ(actual.NumDemandNodes, expected.NumDemandNodes);
  EXPECT_EQ(actual.MetricCode, expected.MetricCode);
  EXPECT_EQ(actual.NamesPresent, expected.NamesPresent);
  for (int n = 1; n <= expected.Numbnodes; ++n) {
    SCOPED_TRACE("node " + std::to_string(n));
    EXPECT_NEAR(actual.Node(n).XCoord, expected.Node(n).XCoord, tolerance);
    EXPECT_NEAR(actual.Node(n).YCoord, expected.Node(n).YCoord, tolerance);
    EXPECT_EQ(actual.Node(n).Demand, expected.Node(n).Demand);
    EXPECT_EQ(actual.Node(n).FixedCost, expected.Node(n).FixedCost);
    EXPECT_EQ(actual.Node(n).NodeName, expected.Node(n).NodeName);
    for (int j = 1; j <= expected.Numbnodes; ++j)
      EXPECT_EQ(actual.DistanceMatrix.at(n, j), expected.DistanceMatrix.at(n, j));
  }
}

}  // namespace

TEST(GisReadFormats, EveryFormatGivesTheNodesOfTheTextFile) {
  TempFolder folder;
  ModelState truth;
  LoadCitiesFromText(truth, folder);
  // The GeoJSON file is the source that each other case converts from.
  const std::string geojson = folder.Write("cities.geojson", PointCollection(Cities()));
  struct Case {
    const char* file;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {"cities.geojson", {}},
      {"cities.gpkg", {"-f", "GPKG"}},
      {"cities.shp", {"-f", "ESRI Shapefile"}},
      {"cities.fgb", {"-f", "FlatGeobuf", "-lco", "SPATIAL_INDEX=NO"}},  // an index would sort them
      {"cities.kml", {"-f", "LIBKML"}},
      {"cities.csv", {"-f", "CSV", "-lco", "GEOMETRY=AS_WKT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.Path(c.file);
    // The GeoJSON case has no options and reads the source itself; the others are made from it by
    // ogr2ogr.
    if (!c.options.empty()) Translate(geojson, path, c.options);
    ModelState m;
    // A CSV with WKT geometry carries no reference system, so EPSG:4326 is given; the other
    // formats carry their own.
    const std::string crs = std::string(c.file).ends_with(".csv") ? "EPSG:4326" : "";
    const Loaded loaded = LoadGis(m, Input(path, CityFields, crs));
    ASSERT_EQ(loaded.error, "");
    // No notes means no metric or site warning came from any format.
    EXPECT_TRUE(loaded.notes.empty());
    ExpectSameNodes(truth, m);
    // The model records the path it was loaded from.
    EXPECT_EQ(m.DemandFileName, path);
  }
}

TEST(GisReadFormats, CsvAndTsvWithCoordinateColumns) {
  TempFolder folder;
  ModelState truth;
  LoadCitiesFromText(truth, folder);
  struct Case {
    const char* file;
    const char* text;
    const char* x;
    const char* y;
  };
  // The cases vary column order (@lat before @lon), coordinate names and the separator: comma, tab
  // and semicolon.
  const std::vector<Case> cases = {
      {"c1.csv",
       "name,lon,lat,pop,cost\nBerlin,13.405,52.52,3645,862.57\nParis,2.3522,48.8566,2161,1200\n"
       "Wien,16.3738,48.2082,1897,0.5\n",
       "lon", "lat"},
      {"c2.csv",
       "@lat,@lon,name,pop,cost\n52.52,13.405,Berlin,3645,862.57\n48.8566,2.3522,Paris,2161,1200\n"
       "48.2082,16.3738,Wien,1897,0.5\n",
       "@lon", "@lat"},
      {"c3.tsv",
       "name\tx\ty\tpop\tcost\nBerlin\t13.405\t52.52\t3645\t862.57\nParis\t2.3522\t48.8566\t2161\t1200\n"
       "Wien\t16.3738\t48.2082\t1897\t0.5\n",
       "x", "y"},
      {"c4.csv",
       "name;lon;lat;pop;cost\nBerlin;13.405;52.52;3645;862.57\nParis;2.3522;48.8566;2161;1200\n"
       "Wien;16.3738;48.2082;1897;0.5\n",
       "lon", "lat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Only x and y differ per case; demand, cost and name come from CityFields.
    FieldMapping fields = CityFields;
    fields.x = c.x;
    fields.y = c.y;
    ModelState m;
    const Loaded loaded = LoadGis(m, Input(folder.Write(c.file, c.text), fields, "EPSG:4326"));
    ASSERT_EQ(loaded.error, "");
    ExpectSameNodes(truth, m);
  }
}

TEST(GisReadFormats, PolygonsGiveAPointInsideThem) {
  TempFolder folder;
  // An L-shaped area whose centroid lies outside it, and a square.
  const std::string path = folder.Write(
      "areas.geojson",
      "{\"type\": \"FeatureCollection\", \"features\": ["
      "{\"type\": \"Feature\", \"properties\": {\"name\": \"L\"}, \"geometry\": {\"type\": \"Polygon\", "
      "\"coordinates\": [[[0,0],[10,0],[10,1],[1,1],[1,10],[0,10],[0,0]]]}},"
      "{\"type\": \"Feature\", \"properties\": {\"name\": \"Square\"}, \"geometry\": {\"type\": "
      "\"MultiPolygon\", "
      "\"coordinates\": [[[[20,20],[22,20],[22,22],[20,22],[20,20]]]]}}]}");
  ModelState m;
  ASSERT_EQ(LoadGis(m, Input(path, {"", "", "", "name", "", ""})).error, "");
  ASSERT_EQ(m.Numbnodes, 2);
  const NodeRecord& l = m.Node(1);
  // The L is two arms, 0<x<1 by 0<y<10 and 0<x<10 by 0<y<1; its centroid, about (2.87, 2.87), lies
  // in neither, so this fails if the centroid is used.
  const bool insideL = (l.XCoord > 0 && l.XCoord < 1 && l.YCoord > 0 && l.YCoord < 10) ||
                       (l.XCoord > 0 && l.XCoord < 10 && l.YCoord > 0 && l.YCoord < 1);
  EXPECT_TRUE(insideL) << l.XCoord << " " << l.YCoord;
  // A MultiPolygon yields a point strictly inside its square.
  EXPECT_GT(m.Node(2).XCoord, 20);
  EXPECT_LT(m.Node(2).XCoord, 22);
  EXPECT_GT(m.Node(2).YCoord, 20);
  EXPECT_LT(m.Node(2).YCoord, 22);
  EXPECT_EQ(m.Node(1).Demand, 1);  // no demand field: 1
  EXPECT_EQ(m.Node(1).FixedCost, 0);
}

TEST(GisReadFormats, TwoDemandFieldsMixedByTheWeight) {
  TempFolder folder;
  const std::string path = folder.Write("d.geojson", PointCollection({{1, 2, "\"d1\": 100, \"d2\": 20"}}));
  LoadRequest request;
  // chosenMetric 0 leaves the metric to the layer; d1 and d2 become the first and second demand
  // fields.
  const DemandLayerPlan plan = PlanDemandLayer(Input(path, {"d1", "d2", "", "", "", ""}), 0);
  ASSERT_EQ(plan.error, "");
  UseDemandLayer(request, plan);
  // The weight is set after UseDemandLayer fills the request, so it is not overwritten, and before
  // the load uses it.
  request.DemandWeight = 0.25;
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, request), "");
  EXPECT_EQ(m.Node(1).Demand, 40);  // 100 x 0.25 + 20 x 0.75
  // LoadedDemand holds the same mixed value as Demand.
  EXPECT_EQ(m.Node(1).LoadedDemand, 40);
}

TEST(GisReadFormats, LayerOfAFileWithSeveralLayers) {
  TempFolder folder;
  const std::string gpkg = folder.Path("two.gpkg");
  // The first conversion creates the GeoPackage with layer first; the second, with -update, adds
  // layer second to the same file.
  Translate(folder.Write("a.geojson", PointCollection({{1, 1, "\"name\": \"a\""}})), gpkg,
            {"-f", "GPKG", "-nln", "first"});
  Translate(
      folder.Write("b.geojson", PointCollection({{5, 5, "\"name\": \"b\""}, {6, 6, "\"name\": \"c\""}})),
      gpkg, {"-f", "GPKG", "-update", "-nln", "second"});
  ModelState m;
  // With two layers and no layer named, the load is refused and tells how to pick one.
  EXPECT_EQ(LoadGis(m, Input(gpkg)).error, "File [" + gpkg + "] holds 2 layers: name one as FILE:LAYER");
  // The FILE:LAYER form is split by SplitLayerRef into the file and the layer.
  ASSERT_EQ(LoadGis(m, Input(gpkg + ":second", {"", "", "", "name", "", ""})).error, "");
  EXPECT_EQ(m.Numbnodes, 2);
  EXPECT_EQ(m.Node(2).NodeName, "c");
  // The model keeps the layer suffix in the file name it records.
  EXPECT_EQ(m.DemandFileName, gpkg + ":second");
  EXPECT_EQ(LoadGis(m, Input(gpkg + ":third")).error, "File [" + gpkg + "] holds no layer [third]");
}

TEST(GisReadFormats, NamesFollowTheReadersRules) {
  TempFolder folder;
  // 50 characters, more than a name may hold.
  const std::string longName(50, 'x');
  const std::string path =
      folder.Write("n.geojson", PointCollection({{1, 1, "\"name\": \"  <Main Depot>  \""},
                                                 {2, 2, "\"name\": \"" + longName + "\""},
                                                 {3, 3, "\"name\": null"},
                                                 {4, 4, "\"name\": \"Zürich\""}}));
  ModelState m;
  ASSERT_EQ(LoadGis(m, Input(path, {"", "", "", "name", "", ""})).error, "");
  // Surrounding spaces and the angle brackets are dropped.
  EXPECT_EQ(m.Node(1).NodeName, "Main Depot");
  // The name is cut to 39 characters.
  EXPECT_EQ(m.Node(2).NodeName, std::string(39, 'x'));
  // A null name gives an empty name, yet NamesPresent below stays 1 because other nodes have
  // names.
  EXPECT_EQ(m.Node(3).NodeName, "");
  EXPECT_EQ(m.Node(4).NodeName, "Zürich");
  EXPECT_EQ(m.NamesPresent, 1);
}
