/*
 * Runs the solve command and holds the setup steps that the tradeoff command shares. RunSolve
 * checks the command line before any file is read, then loads the data and sets parameters, checks
 * the GIS outputs, applies the model and the --set values, executes the run and writes the
 * outputs. Every step returns an error text, empty on success, and the first nonempty one skips
 * the rest and ends the command with ExitBadInput. One ModelState is filled in turn by each step
 * and then read by the run and by every output writer.
 */
#include "CliRun.h"

#include <chrono>
#include <iostream>
#include <map>
#include <set>

#include "CliGis.h"
#include "CliHost.h"
#include "CliJson.h"
#include "CliProblems.h"
#include "CliRoads.h"
#include "CliSetup.h"
#include "data/AtomicFile.h"
#include "data/DataLoad.h"
#include "data/Distances.h"
#include "invloc/InvLocModel.h"
#include "reports/BasicResults.h"
#include "reports/SolutionReports.h"
#include "setup/InitialSolutionRules.h"
#include "setup/NumberText.h"
#include "setup/ParameterRules.h"
#include "setup/RunModels.h"
#include "setup/RunRules.h"
#include "setup/SettingsRegistry.h"
#include "solve/NodeFiles.h"
#include "solve/TextFormat.h"

namespace korvelan::cli {

// Both pass the text through OneLine, so a message with line breaks still takes one line of
// standard error.
void Complain(const std::string& text) { std::cerr << "korvelan-cli: " << OneLine(text) << "\n"; }
void Warn(const std::string& text) { std::cerr << "korvelan-cli: warning: " << OneLine(text) << "\n"; }

namespace {

// Returns 0 for any other word, which BuildLoadRequest turns into a refusal of --metric.
char MetricFromName(const std::string& name) {
  if (name == "euclidean") return 'E';
  if (name == "great-circle") return 'G';
  if (name == "manhattan") return 'M';
  if (name == "network") return 'N';
  return 0;
}

// Only a name with a dot four characters from its end is matched, so "city.euc" can give a code
// but "city.euc2" or a name shorter than four characters gives 0. The extension, as FileExtension
// returns it, is compared with EUC, GRT, MAN and NET.
char MetricFromExtension(const std::string& file) {
  const std::string ext = FileExtension(file);
  if (file.size() < 4 || file[file.size() - 4] != '.') return 0;
  if (ext == "EUC") return 'E';
  if (ext == "GRT") return 'G';
  if (ext == "MAN") return 'M';
  if (ext == "NET") return 'N';
  return 0;
}

}  // namespace

// Each path option that was given is paired with its option name, in this fixed order, and empty
// ones are skipped. CheckOutputs receives the list together with the outputs.
std::vector<CommandInput> InputFiles(const SolveArgs& args) {
  std::vector<CommandInput> inputs;
  const std::pair<const char*, const std::string*> named[] = {
      {"--demand", &args.demandFile}, {"--sites", &args.sitesFile},     {"--distances", &args.distancesFile},
      {"--status", &args.statusFile}, {"--initial", &args.initialFile}, {"--network", &args.network},
  };
  for (const auto& [option, path] : named)
    if (!path->empty()) inputs.push_back({option, InputPath(*path)});
  return inputs;
}

// The request is filled in as the checks go, so on an error it may be partly set; callers must
// stop at the first nonempty text.
std::string BuildLoadRequest(const SolveArgs& args, LoadRequest& request) {
  if (args.demandFile.empty()) return "--demand FILE is required";
  request.DemandFileName = args.demandFile;
  // An explicit --metric wins over the extension: "--metric manhattan" with city.euc gives 'M',
  // and the extension is read only when --metric is absent.
  request.MetricCode = args.metric.empty() ? MetricFromExtension(args.demandFile) : MetricFromName(args.metric);
  if (!args.metric.empty() && request.MetricCode == 0)
    return "--metric must be euclidean, great-circle, manhattan or network";
  // A GIS layer's system decides the metric when it is loaded (PlanGisData).
  if (request.MetricCode == 0 && !IsGisData(args.demandFile))
    return "the extension of " + args.demandFile + " does not name a metric (.euc, .grt, .man, .net): give --metric";
  // Network data have no coordinate formula, so their distances must come either from a distance
  // file or from a road network.
  if (request.MetricCode == 'N' && args.distancesFile.empty() && args.network.empty())
    return "network data need --distances FILE or --network FILE";
  request.ExtraSitesFileName = args.sitesFile;
  request.CircleSites = args.circlePoints;
  request.DistanceFileName = args.distancesFile;
  // Distances are computed only when no distance file is given; a given file supplies them
  // instead.
  request.ComputeDistances = args.distancesFile.empty();
  // Kilometres are kept only for great-circle data. The warning is skipped for GIS data, whose
  // metric is set later by PlanGisData, so it is not yet known here.
  request.UseKilometers = args.kilometres && request.MetricCode == 'G';
  if (args.kilometres && !request.UseKilometers && !IsGisData(args.demandFile))
    Warn("--km applies to great-circle data only; it is ignored");
  if (args.weight) {
    const std::optional<Extended> w = ParseRealNumber(*args.weight);
    // A text that does not parse, such as "abc", and values such as -0.1 or 1.5 are all refused; 0
    // and 1 themselves are accepted.
    if (!w || *w < 0 || *w > 1) return "--weight " + *args.weight + ": must have 0 <= W <= 1";
    request.DemandWeight = static_cast<double>(*w);
  }
  return {};
}

namespace {

// The load form's rules: a file it refuses is bad input; a candidate-site file
// it ignores is dropped with the form's message.
std::string ApplyLoadRules(LoadRequest& request, RunHost& host) {
  const LoadRulesOutcome rules = ApplyLoadFormRules(request);
  if (!rules.notice.empty()) host.Warning(rules.notice);
  return rules.error;
}

// Both values are required. The coverage distance is entered before the cost per mile, and each
// error is prefixed with its option and the text given.
std::string SetParameters(ModelState& m, const SolveArgs& args) {
  if (!args.coverage) return "--coverage D is required";
  if (!args.costPerMile) return "--cost-per-mile C is required";
  std::string error = EnterCoverageDistance(m, *args.coverage);
  if (!error.empty()) return "--coverage " + *args.coverage + ": " + error;
  error = EnterCostPerMile(m, *args.costPerMile, EntryForm::Parameters);
  if (!error.empty()) return "--cost-per-mile " + *args.costPerMile + ": " + error;
  return {};
}

// The status file is read before the initial solution, so DropExcludedInitialSites sees the
// statuses it set. Each file that is read marks the cover state as changed.
std::string ReadSiteFiles(ModelState& m, RunHost& host, const SolveArgs& args) {
  if (!args.statusFile.empty()) {
    if (!ReadNodeFile(m, host, 'F', args.statusFile)) return "the status file " + args.statusFile + " was not read";
    m.CoverStateChanged = 1;
  }
  if (!args.initialFile.empty()) {
    if (!ReadNodeFile(m, host, 'I', args.initialFile)) return "the initial solution " + args.initialFile + " was not read";
    m.InitialSolutionFileName = args.initialFile;
    m.CoverStateChanged = 1;
    const std::string skipped = DropExcludedInitialSites(m);
    if (!skipped.empty()) host.Warning(skipped);
  }
  // Statuses are counted even when neither file was given.
  CountStatuses(m);
  return {};
}

}  // namespace

// Order matters: PlanGisData places the GIS layers before PlanRoadNetwork reads the network in the
// data's system, and the parameters are set only after the data are loaded.
std::string LoadAndSetParameters(ModelState& m, RunHost& host, const SolveArgs& args, LoadRequest& request,
                                 LoadOutcome& outcome) {
  std::string error = PlanGisData(args, request);
  // Declared outside the if so that its progress and Ctrl-C handling stay alive through
  // LoadDataSet, where the distances are computed.
  RoadPlan roads;
  if (error.empty()) {
    roads = PlanRoadNetwork(args, request, m);
    error = roads.error;
  }
  if (error.empty()) error = ApplyLoadRules(request, host);
  if (error.empty()) error = LoadDataSet(m, request, outcome);
  if (error.empty()) WarnDroppedNodes(outcome);
  // When the load reports that nodes may be dropped, the hint about --drop-unreachable is appended
  // to the error text.
  if (outcome.mayDrop)
    error += " (--drop-unreachable drops them)";
  if (error.empty()) error = SetParameters(m, args);
  if (error.empty()) error = ReadSiteFiles(m, host, args);
  if (error.empty()) {
    const ConfirmResult confirmed = ConfirmParameters(m);
    if (!confirmed.ok) error = confirmed.message;
  }
  // The last check refuses a run in which every site ends up excluded, after both site files have
  // set the statuses.
  if (error.empty()) error = AllSitesExcludedRefusal(m);
  return error;
}

namespace {

// True only when the setting's family is one of those of the current ProblemCode.
bool FamilyApplies(const ModelState& m, const SettingDef& def) {
  for (const std::string& family : FamiliesOfProblem(m.ProblemCode))
    if (family == def.family) return true;
  return false;
}

// As when each settings form that had a value given is quit: its quit rule (a
// nonzero CovDistWeight switches the improvement searches off).
void ApplyQuitRules(ModelState& m, const std::map<const SettingDef*, std::string>& given) {
  // A std::set holds each family once, so a family's quit rule runs a single time even when
  // several of its settings were given. Only families with a value stored in given are included.
  std::set<std::string> families;
  for (const auto& [def, value] : given) families.insert(def->family);
  for (const std::string& family : families) Settings().ApplyQuitRule(m, family);
}

// The warning of an integer text that reads differently from the value it gave
// ("037"): the value used is named, as a settings form shows it in its box.
std::string RewrittenWarning(const ModelState& m, const SettingDef& def, const std::string& assignment) {
  // The value is named through SettingValueText, that is, as it was stored, not as it was typed.
  return "--set " + assignment + ": Specified value did not convert correctly... Warning; " + def.name +
         " = " + SettingValueText(m, def) + " is used";
}

// Why a text was refused. An integer text that does not convert keeps the old
// value on a settings form ("Default value used and shown"); here the run is refused.
std::string RefusalMessage(const SettingDef& def, const std::string& assignment, const std::string& message) {
  // rfind at position 0 tests for a prefix. Only an integer setting whose message starts with
  // "Specified value" gets the fixed whole-number text; every other message passes through
  // unchanged.
  const bool notWhole = def.kind == SettingKind::Integer && message.rfind("Specified value", 0) == 0;
  return "--set " + assignment + ": " +
         (notWhole ? "Specified value did not convert correctly (a whole number is needed)" : message);
}

}  // namespace

// All --set values are stored first and checked together, so their order does not
// matter where one range depends on another setting.
std::string ApplySettings(ModelState& m, const SolveArgs& args) {
  std::map<const SettingDef*, std::string> given;
  std::vector<SettingEntry> entries;
  std::vector<std::string> assignments;
  for (const std::string& assignment : args.settings) {
    // The split is at the first '=', so "A=b=c" gives the name "A" and the value "b=c".
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return "--set " + assignment + ": write NAME=VALUE";
    const std::string name = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    // Any name that matches no setting is refused outright. A setting found in a family that does
    // not fit the problem is only warned about and skipped.
    const SettingDef* def = Settings().Find(name, FamiliesOfProblem(m.ProblemCode));
    if (!def) return "--set " + assignment + ": no setting is called " + name;
    if (!FamilyApplies(m, *def)) {
      Warn("--set " + assignment + ": a setting of the " + def->family + " models does not apply to --problem " +
           args.problem + "; it is ignored");
      continue;
    }
    // The map is keyed by definition. A repeat with the same value is warned and skipped, while a
    // repeat with a different value refuses the run.
    const auto [before, first] = given.emplace(def, value);
    if (!first && before->second != value)
      return "--set " + assignment + ": " + def->name + " is given twice with different values (" + before->second +
             " and " + value + ")";
    if (!first) {
      Warn("--set " + assignment + " is given more than once");
      continue;
    }
    // entries and assignments grow in step, so the index that ApplySettingTexts reports in refused
    // or outcomes also points at the original --set text.
    entries.push_back({def, value});
    assignments.push_back(assignment);
  }
  const SettingsOutcome outcome = ApplySettingTexts(m, entries);
  if (outcome.refused != SettingsOutcome::None)
    return RefusalMessage(*entries[outcome.refused].def, assignments[outcome.refused], outcome.message);
  for (size_t k = 0; k < entries.size(); ++k)
    if (outcome.outcomes[k].rewritten) Warn(RewrittenWarning(m, *entries[k].def, assignments[k]));
  // Quit rules run after every value is stored, as when each form is closed after editing.
  ApplyQuitRules(m, given);
  return {};
}

namespace {

// Only the first section of the location summary is added after the basic results.
std::string ReportText(const ModelState& m) {
  std::string text = "BASIC RESULTS SUMMARY FORM\n\n";
  for (const std::string& line : BasicResultsPrintLines(BuildBasicResults(m))) text += line + "\n";
  const ListReport locations = LocationSummary(m);
  text += "\n" + locations.printTitle + "\n\n" + locations.sections[0].heading + "\n";
  for (const std::string& line : locations.sections[0].lines) text += line + "\n";
  return text;
}

}  // namespace

namespace {

// Any RunEnd other than Completed or Stopped is reported as "fatal".
const char* StatusWord(RunEnd end) {
  switch (end) {
    case RunEnd::Completed: return "completed";
    case RunEnd::Stopped: return "stopped";
    default: return "fatal";
  }
}

std::vector<CommandOutput> RunOutputs(const SolveArgs& args) {
  // The report is always an output. Without --report it goes to "-", standard output, and the
  // third field is set only in that case.
  std::vector<CommandOutput> outputs = {{"--report", args.report.value_or("-"), !args.report}};
  if (!args.solutionFile.empty()) outputs.push_back({"--solution", args.solutionFile});
  if (args.json) outputs.push_back({"--json", *args.json});
  if (args.geojson) outputs.push_back({"--geojson", *args.geojson});
  AddSavedDistances(args, outputs);
  return outputs;
}

std::string RunOutputText(const std::string& option, const ModelState& m, const SolveArgs& args, RunEnd end,
                          double seconds, const LoadOutcome& loaded) {
  if (option == "--report") return ReportText(m);
  if (option == "--solution") return NodeFileText(m, 'N');
  if (option == "--geojson") return MappingGeoJsonText(m, args);
  if (option == "--save-distances") return SavedDistanceText(m);
  // Any option not matched above, that is --json, gets the summary. The unplaced nodes are passed
  // only when --network was given; otherwise nullptr.
  return RunSummaryJson(m, {AlgorithmThatRuns(args), StatusWord(end), seconds,
                            args.network.empty() ? nullptr : &loaded.unplaced});
}

// After a fatal error only the JSON summary is written (its status tells).
bool WriteRunOutputs(const ModelState& m, const SolveArgs& args, RunEnd end, double seconds,
                     const LoadOutcome& loaded) {
  // On a fatal end only --json is kept.
  std::vector<OutputText> outputs;
  for (const CommandOutput& output : RunOutputs(args))
    if (end != RunEnd::Fatal || output.option == "--json")
      outputs.push_back({output, RunOutputText(output.option, m, args, end, seconds, loaded)});
  // The GIS exports are added only after a run that was not fatal. If adding them fails, false is
  // returned before WriteOutputs, so no output is written.
  if (end != RunEnd::Fatal && !AddGisExports(m, args, outputs)) return false;
  return WriteOutputs(outputs);
}

// Every output the command may write: the GIS exports with each file they may make.
std::vector<CommandOutput> CheckedOutputs(const SolveArgs& args) {
  // CheckCommandLine passes these outputs to CheckOutputs together with InputFiles.
  std::vector<CommandOutput> outputs = RunOutputs(args);
  AddGisExportTargets(args, outputs);
  return outputs;
}

// The checks of the command line itself, made before any file is read.
std::string CheckCommandLine(const SolveArgs& args, LoadRequest& request) {
  // The not-applying warnings are printed only while no error has been found, so a refused command
  // line prints just its error.
  std::string error = BuildLoadRequest(args, request);
  if (error.empty()) error = CheckModelChoice(args);
  if (error.empty()) error = CheckOutputs(CheckedOutputs(args), InputFiles(args));
  if (error.empty())
    for (const std::string& warning : OptionsNotApplying(args)) Warn(warning);
  if (error.empty())
    for (const std::string& warning : GisOptionsNotApplying(args)) Warn(warning);
  if (error.empty())
    for (const std::string& warning : RoadOptionsNotApplying(args)) Warn(warning);
  return error;
}

}  // namespace

int RunSolve(const SolveArgs& args) {
  ModelState m;
  CliRunHost host(m, args.progress);
  LoadRequest request;
  LoadOutcome loaded;
  std::string error = CheckCommandLine(args, request);
  if (error.empty()) error = LoadAndSetParameters(m, host, args, request, loaded);
  if (error.empty()) error = CheckGisOutputs(m, args);
  if (error.empty()) error = ApplyModel(m, args);
  if (error.empty()) error = ApplySettings(m, args);
  // Problem code 'V' has one more check before the run.
  if (error.empty() && m.ProblemCode == 'V') error = TolvanTotalsProblem(m);
  if (!error.empty()) {
    Complain(error);
    return ExitBadInput;
  }
  // Stays in scope through ExecuteRun and the writing of the outputs.
  const StopOnInterrupt interrupt(m);
  // Only ExecuteRun is timed; loading and writing are excluded from the seconds reported.
  const auto start = std::chrono::steady_clock::now();
  const RunEnd end = ExecuteRun(m, host);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A failure to write gives ExitBadInput even after a completed run.
  if (!WriteRunOutputs(m, args, end, seconds, loaded)) return ExitBadInput;
  if (end == RunEnd::Fatal) return ExitFatal;
  return end == RunEnd::Stopped ? ExitStopped : ExitCompleted;
}

}  // namespace korvelan::cli
