/*
 * Checks the report builders against exact text on one small covering solution. Each ListReport is
 * read through its sections (a heading and lines) and its messages. BasicResults is read through
 * its labelled file and bound rows, and the report chain through the next and previous page for a
 * model. LineModel fixes every number below, so changing its layout, demands or coverage distance
 * means recomputing the expected strings. The later tests change only the fields they set.
 */
#include <gtest/gtest.h>

#include "../covering/CoveringTestModels.h"
#include "covering/Coverage.h"
#include "reports/BasicResults.h"
#include "reports/ForcedNodesReport.h"
#include "reports/NodeReports.h"
#include "reports/ReportChain.h"
#include "reports/SolutionReports.h"
#include "solve/Evaluation.h"

using namespace korvelan;
using korvelan::testing::LoadMatrix;
using korvelan::testing::SetCoverage;

namespace {

// Four named demand nodes on a line at x = 0, 10, 20, 40 with demands 10, 20, 30,
// 40; coverage distance 10; one facility at node 3. Node 3 covers nodes 2 and 3;
// every node is assigned to node 3 (distances 20, 10, 0, 20).
ModelState LineModel() {
  ModelState m;
  const int x[] = {0, 10, 20, 40};
  std::vector<std::vector<int>> d(4, std::vector<int>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) d[i][j] = std::abs(x[i] - x[j]);
  // Symmetric line distances |xi - xj| with demands 10, 20, 30 and 40, a total of 100.
  LoadMatrix(m, d, {10, 20, 30, 40});
  const char* names[] = {"A", "B", "C", "D"};
  for (int n = 1; n <= 4; ++n) {
    m.Node(n).XCoord = x[n - 1];
    m.Node(n).NodeName = names[n - 1];
  }
  m.NamesPresent = 1;
  m.DemandFileName = "line.euc";
  m.CostPerMile = 1;
  SetCoverage(m, 10);
  HeadlessRunHost host;
  // Node 3 is marked located before its coverage is added and the located list rebuilt. Nearest
  // assignment then gives a weighted distance of 10x20 + 20x10 + 0 + 40x20 = 1200, an average of
  // 12.
  m.Node(3).Located = 1;
  UpdateCoverage(m, host, '+', 3);
  RebuildLocatedList(m);
  AssignToNearest(m);
  m.ReportProblemCode = 'C';
  m.SolutionClass = 0;
  return m;
}

}  // namespace

// Covered demand 20 + 30 = 50 is half of 100. Covered nodes travel 20x10 = 200 over 50 covered
// demand, an average of 4. Uncovered ones travel 10x20 + 40x20 = 1000 over 50, an average of 20.
// The extended row shows the site's coordinates (20, 0), its covered demand 50 and its name.
TEST(Reports, LocationSummaries) {
  const ModelState m = LineModel();
  const ListReport basic = LocationSummary(m);
  EXPECT_EQ(basic.sections[0].heading, "   # ==> Candidate Number");
  EXPECT_EQ(basic.sections[0].lines, (std::vector<std::string>{"   1 ==>    3"}));
  const ListReport extended = ExtendedLocationSummary(m);
  EXPECT_EQ(extended.sections[0].lines,
            (std::vector<std::string>{"   1 ==>    3       20.00        0.00                50   C"}));
  EXPECT_EQ(extended.messages, (std::vector<std::string>{
                                   "Total Covered Demands   50",
                                   "Percent Covered Demands   50.0000000",
                                   "Average Weighted Distance   12.0000000",
                                   "Average Covered Distance   4.00000000",
                                   "Average Uncovered Distance   20.0000000",
                               }));
}

// Nodes 1 and 4 are the uncovered ones, with X 0 and 40 and demands 10 and 40. Setting NTIMES to 1
// everywhere counts every node as covered, which empties the messages and changes the last summary
// line.
TEST(Reports, UncoveredDemands) {
  ModelState m = LineModel();
  const ListReport r = UncoveredDemands(m);
  EXPECT_EQ(r.printTitle, "UNCOVERED DEMAND REPORT");
  EXPECT_EQ(r.sections[0].lines, (std::vector<std::string>{"  1      1     0.00     0.00             10   A",
                                                           "  2      4    40.00     0.00             40   D"}));
  EXPECT_EQ(r.messages, (std::vector<std::string>{"TOTAL NUMBER OF UNCOVERED DEMANDS = 50",
                                                  "PERCENT OF DEMANDS UNCOVERED = 50.0000"}));
  for (int i = 1; i <= 4; ++i) m.Node(i).NTIMES = 1;
  const ListReport all = UncoveredDemands(m);
  EXPECT_EQ(all.sections[0].lines, (std::vector<std::string>{"<<< ALL NODES ARE COVERED >>>"}));
  EXPECT_TRUE(all.messages.empty());
  EXPECT_EQ(ExtendedLocationSummary(m).messages.back(), "Average Uncovered Distance   All Covered");
}

