/*
 * Runs the tradeoff command, which computes a curve of solutions for one of four problems and
 * writes it as CSV, JSON, a report file or the saved distances. A fixed table maps each --problem
 * name to a problem code and each --algorithm name to a letter. RunTradeoff checks the command
 * line, reuses LoadAndSetParameters and ApplySettings from the solve command, sets the curve
 * choices through ApplyCurve, runs ExecuteTradeoff and writes the outputs. Problem 'D' lists
 * weighted points with their located sites, while the other problems list one value per facility
 * count.
 */
#include "CliTradeoff.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "CliGis.h"
#include "CliHost.h"
#include "CliJson.h"
#include "CliRoads.h"
#include "CliRun.h"
#include "CliSetup.h"
#include "Version.h"
#include "data/Distances.h"
#include "reports/TradeoffFile.h"
#include "tradeoff/TradeoffForm.h"

namespace korvelan::cli {
namespace {

// The name is the word given to --algorithm; the letter is passed to ChooseTradeoffAlgorithm.
struct CurveAlgorithm {
  const char* name;
  char letter;
};

// A curve as named on the command line, its code, and its algorithms.
struct CurveEntry {
  const char* name;
  // Given to ChooseTradeoffProblem, and it selects the branch in ApplyCurve and the layout of the
  // outputs.
  char code;
  std::vector<CurveAlgorithm> algorithms;
};

const std::vector<CurveEntry>& Curves() {
  // Built once on first use. The problem names listed in CheckCurveChoice's error texts are
  // written out separately from this table.
  static const std::vector<CurveEntry> curves = {
      {"max-covering", 'C', {{"greedy", 'G'}, {"greedy-substitution", 'S'}}},
      {"p-median", 'M', {{"myopic", 'M'}, {"exchange", 'E'}, {"neighborhood", 'N'}}},
      {"fixed-charge", 'F', {{"add", 'A'}, {"drop", 'D'}}},
      {"covering-median", 'D', {{"lagrangian", 'L'}}},
  };
  return curves;
}

// Exact match only; an unknown name gives nullptr.
const CurveEntry* FindCurve(const std::string& name) {
  for (const CurveEntry& curve : Curves())
    if (name == curve.name) return &curve;
  return nullptr;
}

// Joined with ", "; an empty list gives an empty text.
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string AlgorithmNames(const CurveEntry& curve) {
  std::vector<std::string> names;
  for (const CurveAlgorithm& a : curve.algorithms) names.emplace_back(a.name);
  return Names(names);
}

// The algorithm's letter, or 0 with an error.
char AlgorithmLetter(const CurveEntry& curve, const std::string& name, std::string& error) {
  // Only covering-median may omit --algorithm, and it then gets 'L'. For example, "--problem
  // p-median --algorithm exchange" gives 'E', and p-median without --algorithm is refused.
  if (name.empty() && curve.code == 'D') return 'L';
  if (name.empty()) {
    error = "--algorithm is required for --problem " + std::string(curve.name) + " (" + AlgorithmNames(curve) + ")";
    return 0;
  }
  for (const CurveAlgorithm& a : curve.algorithms)
    if (name == a.name) return a.letter;
  error = "--algorithm " + name + " is not offered for --problem " + curve.name + " (" + AlgorithmNames(curve) + ")";
  return 0;
}

// Run before any file is read. Only the error of AlgorithmLetter is kept here; ApplyCurve asks for
// the letter again.
std::string CheckCurveChoice(const SolveArgs& args) {
  if (args.problem.empty()) return "--problem NAME is required (max-covering, p-median, fixed-charge, covering-median)";
  const CurveEntry* curve = FindCurve(args.problem);
  if (!curve) return "--problem " + args.problem + ": no such curve (max-covering, p-median, fixed-charge, covering-median)";
  std::string error;
  AlgorithmLetter(*curve, args.algorithm, error);
  if (error.empty() && !args.timing.empty() && args.timing != "every" && args.timing != "last")
    error = "--timing must be every or last";
  return error;
}

std::vector<std::string> CurveOptionsNotApplying(const SolveArgs& args, char code, char letter) {
  std::vector<std::string> warnings;
  const auto ignored = [&](const std::string& option) {
    warnings.push_back(option + " does not apply to this curve; it is ignored");
  };
  if (args.locate && code != 'D') ignored("--locate");
  // --timing counts only for greedy-substitution of max-covering and for the p-median algorithms
  // other than myopic. For example, "p-median myopic --timing last" is warned and ignored.
  if (!args.timing.empty() && !(code == 'C' && letter == 'S') && !(code == 'M' && letter != 'M')) ignored("--timing");
  if (args.keepDominated && code != 'C') ignored("--no-dominated-exclusion");
  for (const std::string& warning : GisOptionsNotApplying(args)) warnings.push_back(warning);
  return warnings;
}

// The run form's choices, as a user makes them on "&Tradeoff Curves".
std::string ApplyCurve(ModelState& m, const SolveArgs& args) {
  // Dereferenced without a check: CheckCurveCommandLine has already accepted the problem and
  // algorithm, so the curve is found and the letter is valid.
  const CurveEntry& curve = *FindCurve(args.problem);
  std::string error;
  const char letter = AlgorithmLetter(curve, args.algorithm, error);
  for (const std::string& warning : CurveOptionsNotApplying(args, curve.code, letter)) Warn(warning);
  // The tradeoff must be opened before its problem and algorithm are chosen.
  OpenTradeoff(m);
  ChooseTradeoffProblem(m, curve.code);
  // Any value other than "last", including an empty --timing, means every iteration.
  const bool every = args.timing != "last";
  switch (curve.code) {
    case 'C':
      ChooseTradeoffAlgorithm(m, letter);
      SetExcludeDominated(m, !args.keepDominated);
      if (letter == 'S') SetExchangeEveryIteration(m, every);
      return {};
    case 'M':
      ChooseTradeoffAlgorithm(m, letter);
      if (letter != 'M') SetMedianExchangeTiming(m, every);
      return {};
    case 'F':
      ChooseTradeoffAlgorithm(m, letter);
      return {};
    // Covering-median has the single letter 'L', so no algorithm is chosen. --locate is checked
    // against the loaded data, which is why ApplyCurve runs after the load.
    default: {
      if (!args.locate) return "--locate N is required for --problem covering-median";
      const TradeoffCountCheck check = CheckTradeoffCount(m, *args.locate);
      if (check.kind != TradeoffCountCheck::Kind::Accepted)
        return "--locate " + *args.locate + ": " +
               (check.warning.empty() ? std::string("a number is required") : check.warning);
      return {};
    }
  }
}

// The CSV goes to standard output when no output of the curve is named (the
// distance file is the data's, not the curve's).
std::vector<CommandOutput> CurveOutputs(const SolveArgs& args) {
  std::vector<CommandOutput> outputs;
  // --save-distances is not counted, so a command with only that option still gets the CSV on
  // standard output.
  const bool none = !args.csv && !args.json && args.tradeoffReportFile.empty();
  if (args.csv || none) outputs.push_back({"--csv", args.csv.value_or("-"), none});
  if (args.json) outputs.push_back({"--json", *args.json});
  if (!args.tradeoffReportFile.empty()) outputs.push_back({"--report-file", args.tradeoffReportFile});
  AddSavedDistances(args, outputs);
  return outputs;
}

std::string CheckCurveCommandLine(const SolveArgs& args, LoadRequest& request) {
  // Unlike the solve command, this prints no not-applying warnings here; ApplyCurve prints them
  // after the load.
  std::string error = BuildLoadRequest(args, request);
  if (error.empty()) error = CheckCurveChoice(args);
  if (error.empty()) error = CheckOutputs(CurveOutputs(args), InputFiles(args));
  return error;
}

// localtime_r fills a local copy. Both formats used give at most 10 characters, well within the
// 32-character buffer.
std::string LocalTime(std::time_t t, const char* format) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// This program, as the report file's header names it.
ProgramStamp RunningProgram() {
  // The path comes from the /proc/self/exe link; a failed read leaves it empty and the error is
  // not reported. The date and time are the executable's modification time, and they stay empty
  // when stat fails.
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  ProgramStamp stamp{path.string(), "", "", KORVELAN_VERSION_TEXT};
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    stamp.date = LocalTime(status.st_mtime, "%Y-%m-%d");
    stamp.time = LocalTime(status.st_mtime, "%H:%M:%S");
  }
  return stamp;
}

std::string StatusOf(const ModelState& m, RunEnd end) {
  if (end == RunEnd::Fatal) return "fatal";
  // A run that ended normally is still "stopped" when the curve flagged itself as stopped.
  return end == RunEnd::Stopped || m.Tradeoff.CurveStopped ? "stopped" : "completed";
}

std::string LocatedSites(const TradeoffPoint& p, const char* separator) {
  std::string text;
  // Sites are numbered from 1, and index 0 is skipped. With sites 2 and 5 located, the result is
  // "2, 5" in JSON and "2 5" in CSV, so no comma splits the CSV column.
  for (int j = 1; j < static_cast<int>(p.PointLocated.size()); ++j)
    if (p.Located(j)) text += (text.empty() ? "" : separator) + std::to_string(j);
  return text;
}

// Gives 0 instead of dividing when the total demand is zero.
Extended PerDemand(const ModelState& m, Extended x) { return m.TotalDemand != 0 ? x / m.TotalDemand : 0; }

// After a fatal error only the JSON object is written (its status tells). A
// report file the curve cannot give is refused before anything is written.
bool WriteCurveOutputs(const ModelState& m, const SolveArgs& args, const std::string& status) {
  // Only covering-median may leave --algorithm empty, so an empty name is reported as lagrangian.
  const std::string algorithm = args.algorithm.empty() ? "lagrangian" : args.algorithm;
  std::vector<OutputText> outputs;
  for (const CommandOutput& output : CurveOutputs(args)) {
    if (status == "fatal" && output.option != "--json") continue;
    if (output.option == "--csv") outputs.push_back({output, TradeoffCsv(m)});
    if (output.option == "--json") outputs.push_back({output, TradeoffJson(m, algorithm, status)});
    if (output.option == "--save-distances") outputs.push_back({output, SavedDistanceText(m)});
    // Every output other than the report file has been handled by now. The report file is refused
    // when TradeoffFileRefusal gives a reason, and that happens before WriteOutputs.
    if (output.option != "--report-file") continue;
    const std::string refusal = TradeoffFileRefusal(m);
    if (!refusal.empty()) {
      Complain("--report-file " + args.tradeoffReportFile + ": " + refusal);
      return false;
    }
    outputs.push_back({output, TradeoffFileText(m, RunningProgram())});
  }
  return WriteOutputs(outputs);
}

}  // namespace

