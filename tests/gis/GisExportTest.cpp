// The solution written as GIS layers: every format, the data's system, positions
// where the places are, no zero-length lines, numbers without binary noise, and
// the round trip back to the same nodes.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <map>

#include "GisExport.h"
#include "GisTestSupport.h"
#include "data/DataLoad.h"
#include "solve/Evaluation.h"

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

namespace {

// One feature as read back: its geometry as WKT, its position, and each field as text, with an
// unset or null field stored as "null".
struct ReadFeature {
  std::string wkt;
  double x = 0, y = 0;  // a point's position, or a line's first vertex
  std::map<std::string, std::string> fields;
};

struct ReadLayer {
  std::string srs;  // "EPSG:n", or "" when the layer has none
  std::vector<ReadFeature> features;
};

// Opens the path as a vector dataset and reads the first layer, or the named one for a GeoPackage.
// The system is recorded as authority:code, and stays "" when the layer has none or it has no
// authority code. Any geometry that is not a point is read as a line string, and its vertex 0 is
// taken.
ReadLayer Read(const std::string& path, const std::string& layerName = "") {
  ReadLayer result;
  const GdalMessages quiet;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  // EXPECT is used instead of ASSERT because ASSERT can only return from a void function. On
  // failure the function returns an empty layer, and the caller's size checks fail next.
  EXPECT_TRUE(dataset) << path;
  if (!dataset) return result;
  OGRLayer* layer = layerName.empty() ? dataset->GetLayer(0) : dataset->GetLayerByName(layerName.c_str());
  EXPECT_NE(layer, nullptr) << path << " " << layerName;
  if (!layer) return result;
  if (const OGRSpatialReference* srs = layer->GetSpatialRef(); srs && srs->GetAuthorityCode(nullptr))
    result.srs = std::string(srs->GetAuthorityName(nullptr)) + ":" + srs->GetAuthorityCode(nullptr);
  for (const auto& feature : *layer) {
    ReadFeature read;
    if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
      read.wkt = geometry->exportToWkt();
      const OGRPoint* first =
          wkbFlatten(geometry->getGeometryType()) == wkbPoint ? geometry->toPoint() : nullptr;
      OGRPoint vertex;
      if (!first) {
        geometry->toLineString()->getPoint(0, &vertex);
        first = &vertex;
      }
      read.x = first->getX();
      read.y = first->getY();
    }
    for (int k = 0; k < feature->GetFieldCount(); ++k)
      read.fields[feature->GetFieldDefnRef(k)->GetNameRef()] =
          feature->IsFieldSetAndNotNull(k) ? feature->GetFieldAsString(k) : "null";
    result.features.push_back(std::move(read));
  }
  return result;
}

// Layer names come in the order the dataset lists them. The list is empty when the file does not
// open.
std::vector<std::string> LayerNames(const std::string& path) {
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  std::vector<std::string> names;
  for (int k = 0; dataset && k < dataset->GetLayerCount(); ++k)
    names.emplace_back(dataset->GetLayer(k)->GetName());
  return names;
}


// Loads a text demand file with the given metric. An ASSERT failure here returns from this helper
// only, so the calling test carries on unless it checks for a fatal failure.
void LoadText(ModelState& m, const std::string& path, char metric) {
  LoadRequest request;
  request.MetricCode = metric;
  request.DemandFileName = path;
  ASSERT_EQ(LoadDataSet(m, request), "");
}

// ExportSolution only returns the bundle of files. WriteBundle puts them on disk, and this helper
// joins the two and returns WriteBundle's message, which is empty on success.
std::string Written(const ExportBundle& bundle) { return WriteBundle(bundle); }

// Mappings that read exported layers back by the field names the export writes: demand, fixed_cost
// and name. The sites mapping leaves demand unmapped.
const FieldMapping DemandBack{"demand", "", "fixed_cost", "name", "", ""};
const FieldMapping SitesBack{"", "", "fixed_cost", "name", "", ""};

}  // namespace

