/*
 * Checks the progress lines, gauge events and warnings that the fixed-charge add, drop, exchange
 * and neighbourhood heuristics send to a run host, on a three-node line model whose costs can be
 * traced by hand. Each test builds the model afresh, may open a single site with OpenOnly, runs
 * one heuristic against a recording host and compares the host's lists entry by entry. Tests also
 * check the open set and the per-count costs the heuristics leave in the model.
 */
#include <gtest/gtest.h>

#include "../median/HeuristicModels.h"
#include "fixed/FixedAddDrop.h"
#include "fixed/FixedEvaluation.h"
#include "fixed/FixedExchange.h"
#include "fixed/FixedNeighborhood.h"
#include "solve/Evaluation.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

// Records the exchange gauges and labels besides the headless host's lists.
class GaugeRecordingHost : public HeadlessRunHost {
 public:
  // Each gauge or label call appends one text event in call order, so a test can compare the whole
  // sequence at once.
  std::vector<std::string> gaugeEvents;
  // In-gauge calls are only counted, because the tests check only that the gauge is driven, not
  // its values.
  int inGaugeSettings = 0;
  void ShowExchangeGauges(bool visible) override { gaugeEvents.push_back(visible ? "show" : "hide"); }
  void SetCandidateOutGauge(int percent) override { gaugeEvents.push_back("out " + std::to_string(percent)); }
  void SetCandidateInGauge(int) override { ++inGaugeSettings; }
  void SetExchangeLabels(const std::string& decrease, const std::string& total) override {
    gaugeEvents.push_back(decrease + " " + total);
  }
};

// Three demand nodes on a line at 0, 1 and 2 with demands 1, 1, 2 and fixed
// costs 10, 3, 4; cost per mile 1.
ModelState LineModel() {
  ModelState m;
  SetNodeCount(m, 3);
  // Every node is also a demand node, so each site both serves and is served.
  m.NumDemandNodes = m.Numbnodes;
  // Distance is |i - j|, so nodes 1 and 3 are 2 miles apart and total demand is 4.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m.DistanceMatrix.at(i, j) = std::abs(i - j);
  // Index 0 is padding because nodes are numbered from 1.
  const Extended demand[] = {0, 1, 1, 2};
  const Extended fixedCost[] = {0, 10, 3, 4};
  for (int i = 1; i <= 3; ++i) {
    m.Node(i).Demand = demand[i];
    m.Node(i).FixedCost = fixedCost[i];
  }
  FinishModel(m);
  m.CostPerMile = 1;
  m.ProblemCode = 'F';
  return m;
}

// Clearing first leaves the given site as the only open one, and assigning afterwards sends every
// demand node to it.
void OpenOnly(ModelState& m, int site) {
  ClearSolution(m);
  m.Node(site).Located = 1;
  AssignToNearest(m);
}

}  // namespace

TEST(FixedProgress, AddingWritesItsThreeLinesPerFacility) {
  ModelState m = LineModel();
  HeadlessRunHost host;
  // Opening node 2 costs fixed 3 plus travel 1x1 + 2x1 = 3, total 6 and average 3/4 = 0.75. Node 1
  // would cost 10 + 1 + 4 = 15 and node 3 would cost 4 + 2 + 1 = 7, so node 2 is chosen.
  EXPECT_EQ(fixed_add(m, host, -1), 1);
  const std::vector<std::string> expected{"Facility 1 located at node 2", "  Average Distance = 0.75000000",
                                          "  Total Cost = $6.00000000"};
  EXPECT_EQ(host.progressLines, expected);
  EXPECT_EQ(m.CostByCount[1], 6);
}

TEST(FixedProgress, DroppingOpensEverySiteThenRemovesTheBest) {
  ModelState m = LineModel();
  HeadlessRunHost host;
  // All three sites open cost 17 (fixed only). Dropping node 1 moves demand 1 one mile to node 2,
  // giving 7 + 1 = 8. Dropping node 3 then moves demand 2 one mile, giving 3 + 3 = 6. CostByCount
  // holds the cost reached at each open count, and the expected return of 1 matches the single
  // site left open.
  EXPECT_EQ(fixed_drop(m, host, -1), 1);
  const std::vector<std::string> expected{
      "<<< ADDING ALL NON-EXCLUDED FACILITIES ... HANG ON >>>",
      "Facility 1 located at node 1", "  Average Distance = 1.25000000", "  Total Cost = $15.0000000",
      "Facility 2 located at node 2", "  Average Distance = 0.50000000", "  Total Cost = $15.0000000",
      "Facility 3 located at node 3", "  Average Distance = 0.00", "  Total Cost = $17.0000000",
      "<<< PROCESSING DROP OPTIONS ... HANG ON >>>",
      "Facility 3 removed from node 1", "  Average Distance = 0.25000000", "  Total Cost = $8.00000000",
      "Facility 2 removed from node 3", "  Average Distance = 0.75000000", "  Total Cost = $6.00000000"};
  EXPECT_EQ(host.progressLines, expected);
  EXPECT_EQ(OpenSet(m), std::set<int>{2});
  EXPECT_EQ(m.CostByCount[3], 17);
  EXPECT_EQ(m.CostByCount[2], 8);
  EXPECT_EQ(m.CostByCount[1], 6);
}

