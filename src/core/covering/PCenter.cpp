#include "covering/PCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "covering/Coverage.h"
#include "covering/CoverBranchAndBound.h"
#include "covering/CoverTarget.h"
#include "covering/SetCover.h"
#include "solve/SolveModel.h"
#include "model/CoverageLists.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

// Whole distance units <-> the fixed point of the coverage distance.
int64_t Units(int64_t fixedPoint) { return fixedPoint / FixedPointScale; }
int64_t FixedPoint(int64_t units) { return units * FixedPointScale; }

std::string UnitsText(int64_t fixedPoint) { return FormatNumber(static_cast<Extended>(Units(fixedPoint)), 18, 0); }

struct CenterRun {
  ModelState& m;
  RunHost& host;
  bool partial;
  int P;
  Extended target = 0;
};

bool Weighted(const CenterRun& r) { return r.partial && r.m.DoWeightedFlag; }

// Coverage lists and coverable demand for the current coverage distance. False when
// the build found inconsistent data (FatalError is then raised).
bool BuildCoverage(CenterRun& r) {
  ModelState& m = r.m;
  m.CoverageDistance = std::max<int64_t>(m.CoverageDistance, 0);
  std::string problem;
  if (Weighted(r)) {
    std::vector<Extended> weights(PerNode(m), 0);
    for (int i = 1; i <= m.NumDemandNodes; ++i) weights[i] = m.SavedDemand[i];
    problem = BuildWeightedCoverageLists(m, weights);
  } else {
    problem = BuildCoverageLists(m);
  }
  if (problem.empty()) return true;
  m.FatalError = 1;
  r.host.Warning(problem);
  return false;
}

// One feasibility search at the current distance, from the saved statuses. A stop
// request (AbortRequested, cleared once when the run starts) ends it and the run.
bool Attempt(CenterRun& r) {
  ModelState& m = r.m;
  m.AtRootNode = 1;
  m.DoSubstitution = 1;
  m.CoverStateChanged = 1;
  m.FullCoverage = 0;
  m.ClearBranchPath();
  const bool found = SetCoverFeasible(m, r.host, r.P, r.target, 0);
  RestoreSavedStatus(m);
  return found;
}

bool AttemptAt(CenterRun& r, int64_t distance) {
  r.m.CoverageDistance = distance;
  return BuildCoverage(r) && Attempt(r);
}

// The largest distance the search may try; the fixed point of twice as much
// still fits 64 bits.
constexpr int64_t LargestSearchDistance = LargestCoverageUnits * FixedPointScale;

// The coverage distance at and beyond which every demand node lies within reach of
// every site (times the largest weight for the weighted model): doubling past it
// cannot help. Computed in extended precision, so that large demands cannot
// overflow it; beyond LargestSearchDistance the search stops there.
Extended CoverAllUnits(const CenterRun& r) {
  const ModelState& m = r.m;
  int64_t farthest = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i)
    for (int j = 1; j <= m.Numbnodes; ++j) farthest = std::max<int64_t>(farthest, m.DistanceMatrix.at(i, j));
  Extended weight = 1;
  if (Weighted(r)) {
    weight = 0;
    for (int i = 1; i <= m.NumDemandNodes; ++i) weight = std::max(weight, m.SavedDemand[i]);
  }
  return std::ceil(static_cast<Extended>(farthest) * weight);
}

std::string UnableToCoverMessage(const CenterRun& r, Extended reachAllUnits) {
  const std::string start = "Unable to cover the required demand with " + std::to_string(r.P) + " facilities at ";
  if (reachAllUnits <= static_cast<Extended>(LargestCoverageUnits)) return start + "any coverage distance.";
  return start + "any coverage distance up to " + UnitsText(LargestSearchDistance) +
         ".\nThe demand-weighted distances of these demands reach beyond it.";
}

void EndRun(CenterRun& r) {
  r.m.RunIterations = r.m.IterationTotal;
  r.m.TradeoffExists = 0;
}

// A stop before any distance succeeded: the answer is taken at the distance that
// covers every pair, where the quick solutions of a first node reach the target at
// once; that attempt runs with the request held back and raised again after it.
bool AttemptAtReachAllAfterStop(CenterRun& r, int64_t reachAll, Extended reachAllUnits) {
  ModelState& m = r.m;
  m.AbortRequested = 0;
  m.UpperDistanceEstimate = reachAll;
  const bool found = AttemptAt(r, reachAll);
  m.AbortRequested = 1;
  if (found || m.FatalError) return found;
  m.FatalError = 1;
  r.host.Information(UnableToCoverMessage(r, reachAllUnits));
  return false;
}

// Doubles the upper estimate until an attempt succeeds. False when the run must end.
bool DoublingPhase(CenterRun& r) {
  ModelState& m = r.m;
  const Extended reachAllUnits = CoverAllUnits(r);
  const int64_t reachAll =
      FixedPoint(static_cast<int64_t>(std::min(reachAllUnits, static_cast<Extended>(LargestCoverageUnits))));
  for (;;) {
    const int64_t hi = std::min(m.UpperDistanceEstimate, LargestSearchDistance);
    if (!AttemptAt(r, hi)) {
      if (m.FatalError) return false;
      if (m.AbortRequested) return AttemptAtReachAllAfterStop(r, reachAll, reachAllUnits);
      if (hi >= reachAll) {
        m.FatalError = 1;
        r.host.Information(UnableToCoverMessage(r, reachAllUnits));
        return false;
      }
      r.host.AddMessageLine("UPPER Estimate of " + UnitsText(hi) +
                            " too small to cover all demands.  It will be doubled.");
      r.host.AddMessageLine("      LOWER Estimate will be set to " + UnitsText(hi));
      m.LowerDistanceEstimate = hi;
      m.UpperDistanceEstimate = std::min(std::max<int64_t>(2 * hi, FixedPoint(1)), LargestSearchDistance);
      continue;
    }
    return true;
  }
}