// Demand comes in WGS 84 and in a UTM 33N copy. Two demand fields are mixed at weight 0.5, and the
// depot becomes node 4. Sites 1 and 4 are opened, each format is written, and the demand and site
// layers are loaded back. Names, demand and cost must match, and so must positions to a relative
// 1e-9 and every distance exactly.
TEST(GisExport, RoundTripGivesTheSameNodesInEveryFormat) {
  TempFolder folder;
  const std::string cities = folder.Write(
      "cities.geojson",
      PointCollection(
          {{13.405, 52.52, "\"name\": \"Berlin\", \"d1\": 1000, \"d2\": 725.14, \"cost\": 862.57"},
           {2.3522, 48.8566, "\"name\": \"Paris\", \"d1\": 2161, \"d2\": 1, \"cost\": 1200"},
           {16.3738, 48.2082, "\"name\": \"Wien\", \"d1\": 0.1, \"d2\": 0.2, \"cost\": 0"}}));
  const std::string depots = folder.Write(
      "depots.geojson", PointCollection({{11.582, 48.1351, "\"name\": \"München\", \"cost\": 250.25"}}));
  const std::string utmCities = folder.Path("utm.gpkg");
  Translate(cities, utmCities, {"-f", "GPKG", "-t_srs", "EPSG:32633"});
  for (const std::string& demandPath : {cities, utmCities}) {
    ModelState m;
    LoadRequest request;
    const DemandLayerPlan plan = PlanDemandLayer(Input(demandPath, {"d1", "d2", "cost", "name", "", ""}), 0);
    ASSERT_EQ(plan.error, "");
    UseDemandLayer(request, plan);
    const SitesLayerPlan sites =
        PlanSitesLayer(Input(depots, {"", "", "cost", "name", "", ""}), plan.decision.data);
    ASSERT_EQ(sites.error, "");
    UseSitesLayer(request, sites);
    request.DemandWeight = 0.5;
    ASSERT_EQ(LoadDataSet(m, request), "");
    OpenSites(m, {1, 4});
    for (const char* name : {"out.gpkg", "out.shp", "out.geojson", "out.csv"}) {
      SCOPED_TRACE(demandPath + " " + name);
      ASSERT_EQ(Written(ExportSolution(m, folder.Path(name))), "");
      const bool gpkg = std::string(name) == "out.gpkg";
      // A GeoPackage holds every layer in one file, addressed as "out.gpkg:layer". Other formats
      // write one file per layer, such as out_demand_nodes.shp, where ext comes from substr(3) of
      // "out.shp".
      const std::string stem = folder.Path(std::string("out") + (gpkg ? ".gpkg:" : "_"));
      const std::string ext = gpkg ? "" : std::string(name).substr(3);
      FieldMapping demandBack = DemandBack, sitesBack = SitesBack;
      std::string crs;
      if (std::string(name) == "out.csv") {
        demandBack.x = sitesBack.x = "X";
        demandBack.y = sitesBack.y = "Y";
        // The CSV is read back through its X and Y columns, and the data's system is supplied as
        // WKT, since the test gives no system for the CSV otherwise.
        crs = DataCrsOf(m).Wkt();
      }
      GisInput demandInput = Input(stem + "demand_nodes" + ext, demandBack, crs);
      GisInput sitesInput = Input(stem + "candidate_sites" + ext, sitesBack, crs);
      ModelState back;
      const Loaded loaded = LoadGis(back, demandInput, &sitesInput);
      ASSERT_EQ(loaded.error, "");
      ASSERT_EQ(back.Numbnodes, 4);
      EXPECT_EQ(back.NumDemandNodes, 3);
      // GeoJSON of UTM data holds degrees, so positions and distances cannot match the metre
      // originals and are skipped for that pair only.
      const bool reprojected = std::string(name) == "out.geojson" && demandPath == utmCities;
      for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(back.Node(n).NodeName, m.Node(n).NodeName);
        EXPECT_EQ(back.Node(n).Demand, m.Node(n).Demand);
        EXPECT_EQ(back.Node(n).FixedCost, m.Node(n).FixedCost);
        if (reprojected) continue;  // GeoJSON holds longitude/latitude: UTM comes back as degrees
        EXPECT_NEAR(back.Node(n).XCoord, m.Node(n).XCoord, 1e-9 * std::max(1.0, std::fabs(m.Node(n).XCoord)));
        EXPECT_NEAR(back.Node(n).YCoord, m.Node(n).YCoord, 1e-9 * std::max(1.0, std::fabs(m.Node(n).YCoord)));
      }
      if (!reprojected) {
        for (int i = 1; i <= 4; ++i)
          for (int j = 1; j <= 4; ++j) EXPECT_EQ(back.DistanceMatrix.at(i, j), m.DistanceMatrix.at(i, j));
      }
    }
  }
}