// All 100 demand goes to site 3 at weighted distance 1,200. The + appears only on node 2, whose
// distance 10 equals the coverage distance; node 3, covered at 0, has none. The largest distance
// is 20.
TEST(Reports, AssignedDemandsAndAssignment) {
  const ModelState m = LineModel();
  const ListReport assigned = AssignedDemands(m);
  EXPECT_EQ(assigned.sections[0].lines,
            (std::vector<std::string>{"  1      3    20.00     0.00              100             1,200             12.00"}));
  EXPECT_EQ(assigned.messages, (std::vector<std::string>{"AVERAGE WEIGHTED DISTANCE = 12.0000",
                                                         "TOTAL ASSIGNED DEMAND = 100.0000000",
                                                         "TOTAL DEMAND = 100.0000000"}));
  const ListReport a = AssignmentReport(m);
  EXPECT_EQ(a.sections[0].heading, " Area       Site      Distance    Covered?    Demand        Dem*dist");
  EXPECT_EQ(a.sections[0].lines, (std::vector<std::string>{
                                     "   1         3          20.0         NO           10             200",
                                     "   2         3          10.0 +      YES           20             200",
                                     "   3         3           0.0        YES           30               0",
                                     "   4         3          20.0         NO           40             800",
                                 }));
  EXPECT_EQ(a.messages, (std::vector<std::string>{"COVERAGE DISTANCE = 10.00",
                                                  "Total demand weighted distance = 1,200.00",
                                                  "MAXIMUM DISTANCE = 20.00"}));
}

// Two nodes with demand 50 are covered zero times and two are covered once, giving the 0 and 1
// rows and a total of 4 nodes and 100 demand. The area report lists covered and uncovered nodes by
// name in separate sections.
TEST(Reports, CoverageSummaryAndDemandArea) {
  const ModelState m = LineModel();
  const ListReport r = CoverageSummary(m);
  EXPECT_EQ(r.sections[0].lines, (std::vector<std::string>{
                                     "   0            2            50.00000000         50.0000",
                                     "   1            2            50.00000000         50.0000",
                                     " -----",
                                     " TOTAL          4           100.00000000        100.0000",
                                 }));
  EXPECT_EQ(r.messages, (std::vector<std::string>{"50.0000 PERCENT OF DEMANDS COVERED"}));
  const ListReport area = DemandAreaCoverage(m);
  EXPECT_EQ(area.sections[0].heading, "COVERED NODES");
  EXPECT_EQ(area.sections[0].lines, (std::vector<std::string>{"  2     B", "  3     C"}));
  EXPECT_EQ(area.sections[1].lines, (std::vector<std::string>{"  1     A", "  4     D"}));
}

// Node 2 is covered by nodes 1, 2 and 3 at distances 10, 0 and 10, and as a facility it would
// cover 10 + 20 + 30 = 60. Node 4 lies within 10 of itself only. Site 3's utilization lists all
// four nodes with 100 assigned and 50 covered, and a site that is not open gives NOT SELECTED.
TEST(Reports, CoverListsAndUtilization) {
  const ModelState m = LineModel();
  const ListReport lists = CoverLists(m, 2);
  EXPECT_EQ(lists.sections[0].heading, "Demand Node 2 Covered By");
  EXPECT_EQ(lists.sections[0].lines, (std::vector<std::string>{"   1   10.00", "   2   0.00", "   3   10.00"}));
  EXPECT_EQ(lists.sections[1].heading, "Facility 2 Covers Nodes");
  EXPECT_EQ(lists.messages, (std::vector<std::string>{"TOTAL COVERED DEMAND = 60.000000000"}));
  const ListReport far = CoverLists(m, 4);
  EXPECT_EQ(far.sections[0].lines, (std::vector<std::string>{"   4   0.00"}));
  const ListReport used = UtilizationReport(m, 3);
  EXPECT_EQ(used.sections[0].heading, "Demand Assigned to Facility Site 3");
  EXPECT_EQ(used.sections[0].lines, (std::vector<std::string>{
                                        "   1           20.00            10      NO",
                                        "   2           10.00            20     YES",
                                        "   3            0.00            30     YES",
                                        "   4           20.00            40      NO",
                                    }));
  EXPECT_EQ(used.messages, (std::vector<std::string>{"TOTAL ASSIGNED and COVERED DEMAND = 50.00000000",
                                                     "TOTAL ASSIGNED DEMAND             = 100.0000000",
                                                     "TOTAL COVERED DEMAND              = 50.00000000"}));
  EXPECT_EQ(UtilizationReport(m, 1).sections[0].lines, (std::vector<std::string>{"NOT SELECTED"}));
}

