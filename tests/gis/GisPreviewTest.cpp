// What the field-mapping dialog is given: first rows, guessed fields, the
// proposed system - and the shipped sample that the quick start uses.
#include <gtest/gtest.h>

#include "GisPreview.h"
#include "GisTestSupport.h"

using namespace korvelan;
using namespace korvelan::gis;
using namespace gistest;

// The expected mapping is ordered as demand, second demand, fixed cost, name, x, y.
TEST(GisPreview, FieldsGuessedFromTheirNames) {
  struct Case {
    std::vector<std::string> fields;
    bool geometry;
    FieldMapping expected;
  };
  // The cases show the guesses: an exact Name beats name_en, town is not taken as a name, and x
  // and y are guessed only for a layer without geometry, where LONGITUDE and LATITUDE beat X and
  // Y.
  const std::vector<Case> cases = {
      {{"NAME", "POP2020", "FIXED_COST"}, true, {"POP2020", "", "FIXED_COST", "NAME", "", ""}},
      {{"id", "Population", "cost", "name_en", "Name"}, true, {"Population", "", "cost", "Name", "", ""}},
      {{"town", "demand_2024", "opening cost"}, true, {"demand_2024", "", "opening cost", "", "", ""}},
      {{"Demand", "Pop"}, true, {"Pop", "", "", "", "", ""}},  // POP... before DEMAND
      {{"name", "lon", "lat"}, false, {"", "", "", "name", "lon", "lat"}},
      {{"@lat", "@lon", "name"}, false, {"", "", "", "name", "@lon", "@lat"}},
      {{"X", "Y", "LONGITUDE", "LATITUDE"}, false, {"", "", "", "", "LONGITUDE", "LATITUDE"}},
      {{"lon", "lat"}, true, {"", "", "", "", "", ""}},  // a layer with geometry keeps it
      {{"easting", "northing"}, false, {"", "", "", "", "easting", "northing"}},
  };
  for (const Case& c : cases) {
    const FieldMapping guessed = GuessFields(c.fields, c.geometry);
    // The first field name labels each case, so a failure shows which list was guessed.
    SCOPED_TRACE(c.fields.front());
    EXPECT_EQ(guessed.demand, c.expected.demand);
    // No case guesses a second demand field.
    EXPECT_EQ(guessed.demand2, "");
    EXPECT_EQ(guessed.fixedCost, c.expected.fixedCost);
    EXPECT_EQ(guessed.name, c.expected.name);
    EXPECT_EQ(guessed.x, c.expected.x);
    EXPECT_EQ(guessed.y, c.expected.y);
  }
  // Longitude and lat count as longitude and latitude names in any letter case, while x and y do
  // not.
  EXPECT_TRUE(NamedAsLonLat("Longitude", "lat"));
  EXPECT_FALSE(NamedAsLonLat("x", "y"));
}

// EPSG:4326 is proposed only when the columns are named as longitude and latitude and every value
// lies in range; 500000 and an empty cell each stop the proposal.
TEST(GisPreview, LongitudeAndLatitudeProposedOnlyWhenEveryValueFits) {
  TempFolder folder;
  struct Case {
    const char* text;
    const char* proposed;
  };
  const std::vector<Case> cases = {
      {"name,lon,lat\nA,7.42,43.73\nB,-122.4,37.8\n", "EPSG:4326"},
      {"name,lon,lat\nA,7.42,43.73\nB,500000,37.8\n", ""},  // not a longitude
      {"name,lon,lat\nA,7.42,43.73\nB,,37.8\n", ""},        // a value missing
      {"name,x,y\nA,7.42,43.73\n", ""},                     // not named so
  };
  for (const Case& c : cases) {
    // Each case overwrites the same p.csv; no row limit is passed, so the default applies.
    const LayerPreview preview = PreviewLayer({folder.Write("p.csv", c.text), {}});
    ASSERT_EQ(preview.error, "");
    EXPECT_EQ(preview.proposedCrs, c.proposed) << c.text;
  }
}

TEST(GisPreview, FirstRowsOfALayer) {
  TempFolder folder;
  std::string csv = "name,pop\n";
  for (int k = 1; k <= 7; ++k) csv += "T" + std::to_string(k) + "," + std::to_string(k * 10) + "\n";
  // The limit of 5 cuts the rows shown, but featureCount below still counts all 7.
  const LayerPreview preview = PreviewLayer({folder.Write("t.csv", csv), {}}, 5);
  ASSERT_EQ(preview.error, "");
  // The layer of a CSV file is named after the file without its extension.
  EXPECT_EQ(preview.layerName, "t");
  EXPECT_EQ(preview.fields, (std::vector<std::string>{"name", "pop"}));
  ASSERT_EQ(preview.rows.size(), 5u);
  EXPECT_EQ(preview.rows[4], (std::vector<std::string>{"T5", "50"}));
  EXPECT_EQ(preview.featureCount, 7);
  // The CSV has no coordinate columns, so it has no geometry type and an empty reference system.
  EXPECT_EQ(preview.geometryType, "None");
  EXPECT_TRUE(preview.crs.empty());
  EXPECT_EQ(PreviewLayer({folder.Path("none.gpkg"), {}}).error,
            "File [" + folder.Path("none.gpkg") + "] does not exist");
}

TEST(GisPreview, TheQuickStartSampleLoads) {
  // The sample is taken from KORVELAN_SAMPLES, beside the program's other shipped files.
  const std::string sample = std::string(KORVELAN_SAMPLES) + "/monaco_amenities.geojson";
  const LayerPreview preview = PreviewLayer({sample, {}});
  ASSERT_EQ(preview.error, "");
  EXPECT_EQ(preview.featureCount, 223);
  EXPECT_EQ(preview.crs.Description(), "WGS 84 (EPSG:4326)");
  EXPECT_EQ(preview.guessed.name, "name");
  EXPECT_EQ(preview.guessed.demand, "");
  ModelState m;
  // The guessed mapping is loaded as it is; 'E' is asked for, yet the test expects metric 'G' from
  // the file's WGS 84 system.
  ASSERT_EQ(LoadGis(m, Input(sample, preview.guessed), nullptr, 'E', true).error, "");
  EXPECT_EQ(m.Numbnodes, 223);
  EXPECT_EQ(m.MetricCode, 'G');
  // No demand field was guessed, so each node takes demand 1 and the 223 nodes total 223.
  EXPECT_EQ(m.TotalDemand, 223);
  EXPECT_EQ(m.NamesPresent, 1);
  // The extract reaches beyond Monaco's borders: about 12 km from end to end.
  EXPECT_EQ(m.MaxDistance, 12);
}
