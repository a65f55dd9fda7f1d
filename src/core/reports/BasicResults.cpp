/*
 * Builds the basic-results report of the last run from the model as four groups of label, value
 * and extra rows: files, forcing, bounds and other settings. FilledFor decides from
 * ReportProblemCode, SolutionClass and the chosen algorithm which figures the run produced. It
 * drives the bound and count rows, and DepthLimited uses it to mark a depth-capped tree search as
 * heuristic. BuildBasicResults gathers the groups, and BasicResultsPrintLines flattens them into
 * text lines.
 */
#include "reports/BasicResults.h"

#include <cmath>
#include <string_view>

#include "median/AssignmentRelaxation.h"
#include "reports/ListReport.h"
#include "solve/Clock.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

const char* const kNA = "N/A";

// The view holds only its five letters, so any other code, the blank default included, returns
// npos.
bool IsCoveringCode(char code) { return std::string_view("CSP%&").find(code) != std::string_view::npos; }

// What the run fills in: full bounds, or only the counts and the time.
enum class Filled { Nothing, Counts, Bounds };

Filled FilledFor(const ModelState& m) {
  const char code = m.ReportProblemCode;
  const bool exact = m.SolutionClass == 2;
  switch (code) {
    // 'C' and 'V' give figures only when exact (class 2). 'M' and 'F' give bounds whenever the
    // Lagrangian algorithm ran and the class is not manual (1), so class 0 with 'L' still counts.
    case 'C': return exact ? Filled::Bounds : Filled::Nothing;
    case 'M': return m.SolutionClass != 1 && m.MedianAlgorithm == 'L' ? Filled::Bounds : Filled::Nothing;
    case 'F': return m.SolutionClass != 1 && m.FixedAlgorithm == 'L' ? Filled::Bounds : Filled::Nothing;
    case 'V': return exact ? Filled::Bounds : Filled::Nothing;
    // These families report iteration and node counts but never bounds.
    case 'S': case 'P': case '%': case '&': case 'D': return exact ? Filled::Counts : Filled::Nothing;
    default: return Filled::Nothing;
  }
}

// The deepest level branch and bound may reach for the family; -1 without a limit.
int TreeDepthLimit(const ModelState& m) {
  const char code = m.ReportProblemCode;
  // The median and tradeoff families share the covering family's depth setting; 'F' has its own.
  if (IsCoveringCode(code) || code == 'M' || code == 'D') return m.Covering.DepthVar;
  if (code == 'F') return m.Fixed.DepthVar;
  return -1;
}

bool DepthLimited(const ModelState& m) {
  // All three must hold: the run filled figures, branch and bound was on, and a depth limit was
  // set.
  return FilledFor(m) != Filled::Nothing && m.BranchAndBoundOn && TreeDepthLimit(m) != -1;
}

std::string PlainApproach(const ModelState& m) {
  const char code = m.ReportProblemCode;
  const int cls = m.SolutionClass;
  const bool addFirst = m.AddFirst == 'A';
  const bool each = m.MedianTiming == 'E';
  switch (code) {
    // Class 0 is heuristic, 1 manual, and anything else Lagrangian.
    case 'C': return cls == 0 ? "COVERING - HEURISTIC" : cls == 1 ? "COVERING - MANUAL" : "COVERING - LAGRANGIAN";
    case 'S': return cls == 2 ? "SET COVERING" : "HEURISTIC SET COVERING";
    case 'P': return cls == 2 ? "P-CENTER" : "HEURISTIC P-CENTER";
    case '%': return cls == 2 ? "PARTIAL P-CENTER" : "HEUR. PARTIAL P-CENTER";
    case '&': return cls == 2 ? "PARTIAL SET COVERING" : "HEUR. PARTIAL SET COV.";
    case 'D': return "Covering-Median Tradeoff";
    case 'V': return cls == 2 ? "Brask LOC/INV - LAGRANGIAN" : "Brask LOC/INV - MANUAL";
    case 'M':
      if (cls == 1) return "MEDIAN - MANUAL";
      // Algorithm letters without a case fall to MYOPIC. Any timing other than 'E' reads as
      // "Last".
      switch (m.MedianAlgorithm) {
        case 'E': return each ? "MEDIAN - EXCHANGE Each" : "MEDIAN - EXCHANGE Last";
        case 'L': return "MEDIAN - LAGRANGIAN";
        case 'N': return each ? "MEDIAN - NEIGHBORHOOD Each" : "MEDIAN - NEIGHBORHOOD Last";
        case 'T': return "MEDIAN - GENETIC";
        default: return "MEDIAN - MYOPIC";
      }
    case 'F':
      if (cls == 1) return "FIXED CHARGE - MANUAL";
      // An unlisted fixed-charge letter reads as ADD. AddFirst values other than 'A' take the drop
      // wording.
      switch (m.FixedAlgorithm) {
        case 'D': return "FIXED CHARGE - DROP";
        case 'E': return addFirst ? "FIXED CHARGE - ADD/EXCH." : "FIXED CHARGE - DROP/EXCH.";
        case 'L': return "FIXED CHARGE - LAGRANGIAN";
        case 'N': return addFirst ? "FIXED CHARGE - ADD/NEIGH." : "FIXED CHARGE - DROP/NEIGH.";
        default: return "FIXED CHARGE - ADD";
      }
    default: return kNA;
  }
}