TEST(FixedProgress, ExchangeReportsEachSwapAndDrivesTheGauges) {
  ModelState m = LineModel();
  OpenOnly(m, 1);
  GaugeRecordingHost host;
  // Site 1 alone costs 15, and swapping it for node 2 gives 6, a saving of 9. The labels show the
  // saving as it is found, and the out-gauge steps through 33 and 67 before the gauges are hidden.
  EXPECT_TRUE(fixed_exchange(m, host));
  const std::vector<std::string> expected{"Removing node 1 and ", "  Replacing it with node 2",
                                          "  Reduces total cost by $9.00000000",
                                          "  NEW TOTAL COST IS 6.0000000000000"};
  EXPECT_EQ(host.progressLines, expected);
  const std::vector<std::string> gauges{"show", "Dec=0.0 Tot=0.0", "out 33", "Dec=9.0 Tot=9.0", "out 67", "hide"};
  EXPECT_EQ(host.gaugeEvents, gauges);
  EXPECT_GT(host.inGaugeSettings, 0);
  EXPECT_EQ(OpenSet(m), std::set<int>{2});
  EXPECT_EQ(m.CostByCount[1], 6);
}

TEST(FixedProgress, ExchangeStopsAtOnceWithoutAPositiveSwap) {
  ModelState m = LineModel();
  OpenOnly(m, 2);
  GaugeRecordingHost host;
  // Site 2 alone already has the lowest cost, 6, so no swap helps: the call returns false and
  // writes no progress, yet it still shows and hides the gauges.
  EXPECT_FALSE(fixed_exchange(m, host));
  EXPECT_TRUE(host.progressLines.empty());
  EXPECT_EQ(host.gaugeEvents.front(), "show");
  EXPECT_EQ(host.gaugeEvents.back(), "hide");
  EXPECT_EQ(OpenSet(m), std::set<int>{2});
}

TEST(FixedProgress, NeighbourhoodShowsTheFacilitiesThenEachMoveAndReassignment) {
  ModelState m = LineModel();
  OpenOnly(m, 1);
  HeadlessRunHost host;
  // As in the exchange test, the move from site 1 to node 2 saves 9. The reassignment pass that
  // follows has nothing left to gain, hence $0.00.
  fixed_neighborhood(m, host, 1, 1);
  const std::vector<std::string> expected{
      "<<< PROCESSING NEIGHBORHOOD OPPORTUNITIES ... HANG ON >>>",
      "-------------------------------------------",
      "In fixed_neighborhood",
      "Facilities at Nodes",
      "   1 ",
      "   Total Cost = 15.0",
      "-------------------------------------------",
      "Node 1 removed",
      "Node 2 replaces it",
      "  Reducing total cost by 9.00000000",
      "  NEW TOTAL COST IS 6.00000000",
      "REASSIGNING DEMAND NODES TO NEW FACILITIES",
      "  Reduces total cost by $0.00"};
  EXPECT_EQ(host.progressLines, expected);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(OpenSet(m), std::set<int>{2});
}

TEST(FixedProgress, NoLinesForALagrangianSolutionAndNoFacilityBlockForAManualOne) {
  // Class 2 is expected to print nothing from any of these calls. Class 1 gets no facility block
  // from show_facilities and exactly one line from the neighbourhood call.
  for (uint8_t solutionClass : {2, 1}) {
    ModelState m = LineModel();
    m.SolutionClass = solutionClass;
    HeadlessRunHost host;
    fixed_drop(m, host, -1);
    fixed_exchange(m, host);
    // Clearing here means the checks below see only what show_facilities and the neighbourhood
    // call write, not the drop and exchange output.
    host.progressLines.clear();
    show_facilities(m, host, "caption");
    EXPECT_TRUE(host.progressLines.empty());
    fixed_neighborhood(m, host, 1, 0);
    EXPECT_EQ(host.progressLines.size(), solutionClass == 2 ? 0u : 1u);
  }
}

TEST(FixedProgress, CheckAssignmentWarnsWhenDemandIsServedByClosedSites) {
  ModelState m = LineModel();
  OpenOnly(m, 2);
  HeadlessRunHost host;
  check_assignment(m, host, "a test");
  EXPECT_TRUE(host.messages.empty());
  // Node 3 now points at closed site 3, so only nodes 1 and 2 (demand 2 of 4) count as assigned,
  // which brings the single warning.
  m.Node(3).AssignedFacility = 3;
  check_assignment(m, host, "a test");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, 'W');
  EXPECT_EQ(host.messages[0].text, "In a test with\nTOTAL DEMAND = 4.0\nASSIGNED DEMAND TO FACILITIES = 2.0");
}