// Before any fixed cost is set, the report holds only its no-costs line. Node 3's cost is then
// overwritten to 75, so the ascending order is 75, 100, 250.5, 1000, and only open node 3 enters
// the total. With NamesPresent 0 the node-to-facility report is not available.
TEST(Reports, FixedCostsAndNodeToFacility) {
  ModelState m = LineModel();
  EXPECT_EQ(FixedCostReport(m, FixedCostOrder::Input).sections[0].lines,
            (std::vector<std::string>{"NO FIXED COSTS AVAILABLE IN THIS DATASET"}));
  const Extended costs[] = {250.5L, 100, 0, 1000};
  for (int j = 1; j <= 4; ++j) m.Node(j).FixedCost = costs[j - 1];
  m.Node(3).FixedCost = 75;
  const ListReport byCost = FixedCostReport(m, FixedCostOrder::AscendingCost);
  EXPECT_EQ(byCost.sections[0].lines, (std::vector<std::string>{
                                          "    3         $75.00000  YES",
                                          "    2        $100.00000   NO",
                                          "    1        $250.50000   NO",
                                          "    4      $1,000.00000   NO",
                                      }));
  EXPECT_EQ(byCost.messages, (std::vector<std::string>{"TOTAL FIXED COST = $75.00"}));
  EXPECT_TRUE(NodeToFacilityAvailable(m));
  // Population order lists the smallest demand first (node 1 with 10) and the largest last.
  const ListReport byPopulation = NodeToFacilityReport(m, NodeFacilityOrder::Population);
  EXPECT_EQ(byPopulation.sections[0].lines.front(),
            "   1 A                      (             10 ) -->    3 C                   ");
  EXPECT_EQ(byPopulation.sections[0].lines.back(),
            "   4 D                      (             40 ) -->    3 C                   ");
  m.NamesPresent = 0;
  EXPECT_FALSE(NodeToFacilityAvailable(m));
}

// Every row of the basic results for the class-0 covering solution, with N/A for files, bounds and
// counts LineModel leaves unset.
TEST(Reports, BasicResultsOfAGreedyCoveringRun) {
  ModelState m = LineModel();
  const std::vector<std::string> expected = {
      "Name of Main File   line.euc",
      "Name of Secondary File   N/A",
      "Distance File Name   N/A",
      "Number of Nodes   4 / 4",
      "Demand Fraction   1.0000",
      "Number of Facilities   1",
      "Coverage Distance   10.000",
      "",
      "# Forced In   0",
      "# Forced Out   0",
      "# Initialized   0",
      "Initial File Name   N/A",
      "",
      "Solution Approach   COVERING - HEURISTIC   EACH ITERATION",
      "Upper Bound   N/A",
      "Lower Bound   N/A",
      "",
      "Percent Differnce   N/A",
      "Iterations   N/A",
      "B+B Nodes   N/A",
      "Solution Time   N/A",
      "",
      "Cost/Mile   1.00000000000",
      "Dominated Nodes?   Yes",
  };
  EXPECT_EQ(BasicResultsPrintLines(BuildBasicResults(m)), expected);
}

// The distance file is named whether it was read or written after computing the distances.
TEST(Reports, DistanceFileNameOfReadAndSavedDistances) {
  // Only an empty name falls back to N/A, whether the distances were computed or read.
  const struct {
    bool computed;
    const char* name;
    const char* shown;
  } cases[] = {{false, "line.eud", "line.eud"}, {true, "saved.eud", "saved.eud"}, {true, "", "N/A"}};
  for (const auto& c : cases) {
    ModelState m = LineModel();
    m.ComputeDistances = c.computed;
    m.DistanceFileName = c.name;
    EXPECT_EQ(BuildBasicResults(m).files[2].label, "Distance File Name");
    EXPECT_EQ(BuildBasicResults(m).files[2].value, c.shown) << c.name;
  }
}

