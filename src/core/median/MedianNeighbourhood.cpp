/*
 * Neighbourhood search for the p-median heuristics. BestMedianMove looks for a better site for a
 * facility among the closed allowed nodes it serves. MoveMedian relocates the facility and records
 * the cost, and ReassignAll sends demand nodes to strictly closer listed sites.
 * NeighbourhoodSearch passes these three operations as callbacks to NeighbourhoodPasses.
 */
#include "median/MedianNeighbourhood.h"

#include <algorithm>
#include <string>
#include <vector>

#include "median/MedianHeuristics.h"
#include "median/MedianServices.h"
#include "median/SwapScan.h"
#include "solve/Evaluation.h"

namespace korvelan {

FacilityMove BestMedianMove(const ModelState& m, int b) {
  return BestMedianMove(m, b, {DistanceTolerance(m), WholeNumberSums(m)});
}

FacilityMove BestMedianMove(const ModelState& m, int b, const MoveSums& sums) {
  if (m.Node(b).SiteStatus == StatusRequired) return {b, 0};
  // Seeding with the tolerance means only savings above it count, and the strict comparison keeps
  // the earliest of equal savings.
  FacilityMove best{b, sums.tolerance};
  const AreaMoves moves = MovesInServiceArea(m, b, sums.whole);
  for (size_t k = 0; k < moves.sites.size(); ++k)
    if (moves.saving[k] > best.saving) best = {moves.sites[k], moves.saving[k]};
  // If nothing beat the tolerance, best.site is still b, and the facility stays with a saving of
  // 0.
  return best.site == b ? FacilityMove{b, 0} : best;
}

void MoveMedian(ModelState& m, RunHost& host, int b, int s, int count, Extended saving) {
  RelocateFacility(m, host, b, s);
  RecordCostByCount(m, std::min<int>(m.NumLocated, count), count, AverageDistance(m));
  ReportRelocation(m, host, b, s, saving);
}

bool ReassignAll(ModelState& m, RunHost& host, int count) {
  bool moved = false;
  // ReassignToListedSites sets moved only when some node changes site; total is the weighted
  // decrease it achieved.
  const Extended total = ReassignToListedSites(m, moved);
  if (MedianLinesShown(m)) {
    host.AddProgressLines({"REASSIGNING DEMAND NODES TO NEW MEDIANS",
                           "   REDUCES AVERAGE DISTANCE BY " + ProgressNumber(PerDemand(m, total), 16)});
  }
  RecordCostByCount(m, std::min<int>(m.NumLocated, count), count, AverageDistance(m));
  return moved;
}

void NeighbourhoodSearch(ModelState& m, RunHost& host, int count) {
  if (MedianLinesShown(m)) host.AddProgressLine("<<< PROCESSING NEIGHBORHOOD OPPORTUNITIES ... HANG ON >>>");
  RebuildLocatedList(m);
  // The tolerance and the whole-sum flag are computed once and shared by every BestMedianMove call
  // of the search.
  const MoveSums sums{DistanceTolerance(m), WholeNumberSums(m)};
  NeighbourhoodPasses(
      m, std::min<int>(count, m.NumLocated), [&m, sums](int b) { return BestMedianMove(m, b, sums); },
      [&](int b, int s, Extended saving) { MoveMedian(m, host, b, s, count, saving); },
      [&] { return ReassignAll(m, host, count); });
  RecordCostByCount(m, std::min<int>(m.NumLocated, count), count, AverageDistance(m));
  m.TradeoffExists = 1;
  // The facility moves and reassignments leave the second-closest data stale.
  m.SecondFacilityValid = 0;
}

}  // namespace korvelan