std::string BoundText(const ModelState& m, Extended value) {
  // Covering families get a wider field than the cost-based families.
  if (IsCoveringCode(m.ReportProblemCode)) return FormatNumber(value, 20, DecimalsFor(12, value));
  return FormatNumber(value, 17, DecimalsFor(13, value));
}

Extended PercentDifference(Extended upper, Extended lower) {
  // The difference is relative to the lower bound: upper 110 and lower 100 give 10. A lower bound
  // of zero or below gives 1e8 when the upper is positive, and 0 otherwise.
  Extended percent = lower > 0 ? 100 * (upper - lower) / lower : (upper > 0 ? 1e8L : 0);
  // A rounding remnant such as -1e-12 is turned positive so the report never shows a negative zero
  // gap.
  if (percent < 0 && -percent < 1e-10L) percent = -percent;
  return percent;
}

std::string NumberOfFacilities(const ModelState& m) {
  const std::string located = std::to_string(m.NumLocated);
  if (m.ReportProblemCode != 'F' && m.ReportProblemCode != 'V') return located;
  // Only the fixed-charge and location/inventory families show "target / located", for example "3
  // / 4". A negative target, meaning the number was left to the solver, shows as "?".
  if (m.FixedNumberToLocate < 0) return "  ? / " + located;
  return std::to_string(m.FixedNumberToLocate) + " / " + located;
}

std::string OrNA(const std::string& text) { return text.empty() ? kNA : text; }

std::vector<ResultRow> FileRows(const ModelState& m) {
  // The fixed point is turned into units: 25000 becomes 2.5, and the unset value -10000 shows as
  // -1.
  const Extended coverage = static_cast<Extended>(m.CoverageDistance) / FixedPointScale;
  ResultRow coverageRow{"Coverage Distance", FormatNumber(coverage, 10, DecimalsFor(6, coverage)), "", false};
  if (m.ReportProblemCode == '%' && m.DoWeightedFlag) coverageRow.extra = "Dem Wtd";
  return {
      {"Name of Main File", OrNA(m.DemandFileName), "", false},
      {"Name of Secondary File", OrNA(m.ExtraSitesFileName), "", false},
      // The file read, or the file the computed distances were saved to.
      {"Distance File Name", OrNA(m.DistanceFileName), "", false},
      {"Number of Nodes", std::to_string(m.NumDemandNodes) + " / " + std::to_string(m.Numbnodes), "", false},
      {"Demand Fraction", FormatFixed(m.DemandWeight, 7, 4), "", false},
      {"Number of Facilities", NumberOfFacilities(m), "", false},
      coverageRow,
  };
}

bool RootForcingShown(const ModelState& m) {
  const char code = m.ReportProblemCode;
  if (code == 'F') return m.SolutionClass == 2 && m.FixedAlgorithm == 'L' && m.Fixed.RootNodeBox;
  return m.SolutionClass == 2 && (IsCoveringCode(code) || code == 'M' || code == 'D') && m.Covering.RootNodeBox;
}

