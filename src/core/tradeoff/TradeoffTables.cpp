/*
 * Builds the text of the tradeoff reports and prints it to a PrintSink. The coverage, median and
 * fixed-cost tables each read one CostByCount value per facility count, from the first shown count
 * up to NumLocated. TradeoffTableFor picks one of them by ProblemCode, and PrintTradeoffTable
 * prints the result. The covering-median table instead walks Tradeoff.TradeoffList, with one row
 * per curve point. CenterMedianLocations lists the open sites of one chosen row for
 * PrintCenterMedianTable. The builders only assemble strings, so the print functions must be given
 * a record that has already been built.
 */
#include "tradeoff/TradeoffTables.h"

#include <algorithm>

#include "reports/ReportPrinting.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

const std::string NotAvailable = "N/A";

// Formats x through FormatNumber and pads it on the left to width, so every column lines up on the
// right.
std::string Number(Extended x, int precision, int decimals, int width) {
  return PadLeft(FormatNumber(x, precision, decimals), width);
}

// numerator / denominator x 100 in number style, or "N/A" when the denominator is 0.
std::string Percent(Extended numerator, Extended denominator, int precision, int decimals, int width) {
  // For example, 250 of 1000 gives 25. A zero denominator, such as a total demand of 0, prints N/A
  // and the division is never run.
  if (denominator == 0) return PadLeft(NotAvailable, width);
  return Number(numerator * 100 / denominator, precision, decimals, width);
}

// The two warning lines are returned whenever any node is preset. Otherwise the list is empty, and
// PrintTradeoffTable then also omits the blank lines that would come before the warnings.
std::vector<std::string> PresetWarnings(const ModelState& m) {
  if (m.PresetCount == 0) return {};
  return {"<<<   Some Nodes Forced In or Initialized   >>>", "<<< Tradeoff curve values may be misleading >>>"};
}

// FirstShownCount is at least 1. So every row after the first reads CostByCount[k - 1] with k - 1
// at least 1.
int FirstCount(const ModelState& m) { return m.Tradeoff.FirstShownCount(); }

// Starts a table with its caption, heading and print title and no rows; the caller appends the
// rows.
TradeoffTableText Table(const ModelState& m, const char* caption, const char* heading, const char* title) {
  return {caption, heading, title, {}, PresetWarnings(m)};
}

// CostByCount is indexed by facility count, and the tables read it from the first shown count to
// NumLocated. The caller must keep k within the vector.
Extended CurveValue(const ModelState& m, int k) { return m.CostByCount[k]; }

}  // namespace

TradeoffTableText CoverTradeoffTable(const ModelState& m) {
  TradeoffTableText t = Table(m, "Coverage Tradeoff", "No. Facilities     Coverage        Increment       Percent",
                              "COVERAGE TRADEOFF REPORT");
  // The decimals are taken once, from the value at NumLocated, so every row of the coverage table
  // uses the same number of decimals.
  const int d = DecimalsFor(10, CurveValue(m, m.NumLocated));
  for (int k = FirstCount(m); k <= m.NumLocated; ++k) {
    // The first row has no predecessor and shows dashes. Each later row shows its gain over the
    // count before, so a coverage of 700 at k = 3 and 850 at k = 4 gives an increment of 150.
    const std::string increment =
        k == FirstCount(m) ? "          ---" : Number(CurveValue(m, k) - CurveValue(m, k - 1), 13, d, 13);
    t.lines.push_back(IntRight(k, 7) + std::string(7, ' ') + Number(CurveValue(m, k), 13, d, 13) + "    " + increment +
                      "     " + Percent(CurveValue(m, k), m.TotalDemand, 10, 5, 10));
  }
  return t;
}

TradeoffTableText MedianTradeoffTable(const ModelState& m) {
  TradeoffTableText t =
      Table(m, "Median Tradeoff Curve", "No.Facilities   Average Distance   Improvement", "DISTANCE TRADEOFF REPORT");
  const int first = FirstCount(m);
  // Here the decimals come from the value at the first shown count, not from the last count as in
  // the coverage table.
  const int d = DecimalsFor(10, CurveValue(m, first));
  for (int k = first; k <= m.NumLocated; ++k) {
    const std::string head = IntRight(k, 7) + std::string(7, ' ') + Number(CurveValue(m, k), 13, d, 13);
    // The improvement is the previous distance minus the current one, so a fall from 12.5 to 10
    // shows 2.5.
    t.lines.push_back(k == first ? head + "   " + "          ---"
                                 : head + "    " + Number(CurveValue(m, k - 1) - CurveValue(m, k), 13, d, 13));
  }
  return t;
}

TradeoffTableText FixedTradeoffTable(const ModelState& m) {
  TradeoffTableText t = Table(m, "Fixed Tradeoff Curve", "No. Facilities     Total Cost     Improvement     % Over Best",
                              "FIXED COST TRADEOFF REPORT");
  const int first = FirstCount(m);
  // When the first shown count exceeds NumLocated there are no rows to print. Returning here also
  // means CostByCount[first] is never read.
  if (first > m.NumLocated) return t;
  Extended best = CurveValue(m, first), largest = best;
  for (int k = first; k <= m.NumLocated; ++k) {
    best = std::min(best, CurveValue(m, k));
    largest = std::max(largest, CurveValue(m, k));
  }
  // Spread is the largest cost above the cheapest, as a share of the cheapest. Costs of 200 and
  // 260 give 0.3, so the decimals are taken from 30 and then capped at 4. When the cheapest cost
  // is 0, spread stays 0.
  Extended spread = 0;  // the largest share above the cheapest count
  if (best != 0)
    for (int k = first; k <= m.NumLocated; ++k) spread = std::max(spread, (CurveValue(m, k) - best) / best);
  const int d2 = DecimalsFor(10, largest);
  const int d = std::min(4, DecimalsFor(10, spread * 100));
  for (int k = first; k <= m.NumLocated; ++k) {
    const std::string head = IntRight(k, 7) + std::string(10, ' ') + Number(CurveValue(m, k), 13, d2, 13) + "   ";
    // For example, a cost of 260 against a best of 200 shows 30 in the percent column, and the
    // cheapest count itself shows 0.
    const Extended above = CurveValue(m, k) - best;
    t.lines.push_back(k == first ? head + "      ---" + "   " + Percent(above, best, 13, d, 13)
                                 : head + Number(CurveValue(m, k - 1) - CurveValue(m, k), 13, d2, 13) + "   " +
                                       Percent(above, best, 10, 5, 10));
  }
  return t;
}