namespace {

// One label case: problem code, solution class, algorithm letter, option letter and the expected
// label.
struct ApproachCase {
  char code;
  uint8_t solutionClass;
  char algorithm;  // MedianAlgorithm or FixedAlgorithm
  char option;     // MedianTiming or AddFirst
  const char* label;
};

}  // namespace

// The label depends on the problem code and solution class, and for median and fixed-charge models
// also on the letters. For example, 'M', class 0, 'E', 'L' gives MEDIAN - EXCHANGE Last. The
// letters go into both the median and fixed-charge fields, so one table serves both.
TEST(Reports, ApproachLabelsForEveryModelAndAlgorithm) {
  const ApproachCase cases[] = {
      {'C', 0, ' ', ' ', "COVERING - HEURISTIC"},   {'C', 1, ' ', ' ', "COVERING - MANUAL"},
      {'C', 2, ' ', ' ', "COVERING - LAGRANGIAN"},  {'S', 0, ' ', ' ', "HEURISTIC SET COVERING"},
      {'P', 0, ' ', ' ', "HEURISTIC P-CENTER"},     {'%', 0, ' ', ' ', "HEUR. PARTIAL P-CENTER"},
      {'&', 0, ' ', ' ', "HEUR. PARTIAL SET COV."}, {'S', 2, ' ', ' ', "SET COVERING"},
      {'P', 2, ' ', ' ', "P-CENTER"},               {'%', 2, ' ', ' ', "PARTIAL P-CENTER"},
      {'D', 2, ' ', ' ', "Covering-Median Tradeoff"}, {'&', 2, ' ', ' ', "PARTIAL SET COVERING"},
      {'M', 1, 'E', 'E', "MEDIAN - MANUAL"},        {'M', 0, 'E', 'E', "MEDIAN - EXCHANGE Each"},
      {'M', 0, 'E', 'L', "MEDIAN - EXCHANGE Last"}, {'M', 2, 'L', 'E', "MEDIAN - LAGRANGIAN"},
      {'M', 0, 'M', 'E', "MEDIAN - MYOPIC"},        {'M', 0, 'N', 'E', "MEDIAN - NEIGHBORHOOD Each"},
      {'M', 0, 'N', 'L', "MEDIAN - NEIGHBORHOOD Last"}, {'M', 0, 'T', 'E', "MEDIAN - GENETIC"},
      {'F', 1, 'A', 'A', "FIXED CHARGE - MANUAL"},  {'F', 0, 'A', 'A', "FIXED CHARGE - ADD"},
      {'F', 0, 'D', 'A', "FIXED CHARGE - DROP"},    {'F', 0, 'E', 'A', "FIXED CHARGE - ADD/EXCH."},
      {'F', 0, 'E', 'D', "FIXED CHARGE - DROP/EXCH."}, {'F', 2, 'L', 'A', "FIXED CHARGE - LAGRANGIAN"},
      {'F', 0, 'N', 'A', "FIXED CHARGE - ADD/NEIGH."}, {'F', 0, 'N', 'D', "FIXED CHARGE - DROP/NEIGH."},
      {'V', 2, 'L', 'A', "Brask LOC/INV - LAGRANGIAN"}, {'V', 1, 'L', 'A', "Brask LOC/INV - MANUAL"},
  };
  for (const ApproachCase& c : cases) {
    ModelState m;
    m.ReportProblemCode = c.code;
    m.SolutionClass = c.solutionClass;
    m.MedianAlgorithm = m.FixedAlgorithm = c.algorithm;
    m.MedianTiming = m.AddFirst = c.option;
    EXPECT_EQ(ApproachLabel(m), c.label) << c.code << int(c.solutionClass) << c.algorithm << c.option;
  }
}

