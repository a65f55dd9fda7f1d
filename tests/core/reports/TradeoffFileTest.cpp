/*
 * Checks the text of the tradeoff curve file and its companion helpers. TradeoffFileText writes a
 * header from the program stamp and the model's counts, then a table whose columns follow the
 * report problem code. A covering curve shows each count's value with a percent of total demand,
 * and a fixed-charge curve shows a total cost column. When status counts are refreshed the header
 * adds a caution box for forced sites. TradeoffFileRefusal and TradeoffFileExtension supply the
 * refusal text and the three-letter extension for each code.
 */
#include <gtest/gtest.h>

#include "reports/TradeoffFile.h"

using namespace korvelan;

namespace {

// Four demand nodes and a candidate site; a covering curve of two facilities.
ModelState CoveringCurve() {
  // Five nodes, four of which carry demand 237.5 each, so TotalDemand 950 equals their sum; code
  // 'C' with two located facilities at costs 550 and 820 makes a two-row curve.
  ModelState m;
  SetNodeCount(m, 5);
  m.NumDemandNodes = 4;
  for (int i = 1; i <= 4; ++i) m.Node(i).LoadedDemand = m.Node(i).Demand = 237.5L;
  m.TotalDemand = 950;
  m.DemandFileName = "/data/ten.euc";
  m.ReportProblemCode = 'C';
  m.TradeoffExists = 1;
  m.NumLocated = 2;
  m.CostByCount[1] = 550;
  m.CostByCount[2] = 820;
  return m;
}

// A fixed stamp makes the first three header lines exact.
const ProgramStamp Stamp{"/opt/korvelan/korvelan", "2026-12-10", "01:05:00", "1.0.0.1"};

}  // namespace

// Five nodes less four demand nodes give one other point; for 'C' the percent is cost over total
// demand, e.g. 550 / 950 * 100 = 57.89473684 and 820 / 950 * 100 = 86.31578947.
TEST(TradeoffFile, CoveringCurveWithHeader) {
  const ModelState m = CoveringCurve();
  EXPECT_EQ(TradeoffFileText(m, Stamp),
            "PROGRAM NAME                              = /opt/korvelan/korvelan\n"
            "PROGRAM DATE AND TIME                     = 2026-12-10 at 01:05:00\n"
            "VERSION NUMBER                            = 1.0.0.1\n"
            "INPUT FILE NAME                           = /data/ten.euc\n"
            "\n"
            "TOTAL DEMAND                              = 950.00000000\n"
            "NUMBER DEMAND POINTS                      =     4\n"
            "NUMBER OF OTHER POINTS                    =     1\n"
            "NUMBER OF POINTS FORCED INTO SOLUTION     =     0\n"
            "NUMBER OF POINTS FORCED OUT OF SOLUTION   =     0\n"
            "NUMBER OF POINTS IN INITIAL SOLUTION      =     0\n"
            "NUMBER OF INITIAL OR FORCED IN POINTS     =     0\n"
            "\n"
            "NO.     TRADEOFF      PERCENT\n"
            "---     --------      -------\n"
            "  1 550.00000000  57.89473684\n"
            "  2 820.00000000  86.31578947\n");
}

TEST(TradeoffFile, ForcedSitesAddTheCautionAndTablesFollowTheModel) {
  ModelState m = CoveringCurve();
  m.Node(5).SiteStatus = StatusRequired;
  // Counts are refreshed after SiteStatus is set directly, so both the forced-in line and the
  // initial-or-forced-in line read 1.
  CountStatuses(m);
  m.ReportProblemCode = 'F';
  m.CostByCount[1] = 12345.5L;
  m.CostByCount[2] = 9000.25L;
  const std::string text = TradeoffFileText(m, Stamp);
  EXPECT_NE(text.find("NUMBER OF POINTS FORCED INTO SOLUTION     =     1\n"
                      "NUMBER OF POINTS FORCED OUT OF SOLUTION   =     0\n"
                      "NUMBER OF POINTS IN INITIAL SOLUTION      =     0\n"
                      "NUMBER OF INITIAL OR FORCED IN POINTS     =     1\n"
                      "\n"
                      "+---------------------------------------------+\n"
                      "|   SOME NODES ARE FORCED INTO SOLUTION OR    |\n"),
            std::string::npos);
  // Code 'F' swaps the percent table for a total cost column; every row of this table has four
  // decimals, while the stopped curve below has five.
  EXPECT_NE(text.find("NO.     ---TOTAL COST---\n"
                      "---     ----------------\n"
                      "  1           12345.5000\n"
                      "  2            9000.2500\n"),
            std::string::npos);
}

TEST(TradeoffFile, RefusalAndExtensions) {
  ModelState m = CoveringCurve();
  // With facilities located no refusal text is given; with NumLocated 0 the refusal message is
  // returned.
  EXPECT_EQ(TradeoffFileRefusal(m), "");
  m.NumLocated = 0;
  EXPECT_EQ(TradeoffFileRefusal(m), "TRADEOFF CURVE DOES NOT EXIST...SORRY");
  // Each report problem code maps to its own extension.
  const std::pair<char, const char*> cases[] = {{'C', "COV"}, {'M', "MED"}, {'F', "FIX"}, {'D', "OMT"}, {'S', "CRV"}};
  for (const auto& [code, extension] : cases) EXPECT_EQ(TradeoffFileExtension(code), extension);
}

// A drop curve stopped at 3 facilities holds counts 3..5 only; what the entries
// below 3 hold (here values left by an earlier add curve) is no part of it.
TEST(TradeoffFile, StoppedDropCurveSavesOnlyItsCounts) {
  ModelState m = CoveringCurve();
  m.ReportProblemCode = 'F';
  m.NumLocated = 5;
  // FirstCurveCount 3 starts the table at count 3, so 13251 and 12000 in entries 1 and 2 must not
  // appear.
  m.Tradeoff.FirstCurveCount = 3;
  const Extended values[] = {13251, 12000, 9500.5L, 9400, 9800.25L};
  for (int k = 1; k <= 5; ++k) m.CostByCount[k] = values[k - 1];
  const std::string text = TradeoffFileText(m, Stamp);
  EXPECT_EQ(text.substr(text.find("NO.     ---TOTAL COST---")),
            "NO.     ---TOTAL COST---\n"
            "---     ----------------\n"
            "  3           9500.50000\n"
            "  4           9400.00000\n"
            "  5           9800.25000\n");
}
