// What a GIS layer cannot hold, refused with the file, layer, feature and field
// named, and nothing loaded.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "GisTestSupport.h"
#include "data/DataLoad.h"
#include "model/Types.h"

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

namespace {

// Geometry and properties are raw JSON text, so "null" gives a feature without geometry.
std::string Feature(const std::string& geometry, const std::string& properties = "") {
  return "{\"type\": \"Feature\", \"properties\": {" + properties + "}, \"geometry\": " + geometry + "}";
}

std::string Collection(const std::vector<std::string>& features) {
  std::string text = "{\"type\": \"FeatureCollection\", \"features\": [";
  // Commas go only between features; an empty list gives a collection with no features.
  for (size_t k = 0; k < features.size(); ++k) text += (k ? ", " : "") + features[k];
  return text + "]}";
}

const std::string Point12 = "{\"type\": \"Point\", \"coordinates\": [1, 2]}";

// A model holding a loaded data set, to show that a refused load leaves it alone.
void LoadSomething(ModelState& m, const TempFolder& folder) {
  LoadRequest request;
  // One node named Kept with demand 5, loaded through the text reader.
  request.DemandFileName = folder.Write("kept.euc", "1 0 0 5 0 0 Kept\n");
  ASSERT_EQ(LoadDataSet(m, request), "");
}

}  // namespace