// A GeoPackage of UTM data keeps EPSG:32633 and metre coordinates. With only site 1 open, every
// node is served by facility 1: demand 3645 + 2161 + 1897 = 7703 over 3 nodes. Berlin serves
// itself, so only two assignment lines are written.
TEST(GisExport, LayersFieldsAndSystemOfAGeoPackage) {
  TempFolder folder;
  const std::string cities = folder.Write("cities.geojson", PointCollection(Cities()));
  const std::string utm = folder.Path("utm.gpkg");
  Translate(cities, utm, {"-f", "GPKG", "-t_srs", "EPSG:32633"});
  ModelState m;
  ASSERT_EQ(LoadGis(m, Input(utm, {"pop", "", "cost", "name", "", ""})).error, "");
  OpenSites(m, {1});
  const std::string out = folder.Path("solution.gpkg");
  ASSERT_EQ(Written(ExportSolution(m, out)), "");
  EXPECT_EQ(LayerNames(out), (std::vector<std::string>{"demand_nodes", "facilities", "assignments"}));
  const ReadLayer demand = Read(out, "demand_nodes");
  EXPECT_EQ(demand.srs, "EPSG:32633");
  ASSERT_EQ(demand.features.size(), 3u);
  EXPECT_EQ(demand.features[1].fields.at("name"), "Paris");
  EXPECT_EQ(demand.features[1].fields.at("demand"), "2161");
  EXPECT_EQ(demand.features[1].fields.at("facility"), "1");
  // The distance field is expected to match std::to_string of the node's assigned distance.
  EXPECT_EQ(demand.features[1].fields.at("distance"), std::to_string(m.Node(2).AssignedDistance));
  EXPECT_EQ(demand.features[0].x, m.Node(1).XCoord);  // the data's own coordinates, in metres
  const ReadLayer facilities = Read(out, "facilities");
  ASSERT_EQ(facilities.features.size(), 1u);
  EXPECT_EQ(facilities.features[0].fields.at("dem_served"), "7703");  // 3645 + 2161 + 1897
  EXPECT_EQ(facilities.features[0].fields.at("n_served"), "3");
  EXPECT_EQ(facilities.features[0].fields.at("fixed_cost"), "862.57");
  EXPECT_EQ(Read(out, "assignments").features.size(), 2u);  // Berlin serves itself: no line
}

TEST(GisExport, GeoJsonPositionsAreWhereThePlacesAre) {
  TempFolder folder;
  // Text files of east-positive longitudes inside the map's two west-positive
  // boxes: central Europe (box B) and India (box A).
  const std::string europe = folder.Write("europe.grt",
                                          "1 13.405 52.52 3645 0 0 Berlin\n2 16.3738 48.2082 1897 0 0 Wien\n"
                                          "3 14.4378 50.0755 1309 0 0 Praha\n");
  const std::string india =
      folder.Write("india.grt",
                   "1 77.209 28.6139 16787 0 0 Delhi\n2 72.8777 19.076 12442 0 0 Mumbai\n"
                   "3 88.3639 22.5726 4497 0 0 Kolkata\n");
  const std::string utmSource =
      folder.Write("berlin.geojson", PointCollection({{13.405, 52.52, "\"name\": \"Berlin\""},
                                                      {13.7373, 51.0504, "\"name\": \"Dresden\""}}));
  const std::string utm = folder.Path("berlin_utm.gpkg");
  Translate(utmSource, utm, {"-f", "GPKG", "-t_srs", "EPSG:32633"});
  struct Case {
    std::string source;
    double lon, lat;  // of node 1
  };
  // Each source's node 1 must come out at its longitude and latitude. That holds for text data
  // with the great-circle metric, and for UTM data that must be converted to degrees.
  for (const Case& c :
       {Case{europe, 13.405, 52.52}, Case{india, 77.209, 28.6139}, Case{utm, 13.405, 52.52}}) {
    SCOPED_TRACE(c.source);
    ModelState m;
    if (c.source == utm)
      ASSERT_EQ(LoadGis(m, Input(utm, {"", "", "", "name", "", ""})).error, "");
    else
      LoadText(m, c.source, 'G');
    // Opening only site 2 assigns node 1 elsewhere, so the first assignment line exists and starts
    // at node 1.
    OpenSites(m, {2});
    const std::string out = folder.Path("positions.geojson");
    ASSERT_EQ(Written(ExportSolution(m, out)), "");
    const ReadLayer demand = Read(folder.Path("positions_demand_nodes.geojson"));
    // GeoJSON output is always written in WGS 84, whatever system the data were in.
    EXPECT_EQ(demand.srs, "EPSG:4326");
    ASSERT_FALSE(demand.features.empty());
    EXPECT_NEAR(demand.features[0].x, c.lon, 1e-6);
    EXPECT_NEAR(demand.features[0].y, c.lat, 1e-6);
    const ReadLayer lines = Read(folder.Path("positions_assignments.geojson"));
    ASSERT_FALSE(lines.features.empty());
    EXPECT_NEAR(lines.features[0].x, c.lon, 1e-6);  // the line starts at node 1
    // The mapping layer (--geojson, "Save Ma&Pping Data") says the same.
    ASSERT_EQ(Written(MappingGeoJson(m, folder.Path("mapping.geojson"))), "");
    // The first feature of the mapping layer is demand node 1, tagged with its layer name.
    const ReadLayer mapping = Read(folder.Path("mapping.geojson"));
    ASSERT_FALSE(mapping.features.empty());
    EXPECT_EQ(mapping.features[0].fields.at("layer"), "demand_nodes");
    EXPECT_NEAR(mapping.features[0].x, c.lon, 1e-6);
  }
}

