/*
 * Applies the run-models form's choices to a ModelState and runs a model. OpenRunModels resets the
 * counts and estimates. ChooseProblem, ChooseAlgorithm and ChooseCoverType set the problem code
 * and solver switches. ExecuteRun clears the counters, calls SolveModel, reports through the
 * RunHost and restores the integrated model's demand afterwards. ChooseAlgorithm reads
 * ProblemCode, so it needs ChooseProblem first; after OpenRunModels sets ' ', it refuses every
 * letter.
 */
#include "setup/RunModels.h"

#include <string>

#include "solve/Evaluation.h"
#include "solve/SolveModel.h"

namespace korvelan {
namespace {

bool Offers(const char* letters, char letter) { return std::string(letters).find(letter) != std::string::npos; }

// Set covering, p-center and their partial forms are solved only exactly; they clear
// the stop request when they start and report a stopped search as heuristic.
bool SolvedOnlyExactly(char problemCode) { return Offers("SP&%", problemCode); }

// A stop request reached the run: a Lagrangian run, or one of the models solved
// only exactly, whatever phase it was in.
bool StoppedAtRequest(const ModelState& m) {
  // SolutionClass 2 is what ChooseProblem and ChooseAlgorithm set for the Lagrangian and exact
  // choices, so a stop request during a class-0 run of 'C', 'M' or 'F' is reported as completed.
  return m.AbortRequested && (m.SolutionClass == 2 || SolvedOnlyExactly(m.ProblemCode));
}

void ClearRunCounters(ModelState& m) {
  m.RunIterations = 0;
  m.RunBranchNodes = 0;
  m.IterationTotal = 0;
  m.BranchLevel = 0;
  m.LagIteration = 0;
  m.IterationsBeforeNode = 0;
  m.RunUpperBound = 0;
  m.RunLowerBound = 0;
  m.RootForcedIn = 0;
  m.RootForcedOut = 0;
  m.LowerBoundResetInForcing = 0;
  m.LargeMedianProblem = 0;
}

RunEnd ReportEnd(ModelState& m, RunHost& host) {
  const RunEnd end = TellRunEnd(m, host);
  if (end == RunEnd::Fatal) return end;
  // The integrated model measures its distance itself (its assignment is not the nearest site).
  if (m.ProblemCode != 'V') m.DemandWeightedDistance = AssignToNearest(m);
  // Set only for a p-median result with a nonzero AddedConstant; any other non-fatal run clears
  // it.
  m.MedianWithConstant = m.ProblemCode == 'M' && m.AddedConstant != 0;
  return end;
}

void WarnAboutCenterRuns(const ModelState& m, RunHost& host) {
  if (m.ProblemCode != 'P' && m.ProblemCode != '%') return;
  host.Warning("Note that the COVERAGE DISTANCE is likely to have changed.\nBe sure to change it back before running other models.");
  // ChooseProblem clears DoWeightedFlag for '%', so this warning needs the flag set again after
  // that choice.
  if (m.ProblemCode == '%' && m.DoWeightedFlag)
    host.Warning("IMPORTANT WARNING!!\nCOVERAGE MATRIX is likely to be assymetric.");
}

void RestoreDemandNodes(ModelState& m) {
  // Demand nodes are 1..NumDemandNodes, but TotalDemand is then summed over all Numbnodes nodes.
  for (int i = 1; i <= m.NumDemandNodes; ++i) m.Node(i).Demand = m.Node(i).LoadedDemand;
  Extended total = 0;
  for (int n = 1; n <= m.Numbnodes; ++n) total += m.Node(n).Demand;
  m.TotalDemand = total;
}

}  // namespace

RunEnd TellRunEnd(ModelState& m, RunHost& host) {
  // Fatal is checked first, so a failed run that was also stopped reports only the failure.
  if (m.FatalError) {
    host.Beep();
    host.Warning("Fatal Error in execution of algorithm.");
    return RunEnd::Fatal;
  }
  if (StoppedAtRequest(m)) {
    host.Beep();
    host.Warning("Program Stopped at User Request");
    return RunEnd::Stopped;
  }
  host.Information("Execution Completed Satisfactorily");
  return RunEnd::Completed;
}

const std::vector<ChoiceItem>& ProblemItems() {
  static const std::vector<ChoiceItem> items = {
      {"Ma&Ximum Covering", 'C'},      {"P-&Median", 'M'},
      {"Uncapacitated &Fixed Charge", 'F'}, {"&Set Covering", 'S'},
      {"&P-Center", 'P'},              {"Par&Tial Set Covering", '&'},
      {"P&Artial P-Center", '%'},      {"Integrated In&V/Loc (Brask) Model", 'V'},
  };
  return items;
}

std::vector<ChoiceItem> AlgorithmItems(char problemCode) {
  static const std::vector<ChoiceItem> fixedItems = {
      {"&Add", 'A'}, {"&Drop", 'D'}, {"&Exchange", 'E'}, {"&Neighborhood", 'N'}, {"&Lagrangian Relaxation", 'L'}};
  switch (problemCode) {
    case 'C':
      return {{"&Greedy Adding", 'G'}, {"Greedy Adding and &Substitution", 'S'}, {"&Lagrangian Relaxation", 'L'}};
    case 'M':
      return {{"&Myopic", 'M'}, {"&Exchange", 'E'}, {"&Neighborhood", 'N'}, {"&Lagrangian Relaxation", 'L'},
              {"Gene&Tic Algorithm", 'T'}};
    case 'F':
    case 'V':
      return fixedItems;
    // 'S', 'P', '&', '%' and the unchosen ' ' fall to the empty list.
    default:
      return {};
  }
}

void OpenRunModels(ModelState& m) {
  m.NumberToLocate = 1;
  m.FixedNumberToLocate = 1;
  m.AllowMinusOne = 0;
  m.UpperDistanceEstimate = 10000 * FixedPointScale;
  m.LowerDistanceEstimate = 0;
  m.CoverFraction = 1.0;
  m.NodesToCover = m.NumDemandNodes;
  m.ProblemCode = ' ';
}

void ChooseProblem(ModelState& m, char problemCode) {
  m.ProblemCode = problemCode;
  m.ReportProblemCode = problemCode;
  // 'C', 'M' and 'F' keep the old SolutionClass until ChooseAlgorithm sets it from the letter.
  switch (problemCode) {
    case 'F':
      m.AllowMinusOne = 1;
      break;
    case '%':
      m.DoWeightedFlag = 0;
      m.SolutionClass = 2;
      break;
    case 'S':
    case 'P':
    case '&':
      m.SolutionClass = 2;
      break;
    case 'V':
      m.SolutionClass = 2;
      m.FixedAlgorithm = 'L';
      m.DoSubstitution = m.Covering.Substitute;
      m.FreshIncumbent = 1;
      m.AllowMinusOne = 1;
      m.InvLoc.DoBoundingBox = 1;
      m.Fixed.Average = 10;
      m.Fixed.Fixed = 10;
      break;
    default:
      break;
  }
}

bool ChooseAlgorithm(ModelState& m, char letter) {
  switch (m.ProblemCode) {
    case 'C':
      if (!Offers("GSL", letter)) return false;
      // E.g. 'S' gives SolutionClass 0, DoSubstitution 1 and ExchangeEveryIteration 1; 'L' gives
      // class 2 with substitution from Covering.Substitute; 'G' gives class 0 without
      // substitution.
      m.SolutionClass = letter == 'L' ? 2 : 0;
      m.DoSubstitution = letter == 'L' ? m.Covering.Substitute : (letter == 'S' ? 1 : 0);
      if (letter == 'S') m.ExchangeEveryIteration = 1;
      return true;
    case 'M':
      if (!Offers("MENLT", letter)) return false;
      m.MedianAlgorithm = letter;
      m.SolutionClass = letter == 'L' ? 2 : 0;
      return true;
    case 'F':
      if (!Offers("ADENL", letter)) return false;
      m.FixedAlgorithm = letter;
      m.SolutionClass = letter == 'L' ? 2 : 0;
      return true;
    default:
      return false;
  }
}

void ChooseCoverType(ModelState& m, char coverTypeCode) {
  m.CoverTypeCode = coverTypeCode;
  // Both amounts go back to the whole demand, so a value entered for the other cover type does not
  // carry over.
  m.NodesToCover = m.NumDemandNodes;
  m.CoverFraction = 1.0;
}

RunEnd ExecuteRun(ModelState& m, RunHost& host) {
  ClearRunCounters(m);
  m.FatalError = 0;
  // The product is formed in long; e.g. 500 nodes with 200 to locate gives 100000, which marks a
  // p-median run large.
  m.LargeMedianProblem = m.ProblemCode == 'M' && static_cast<long>(m.Numbnodes) * m.NumberToLocate >= 100000;
  SolveModel(m, host);
  const RunEnd end = ReportEnd(m, host);
  WarnAboutCenterRuns(m, host);
  // Runs after every integrated run, fatal or stopped ones included, and after ReportEnd, which
  // leaves DemandWeightedDistance alone for 'V'.
  if (m.ProblemCode == 'V') RestoreDemandNodes(m);
  return end;
}

}  // namespace korvelan