TEST(GisRefusals, LayersThatCannotBeNodes) {
  TempFolder folder;
  struct Case {
    const char* file;
    std::string text;
    std::string expected;  // after "File [path], layer [name]"
  };
  const std::string line = "{\"type\": \"LineString\", \"coordinates\": [[0, 0], [1, 1]]}";
  const std::string square = "{\"type\": \"Polygon\", \"coordinates\": [[[0,0],[1,0],[1,1],[0,1],[0,0]]]}";
  // The expected messages number features as the driver does, from 0 here; the mixed case names
  // the first feature of each kind.
  const std::vector<Case> cases = {
      {"lines.geojson", Collection({Feature(line)}),
       ", feature 0: is a line (Line String); lines cannot be nodes, a node needs a point or an area"},
      {"mixed.geojson", Collection({Feature(Point12), Feature(Point12), Feature(square)}),
       " holds several geometry types (points such as feature 0, areas such as feature 2); a layer of nodes "
       "holds points or areas, not both"},
      {"nogeometry.geojson", Collection({Feature(Point12), Feature("null")}),
       ", feature 1: has no geometry; a node needs a point or an area (or x and y fields)"},
      {"multipoint.geojson",
       Collection({Feature("{\"type\": \"MultiPoint\", \"coordinates\": [[0, 0], [1, 1], [2, 2]]}")}),
       ", feature 0: is a MultiPoint of 3 points; a node needs one point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.Write(c.file, c.text);
    // A GeoJSON layer is named after its file without the extension.
    const std::string layer = std::filesystem::path(c.file).stem().string();
    ModelState m;
    // Loading something first shows that each refusal leaves the earlier data set in place.
    LoadSomething(m, folder);
    EXPECT_EQ(LoadGis(m, Input(path)).error, "File [" + path + "], layer [" + layer + "]" + c.expected);
    // Still the one node of kept.euc.
    EXPECT_EQ(m.Numbnodes, 1);
    EXPECT_EQ(m.Node(1).NodeName, "Kept");
  }
}

TEST(GisRefusals, EmptyLayer) {
  TempFolder folder;
  const std::string path = folder.Write("empty.geojson", Collection({}));
  ModelState m;
  // An empty layer is refused with the file named but no layer.
  EXPECT_EQ(LoadGis(m, Input(path)).error, "File [" + path + "] holds no nodes");
}

TEST(GisRefusals, ValuesByTheReadersRules) {
  TempFolder folder;
  struct Case {
    std::string properties;
    std::string expected;  // after ", feature 1, "
  };
  // Only pop and cost are mapped, with geometry giving the coordinates.
  const FieldMapping fields{"pop", "", "cost", "", "", ""};
  // The cases: null, text, negative demand, negative cost, a number too large for a double, an
  // empty string (missing), and a cost absent from the feature (null).
  const std::vector<Case> cases = {
      {"\"pop\": null, \"cost\": 1", "field [pop]: is empty (null)"},
      {"\"pop\": \"many\", \"cost\": 1", "field [pop]: \"many\" is not a number"},
      {"\"pop\": -5, \"cost\": 1", "field [pop]: \"-5\" is negative; a demand cannot be below 0"},
      {"\"pop\": 5, \"cost\": -1000", "field [cost]: \"-1000\" is negative; a fixed cost cannot be below 0"},
      {"\"pop\": \"1e999\", \"cost\": 1", "field [pop]: \"1e999\" is out of range"},
      {"\"pop\": 5, \"cost\": \"\"", "field [cost]: is missing"},
      {"\"pop\": 5", "field [cost]: is empty (null)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    // A valid first feature shows that the refusal names the offending second feature, numbered 1.
    const std::string good = Feature(Point12, "\"pop\": 1, \"cost\": 2");
    // Each case rewrites v.geojson, so the layer is always v.
    const std::string path = folder.Write("v.geojson", Collection({good, Feature(Point12, c.properties)}));
    ModelState m;
    EXPECT_EQ(LoadGis(m, Input(path, fields)).error,
              "File [" + path + "], layer [v], feature 1, " + c.expected);
  }
}

TEST(GisRefusals, NonFiniteNumbersOfAGeoPackage) {
  TempFolder folder;
  const std::string path = folder.Path("inf.gpkg");
  {
    EnsureGdal();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    // The dataset lives in this block; the unique_ptr closes it at the block's end, so the file is
    // complete before LoadGis reads it.
    std::unique_ptr<GDALDataset> dataset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    OGRLayer* layer = dataset->CreateLayer("nodes", nullptr, wkbPoint, nullptr);
    OGRFieldDefn field("pop", OFTReal);
    ASSERT_EQ(layer->CreateField(&field), OGRERR_NONE);
    OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
    // Infinity is stored through the GDAL API, since a GeoJSON text could not hold it.
    feature->SetField("pop", std::numeric_limits<double>::infinity());
    OGRPoint point(1, 2);
    feature->SetGeometry(&point);
    ASSERT_EQ(layer->CreateFeature(feature.get()), OGRERR_NONE);
  }
  ModelState m;
  // The value is quoted as "inf", and the GeoPackage numbers its first feature 1.
  EXPECT_EQ(LoadGis(m, Input(path, {"pop", "", "", "", "", ""})).error,
            "File [" + path + "], layer [nodes], feature 1, field [pop]: \"inf\" is not a number");
}

TEST(GisRefusals, LongitudesAndLatitudesOutOfRange) {
  TempFolder folder;
  // The second row's x, 200, is out of longitude range; as a CSV row it is feature 2.
  const std::string path = folder.Write("far.csv", "x,y\n10,20\n200,20\n");
  ModelState m;
  // EPSG:4326 makes great-circle data, which is what brings in the range check on x.
  EXPECT_EQ(LoadGis(m, Input(path, {"", "", "", "", "x", "y"}, "EPSG:4326")).error,
            "File [" + path +
                "], layer [far], feature 2, coordinate x: \"200\" is not a longitude; great-circle "
                "data need -180 <= X <= 180");
}

TEST(GisRefusals, MappingThatDoesNotFitTheLayer) {
  TempFolder folder;
  const std::string path = folder.Write("m.csv", "name,lon,lat\nA,1,2\n");
  const std::string words = "File [" + path + "], layer [m]";
  struct Case {
    FieldMapping fields;
    std::string expected;
  };
  // The cases: an unknown field (with the layer's fields listed), x without y, and a second demand
  // field without a first.
  const std::vector<Case> cases = {
      {{"POP", "", "", "", "lon", "lat"}, words + " has no field [POP]; its fields are name, lon, lat"},
      {{"", "", "", "", "lon", ""}, words + ": coordinates need both an x field and a y field"},
      {{"", "lat", "", "", "lon", "lat"}, words + ": a second demand field needs a first demand field"},
  };
  for (const Case& c : cases) {
    ModelState m;
    EXPECT_EQ(LoadGis(m, Input(path, c.fields)).error, c.expected);
  }
  ModelState m;
  EXPECT_EQ(LoadGis(m, Input(folder.Path("missing.gpkg"))).error,
            "File [" + folder.Path("missing.gpkg") + "] does not exist");
  const std::string notGis = folder.Write("junk.gpkg", "not a geopackage");
  // rfind(..., 0) == 0 checks only the start of the message, since the rest comes from GDAL.
  EXPECT_EQ(
      LoadGis(m, Input(notGis)).error.rfind("File [" + notGis + "] is not a GIS file that can be read", 0),
      0u);
}

TEST(GisRefusals, NodeLimitsOfTheTextReaders) {
  TempFolder folder;
  std::vector<PointFeature> many;
  // MaxNodes + 1 points spaced 0.01 apart in x, one more than the limit.
  for (int k = 0; k <= MaxNodes; ++k) many.push_back({k * 0.01, 1, "\"n\": " + std::to_string(k)});
  const std::string tooMany = folder.Write("many.geojson", PointCollection(many));
  // Dropping the last point leaves exactly MaxNodes for the file that should load.
  many.pop_back();
  const std::string exactly = folder.Write("limit.geojson", PointCollection(many));
  const std::string one = folder.Write("one.geojson", PointCollection({{5, 5, "\"n\": 1"}}));
  {
    ModelState m;
    EXPECT_EQ(LoadGis(m, Input(tooMany)).error, std::string(TooManyNodesMessage) + "\nFile [" + tooMany +
                                                    "] holds " + std::to_string(MaxNodes + 1) +
                                                    " features; at most " + std::to_string(MaxNodes) +
                                                    " nodes can be loaded.");
  }
  {
    ModelState m;
    ASSERT_EQ(LoadGis(m, Input(exactly)).error, "");
    EXPECT_EQ(m.Numbnodes, MaxNodes);
  }
  {
    // Sites that do not fit beside the demand nodes are left out, as a text file is.
    ModelState m;
    const GisInput sites = Input(one);
    // The demand layer fills the limit, so the one site is left out with a note, not an error.
    const Loaded loaded = LoadGis(m, Input(exactly), &sites);
    ASSERT_EQ(loaded.error, "");
    ASSERT_EQ(loaded.notes.size(), 1u);
    EXPECT_EQ(loaded.notes[0], std::string(TooManyTotalNodesMessage) + "\n" + std::to_string(MaxNodes) +
                                   " demand nodes of [" + exactly + "] are used; the 1 features of [" + one +
                                   "] are not.");
    // Only the demand nodes are loaded.
    EXPECT_EQ(m.Numbnodes, MaxNodes);
  }
}
