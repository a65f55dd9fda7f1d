// The tables of traced curves, line by line, with their warnings, their guards
// against a zero base, their printouts, and the covering-median rows of the
// tradeoff-curve file.
#include <gtest/gtest.h>

#include "reports/TradeoffFile.h"
#include "tradeoff/TradeoffTables.h"

using namespace korvelan;

namespace {

// Builds a model holding only a traced curve. The problem code is set for both solving and
// reporting, there is one node per value, NumLocated is the count and TradeoffExists marks the
// curve as present. No distances or coordinates are set, so the model is fit only for the table
// and print code these tests call.
ModelState CurveOf(char code, std::vector<Extended> values, Extended total) {
  ModelState m;
  m.ProblemCode = m.ReportProblemCode = code;
  m.TotalDemand = total;
  SetNodeCount(m, static_cast<int>(values.size()));
  m.NumLocated = static_cast<uint16_t>(values.size());
  // CostByCount is indexed by facility count, so values[0] lands at index 1 and becomes the
  // one-facility row, values[1] the two-facility row, and so on.
  for (size_t k = 0; k < values.size(); ++k) m.CostByCount[k + 1] = values[k];
  m.TradeoffExists = 1;
  return m;
}

// The two lines every table kind must carry once PresetCount is nonzero. They are shared by the
// warning test and the printout test, which expects them last.
const std::vector<std::string> PresetWarnings = {"<<<   Some Nodes Forced In or Initialized   >>>",
                                                 "<<< Tradeoff curve values may be misleading >>>"};

// Each coverage row shows coverage, the rise over one fewer facility, and coverage as a share of
// total demand. For example 80/200 = 40%, 150/200 = 75% and 200/200 = 100%, with increments 150-80
// = 70 and 200-150 = 50. Row 1 has nothing before it, so it shows "---".
TEST(TradeoffTables, CoverageTableShowsIncreasesAndPercent) {
  ModelState m = CurveOf('C', {80, 150, 200}, 200);
  const TradeoffTableText t = TradeoffTableFor(m);
  EXPECT_EQ(t.caption, "Coverage Tradeoff");
  EXPECT_EQ(t.heading, "No. Facilities     Coverage        Increment       Percent");
  EXPECT_EQ(t.printTitle, "COVERAGE TRADEOFF REPORT");
  EXPECT_EQ(t.lines, (std::vector<std::string>{
                         "      1           80.000000              ---       40.00000",
                         "      2          150.000000        70.000000       75.00000",
                         "      3          200.000000        50.000000      100.00000",
                     }));
  EXPECT_TRUE(t.warnings.empty());
  // With total demand set to zero the percent has no divisor, so the column must read N/A instead
  // of a quotient.
  m.TotalDemand = 0;
  EXPECT_EQ(CoverTradeoffTable(m).lines[0], "      1           80.000000              ---            N/A");
}

// The improvement is the drop from one fewer facility: 12.5-8.25 = 4.25 and 8.25-7 = 1.25.
TEST(TradeoffTables, MedianTableShowsDecreases) {
  const TradeoffTableText t = TradeoffTableFor(CurveOf('M', {12.5L, 8.25L, 7}, 100));
  EXPECT_EQ(t.caption, "Median Tradeoff Curve");
  EXPECT_EQ(t.heading, "No.Facilities   Average Distance   Improvement");
  EXPECT_EQ(t.printTitle, "DISTANCE TRADEOFF REPORT");
  EXPECT_EQ(t.lines, (std::vector<std::string>{
                         "      1          12.5000000             ---",
                         "      2           8.2500000        4.2500000",
                         "      3           7.0000000        1.2500000",
                     }));
}

// The improvement is the previous total minus this one, so it turns negative when cost rises (1200
// to 1350 gives -150). Percent over best is measured against the cheapest row, 1200:
// (1500-1200)/1200 = 25% and (1350-1200)/1200 = 12.5%.
TEST(TradeoffTables, FixedTableShowsDecreasesAndPercentOverTheCheapest) {
  const TradeoffTableText t = TradeoffTableFor(CurveOf('F', {1500, 1200, 1350}, 100));
  EXPECT_EQ(t.caption, "Fixed Tradeoff Curve");
  EXPECT_EQ(t.heading, "No. Facilities     Total Cost     Improvement     % Over Best");
  EXPECT_EQ(t.printTitle, "FIXED COST TRADEOFF REPORT");
  EXPECT_EQ(t.lines, (std::vector<std::string>{
                         "      1            1,500.00000         ---         25.0000",
                         "      2            1,200.00000       300.00000      0.00000",
                         "      3            1,350.00000      -150.00000     12.50000",
                     }));
}

// The cheapest total is 0, so every percent-over-best divisor is zero. Each row's tail must read
// N/A, and no nan or inf from a floating division may appear anywhere in the line.
TEST(TradeoffTables, FixedTableWithNoCostAtItsCheapestSaysNotAvailable) {
  const TradeoffTableText t = FixedTradeoffTable(CurveOf('F', {40, 0}, 100));
  ASSERT_EQ(t.lines.size(), 2u);
  EXPECT_EQ(t.lines[0].substr(t.lines[0].size() - 13), "          N/A");
  EXPECT_EQ(t.lines[1].substr(t.lines[1].size() - 10), "       N/A");
  for (const std::string& line : t.lines) {
    EXPECT_EQ(line.find("nan"), std::string::npos);
    EXPECT_EQ(line.find("inf"), std::string::npos);
  }
}

// Runs through TradeoffTableFor for each of the three codes. The warnings are empty until
// PresetCount is raised from zero, and then they equal the preset pair.
TEST(TradeoffTables, EveryTableWarnsWhenSitesAreForcedOrInitialised) {
  for (char code : {'C', 'M', 'F'}) {
    ModelState m = CurveOf(code, {5, 3}, 10);
    EXPECT_TRUE(TradeoffTableFor(m).warnings.empty()) << code;
    m.PresetCount = 1;
    EXPECT_EQ(TradeoffTableFor(m).warnings, PresetWarnings) << code;
  }
}

// The printout runs title, two blanks, heading, blank, the rows, two blanks, then the warnings.
// The title is 18 point and the heading is bold. The rows are plain in a monospaced family, so the
// fixed-width columns line up.
TEST(TradeoffTables, PrintoutCarriesTitleHeadingLinesAndWarnings) {
  ModelState m = CurveOf('M', {12.5L, 8.25L}, 100);
  m.PresetCount = 2;
  const TradeoffTableText t = TradeoffTableFor(m);
  RecordingPrintSink sink;
  EXPECT_TRUE(PrintTradeoffTable(sink, t));
  EXPECT_TRUE(sink.finished);
  std::vector<std::string> texts;
  for (const auto& item : sink.items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"DISTANCE TRADEOFF REPORT", "", "", t.heading, "", t.lines[0], t.lines[1],
                                             "", "", PresetWarnings[0], PresetWarnings[1]}));
  EXPECT_EQ(sink.items[0].font.pointSize, 18);
  EXPECT_TRUE(sink.items[3].font.bold);
  EXPECT_FALSE(sink.items[5].font.bold);
  EXPECT_EQ(sink.items[5].font.family, "Monospac821 DL");
}