std::string TradeoffJson(const ModelState& m, const std::string& algorithm, const std::string& status) {
  // The JSON is built by hand, and the problem code is written as a one-character string.
  std::string text = "{\n  \"problem\": " + Quoted(std::string(1, m.ProblemCode)) + ",\n  \"algorithm\": " +
                     Quoted(algorithm) + ",\n  \"status\": " + Quoted(status) + ",\n  \"points\": [";
  std::string points;
  const auto add = [&](const std::string& point) { points += (points.empty() ? "\n    " : ",\n    ") + point; };
  if (m.ProblemCode == 'D') {
    for (const TradeoffPoint& p : m.Tradeoff.TradeoffList)
      add("{\"weighted_distance\": " + Real(p.FirstValue) + ", \"average_distance\": " + Real(PerDemand(m, p.FirstValue)) +
          ", \"covered_demand\": " + Real(p.SecondValue) + ", \"weight\": " + Real(p.PointWeight) + ", \"located\": [" +
          LocatedSites(p, ", ") + "]}");
  } else {
    // One point per facility count from FirstShownCount to NumLocated; counts 3 to 5, for example,
    // give three points.
    for (int k = m.Tradeoff.FirstShownCount(); k <= m.NumLocated; ++k)
      add("{\"facilities\": " + std::to_string(k) + ", \"value\": " + Real(m.CostByCount[k]) + "}");
  }
  // With no points the array closes as "[]" on the same line.
  text += points + (points.empty() ? "]" : "\n  ]");
  // Only covering-median adds the ICP and IPF values and the number of weighted median runs.
  if (m.ProblemCode == 'D') {
    const TradeoffSettings& t = m.Tradeoff;
    text += ",\n  \"icp\": " + Real(t.CurrentICP) + ",\n  \"icp_normalized\": " + Real(t.CurrentICPNormalized) +
            ",\n  \"ipf\": " + Real(t.CurrentIPF) + ",\n  \"ipf_normalized\": " + Real(t.CurrentIPFNormalized) +
            ",\n  \"weighted_median_runs\": " + std::to_string(t.WeightedMedianRuns);
  }
  return text + "\n}\n";
}

