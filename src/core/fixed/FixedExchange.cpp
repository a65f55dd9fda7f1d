/*
 * Improves an open fixed-charge solution by pairwise exchanges. Each round BestSwap pairs every
 * open allowed site r with every free closed site q and values the swap as the distance saving
 * from ReplacementScan times CostPerMile, plus r's fixed cost less q's. swap_facilities then
 * applies the best swap that saves more than CostTolerance. After each swap the second-closest
 * data are refreshed and the scan is told the solution changed, since both feed the next round's
 * savings. The loop ends when no swap saves more than the tolerance.
 */
#include "fixed/FixedExchange.h"

#include <cmath>
#include <string>
#include <vector>

#include "fixed/FixedEvaluation.h"
#include "median/MedianServices.h"
#include "median/SwapScan.h"
#include "solve/Evaluation.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

// Rounds to the nearest percent: node 3 of 8 gives 38.
int Percent(int node, int of) { return static_cast<int>(std::lround(100.0 * node / of)); }

struct Swap {
  int out = 0;
  int in = 0;
  Extended saving = 0;
};

// The pair of largest saving above minimum, r ascending then q ascending.
Swap BestSwap(ModelState& m, RunHost& host, ReplacementScan& scan, Extended minimum) {
  EnsureSecondClosest(m);
  // Starting at minimum means only a saving strictly above it wins; on equal savings the earlier
  // pair stays, lowest r and then lowest q.
  Swap best{0, 0, minimum};
  std::vector<Extended> saving;
  for (int r = 1; r <= m.Numbnodes; ++r) {
    if (!m.Node(r).Located || m.Node(r).SiteStatus != StatusAllowed) continue;
    host.SetCandidateOutGauge(Percent(r, m.Numbnodes));
    scan.Savings(r, saving);
    int shown = -1;
    for (int q = 1; q <= m.Numbnodes; ++q) {
      if (!IsFreeClosedSite(m.Node(q))) continue;
      // The in gauge is set only when its rounded percent changes.
      if (const int percent = Percent(q, m.Numbnodes); percent != shown) host.SetCandidateInGauge(shown = percent);
      const Extended v = FixedSwapCostSaving(m, saving[q], r, q);
      if (v > best.saving) best = {r, q, v};
    }
  }
  return best;
}

}  // namespace

Extended FixedSwapCostSaving(const ModelState& m, Extended distanceSaving, int r, int q) {
  // For example, a distance saving of 100 at CostPerMile 2, closing r with fixed cost 50 and
  // opening q with 30, saves 200 + 50 - 30 = 220.
  return distanceSaving * m.CostPerMile + m.Node(r).FixedCost - m.Node(q).FixedCost;
}

Extended fixed_swap_saving(ModelState& m, int r, int q) {
  EnsureSecondClosest(m);
  // A site swapped with itself changes nothing.
  if (r == q) return 0;
  return FixedSwapCostSaving(m, SwapSaving(m, r, q), r, q);
}

void swap_facilities(ModelState& m, RunHost& host, int r, int q, Extended saving) {
  EnsureSecondClosest(m);
  SwitchSites(m, host, r, q);
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    NodeRecord& node = m.Node(i);
    const int32_t d = m.DistanceMatrix.at(i, q);
    // Nodes served by r go to q or to their second site, whichever is nearer, with ties to the
    // second site; other nodes move only when q is strictly nearer. The second-closest data are
    // left as they were, and fixed_exchange refreshes them after this call.
    if (node.AssignedFacility == r) {
      const bool toNew = d < node.SecondDistance;
      node.AssignedFacility = static_cast<uint16_t>(toNew ? q : node.SecondFacility);
      node.AssignedDistance = toNew ? d : node.SecondDistance;
    } else if (d < node.AssignedDistance) {
      node.AssignedFacility = static_cast<uint16_t>(q);
      node.AssignedDistance = d;
    }
  }
  m.TradeoffExists = 0;
  if (!FixedLinesShown(m)) return;
  host.AddProgressLines({"Removing node " + std::to_string(r) + " and ",
                         "  Replacing it with node " + std::to_string(q),
                         "  Reduces total cost by " + ProgressCurrency(saving, 15),
                         "  NEW TOTAL COST IS " + ProgressNumber(fixed_total_cost(m), 15, 15)});
}

bool fixed_exchange(ModelState& m, RunHost& host) {
  // Every node is assigned to its nearest open site before the second-closest data and the scan
  // are built from that assignment.
  m.DemandWeightedDistance = AssignToNearest(m);
  m.SecondFacilityValid = 0;
  bool changed = false;
  host.ShowExchangeGauges(true);
  host.SetExchangeLabels("Dec=0.0", "Tot=0.0");
  host.Delay(0, 1);
  const Extended tolerance = CostTolerance(m);
  Extended total = 0;
  EnsureSecondClosest(m);
  ReplacementScan scan(m);
  for (;;) {
    const Swap best = BestSwap(m, host, scan, tolerance);
    if (best.out == 0) break;
    swap_facilities(m, host, best.out, best.in, best.saving);
    RefreshSecondClosest(m, best.out, best.in);
    scan.SolutionChanged();
    changed = true;
    total += best.saving;
    host.SetExchangeLabels("Dec=" + FormatNumber(best.saving, 16, 1), "Tot=" + FormatNumber(total, 16, 1));
    host.Delay(0, 1);
  }
  host.ShowExchangeGauges(false);
  m.TradeoffExists = 0;
  if (changed) {
    // After any swap the assignment is rebuilt from scratch, and the second-closest data are
    // marked stale for the next user.
    m.DemandWeightedDistance = AssignToNearest(m);
    m.SecondFacilityValid = 0;
    RebuildLocatedList(m);
    // The cost reached with this many sites is now the exchanged one.
    RecordCostByCount(m, m.NumLocated, m.NumLocated, fixed_total_cost(m));
  }
  return changed;
}

}  // namespace korvelan