// With sites 1 and 3 open, only B and D are served by another node. The loop looks at line strings
// only, and each must be valid and of positive length.
TEST(GisExport, NoZeroLengthLinesAndEveryLineValid) {
  TempFolder folder;
  ModelState m;
  LoadText(m, folder.Write("d.grt", "1 0 0 1 0 0 A\n2 1 1 1 0 0 B\n3 2 0 1 0 0 C\n4 0.5 0.5 1 0 0 D\n"), 'G');
  OpenSites(m, {1, 3});
  ASSERT_EQ(Written(MappingGeoJson(m, folder.Path("m.geojson"))), "");
  int lines = 0;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(folder.Path("m.geojson").c_str(), GDAL_OF_VECTOR));
  for (const auto& feature : *dataset->GetLayer(0)) {
    const OGRGeometry* geometry = feature->GetGeometryRef();
    if (wkbFlatten(geometry->getGeometryType()) != wkbLineString) continue;
    ++lines;
    EXPECT_TRUE(geometry->IsValid()) << geometry->exportToWkt();
    EXPECT_GT(geometry->toLineString()->get_Length(), 0);
  }
  EXPECT_EQ(lines, 2);  // B and D; A and C serve themselves
}

// Values must appear as their shortest decimal: 862.57, not a binary tail such as 862.569 or
// padding such as 862.5700, and 0.15 likewise. This is checked in both the shapefile's dbf and the
// CSV.
TEST(GisExport, NumbersWithoutBinaryNoise) {
  TempFolder folder;
  ModelState m;
  // W = 0.5 mixes 1000 and 725.14 into 862.57 in extended arithmetic.
  const std::string path = folder.Write("n.euc", "1 0 0 1000 725.14 862.57 A\n2 3 4 0.1 0.2 0.3 B\n");
  LoadRequest request;
  request.DemandFileName = path;
  request.DemandWeight = 0.5;
  ASSERT_EQ(LoadDataSet(m, request), "");
  OpenSites(m, {1});
  ASSERT_EQ(Written(ExportSolution(m, folder.Path("n.shp"))), "");
  ASSERT_EQ(Written(ExportSolution(m, folder.Path("n.csv"))), "");
  const std::string dbf = ReadText(folder.Path("n_demand_nodes.dbf"));
  const std::string csv = ReadText(folder.Path("n_demand_nodes.csv"));
  for (const std::string& text : {dbf, csv}) {
    EXPECT_NE(text.find("862.57"), std::string::npos);
    EXPECT_EQ(text.find("862.569"), std::string::npos);
    EXPECT_EQ(text.find("862.5700"), std::string::npos);
    EXPECT_NE(text.find("0.15"), std::string::npos);  // 0.1 x 0.5 + 0.2 x 0.5
    EXPECT_EQ(text.find("0.15000"), std::string::npos);
  }
  // The CSV starts with the X and Y columns, followed by the node's fields in this order.
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "X,Y,node,name,demand,fixed_cost,facility,distance,covered");
}