// A covering model of class 2 gets the Lagrangian-heuristic label and a red depth note built from
// DepthVar. A fixed-charge model asked to locate -1 then shows ? as the count in the facilities
// row, files[5], beside 4 located.
TEST(Reports, BoundsPercentAndDepthNote) {
  ModelState m = LineModel();
  m.SolutionClass = 2;
  m.RunUpperBound = 50;
  m.RunLowerBound = 0;
  m.RunIterations = 17;
  m.RunBranchNodes = 3;
  m.Covering.DepthVar = 4;
  const BasicResults r = BuildBasicResults(m);
  EXPECT_EQ(r.bounds[0].value, "HEUR. COVERING - LAGRANGIAN");
  EXPECT_EQ(r.bounds[0].extra, "Max. Allowable Tree Depth = 4");
  EXPECT_TRUE(r.bounds[0].red);
  EXPECT_EQ(r.bounds[1].value, "50.000000000");
  EXPECT_EQ(r.bounds[3].value, "100,000,000.000");
  EXPECT_EQ(r.bounds[4].value, "17");
  EXPECT_EQ(r.settingsFamily, "covering");
  m.ReportProblemCode = 'F';
  m.FixedNumberToLocate = -1;
  m.NumLocated = 4;
  EXPECT_EQ(BuildBasicResults(m).files[5].value, "  ? / 4");
}

// A bound the run did not prove (the solvers' "no bound yet": 1e30 and sums of it,
// the covering incumbent's -1) is shown as "N/A", and so is the percent difference
// built from it; the bounds the run proved are shown as they are.
TEST(Reports, BoundsTheRunDidNotProveAreNotApplicable) {
  // One bound case: problem code, the two bounds, and the texts expected for upper, lower and
  // percent difference.
  struct Case {
    char code;
    Extended upper, lower;  // RunUpperBound, RunLowerBound (median: the totals)
    const char* upperText;
    const char* lowerText;
    const char* percentText;
  };
  const Case cases[] = {
      {'C', 1e30L, -1, "N/A", "N/A", "N/A"},
      {'C', 1e30L, 70, "N/A", "70.000000000", "N/A"},
      {'C', 80, -1, "80.000000000", "N/A", "N/A"},
      {'M', 1e30L, 0, "N/A", "0.0", "N/A"},
      {'F', 1e30L, 0, "N/A", "0.0", "N/A"},
      {'F', 500, -1e30L, "500.000000000", "N/A", "N/A"},
      {'V', 1e30L, 2e30L, "N/A", "N/A", "N/A"},
      {'V', 400, 2e30L, "400.000000000", "N/A", "N/A"},
      {'V', 400, 320, "400.000000000", "320.000000000", "25.0000000000"},
  };
  // Each case sets both the run bounds and the median totals. With both bounds proved the percent
  // is (400 - 320) / 320 = 25; when either bound is N/A so is the percent. ReportedRunBounds holds
  // a value just where the text is not N/A.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.code) + " " + std::to_string(static_cast<double>(c.upper)) + " " +
                 std::to_string(static_cast<double>(c.lower)));
    ModelState m = LineModel();
    m.ReportProblemCode = c.code;
    m.SolutionClass = 2;
    m.MedianAlgorithm = m.FixedAlgorithm = 'L';
    m.RunUpperBound = m.MedianUpperTotal = c.upper;
    m.RunLowerBound = m.MedianLowerTotal = c.lower;
    const BasicResults r = BuildBasicResults(m);
    EXPECT_EQ(r.bounds[1].label, "Upper Bound");
    EXPECT_EQ(r.bounds[1].value, c.upperText);
    EXPECT_EQ(r.bounds[2].value, c.lowerText);
    EXPECT_EQ(r.bounds[3].label, "Percent Differnce");
    EXPECT_EQ(r.bounds[3].value, c.percentText);
    const RunBounds b = ReportedRunBounds(m);
    EXPECT_EQ(b.upper.has_value(), std::string(c.upperText) != "N/A");
    EXPECT_EQ(b.lower.has_value(), std::string(c.lowerText) != "N/A");
  }
}