enum class Halving { Bracketed, ZeroDistance, Stopped, Fatal };

// Halves the lower estimate while attempts succeed; hi follows each success. A stop
// ends the phase with hi, the last distance that succeeded.
Halving HalvingPhase(CenterRun& r, int64_t& lo, int64_t& hi) {
  ModelState& m = r.m;
  hi = m.UpperDistanceEstimate;
  for (;;) {
    if (m.AbortRequested) return Halving::Stopped;
    lo = m.LowerDistanceEstimate;
    const bool succeeded = AttemptAt(r, lo);
    if (m.FatalError) return Halving::Fatal;
    if (!succeeded) return m.AbortRequested ? Halving::Stopped : Halving::Bracketed;
    if (lo == 0) {
      hi = 0;
      m.LowerDistanceEstimate = 0;
      r.host.Information("Able to cover all demands with zero distance");
      return Halving::ZeroDistance;
    }
    r.host.AddMessageLine("LOWER Estimate of " + UnitsText(lo) + " too big.  It will be halved.");
    r.host.AddMessageLine("      UPPER Etimate will be set to " + UnitsText(lo));
    hi = std::min(lo, hi);
    m.LowerDistanceEstimate = FixedPoint(Units(lo) / 2);
  }
}

// Bisection between a failing lo and a succeeding hi, in whole units. Returns false
// when a coverage build failed. A stop ends it at hi, the last distance that
// succeeded (an attempt it cut short proves nothing about its distance).
bool BisectionPhase(CenterRun& r, int64_t lo, int64_t& hi) {
  ModelState& m = r.m;
  while (hi != lo && !m.AbortRequested) {
    const int64_t mid = FixedPoint((Units(lo) + Units(hi)) / 2);
    const bool succeeded = AttemptAt(r, mid);
    if (m.FatalError) return false;
    if (!succeeded && m.AbortRequested) break;
    if (succeeded) {
      hi = mid;
      SaveBestLocated(m);
    } else {
      lo = mid + FixedPoint(1);
    }
  }
  return true;
}

// The distance within which the located sites reach every demand node of positive
// demand (the p-center's own measure of an answer), in the fixed point.
int64_t DistanceReachingAll(const ModelState& m) {
  int64_t farthest = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    if (!(m.Node(i).Demand > 0)) continue;
    int64_t nearest = INT64_MAX;
    for (int j = 1; j <= m.Numbnodes; ++j)
      if (m.Node(j).Located) nearest = std::min<int64_t>(nearest, m.DistanceMatrix.at(i, j));
    farthest = std::max(farthest, nearest);
  }
  return FixedPoint(farthest);
}

// Installs the answer at distance hi and sets the results every finish shares. A
// run that was stopped is reported as heuristic: hi is feasible, not proven least;
// the p-center then reports the distance its answer needs, which may be less.
bool Finish(CenterRun& r, int64_t hi) {
  ModelState& m = r.m;
  m.CoverageDistance = hi;
  if (!BuildCoverage(r)) return false;
  m.SolutionClass = 2;
  m.ReportProblemCode = r.partial ? '%' : 'P';
  InstallBestLocated(m, r.host);
  if (m.AbortRequested && !r.partial && m.NumLocated > 0 && DistanceReachingAll(m) < hi) {
    m.CoverageDistance = DistanceReachingAll(m);
    if (!BuildCoverage(r)) return false;
    InstallBestLocated(m, r.host);
  }
  EndRun(r);
  const bool success = AllDemandCovered(m);
  m.FullCoverage = success ? 1 : 0;
  if (m.AbortRequested) m.SolutionClass = 0;
  return success;
}

}  // namespace

bool PCenter(ModelState& m, RunHost& host, bool partial) {
  CenterRun r{m, host, partial, m.NumberToLocate};
  m.DoSubstitution = 1;
  for (int j = 1; j <= m.Numbnodes; ++j) m.SavedStatus[j] = m.Node(j).SiteStatus;
  CountStatuses(m);
  m.NumLocated = static_cast<uint16_t>(r.P);
  m.BranchAndBoundOn = 1;
  m.IterationTotal = 0;
  m.RunBranchNodes = 0;
  m.AbortRequested = 0;
  if (partial)
    for (int i = 1; i <= m.NumDemandNodes; ++i) m.SavedDemand[i] = m.Node(i).Demand;
  r.target = FixCoverTarget(m, partial);
  DemandRestorer demands(m);

  if (!DoublingPhase(r)) {
    EndRun(r);
    return false;
  }
  int64_t lo = 0;
  int64_t hi = 0;
  const Halving halving = HalvingPhase(r, lo, hi);
  if (halving == Halving::Fatal) {
    EndRun(r);
    return false;
  }
  if (halving == Halving::Stopped) return Finish(r, hi);
  if (halving == Halving::ZeroDistance) {
    m.SolutionClass = 2;
    m.ReportProblemCode = partial ? '%' : 'P';
    InstallBestLocated(m, host);
    EndRun(r);
    m.FullCoverage = AllDemandCovered(m) ? 1 : 0;
    return true;
  }
  lo = std::min(lo, hi);
  if (!BisectionPhase(r, lo, hi)) {
    EndRun(r);
    return false;
  }
  return Finish(r, hi);
}

}  // namespace korvelan