// A covering-median curve with two traced points. Each point holds a total, percent covered,
// weight and an open flag per node. Flag index j is node j, and index 0 is never set. The coverage
// distance 125000 is expected to print as 12.50, at ten thousand per unit.
ModelState CoveringMedianCurve() {
  ModelState m;
  m.ProblemCode = m.ReportProblemCode = 'D';
  SetNodeCount(m, 5);
  m.NumDemandNodes = 5;
  m.TotalDemand = 100;
  m.NumLocated = 2;
  m.CoverageDistance = 125000;
  m.Node(3).NodeName = "Alpha";
  m.TradeoffExists = 1;
  TradeoffPoint low{1000, 50, 0.01L, {0, 1, 1, 0, 0, 0}};
  TradeoffPoint high{400, 80, 175.5L, {0, 0, 0, 1, 0, 1}};
  m.Tradeoff.TradeoffList = {low, high};
  m.Tradeoff.CurrentICP = 4.5;
  m.Tradeoff.CurrentIPF = 3.25;
  m.Tradeoff.CurrentICPNormalized = 0.24;
  m.Tradeoff.CurrentIPFNormalized = 0.1857142857;
  return m;
}

// Average is the point's total over total demand: 1000/100 = 10.000 and 400/100 = 4.000. A point's
// locations are the nodes whose flag is set, each with its name when it has one (node 3, Alpha). A
// point index past the list gives no locations.
TEST(TradeoffTables, CoveringMedianTableRowsMeasuresAndLocations) {
  const ModelState m = CoveringMedianCurve();
  const CenterMedianTableText t = CenterMedianTradeoffTable(m);
  EXPECT_EQ(t.caption, "Covering Median Tradeoff");
  EXPECT_EQ(t.heading, "-No.  ---Average  /   % Covered  /  -----Weight");
  EXPECT_EQ(t.noFacilities, "Number of Facilities = 2");
  EXPECT_EQ(t.coverageDistance, "Coverage Distance = 12.50");
  EXPECT_EQ(t.rows, (std::vector<std::string>{"   1      10.000  /    50.00000  /        0.01",
                                              "   2       4.000  /    80.00000  /      175.50"}));
  EXPECT_EQ(t.measures, (std::vector<std::string>{"ICP and IPF Values Below", "--------------------------------------",
                                                  "ICP Value = 4.500000", "IPF Value = 3.250000", " ",
                                                  "ICP Value NORM. = 0.240000", "IPF Value NORM. = 0.185714",
                                                  "--------------------------------------"}));
  EXPECT_EQ(CenterMedianLocations(m, 0), (std::vector<std::string>{"   1  ", "   2  "}));
  EXPECT_EQ(CenterMedianLocations(m, 1), (std::vector<std::string>{"   3  Alpha", "   5  "}));
  EXPECT_TRUE(CenterMedianLocations(m, 2).empty());
  EXPECT_EQ(CenterMedianLocationCaption(), "Locations in box below for solution with characteristics:");
}