// Euclidean text data have no system, so GeoJSON, which needs longitude and latitude, is refused
// with the formats to use instead. An unknown extension is refused too. A shapefile set gives four
// files per layer (cpg, dbf, shp, shx), and neither it nor the GeoPackage records a system.
// Great-circle text data are written as EPSG:4326 with longitude kept as x.
TEST(GisExport, FilesOfEachFormatAndTheirSystems) {
  TempFolder folder;
  ModelState m;
  LoadText(m, folder.Write("e.euc", "1 0 0 1 0 0 A\n2 3 4 1 0 0 B\n"), 'E');
  OpenSites(m, {1});
  // Plain x and y: no system, and no GeoJSON.
  EXPECT_EQ(ExportSolution(m, folder.Path("e.geojson")).error,
            "File [" + folder.Path("e.geojson") +
                "] is not written: GeoJSON holds longitude and latitude, and these data have no coordinate "
                "reference system to convert from (they were read from a text file of plain x and y). Write "
                "GeoPackage (.gpkg), Shapefile (.shp) or CSV (.csv) instead.");
  // The mapping layer to standard output fails the same way. Only the common prefix is compared,
  // since the rest of the message is not under test here.
  EXPECT_EQ(MappingGeoJson(m, "-").error.substr(0, 24), "File [-] is not written:");
  EXPECT_EQ(ExportSolution(m, folder.Path("e.txt")).error,
            "File [" + folder.Path("e.txt") +
                "]: the extension names no GIS format; use .gpkg (GeoPackage), .shp (Shapefile), .geojson "
                "(GeoJSON) "
                "or .csv (CSV)");
  const ExportBundle shapes = ExportSolution(m, folder.Path("e.shp"));
  ASSERT_EQ(shapes.error, "");
  std::vector<std::string> names;
  for (const ExportedFile& file : shapes.files)
    names.push_back(std::filesystem::path(file.path).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"e_assignments.cpg", "e_assignments.dbf", "e_assignments.shp",
                                             "e_assignments.shx", "e_demand_nodes.cpg", "e_demand_nodes.dbf",
                                             "e_demand_nodes.shp", "e_demand_nodes.shx", "e_facilities.cpg",
                                             "e_facilities.dbf", "e_facilities.shp", "e_facilities.shx"}));
  ASSERT_EQ(WriteBundle(shapes), "");
  EXPECT_EQ(Read(folder.Path("e_demand_nodes.shp")).srs, "");
  ASSERT_EQ(Written(ExportSolution(m, folder.Path("e.gpkg"))), "");
  EXPECT_EQ(Read(folder.Path("e.gpkg"), "demand_nodes").srs, "");
  // Great-circle text data are longitude/latitude on WGS 84.
  ModelState g;
  LoadText(g, folder.Write("g.grt", "1 -74.006 40.7128 1 0 0 New York\n2 -87.6298 41.8781 1 0 0 Chicago\n"),
           'G');
  OpenSites(g, {1});
  ASSERT_EQ(Written(ExportSolution(g, folder.Path("g.shp"))), "");
  EXPECT_EQ(Read(folder.Path("g_demand_nodes.shp")).srs, "EPSG:4326");
  const ReadLayer mapping = Read(folder.Path("g_demand_nodes.shp"));
  EXPECT_EQ(mapping.features[1].fields.at("name"), "Chicago");
  EXPECT_EQ(mapping.features[1].x, -87.6298);
}

// Standard output, named "-", gets a single file holding one collection named "solution". Demand
// is written as a float (3.0). Chicago's assignment line runs from Chicago to its facility, New
// York, so lines start at the demand node.
TEST(GisExport, MappingLayerOnStandardOutputIsOneCollection) {
  TempFolder folder;
  ModelState m;
  LoadText(m, folder.Write("g.grt", "1 -74.006 40.7128 5 0 0 New York\n2 -87.6298 41.8781 3 0 0 Chicago\n"),
           'G');
  OpenSites(m, {1});
  const ExportBundle bundle = MappingGeoJson(m, "-");
  ASSERT_EQ(bundle.error, "");
  ASSERT_EQ(bundle.files.size(), 1u);
  EXPECT_EQ(bundle.files[0].path, "-");
  const std::string& text = bundle.files[0].bytes;
  EXPECT_NE(text.find("\"name\": \"solution\""), std::string::npos);
  EXPECT_NE(text.find("\"layer\": \"demand_nodes\", \"node\": 2, \"name\": \"Chicago\", \"demand\": 3.0"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"layer\": \"facilities\""), std::string::npos);
  EXPECT_NE(text.find("[ -87.6298, 41.8781 ], [ -74.006, 40.7128 ]"), std::string::npos) << text;
}