std::string TradeoffCsv(const ModelState& m) {
  // The same two layouts as the JSON. The header row is written even when there are no rows.
  if (m.ProblemCode != 'D') {
    std::string text = "facilities,value\n";
    for (int k = m.Tradeoff.FirstShownCount(); k <= m.NumLocated; ++k)
      text += std::to_string(k) + "," + Real(m.CostByCount[k]) + "\n";
    return text;
  }
  std::string text = "weighted_distance,average_distance,covered_demand,weight,located\n";
  for (const TradeoffPoint& p : m.Tradeoff.TradeoffList)
    text += Real(p.FirstValue) + "," + Real(PerDemand(m, p.FirstValue)) + "," + Real(p.SecondValue) + "," +
            Real(p.PointWeight) + "," + LocatedSites(p, " ") + "\n";
  return text;
}

int RunTradeoff(const SolveArgs& args) {
  ModelState m;
  CliRunHost host(m, args.progress);
  LoadRequest request;
  LoadOutcome loaded;
  std::string error = CheckCurveCommandLine(args, request);
  if (error.empty()) error = LoadAndSetParameters(m, host, args, request, loaded);
  if (error.empty()) error = ApplyCurve(m, args);
  if (error.empty()) error = ApplySettings(m, args);
  if (!error.empty()) {
    Complain(error);
    return ExitBadInput;
  }
  const StopOnInterrupt interrupt(m);
  // Ctrl-C stops a heuristic curve between facility counts, as the heuristic
  // progress window's abort button does.
  host.onPause = [&m] {
    // Requests with SolutionClass 2 are not turned into a heuristic abort by this hook.
    if (m.AbortRequested && m.SolutionClass != 2) m.HeuristicAbort = 1;
  };
  const RunEnd end = ExecuteTradeoff(m, host);
  // The exit code follows StatusOf, so a curve that stopped itself exits with ExitStopped even
  // when ExecuteTradeoff reports Completed.
  const std::string status = StatusOf(m, end);
  if (!WriteCurveOutputs(m, args, status)) return ExitBadInput;
  if (end == RunEnd::Fatal) return ExitFatal;
  return status == "stopped" ? ExitStopped : ExitCompleted;
}

}  // namespace korvelan::cli
