// The maximum covering branch of the solve dispatcher.
#include "covering/GreedyCover.h"
#include "solve/Evaluation.h"
#include "solve/SolveModel.h"

namespace korvelan {

namespace {

// Greedy adding stops when no site adds coverage; when that happens before the
// first site, the run says so rather than reporting an empty solution silently.
void TellWhenNothingIsCovered(const ModelState& m, RunHost& host) {
  if (m.NumLocated == 0 && m.NumberToLocate > 0)
    host.Warning("No candidate site covers any demand within the coverage distance: no facility is located.");
}

}  // namespace

bool SolveMaxCovering(ModelState& m, RunHost& host) {
  m.ReportProblemCode = 'C';
  ClearSolution(m);
  bool completed = true;
  if (m.SolutionClass == 2) {
    completed = SolveMaxCoveringLagrangian(m, host);
  } else {
    GreedyCover(m, host, m.NumberToLocate);
    m.TradeoffExists = 1;
    TellWhenNothingIsCovered(m, host);
  }
  if (completed) m.DemandWeightedDistance = AssignToNearest(m);
  return completed;
}

}  // namespace korvelan
