/*
 * Checks SolutionLayers, which turns a solved model into named point and line layers with typed
 * field values: demand nodes, candidate sites without demand, open facilities, assignments and,
 * for report code 'V', plant links. Each test builds a model with BuildMapModel and OpenMapSites.
 * It then reads layers back by name and compares each feature's values, through ValuesText, and
 * its points with the stored coordinates.
 */
#include <gtest/gtest.h>

#include "MapTestModels.h"
#include "map/SolutionLayers.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

// Throws when the name is absent, so a missing layer fails the test rather than yielding a bad
// reference.
const SolutionLayer& Layer(const std::vector<SolutionLayer>& layers, const std::string& name) {
  for (const SolutionLayer& layer : layers)
    if (layer.name == name) return layer;
  throw std::runtime_error("no layer " + name);
}

std::vector<std::string> Names(const std::vector<SolutionLayer>& layers) {
  std::vector<std::string> names;
  for (const SolutionLayer& layer : layers) names.push_back(layer.name);
  return names;
}

std::vector<std::string> FieldNames(const SolutionLayer& layer) {
  std::vector<std::string> names;
  for (const LayerField& field : layer.fields) names.push_back(field.name);
  return names;
}

// A feature's values as text: "null", whole numbers, reals by %.17g, texts quoted.
std::string ValuesText(const LayerFeature& feature) {
  std::string text;
  for (const LayerValue& value : feature.values) {
    if (!text.empty()) text += " ";
    switch (value.kind) {
      case LayerValue::Kind::Null:
        text += "null";
        break;
      case LayerValue::Kind::Whole:
        text += std::to_string(value.whole);
        break;
      case LayerValue::Kind::Real: {
        char buffer[40];
        // %.17g prints enough digits to show any change in the stored double; exact values such as
        // 2.5 or 75.5 still print short.
        std::snprintf(buffer, sizeof buffer, "%.17g", value.real);
        text += buffer;
        break;
      }
      case LayerValue::Kind::Text:
        text += "'" + value.text + "'";
        break;
    }
  }
  return text;
}

}  // namespace

TEST(SolutionLayers, EveryKindOfFeatureAtTheStoredCoordinates) {
  ModelState m;
  // Great-circle data in box B stay east-positive: the layers hold the stored longitudes.
  BuildMapModel(m,
                {{13.405, 52.52, 9, "Berlin"},
                 {16.3738, 48.2082, 2.5, "Wien"},
                 {14.42, 50.09, 4, "Praha"},
                 {11.58, 48.14, 0, "München"}},
                3, 500, 'G');
  m.Node(1).FixedCost = 100;
  m.Node(4).FixedCost = 75.5;
  m.Node(4).SiteStatus = StatusRequired;
  m.Node(2).SiteStatus = StatusExcluded;
  m.Node(1).InInitialSolution = 1;
  OpenMapSites(m, {1, 4}, 'F');
  // Clearing node 2's facility after assignment makes its facility and distance fields null and
  // removes its assignment line.
  m.Node(2).AssignedFacility = 0;  // no valid facility

  const std::vector<SolutionLayer> layers = SolutionLayers(m);
  EXPECT_EQ(Names(layers),
            (std::vector<std::string>{"demand_nodes", "candidate_sites", "facilities", "assignments"}));

  const SolutionLayer& demand = Layer(layers, "demand_nodes");
  EXPECT_EQ(FieldNames(demand), (std::vector<std::string>{"node", "name", "demand", "fixed_cost", "facility",
                                                          "distance", "covered"}));
  ASSERT_EQ(demand.features.size(), 3u);
  EXPECT_EQ(demand.features[0].points[0].x, 13.405);
  EXPECT_EQ(demand.features[0].points[0].y, 52.52);
  EXPECT_EQ(ValuesText(demand.features[0]), "1 'Berlin' 9 100 1 0 1");
  EXPECT_EQ(ValuesText(demand.features[1]), "2 'Wien' 2.5 0 null null 1");  // covered from Berlin
  // Praha's distances to Berlin and to München both round to 3, so its facility, distance and
  // covered flag are read back from the model rather than fixed.
  const int dPraha = m.Node(3).AssignedDistance;
  EXPECT_EQ(ValuesText(demand.features[2]), "3 'Praha' 4 0 " + std::to_string(m.Node(3).AssignedFacility) +
                                                " " + std::to_string(dPraha) + " " +
                                                (m.Node(3).NTIMES > 0 ? "1" : "0"));

  const SolutionLayer& candidates = Layer(layers, "candidate_sites");
  EXPECT_EQ(FieldNames(candidates), (std::vector<std::string>{"node", "name", "fixed_cost", "open",
                                                              "required", "excluded", "initial"}));
  ASSERT_EQ(candidates.features.size(), 1u);
  // München is the only node without demand and so the only candidate: open 1, required 1,
  // excluded 0, initial 0, matching the statuses set above.
  EXPECT_EQ(ValuesText(candidates.features[0]), "4 'München' 75.5 1 1 0 0");

  const SolutionLayer& facilities = Layer(layers, "facilities");
  EXPECT_EQ(FieldNames(facilities),
            (std::vector<std::string>{"node", "name", "dem_served", "n_served", "fixed_cost", "required",
                                      "excluded", "initial"}));
  ASSERT_EQ(facilities.features.size(), 2u);
  EXPECT_EQ(ValuesText(facilities.features[0]).substr(0, 11), "1 'Berlin' ");
  EXPECT_EQ(facilities.features[1].points[0].x, 11.58);

  // Node 1 serves itself and node 2 has no facility: only Praha's line remains.
  const SolutionLayer& assignments = Layer(layers, "assignments");
  EXPECT_EQ(assignments.geometry, LayerGeometry::Line);
  EXPECT_EQ(FieldNames(assignments), (std::vector<std::string>{"node", "facility", "distance", "demand"}));
  ASSERT_EQ(assignments.features.size(), 1u);
  EXPECT_EQ(ValuesText(assignments.features[0]),
            "3 " + std::to_string(m.Node(3).AssignedFacility) + " " + std::to_string(dPraha) + " 4");
  // Each line starts at its demand node, here Praha at longitude 14.42.
  EXPECT_EQ(assignments.features[0].points[0].x, 14.42);
}

