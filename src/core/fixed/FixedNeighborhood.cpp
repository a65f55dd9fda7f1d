/*
 * Runs the fixed-charge neighbourhood search. fixed_neighborhood rebuilds the located list and
 * then hands NeighbourhoodPasses three callbacks: best_neighborhood_move prices each facility's
 * best relocation, swap_nodes_fixed_neighborhood carries one out and records the new total, and
 * reassign_demand_nodes sends demand nodes to closer listed sites. The tolerance and whole-number
 * flag are taken once into a MoveSums and shared by every pricing call of a run. Progress lines
 * are written only when FixedLinesShown holds.
 */
#include "fixed/FixedNeighborhood.h"

#include <string>
#include <vector>

#include "fixed/FixedEvaluation.h"
#include "median/MedianServices.h"
#include "median/SwapScan.h"
#include "solve/Evaluation.h"

namespace korvelan {

FacilityMove best_neighborhood_move(const ModelState& m, int f) {
  // This form builds the sums afresh on every call; fixed_neighborhood builds them once for all
  // facilities.
  return best_neighborhood_move(m, f, {CostTolerance(m), WholeNumberSums(m)});
}

FacilityMove best_neighborhood_move(const ModelState& m, int f, const MoveSums& sums) {
  if (m.Node(f).SiteStatus == StatusRequired) return {f, 0};
  // Starting best.saving at the tolerance means a site is taken only when its gain strictly
  // exceeds the tolerance, and the strict > keeps the earliest of equal gains.
  FacilityMove best{f, sums.tolerance};
  const AreaMoves moves = MovesInServiceArea(m, f, sums.whole);
  for (size_t k = 0; k < moves.sites.size(); ++k) {
    const int t = moves.sites[k];
    // Example: CostPerMile 2, area saving 30, FixedCost(f) 100 and FixedCost(t) 120 give 2*30 +
    // 100 - 120 = 40.
    const Extended gain = m.CostPerMile * moves.saving[k] + m.Node(f).FixedCost - m.Node(t).FixedCost;
    if (gain > best.saving) best = {t, gain};
  }
  // When no site beat the tolerance, the gain is reported as 0 rather than as the tolerance.
  return best.site == f ? FacilityMove{f, 0} : best;
}

void swap_nodes_fixed_neighborhood(ModelState& m, RunHost& host, int f, int t, int count, Extended gain) {
  check_assignment(m, host, "Entering swap_nodes_fixed_neighborhood");
  RelocateFacility(m, host, f, t);
  const Extended total = fixed_total_cost(m);
  // Records the new total under the caller's count for both count arguments.
  RecordCostByCount(m, count, count, total);
  if (FixedLinesShown(m))
    host.AddProgressLines({"Node " + std::to_string(f) + " removed", "Node " + std::to_string(t) + " replaces it",
                           "  Reducing total cost by " + ProgressNumber(gain, 16),
                           "  NEW TOTAL COST IS " + ProgressNumber(total, 16)});
  check_assignment(m, host, "Leaving swap_nodes_fixed_neighborhood");
}

bool reassign_demand_nodes(ModelState& m, RunHost& host, int count) {
  bool changed = false;
  // ReassignToListedSites sets changed. The saving is in distance units and is scaled by
  // CostPerMile only for the progress line.
  const Extended saved = ReassignToListedSites(m, changed);
  if (FixedLinesShown(m))
    host.AddProgressLines({"REASSIGNING DEMAND NODES TO NEW FACILITIES",
                           "  Reduces total cost by " + ProgressCurrency(saved * m.CostPerMile, 16)});
  RecordCostByCount(m, count, count, fixed_total_cost(m));
  return changed;
}

void fixed_neighborhood(ModelState& m, RunHost& host, int /*count*/, int /*flag*/) {
  if (FixedLinesShown(m)) {
    std::vector<std::string> lines{"<<< PROCESSING NEIGHBORHOOD OPPORTUNITIES ... HANG ON >>>"};
    if (m.SolutionClass == 0)
      for (const std::string& line : FacilityBlock(m, "In fixed_neighborhood")) lines.push_back(line);
    host.AddProgressLines(lines);
  }
  // The located list must be current before NumLocated is read and before the passes walk the
  // facilities.
  RebuildLocatedList(m);
  const int n = m.NumLocated;
  const MoveSums sums{CostTolerance(m), WholeNumberSums(m)};
  // n is taken once here, so every swap and reassignment records its cost under the count at the
  // start of the search.
  NeighbourhoodPasses(
      m, n, [&m, sums](int f) { return best_neighborhood_move(m, f, sums); },
      [&](int f, int t, Extended gain) { swap_nodes_fixed_neighborhood(m, host, f, t, n, gain); },
      [&] { return reassign_demand_nodes(m, host, n); });
  RecordCostByCount(m, n, n, fixed_total_cost(m));
  // The search has moved facilities, so the second-facility data and the tradeoff are marked as
  // not valid.
  m.SecondFacilityValid = 0;
  m.TradeoffExists = 0;
}

}  // namespace korvelan