// Choosing row 0 adds a locations block headed with the solution number counted from 1. It comes
// after three blanks that follow the rows, and the ICP and IPF measures close the printout.
TEST(TradeoffTables, CoveringMedianPrintoutWithAChosenRow) {
  const ModelState m = CoveringMedianCurve();
  const CenterMedianTableText t = CenterMedianTradeoffTable(m);
  const std::vector<std::string> locations = CenterMedianLocations(m, 0);
  RecordingPrintSink sink;
  EXPECT_TRUE(PrintCenterMedianTable(sink, t, 0, locations));
  std::vector<std::string> texts;
  for (const auto& item : sink.items) texts.push_back(item.text);
  std::vector<std::string> expected = {"CENTER MEDIAN TRADEOFF REPORT", "", "", t.noFacilities, t.coverageDistance, "",
                                       t.heading, "", t.rows[0], t.rows[1], "", "", "",
                                       "LOCATIONS FOR SOLUTION 1 BELOW", "", locations[0], locations[1], "", "", ""};
  expected.insert(expected.end(), t.measures.begin(), t.measures.end());
  EXPECT_EQ(texts, expected);
  // Item 13 is the locations header and item 15 is the first location.
  EXPECT_TRUE(sink.items[13].font.bold);
  EXPECT_FALSE(sink.items[15].font.bold);
}

// Only the tail of the tradeoff file is compared, so the header fields passed in do not affect the
// check. The rows use their own widths: average to two places, percent to three and weight to
// three.
TEST(TradeoffTables, CoveringMedianRowsOfTheTradeoffFile) {
  const ModelState m = CoveringMedianCurve();
  const std::string text = TradeoffFileText(m, {"/opt/k", "2026-12-10", "01:05:00", "1.0.0.1"});
  const std::string table = " NO.    AVG DISTANCE    PERCENT COV      WEIGHT   \n"
                            " ---    ------------    -----------    -----------\n"
                            "   1           10.00         50.000          0.010\n"
                            "   2            4.00         80.000        175.500\n";
  ASSERT_GE(text.size(), table.size());
  EXPECT_EQ(text.substr(text.size() - table.size()), table);
  EXPECT_EQ(TradeoffFileExtension('D'), "OMT");
}

}  // namespace