std::vector<ResultRow> ForcingRows(const ModelState& m) {
  // The last field of each count row is set only when the count is nonzero.
  auto count = [](const char* label, int n) { return ResultRow{label, std::to_string(n), "", n != 0}; };
  std::vector<ResultRow> rows = {count("# Forced In", m.ForcedCount), count("# Forced Out", m.ExcludedCount),
                                 count("# Initialized", m.InitialCount)};
  // The file name appears only when some node is initialized and a file name was recorded.
  const bool fromFile = m.InitialCount > 0 && !m.InitialSolutionFileName.empty();
  rows.push_back({"Initial File Name", fromFile ? m.InitialSolutionFileName : kNA, "", false});
  // Root forcing is shown only for exact Lagrangian runs with their family's root-node option on.
  // Fixed charge checks its own option; the other families check the covering one.
  if (RootForcingShown(m))
    rows.push_back({"Root Node Forcing", "IN " + std::to_string(m.RootForcedIn),
                    "OUT " + std::to_string(m.RootForcedOut), false});
  return rows;
}

std::string BoundOrNA(const ModelState& m, const std::optional<Extended>& bound) {
  return bound ? BoundText(m, *bound) : kNA;
}

std::string PercentText(const RunBounds& b) {
  if (!b.upper || !b.lower) return kNA;
  const Extended percent = PercentDifference(*b.upper, *b.lower);
  return FormatNumber(percent, 17, DecimalsFor(13, percent));
}

std::vector<ResultRow> BoundRows(const ModelState& m) {
  const Filled filled = FilledFor(m);
  const bool counts = filled != Filled::Nothing;
  // A location/inventory run that is not exact has no upper bound to show, so its value points to
  // the hidden report.
  const bool manualIntegrated = m.ReportProblemCode == 'V' && m.SolutionClass != 2;
  const RunBounds b = ReportedRunBounds(m);
  ResultRow upper{"Upper Bound", BoundOrNA(m, b.upper), "", false};
  ResultRow lower{"Lower Bound", BoundOrNA(m, b.lower), "", false};
  if (b.upperTotal) upper.extra = BoundText(m, *b.upperTotal);
  if (b.lowerTotal) lower.extra = BoundText(m, *b.lowerTotal);
  // This replaces the value after BoundOrNA has set it, while any extra stays.
  if (manualIntegrated) upper.value = "N/A -- See TOTAL COST in Hidden Report";
  const double seconds = WrapElapsed(m.RunEnd - m.RunStart);
  std::vector<ResultRow> rows = {
      {"Solution Approach", ApproachLabel(m), ApproachExtra(m), DepthLimited(m)},
      upper,
      lower,
      {"Percent Differnce", PercentText(b), "", false},
      {"Iterations", counts ? std::to_string(m.RunIterations) : kNA, "", false},
  };
  // The B+B row exists only while branch and bound is on, so this group has five or six rows.
  if (m.BranchAndBoundOn) rows.push_back({"B+B Nodes", counts ? std::to_string(m.RunBranchNodes) : kNA, "", false});
  rows.push_back({"Solution Time", counts ? FormatNumber(seconds, 13, 2) : kNA, "", false});
  return rows;
}

std::vector<ResultRow> OtherRows(const ModelState& m) {
  const char code = m.ReportProblemCode;
  std::vector<ResultRow> rows;
  // Cost/Mile is left out for the location/inventory family when the data carry fixed costs.
  if (!(code == 'V' && HasFixedCosts(m)))
    rows.push_back({"Cost/Mile", FormatNumber(m.CostPerMile, 17, DecimalsFor(13, m.CostPerMile)), "", false});
  if (code == 'M' || code == 'F' || code == 'D' || code == 'V') {
    ResultRow added{"Added Constant", kNA, "", false};
    // A manual solution or a zero constant shows N/A.
    if (m.AddedConstant != 0 && m.SolutionClass != 1) {
      added.value = FormatNumber(m.AddedConstant, 16, DecimalsFor(10, m.AddedConstant));
      added.extra = m.AddedConstantMultiplied ? "Multiplied by $/mile" : "Not Multiplied by $/mile";
    }
    rows.push_back(added);
  }
  if (code == '%' || code == '&') {
    // Any cover type other than 'N' is reported as a fraction.
    if (m.CoverTypeCode == 'N')
      rows.push_back({"# Nodes to Cover", std::to_string(m.NodesToCover), "", false});
    else
      rows.push_back({"Fraction to cover", FormatNumber(m.CoverFraction, 10, 6), "", false});
    rows.push_back({"\"Full\" Cov Possible?", m.FullCoverage ? "YES" : "NO", "", false});
  }
  if (code == 'C' && m.SolutionClass == 0)
    rows.push_back({"Dominated Nodes?", m.Covering.ExcludeDominatedNodes ? "Yes" : " NO", "", false});
  return rows;
}