// In the named covering model, FixedCost leads to NodeToFacility and that wraps back to
// BasicResults. TradeoffExists inserts the tradeoff table after ForcedNodes, and clearing
// NamesPresent drops NodeToFacility. A genetic median run puts GeneticParameters between
// BasicResults and LocationSummary, and model 'V' puts InvLocOrderFrequency before
// LocationSummary.
TEST(ReportChain, NextAndLastFollowTheModel) {
  ModelState m = LineModel();
  EXPECT_EQ(NextReport(m, ReportPage::BasicResults), ReportPage::LocationSummary);
  EXPECT_EQ(PreviousReport(m, ReportPage::LocationSummary), ReportPage::BasicResults);
  EXPECT_EQ(NextReport(m, ReportPage::FixedCost), ReportPage::NodeToFacility);
  EXPECT_EQ(NextReport(m, ReportPage::NodeToFacility), ReportPage::BasicResults);
  m.TradeoffExists = 1;
  EXPECT_EQ(NextReport(m, ReportPage::ForcedNodes), ReportPage::TradeoffTable);
  EXPECT_EQ(NextReport(m, ReportPage::TradeoffTable), ReportPage::UncoveredDemands);
  m.NamesPresent = 0;
  EXPECT_EQ(NextReport(m, ReportPage::FixedCost), ReportPage::BasicResults);
  m.ReportProblemCode = 'M';
  m.MedianAlgorithm = 'T';
  EXPECT_EQ(NextReport(m, ReportPage::BasicResults), ReportPage::GeneticParameters);
  EXPECT_EQ(PreviousReport(m, ReportPage::LocationSummary), ReportPage::GeneticParameters);
  m.ReportProblemCode = 'V';
  EXPECT_EQ(PreviousReport(m, ReportPage::LocationSummary), ReportPage::InvLocOrderFrequency);
  EXPECT_EQ(TradeoffUnavailableMessage(m),
            "Tradeoff Curve does not exist... Sorry... \nWrong Objective Function... Sorry... ");
}

// Each section heading carries its count. The printout starts with the title and two blank lines.
// Each section then gives its heading, a blank line, its lines and one more blank, so an empty
// section is just heading and blank.
TEST(Reports, ForcedNodesListsAndPrintout) {
  ModelState m = LineModel();
  m.Node(1).SiteStatus = StatusRequired;
  m.Node(1).InInitialSolution = 1;  // required wins over initial
  m.Node(2).InInitialSolution = 1;
  m.Node(4).SiteStatus = StatusExcluded;
  const ListReport r = ForcedNodesReport(m);
  ASSERT_EQ(r.sections.size(), 3u);
  EXPECT_EQ(r.sections[0].heading, "1 Nodes Forced Into Solution");
  EXPECT_EQ(r.sections[0].lines, (std::vector<std::string>{"   1 A"}));
  EXPECT_EQ(r.sections[1].heading, "1 Nodes Excluded From Solution");
  EXPECT_EQ(r.sections[1].lines, (std::vector<std::string>{"   4 D"}));
  EXPECT_EQ(r.sections[2].heading, "1 Nodes Initialized");
  EXPECT_EQ(r.sections[2].lines, (std::vector<std::string>{"   2 B"}));
  m.Node(4).SiteStatus = StatusAllowed;
  std::vector<std::string> printed;
  for (const PrintLine& line : ForcedNodesPrintLines(ForcedNodesReport(m))) printed.push_back(line.text);
  EXPECT_EQ(printed, (std::vector<std::string>{"FORCED NODES SUMMARY", "", "", "1 Nodes Forced Into Solution", "",
                                               "   1 A", "", "0 Nodes Excluded From Solution", "",
                                               "1 Nodes Initialized", "", "   2 B", ""}));
}

// Demands rise with node number, so descending demand gives 4, 3, 2, 1, and facilities-first puts
// open node 3 at the top.
TEST(Reports, SortOrdersOfTheFixedCostAndNodeToFacilityReports) {
  ModelState m = LineModel();
  const Extended costs[] = {250, 100, 75, 1000};
  for (int j = 1; j <= 4; ++j) m.Node(j).FixedCost = costs[j - 1];
  const char* names[] = {"Delta", "alpha", "Charlie", "Bravo"};
  for (int j = 1; j <= 4; ++j) m.Node(j).NodeName = names[j - 1];
  // Reads the first `width` characters of each row as its site number.
  auto sites = [](const ListReport& r, size_t width) {
    std::vector<int> order;
    for (const std::string& line : r.sections[0].lines) order.push_back(std::stoi(line.substr(0, width)));
    return order;
  };
  EXPECT_EQ(sites(FixedCostReport(m, FixedCostOrder::Input), 5), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(sites(FixedCostReport(m, FixedCostOrder::DescendingDemand), 5), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(sites(FixedCostReport(m, FixedCostOrder::FacilitiesFirst), 5).front(), 3);
  // Names compare as text: upper case before lower case.
  EXPECT_EQ(sites(NodeToFacilityReport(m, NodeFacilityOrder::DemandAreaName), 4), (std::vector<int>{4, 3, 1, 2}));
  EXPECT_EQ(sites(NodeToFacilityReport(m, NodeFacilityOrder::Input), 4), (std::vector<int>{1, 2, 3, 4}));
}
