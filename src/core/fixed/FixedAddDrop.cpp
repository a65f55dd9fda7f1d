#include "fixed/FixedAddDrop.h"

#include <vector>

#include "fixed/FixedEvaluation.h"
#include "median/MedianServices.h"
#include "median/SwapScan.h"
#include "solve/Evaluation.h"
#include "tradeoff/CurveStop.h"

namespace korvelan {
namespace {

constexpr Extended AnyGain = -1e30L;


// Gain of closing each open site: its fixed cost less what its demand nodes pay
// more at their second sites, each site's terms taken in ascending node order
// (one pass over the demand nodes for every site at once).
std::vector<Extended> DropGains(const ModelState& m) {
  std::vector<Extended> gain(static_cast<size_t>(m.Numbnodes) + 1, 0);
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located) gain[j] = m.Node(j).FixedCost;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const NodeRecord& node = m.Node(i);
    if (node.AssignedFacility == 0) continue;
    gain[node.AssignedFacility] -=
        static_cast<Extended>(int64_t{node.SecondDistance} - node.AssignedDistance) * m.CostPerMile * node.Demand;
  }
  return gain;
}

void FinishConstruction(ModelState& m) {
  m.SecondFacilityValid = 0;
  m.TradeoffExists = 0;
  RebuildLocatedList(m);
}

}  // namespace

int best_add_site(const ModelState& m, bool must) {
  ReplacementScan scan(m);
  return best_add_site(m, must, scan);
}

int best_add_site(const ModelState& m, bool must, ReplacementScan& scan) {
  std::vector<Extended> saving;
  scan.AdditionSavings(saving);
  Extended best = must ? AnyGain : 0;
  int site = 0;
  for (int j = 1; j <= m.Numbnodes; ++j) {
    if (!IsFreeClosedSite(m.Node(j))) continue;
    const Extended gain = m.CostPerMile * saving[j] - m.Node(j).FixedCost;
    if (gain > best) {
      best = gain;
      site = j;
    }
  }
  return site;
}

int fixed_add(ModelState& m, RunHost& host, int target) {
  ResetAssignments(m);
  int i = 0;
  for (int node = 1; node <= m.Numbnodes; ++node)
    if (IsPresetSite(m.Node(node))) locate_facility(m, host, ++i, node);
  ReplacementScan scan(m);
  while (!CurveStopRequested(m)) {
    const bool must = i == 0 || target > i;
    const int best = best_add_site(m, must, scan);
    if (best != 0 && (target == -1 || target > i))
      locate_facility(m, host, ++i, best);
    else
      RecordCostByCount(m, i, i, fixed_total_cost(m));
    // Stop with the sites reached when nothing is left to open or the preset
    // sites already reach the target.
    if (best == 0 || (target >= 0 && i >= target) || i >= m.Numbnodes) break;
  }
  FinishConstruction(m);
  return i;
}

DropChoice best_drop_site(ModelState& m, bool must) {
  EnsureSecondClosest(m);
  DropChoice best{0, must ? AnyGain : 0};
  const std::vector<Extended> gain = DropGains(m);
  for (int j = 1; j <= m.Numbnodes; ++j) {
    const NodeRecord& site = m.Node(j);
    if (!site.Located || site.SiteStatus == StatusRequired) continue;
    if (gain[j] > best.gain) best = {j, gain[j]};
  }
  return best;
}

int fixed_drop(ModelState& m, RunHost& host, int target) {
  ResetAssignments(m);
  if (FixedLinesShown(m)) host.AddProgressLine("<<< ADDING ALL NON-EXCLUDED FACILITIES ... HANG ON >>>");
  int count = 0;
  for (int node = 1; node <= m.Numbnodes; ++node)
    if (m.Node(node).SiteStatus != StatusExcluded) locate_facility(m, host, ++count, node);
  if (target >= count) {
    m.SecondFacilityValid = 0;
    RebuildLocatedList(m);
    return count;
  }
  if (FixedLinesShown(m)) host.AddProgressLine("<<< PROCESSING DROP OPTIONS ... HANG ON >>>");
  m.SecondFacilityValid = 0;
  while (!CurveStopRequested(m)) {
    const bool must = 0 < target && target < count;
    const DropChoice best = best_drop_site(m, must);
    if (best.site != 0) {
      remove_facility(m, host, best.site, count);
      RefreshSecondClosest(m, best.site, 0);
    }
    // Also stops when only required sites are left above the target.
    if (best.site == 0 || count == target || count <= 1) break;
  }
  FinishConstruction(m);
  return count;
}

}  // namespace korvelan