std::string SettingsFamily(const ModelState& m) {
  const char code = m.ReportProblemCode;
  const bool exact = m.SolutionClass == 2;
  // Tradeoff runs map to the median settings, and covering codes to the covering settings, only
  // when exact.
  if ((IsCoveringCode(code) || code == 'D') && exact) return code == 'D' ? "median" : "covering";
  // A median run with the Lagrangian algorithm maps to "median" whatever its class.
  if (code == 'M' && m.MedianAlgorithm == 'L') return "median";
  if (code == 'F' && m.FixedAlgorithm == 'L') return "fixed";
  if (code == 'V' && exact) return "invloc";
  // An empty name means no solver settings go with the report.
  return {};
}

void AddPrintRow(std::vector<std::string>& lines, const ResultRow& row) {
  std::string line = row.label + "   " + row.value;
  if (!row.extra.empty()) line += "   " + row.extra;
  lines.push_back(line);
}

}  // namespace

std::string ApproachLabel(const ModelState& m) {
  const std::string label = PlainApproach(m);
  // A depth-capped tree leaves the result unproved, so the label gains the HEUR. prefix.
  return DepthLimited(m) ? "HEUR. " + label : label;
}

std::string ApproachExtra(const ModelState& m) {
  // The depth text takes priority over the covering heuristic's substitution options.
  if (DepthLimited(m)) return "Max. Allowable Tree Depth = " + std::to_string(TreeDepthLimit(m));
  if (m.ReportProblemCode == 'C' && m.SolutionClass == 0) {
    if (!m.DoSubstitution) return "NO SUBSTITUTION";
    return m.ExchangeEveryIteration ? "EACH ITERATION" : "FINAL TIME ONLY";
  }
  return {};
}

RunBounds ReportedRunBounds(const ModelState& m) {
  RunBounds b;
  if (FilledFor(m) != Filled::Bounds) return b;
  const bool median = m.ReportProblemCode == 'M';
  const auto proved = [](Extended value) { return std::isfinite(value) && std::fabs(value) < LagInfinity; };
  // For median runs the proof test reads the totals, but the stored bound is still RunUpperBound.
  // The totals go into the extras below.
  if (proved(median ? m.MedianUpperTotal : m.RunUpperBound)) b.upper = m.RunUpperBound;
  // The covering incumbent (covered demand) starts at -1.
  const bool lowerStart = m.ReportProblemCode == 'C' && m.RunLowerBound < 0;
  // A covering lower bound still at its starting -1 is treated as not found.
  if (proved(median ? m.MedianLowerTotal : m.RunLowerBound) && !lowerStart) b.lower = m.RunLowerBound;
  if (median && b.upper) b.upperTotal = m.MedianUpperTotal;
  if (median && b.lower) b.lowerTotal = m.MedianLowerTotal;
  return b;
}

BasicResults BuildBasicResults(const ModelState& m) {
  BasicResults r;
  r.files = FileRows(m);
  r.forcing = ForcingRows(m);
  r.bounds = BoundRows(m);
  r.other = OtherRows(m);
  // This is turned into a flag that the print step turns into a note under the lower bound.
  r.lowerBoundReset = m.LowerBoundResetInForcing != 0;
  r.settingsFamily = SettingsFamily(m);
  return r;
}

std::vector<std::string> BasicResultsPrintLines(const BasicResults& results) {
  std::vector<std::string> lines;
  for (const ResultRow& row : results.files) AddPrintRow(lines, row);
  lines.emplace_back();
  for (const ResultRow& row : results.forcing) AddPrintRow(lines, row);
  lines.emplace_back();
  for (const ResultRow& row : results.bounds) {
    AddPrintRow(lines, row);
    if (row.label == "Lower Bound")
      lines.push_back(results.lowerBoundReset ? "          Lower bound reset in forcing" : "");
  }
  lines.emplace_back();
  for (const ResultRow& row : results.other) AddPrintRow(lines, row);
  return lines;
}

}  // namespace korvelan
