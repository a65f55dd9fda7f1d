/*
 * Produces the text of the tradeoff curve file: a header with the program stamp and input file
 * names, the demand and preset counts with a caution box when presets exist, then a table whose
 * columns depend on ReportProblemCode. TradeoffFileText appends AddFiles, AddCounts, a blank line
 * and AddTable in that order and ends every line with a newline. TradeoffFileRefusal returns the
 * message to show when no curve exists or no site is located, and an empty string otherwise.
 * TradeoffFileExtension maps the same codes to file suffixes, with "CRV" for any other code.
 */
#include "reports/TradeoffFile.h"

#include <algorithm>
#include <vector>

#include "solve/TextFormat.h"

namespace korvelan {

namespace {

// Labels are padded to 42 characters before "= ", so every value starts at the same column.
std::string Label(const std::string& label) { return PadRight(label, 42) + "= "; }

// The number is formatted at width 18 and then padded on the left to the requested width.
std::string Fixed(Extended x, int width, int decimals) { return PadLeft(FormatFixed(x, 18, decimals), width); }

// x per unit of total demand (0 without demand).
Extended PerDemand(const ModelState& m, Extended x) { return m.TotalDemand != 0 ? x / m.TotalDemand : 0; }

void AddFiles(std::vector<std::string>& lines, const ModelState& m, const ProgramStamp& program) {
  lines.push_back(Label("PROGRAM NAME") + program.path);
  lines.push_back(Label("PROGRAM DATE AND TIME") + program.date + " at " + program.time);
  lines.push_back(Label("VERSION NUMBER") + program.version);
  lines.push_back(Label("INPUT FILE NAME") + m.DemandFileName);
  if (!m.ExtraSitesFileName.empty()) lines.push_back(Label("SECONDARY FILE NAME") + m.ExtraSitesFileName);
  if (!m.DistanceFileName.empty()) lines.push_back(Label("DISTANCE FILE NAME") + m.DistanceFileName);
  if (!m.InitialSolutionFileName.empty()) lines.push_back(Label("INITIAL FILE NAME") + m.InitialSolutionFileName);
  lines.emplace_back();
}

void AddCounts(std::vector<std::string>& lines, const ModelState& m) {
  Extended loaded = 0;
  // The printed total sums LoadedDemand over the demand nodes, while its precision is derived from
  // TotalDemand.
  for (int i = 1; i <= m.NumDemandNodes; ++i) loaded += m.Node(i).LoadedDemand;
  lines.push_back(Label("TOTAL DEMAND") + FormatNumber(loaded, 12, DecimalsFor(12, m.TotalDemand)));
  lines.push_back(Label("NUMBER DEMAND POINTS") + IntRight(m.NumDemandNodes, 5));
  // The other points are all nodes beyond the demand nodes.
  lines.push_back(Label("NUMBER OF OTHER POINTS") + IntRight(m.Numbnodes - m.NumDemandNodes, 5));
  lines.push_back(Label("NUMBER OF POINTS FORCED INTO SOLUTION") + IntRight(m.ForcedCount, 5));
  lines.push_back(Label("NUMBER OF POINTS FORCED OUT OF SOLUTION") + IntRight(m.ExcludedCount, 5));
  lines.push_back(Label("NUMBER OF POINTS IN INITIAL SOLUTION") + IntRight(m.InitialCount, 5));
  lines.push_back(Label("NUMBER OF INITIAL OR FORCED IN POINTS") + IntRight(m.PresetCount, 5));
  // The caution box is added only when some point is initial or forced in.
  if (m.PresetCount == 0) return;
  lines.emplace_back();
  for (const char* box : {"+---------------------------------------------+",
                          "|   SOME NODES ARE FORCED INTO SOLUTION OR    |",
                          "|   ARE INITIALIZED IN THE SOLUTION.          |",
                          "|   INTERPRET RESULTS WITH CAUTION.           |",
                          "+---------------------------------------------+"})
    lines.emplace_back(box);
}

// The counts a 'C', 'M' or 'F' curve holds run from FirstCurveCount (a stopped
// drop curve starts above 1) to NumLocated.
void AddTable(std::vector<std::string>& lines, const ModelState& m) {
  const int first = m.Tradeoff.FirstShownCount();
  const int last = m.NumLocated;
  const auto& cost = m.CostByCount;
  switch (m.ReportProblemCode) {
    case 'C': {
      lines.insert(lines.end(), {"NO.     TRADEOFF      PERCENT", "---     --------      -------"});
      // Covering rows take their precision from the value at the last count; the percent column is
      // the value over total demand times 100, so 450 of 600 reads 75.
      const int d = DecimalsFor(12, cost[last]);
      for (int k = first; k <= last; ++k)
        lines.push_back(IntRight(k, 3) + " " + Fixed(cost[k], 12, d) + " " + Fixed(PerDemand(m, cost[k]) * 100, 12, 8));
      break;
    }
    case 'M': {
      lines.insert(lines.end(), {"NO.     AVERAGE DISTANCE", "---     ----------------"});
      // Median rows take their precision from the value at the first shown count.
      const int d = DecimalsFor(10, cost[first]);
      for (int k = first; k <= last; ++k) lines.push_back(IntRight(k, 3) + " " + Fixed(cost[k], 20, d));
      break;
    }
    case 'F': {
      lines.insert(lines.end(), {"NO.     ---TOTAL COST---", "---     ----------------"});
      // Fixed-charge rows take their precision from the larger of the two end values.
      const int d = DecimalsFor(10, std::max(cost[first], cost[last]));
      for (int k = first; k <= last; ++k) lines.push_back(IntRight(k, 3) + " " + Fixed(cost[k], 20, d));
      break;
    }
    case 'D': {
      lines.insert(lines.end(), {" NO.    AVG DISTANCE    PERCENT COV      WEIGHT   ",
                                 " ---    ------------    -----------    -----------"});
      int n = 0;
      // Rows come from TradeoffList and are numbered from 1: the first value over total demand,
      // the second times 100 over total demand, and the weight as stored.
      for (const TradeoffPoint& p : m.Tradeoff.TradeoffList)
        lines.push_back(IntRight(++n, 4) + "    " + PadLeft(FormatNumber(PerDemand(m, p.FirstValue), 10, 2), 12) +
                        "    " + PadLeft(FormatNumber(PerDemand(m, p.SecondValue * 100), 10, 3), 11) + "    " +
                        PadLeft(FormatNumber(p.PointWeight, 10, 3), 11));
      break;
    }
    // Any other code leaves the file ending after the counts and the blank line.
    default: break;  // other curves have no table here
  }
}

}  // namespace

std::string TradeoffFileRefusal(const ModelState& m) {
  // Refused both when no curve exists and when nothing is located.
  return !m.TradeoffExists || m.NumLocated == 0 ? "TRADEOFF CURVE DOES NOT EXIST...SORRY" : "";
}

std::string TradeoffFileExtension(char reportProblemCode) {
  switch (reportProblemCode) {
    case 'C': return "COV";
    case 'M': return "MED";
    case 'F': return "FIX";
    case 'D': return "OMT";
    default: return "CRV";
  }
}

std::string TradeoffFileText(const ModelState& m, const ProgramStamp& program) {
  std::vector<std::string> lines;
  AddFiles(lines, m, program);
  AddCounts(lines, m);
  lines.emplace_back();
  AddTable(lines, m);
  std::string text;
  // Every line, the last included, ends with a newline.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string TradeoffSavedMessage(const std::string& name) { return "Tradeoff Information saved in file " + name; }

}  // namespace korvelan