// Any problem code other than 'M' or 'F' gets the coverage table.
TradeoffTableText TradeoffTableFor(const ModelState& m) {
  switch (m.ProblemCode) {
    case 'M': return MedianTradeoffTable(m);
    case 'F': return FixedTradeoffTable(m);
    default: return CoverTradeoffTable(m);
  }
}

// Prints the title block, the bold heading, a blank line and the rows. Two blank lines and the
// warnings follow only when there are warnings. Returns whatever the sink's Finish returns.
bool PrintTradeoffTable(PrintSink& sink, const TradeoffTableText& table) {
  PrintTitleBlock(sink, table.printTitle);
  const PrintFont plain;
  PrintFont bold;
  bold.bold = true;
  sink.Line(table.heading, bold);
  sink.Line("", plain);
  for (const std::string& line : table.lines) sink.Line(line, plain);
  if (!table.warnings.empty()) {
    sink.Line("", plain);
    sink.Line("", plain);
  }
  for (const std::string& warning : table.warnings) sink.Line(warning, plain);
  return sink.Finish();
}

CenterMedianTableText CenterMedianTradeoffTable(const ModelState& m) {
  const TradeoffSettings& s = m.Tradeoff;
  CenterMedianTableText t;
  t.caption = "Covering Median Tradeoff";
  t.heading = "-No.  ---Average  /   % Covered  /  -----Weight";
  t.noFacilities = "Number of Facilities = " + std::to_string(m.NumLocated);
  // CoverageDistance is stored scaled by FixedPointScale and is divided back for display.
  t.coverageDistance = "Coverage Distance = " + FormatNumber(static_cast<Extended>(m.CoverageDistance) / FixedPointScale, 10, 2);
  const std::string rule = "--------------------------------------";
  t.measures = {"ICP and IPF Values Below",
                rule,
                "ICP Value = " + FormatNumber(s.CurrentICP, 9, 6),
                "IPF Value = " + FormatNumber(s.CurrentIPF, 9, 6),
                " ",
                "ICP Value NORM. = " + FormatNumber(s.CurrentICPNormalized, 9, 6),
                "IPF Value NORM. = " + FormatNumber(s.CurrentIPFNormalized, 9, 6),
                rule};
  int n = 0;
  // Rows are numbered from 1 in list order, and each average is total distance over total demand.
  // A FirstValue of 5000 with a TotalDemand of 200 prints 25.
  for (const TradeoffPoint& p : s.TradeoffList) {
    const std::string average =
        m.TotalDemand != 0 ? Number(p.FirstValue / m.TotalDemand, 10, 3, 10) : PadLeft(NotAvailable, 10);
    t.rows.push_back(IntRight(++n, 4) + "  " + average + "  /  " + Percent(p.SecondValue, m.TotalDemand, 10, 5, 10) +
                     "  /  " + Number(p.PointWeight, 10, 2, 10));
  }
  return t;
}

// Row is a 0-based index into TradeoffList, and an index out of range gives an empty list. Sites
// 1..Numbnodes are tested with Located, which also checks the vector's size.
std::vector<std::string> CenterMedianLocations(const ModelState& m, int row) {
  const std::vector<TradeoffPoint>& list = m.Tradeoff.TradeoffList;
  std::vector<std::string> lines;
  if (row < 0 || row >= static_cast<int>(list.size())) return lines;
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (list[row].Located(j)) lines.push_back(IntRight(j, 4) + "  " + m.Node(j).NodeName);
  return lines;
}

std::string CenterMedianLocationCaption() { return "Locations in box below for solution with characteristics:"; }

// selectedRow is 0-based and is printed 1-based. A negative row skips the locations section. The
// locations passed in should belong to that row, as CenterMedianLocations builds them.
bool PrintCenterMedianTable(PrintSink& sink, const CenterMedianTableText& table, int selectedRow,
                            const std::vector<std::string>& locations) {
  PrintTitleBlock(sink, "CENTER MEDIAN TRADEOFF REPORT");
  const PrintFont plain;
  PrintFont bold;
  bold.bold = true;
  const auto blank = [&](int n) {
    for (int i = 0; i < n; ++i) sink.Line("", plain);
  };
  for (const std::string& line : {table.noFacilities, table.coverageDistance}) sink.Line(line, bold);
  sink.Line("", bold);
  sink.Line(table.heading, bold);
  blank(1);
  for (const std::string& row : table.rows) sink.Line(row, plain);
  blank(3);
  if (selectedRow >= 0) {
    sink.Line("LOCATIONS FOR SOLUTION " + std::to_string(selectedRow + 1) + " BELOW", bold);
    blank(1);
    for (const std::string& line : locations) sink.Line(line, plain);
    blank(3);
  }
  for (const std::string& line : table.measures) sink.Line(line, plain);
  return sink.Finish();
}

}  // namespace korvelan
