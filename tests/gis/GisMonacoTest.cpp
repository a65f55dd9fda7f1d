// Real data: the OpenStreetMap extract of Monaco (© OpenStreetMap
// contributors, ODbL), read as it is and as analysts convert it.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cstdlib>

#include "GisTestSupport.h"
#include "data/DataLoad.h"
#include "model/Types.h"

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

namespace {

// The path is built from KORVELAN_SHARED_GIS; every test below skips, rather than fails, when this
// file is not there.
const std::string Monaco = std::string(KORVELAN_SHARED_GIS) + "/monaco.osm.pbf";

// GTEST_SKIP returns from the test body, so the macro must come before any work that needs the
// extract.
#define SKIP_WITHOUT_MONACO() \
  if (!std::filesystem::exists(Monaco)) GTEST_SKIP() << "no " << Monaco << " (the shared GIS data)"

// The named amenities (223 points) as a GeoPackage.
std::string Amenities(const TempFolder& folder, const std::vector<std::string>& extra = {}) {
  const std::string path = folder.Path("amenities.gpkg");
  // ogr2ogr options: the sqlite dialect runs the query on the extract's points layer, keeping only
  // named features whose other_tags mention an amenity key, and writes them as the layer
  // amenities.
  std::vector<std::string> options = {
      "-f",
      "GPKG",
      "-nln",
      "amenities",
      "-dialect",
      "sqlite",
      "-sql",
      "SELECT name, geometry FROM points WHERE name IS NOT NULL AND other_tags "
      "LIKE '%\"amenity\"%'"};
  // The extra options go after the query, so a caller can add a reprojection such as -t_srs to the
  // same conversion.
  options.insert(options.end(), extra.begin(), extra.end());
  Translate(Monaco, path, options);
  return path;
}

}  // namespace

TEST(GisMonaco, PointsOfTheExtractAgainstTheNodeLimit) {
  SKIP_WITHOUT_MONACO();
  ModelState m;
  // The ":points" suffix picks one layer of the multi-layer extract, and only a name field is
  // mapped.
  const Loaded loaded = LoadGis(m, Input(Monaco + ":points", {"", "", "", "name", "", ""}));
  // The points layer holds 1691 features, so the expected outcome depends on which side of
  // MaxNodes that count falls: either a refusal that loads nothing, or every feature loaded.
  if (1691 > MaxNodes) {
    EXPECT_EQ(loaded.error, std::string(TooManyNodesMessage) + "\nFile [" + Monaco +
                                ":points] holds 1691 features; "
                                "at most " +
                                std::to_string(MaxNodes) + " nodes can be loaded.");
    EXPECT_EQ(m.Numbnodes, 0);
  } else {
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(m.Numbnodes, 1691);
  }
}

TEST(GisMonaco, NamedAmenitiesInDegreesAndInUtm) {
  SKIP_WITHOUT_MONACO();
  TempFolder folder;
  ModelState degrees;
  // chosenMetric 0 lets the plan take the metric from the layer, and true asks for kilometres,
  // which sets the rounding compared below.
  ASSERT_EQ(LoadGis(degrees, Input(Amenities(folder), {"", "", "", "name", "", ""}), nullptr, 0, true).error,
            "");
  ASSERT_EQ(degrees.Numbnodes, 223);
  EXPECT_EQ(degrees.MetricCode, 'G');
  EXPECT_EQ(degrees.NamesPresent, 1);
  for (int n = 1; n <= degrees.Numbnodes; ++n) {
    EXPECT_GT(degrees.Node(n).XCoord, 7.35);  // Monaco: 7.4 E, 43.7 N
    EXPECT_LT(degrees.Node(n).XCoord, 7.50);
    EXPECT_GT(degrees.Node(n).YCoord, 43.70);
    EXPECT_LT(degrees.Node(n).YCoord, 43.78);
    EXPECT_FALSE(degrees.Node(n).NodeName.empty());
  }

  TempFolder utmFolder;
  // EPSG:32632 is a UTM zone in metres, so the same 223 points arrive projected and the load picks
  // metric 'E' instead of 'G'.
  const std::string utm = Amenities(utmFolder, {"-t_srs", "EPSG:32632"});
  ModelState metres;
  ASSERT_EQ(LoadGis(metres, Input(utm, {"", "", "", "name", "", ""}), nullptr, 0, true).error, "");
  EXPECT_EQ(metres.MetricCode, 'E');
  ASSERT_EQ(metres.Numbnodes, 223);
  // Over a few kilometres the plane of UTM and the sphere agree to within the
  // rounding of whole kilometres.
  for (int i = 1; i <= 223; ++i)
    for (int j = 1; j <= 223; ++j)
      ASSERT_LE(std::abs(metres.DistanceMatrix.at(i, j) - degrees.DistanceMatrix.at(i, j)), 1)
          << i << " " << j;
  EXPECT_GE(metres.MaxDistance, 3);
}

TEST(GisMonaco, EveryAreaGivesAPointInsideIt) {
  SKIP_WITHOUT_MONACO();
  TempFolder folder;
  const std::string path = folder.Path("areas.gpkg");
  // Only named features of the multipolygons layer are kept, so every node comes from an area.
  Translate(Monaco, path, {"-f", "GPKG", "-nln", "areas", "-where", "name IS NOT NULL", "multipolygons"});
  ModelState m;
  ASSERT_EQ(LoadGis(m, Input(path, {"", "", "", "name", "", ""})).error, "");
  ASSERT_GT(m.Numbnodes, 100);
  GDALDatasetUniquePtr areas(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  OGRLayer* layer = areas->GetLayer(0);
  int n = 0;
  // The check relies on node n being the n-th feature of the layer, counted from 1.
  for (const auto& feature : *layer) {
    ++n;
    const OGRPoint point(m.Node(n).XCoord, m.Node(n).YCoord);
    // Contains, not closeness to a centroid, is tested, since a concave area's centroid can lie
    // outside it.
    EXPECT_TRUE(feature->GetGeometryRef()->Contains(&point)) << m.Node(n).NodeName;
  }
  EXPECT_EQ(n, m.Numbnodes);
}