TEST(SolutionLayers, NoZeroLengthLinesAndFacilitySums) {
  ModelState m;
  // Only B is open and every node has demand, so no candidate layer appears.
  BuildMapModel(m, {{0, 0, 1, "A"}, {3, 4, 2, "B"}, {6, 8, 4, "C"}}, 3, 10);
  OpenMapSites(m, {2}, 'M');
  const std::vector<SolutionLayer> layers = SolutionLayers(m);
  EXPECT_EQ(Names(layers), (std::vector<std::string>{"demand_nodes", "facilities", "assignments"}));
  const SolutionLayer& assignments = Layer(layers, "assignments");
  ASSERT_EQ(assignments.features.size(), 2u);
  for (const LayerFeature& line : assignments.features) {
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_FALSE(line.points[0].x == line.points[1].x && line.points[0].y == line.points[1].y);
  }
  // B serves demand 1 + 2 + 4 = 7 at 3 nodes, itself included, though its self assignment draws no
  // line.
  EXPECT_EQ(ValuesText(Layer(layers, "facilities").features[0]), "2 'B' 7 3 0 0 0 0");
}

TEST(SolutionLayers, RealsWithoutBinaryNoise) {
  // 862.57 reached by extended arithmetic is not the double nearest 862.57.
  const Extended computed = Extended(86257) / 100 + 3e-13L;
  EXPECT_NE(static_cast<double>(computed), 862.57);
  // RealNumber gives the double nearest the short decimal, removing noise such as the added 3e-13
  // or the error of 0.1 + 0.2; exact values like 1e20 and -2.5 pass through unchanged.
  EXPECT_EQ(LayerValue::RealNumber(computed).real, 862.57);
  EXPECT_EQ(LayerValue::RealNumber(Extended(0.1) + Extended(0.2)).real, 0.3);
  EXPECT_EQ(LayerValue::RealNumber(1e20L).real, 1e20);
  EXPECT_EQ(LayerValue::RealNumber(-2.5L).real, -2.5);
}

TEST(SolutionLayers, PlantLinksOfTheInventoryModel) {
  ModelState m;
  // Plant cities P at (0, 0) and Q at (20, 0), with sites 1, 2 and 3 open.
  BuildMapModel(m, {{0, 0, 1, "P"}, {4, 3, 1, "A"}, {8, 0, 1, "B"}, {20, 0, 1, "Q"}}, 4, 100);
  OpenMapSites(m, {1, 2, 3}, 'V');
  m.InvLoc.PlantCity[1] = m.InvLoc.PlantCity[4] = 1;
  const std::vector<SolutionLayer> layers = SolutionLayers(m);
  const SolutionLayer& links = Layer(layers, "plant_links");
  EXPECT_EQ(FieldNames(links), (std::vector<std::string>{"plant", "site", "distance"}));
  // Site 1 is a plant city itself: no line of zero length.
  ASSERT_EQ(links.features.size(), 2u);
  // Site 2 lies 5 from P and 16 from Q, so the link comes from P.
  EXPECT_EQ(ValuesText(links.features[0]), "1 2 5");
  EXPECT_EQ(ValuesText(links.features[1]), "1 3 8");  // 8 from P, 12 from Q
  EXPECT_EQ(links.features[1].points[0].x, 0);
  EXPECT_EQ(links.features[1].points[1].x, 8);
  EXPECT_EQ(PlantLinkLayer(m).features.size(), 2u);
  // The layer set follows the report code: with 'M' there is no plant_links layer.
  m.ReportProblemCode = 'M';
  EXPECT_EQ(Names(SolutionLayers(m)),
            (std::vector<std::string>{"demand_nodes", "facilities", "assignments"}));
}
