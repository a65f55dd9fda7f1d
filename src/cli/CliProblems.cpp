/*
 * Maps the batch command's --problem and --algorithm names onto run-form choices and enters each
 * model's options. kProblems ties each name to a problem code, to its algorithms with their
 * letters or to a single method, and to an apply function. CheckModelChoice validates the names
 * before anything is read; ApplyModel relies on that check, chooses the problem and algorithm,
 * then calls the entry's apply function. kScopes records which problem codes each model-specific
 * option applies to, so OptionsNotApplying can warn about options given for another model.
 */
#include "CliProblems.h"

#include <vector>

#include "invloc/InvLocModel.h"
#include "setup/RunModels.h"
#include "setup/RunRules.h"

namespace korvelan::cli {
namespace {

// Every model that calls this requires --locate. The message carries the option and its text ahead
// of the reason the form gives.
std::string EnterLocate(ModelState& m, const SolveArgs& args) {
  if (!args.locate) return "--locate is required for --problem " + args.problem;
  const FieldResult r = EnterNumberToLocate(m, *args.locate);
  return r.accepted ? std::string() : "--locate " + *args.locate + ": " + r.message;
}

// "every" / "last" for the step after each facility; empty keeps the default (every).
std::string Timing(const SolveArgs& args, bool& every) {
  every = args.timing != "last";
  if (args.timing.empty() || args.timing == "every" || args.timing == "last") return {};
  return "--timing must be every or last";
}

std::string EnterPartialTarget(ModelState& m, const SolveArgs& args) {
  // Equal has_value results mean both options were given or neither was; exactly one must be. 'F'
  // chooses a fraction and 'N' a node count.
  if (args.coverFraction.has_value() == args.coverNodes.has_value())
    return "--problem " + args.problem + " needs one of --cover-fraction F or --cover-nodes N";
  ChooseCoverType(m, args.coverFraction ? 'F' : 'N');
  const std::string text = args.coverFraction ? *args.coverFraction : *args.coverNodes;
  const FieldResult r = EnterCoverAmount(m, text);
  return r.accepted ? std::string() : (args.coverFraction ? "--cover-fraction " : "--cover-nodes ") + text + ": " + r.message;
}

std::string EnterEstimates(ModelState& m, const SolveArgs& args) {
  // Both estimates are entered into the same EstimateEntries, upper before lower; either may be
  // absent.
  EstimateEntries entries;
  if (args.upperEstimate) {
    const FieldResult r = EnterUpperEstimate(m, entries, *args.upperEstimate);
    if (!r.accepted) return "--upper-estimate " + *args.upperEstimate + ": " + r.message;
  }
  if (args.lowerEstimate) {
    const FieldResult r = EnterLowerEstimate(m, entries, *args.lowerEstimate);
    if (!r.accepted) return "--lower-estimate " + *args.lowerEstimate + ": " + r.message;
  }
  return {};
}

std::string MaxCovering(ModelState& m, const SolveArgs& args) {
  std::string error = EnterLocate(m, args);
  bool every = true;
  if (error.empty()) error = Timing(args, every);
  // Both flags are stored even when an error is returned. Without --no-dominated-exclusion,
  // dominated nodes are excluded.
  m.ExchangeEveryIteration = every;
  m.Covering.ExcludeDominatedNodes = !args.keepDominated;
  return error;
}

std::string PMedian(ModelState& m, const SolveArgs& args) {
  std::string error = EnterLocate(m, args);
  bool every = true;
  if (error.empty()) error = Timing(args, every);
  // 'E' applies the step after every facility, 'L' only after the last.
  m.MedianTiming = every ? 'E' : 'L';
  return error;
}

std::string FixedCharge(ModelState& m, const SolveArgs& args) {
  // Only "drop" gives 'D'; both "add" and an absent option give 'A'.
  m.AddFirst = args.firstStep == "drop" ? 'D' : 'A';
  return EnterLocate(m, args);
}

// Set covering takes no model-specific options.
std::string SetCovering(ModelState&, const SolveArgs&) { return {}; }

std::string PCenter(ModelState& m, const SolveArgs& args) {
  std::string error = EnterLocate(m, args);
  if (error.empty()) error = EnterEstimates(m, args);
  return error;
}

std::string PartialSetCovering(ModelState& m, const SolveArgs& args) {
  return EnterPartialTarget(m, args);
}

std::string PartialPCenter(ModelState& m, const SolveArgs& args) {
  // PCenter runs first, so a partial p-center needs --locate and its estimates, then its cover
  // target. The weighted flag is stored even on an error.
  std::string error = PCenter(m, args);
  if (error.empty()) error = EnterPartialTarget(m, args);
  m.DoWeightedFlag = args.weighted;
  return error;
}

std::string Inventory(ModelState& m, const SolveArgs& args) {
  std::string error = EnterLocate(m, args);
  // Plant cities are entered only when --locate was accepted.
  if (error.empty() && args.plants) {
    const std::string refused = SelectPlantCities(m, *args.plants);
    if (!refused.empty()) error = "--plant " + *args.plants + ": " + refused;
  }
  return error;
}

// What the batch program solves.
const ProblemEntry kProblems[] = {
    {"max-covering", 'C', {{"greedy", 'G'}, {"greedy-substitution", 'S'}, {"lagrangian", 'L'}},
     nullptr, MaxCovering},
    {"p-median", 'M',
     {{"myopic", 'M'}, {"exchange", 'E'}, {"neighborhood", 'N'}, {"lagrangian", 'L'},
      {"genetic", 'T'}},
     nullptr, PMedian},
    {"fixed-charge", 'F',
     {{"add", 'A'}, {"drop", 'D'}, {"exchange", 'E'}, {"neighborhood", 'N'},
      {"lagrangian", 'L'}},
     nullptr, FixedCharge},
    {"set-covering", 'S', {}, "lagrangian", SetCovering},
    {"p-center", 'P', {}, "lagrangian", PCenter},
    {"partial-set-covering", '&', {}, "lagrangian", PartialSetCovering},
    {"partial-p-center", '%', {}, "lagrangian", PartialPCenter},
    {"inventory", 'V', {}, "lagrangian", Inventory},
};

// The model-specific options and the models (problem codes) they apply to.
struct OptionScope {
  // The option's spelling, as printed in the warning.
  const char* option;
  // Tells whether the option was given. --add-first and --drop-first share firstStep and are told
  // apart by its value.
  bool (*given)(const SolveArgs&);
  // The problem codes, searched one character at a time. For example, --locate lists "CMFP%V", so
  // giving it with set-covering ('S') draws a warning.
  const char* problemCodes;
};

const OptionScope kScopes[] = {
    {"--locate", [](const SolveArgs& a) { return a.locate.has_value(); }, "CMFP%V"},
    {"--timing", [](const SolveArgs& a) { return !a.timing.empty(); }, "CM"},
    {"--add-first", [](const SolveArgs& a) { return a.firstStep == "add"; }, "F"},
    {"--drop-first", [](const SolveArgs& a) { return a.firstStep == "drop"; }, "F"},
    {"--no-dominated-exclusion", [](const SolveArgs& a) { return a.keepDominated; }, "C"},
    {"--cover-fraction", [](const SolveArgs& a) { return a.coverFraction.has_value(); }, "&%"},
    {"--cover-nodes", [](const SolveArgs& a) { return a.coverNodes.has_value(); }, "&%"},
    {"--upper-estimate", [](const SolveArgs& a) { return a.upperEstimate.has_value(); }, "P%"},
    {"--lower-estimate", [](const SolveArgs& a) { return a.lowerEstimate.has_value(); }, "P%"},
    {"--weighted", [](const SolveArgs& a) { return a.weighted; }, "%"},
    {"--plant", [](const SolveArgs& a) { return a.plants.has_value(); }, "V"},
};

// A single-method model accepts no --algorithm or exactly its method. Otherwise the name must
// match one in the list. names is complete only when the loop finishes without a match, which is
// the only case that uses it. For example, p-median with --algorithm greedy lists "myopic,
// exchange, neighborhood, lagrangian, genetic".
std::string AlgorithmChoice(const SolveArgs& args, const ProblemEntry& entry) {
  if (entry.algorithms.empty()) {
    if (args.algorithm.empty() || args.algorithm == entry.method) return {};
    return "--problem " + args.problem + " is solved by " + entry.method + " only";
  }
  std::string names;
  for (const AlgorithmEntry& algorithm : entry.algorithms) {
    if (args.algorithm == algorithm.name)
      return {};
    names += (names.empty() ? "" : ", ") + std::string(algorithm.name);
  }
  if (args.algorithm.empty()) return "--algorithm is required for --problem " + args.problem + " (" + names + ")";
  return "--algorithm " + args.algorithm + " is not offered for --problem " + args.problem + " (" + names + ")";
}

}  // namespace

// A linear, exact, case-sensitive match against the table.
const ProblemEntry* FindProblem(const std::string& name) {
  for (const ProblemEntry& entry : kProblems)
    if (name == entry.name) return &entry;
  return nullptr;
}

std::string AlgorithmThatRuns(const SolveArgs& args) {
  const ProblemEntry* entry = FindProblem(args.problem);
  // For example, p-center with no --algorithm gives "lagrangian", while p-median with none gives
  // an empty string.
  if (!args.algorithm.empty() || !entry || !entry->method) return args.algorithm;
  return entry->method;
}

std::string ApplyModel(ModelState& m, const SolveArgs& args) {
  // The entry is dereferenced without a check, so this needs a problem name that CheckModelChoice
  // accepted.
  const ProblemEntry* entry = FindProblem(args.problem);
  RestoreDemands(m);
  OpenRunModels(m);
  ChooseProblem(m, entry->code);
  // Only models with an algorithm list get a ChooseAlgorithm call; a single-method model leaves
  // the form's choice as it is.
  for (const AlgorithmEntry& algorithm : entry->algorithms)
    if (args.algorithm == algorithm.name) ChooseAlgorithm(m, algorithm.letter);
  return entry->apply(m, args);
}

std::string CheckModelChoice(const SolveArgs& args) {
  if (args.problem.empty()) return "--problem is required (" + ProblemNames() + ")";
  const ProblemEntry* entry = FindProblem(args.problem);
  if (!entry) return "--problem " + args.problem + " is unknown (" + ProblemNames() + ")";
  return AlgorithmChoice(args, *entry);
}

std::vector<std::string> OptionsNotApplying(const SolveArgs& args) {
  std::vector<std::string> warnings;
  const ProblemEntry* entry = FindProblem(args.problem);
  // An unknown problem gives no warnings; CheckModelChoice reports it instead.
  if (!entry) return warnings;
  for (const OptionScope& scope : kScopes)
    if (scope.given(args) && std::string(scope.problemCodes).find(entry->code) == std::string::npos)
      warnings.push_back(std::string(scope.option) + " does not apply to --problem " + args.problem + "; it is ignored");
  return warnings;
}

std::string ProblemNames() {
  std::string names;
  // The names come in table order, comma-separated.
  for (const ProblemEntry& entry : kProblems) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

}  // namespace korvelan::cli
