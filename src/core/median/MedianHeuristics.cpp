/*
 * Greedy adding and one-for-one exchange heuristics for the p-median problem, plus the progress
 * lines they share. Myopic clears all assignments and opens the preset sites. It then keeps
 * opening the site BestAddition picks, and AddMedian attaches demand nodes to each new site and
 * records the average distance for that facility count. Exchange walks LocatedList and asks a
 * ReplacementScan for the best replacement of each open site. ReplaceMedian then reassigns demand
 * nodes using second-closest data. After each swap Exchange refreshes that data and tells the
 * scan, so the next candidate sees the changed solution.
 */
#include "median/MedianHeuristics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "covering/Coverage.h"
#include "median/MedianServices.h"
#include "median/SwapScan.h"
#include "solve/Evaluation.h"
#include "tradeoff/CurveStop.h"

namespace korvelan {
namespace {

// A site of 0 means no replacement was found.
struct Replacement {
  int site = 0;
  Extended saving = 0;
};

// The closed allowed site whose replacing o saves the most (more than tolerance).
Replacement BestReplacement(const ModelState& m, ReplacementScan& scan, int o, Extended tolerance,
                            std::vector<Extended>& saving) {
  scan.Savings(o, saving);
  // Seeding the saving with the tolerance means a site must save strictly more than it. Because
  // the comparison is strict, the lowest-numbered of equal savings is kept, and site 0 is returned
  // when nothing qualifies.
  Replacement best{0, tolerance};
  for (int i = 1; i <= m.Numbnodes; ++i)
    if (IsFreeClosedSite(m.Node(i)) && saving[i] > best.saving) best = {i, saving[i]};
  return best;
}

}  // namespace

void ReportRelocation(ModelState& m, RunHost& host, int o, int s, Extended saving) {
  if (!MedianLinesShown(m)) return;
  host.AddProgressLines({"Node " + std::to_string(o) + " removed", "Node " + std::to_string(s) + " replaces it",
                         "Reducing average distance by " + ProgressNumber(PerDemand(m, saving), 15)});
}

bool MedianLinesShown(const ModelState& m) {
  return m.SolutionClass != 2 && !(m.ProblemCode == 'M' && m.MedianAlgorithm == 'T');
}

void Myopic(ModelState& m, RunHost& host, int P) {
  // Every assigned distance is set above the farthest distance, so the first AddMedian takes every
  // demand node.
  ResetAssignments(m);
  int k = 0;
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (IsPresetSite(m.Node(j))) AddMedian(m, host, ++k, j);
  ReplacementScan scan(m);
  for (int c = k + 1; c <= P && !CurveStopRequested(m); ++c) {
    const int s = BestAddition(m, scan);
    if (s != 0)
      AddMedian(m, host, c, s);
    else
      RecordCostByCount(m, c, c, AverageDistance(m));
  }
  m.TradeoffExists = 1;
  m.SecondFacilityValid = 0;
  // Exchange and NeighbourhoodSearch walk LocatedList, so it must match the Located flags.
  RebuildLocatedList(m);
}

int BestAddition(const ModelState& m) {
  ReplacementScan scan(m);
  return BestAddition(m, scan);
}

int BestAddition(const ModelState& m, ReplacementScan& scan) {
  std::vector<Extended> saving;
  scan.AdditionSavings(saving);
  // The first facility is always placed, even where nothing can be saved.
  Extended best = AnySiteOpen(m) ? 0 : -1;
  int site = 0;
  for (int i = 1; i <= m.Numbnodes; ++i)
    if (IsFreeClosedSite(m.Node(i)) && saving[i] > best) {
      best = saving[i];
      site = i;
    }
  return site;
}

void AddMedian(ModelState& m, RunHost& host, int k, int s) {
  AttachNodesTo(m, s);
  m.Node(s).Located = 1;
  UpdateCoverage(m, host, '+', s);
  // Assignments changed, so the second-closest data is stale.
  m.SecondFacilityValid = 0;
  const Extended average = AverageDistance(m);
  RecordCostByCount(m, k, k, average);
  if (MedianLinesShown(m))
    host.AddProgressLines({"Median " + std::to_string(k) + " located at node " + std::to_string(s),
                           "  Average Distance = " + ProgressNumber(average, 15)});
}

bool Exchange(ModelState& m, RunHost& host, int count) {
  bool changed = false;
  if (MedianLinesShown(m)) host.AddProgressLine("<<< PROCESSING EXCHANGE OPPORTUNITIES ... HANG ON >>>");
  RebuildLocatedList(m);
  ComputeSecondClosest(m);
  const Extended tolerance = DistanceTolerance(m);
  // Capping at NumLocated keeps q inside the filled part of LocatedList.
  const int positions = std::min<int>(count, m.NumLocated);
  std::vector<Extended> saving;
  ReplacementScan scan(m);
  // Passes repeat until a whole pass replaces nothing.
  for (bool replaced = true; replaced;) {
    replaced = false;
    for (int q = 1; q <= positions; ++q) {
      // The gauge shows q out of count as a percentage, e.g. q=3 and count=10 give 30.
      host.SetCandidateOutGauge(static_cast<int>(std::lround(100.0 * q / count)));
      // ReplaceListedSite rewrites this slot in place, so later passes see the new site at
      // position q.
      const int o = m.LocatedList[q];
      if (m.Node(o).SiteStatus == StatusRequired) continue;
      const Replacement best = BestReplacement(m, scan, o, tolerance, saving);
      if (best.site == 0) continue;
      ReplaceMedian(m, host, o, best.site, count, best.saving);
      replaced = changed = true;
      // The incremental refresh sets SecondFacilityValid again, so the next ReplaceMedian skips a
      // full recompute.
      RefreshSecondClosest(m, o, best.site);
      scan.SolutionChanged();
    }
  }
  m.TradeoffExists = 1;
  return changed;
}

void ReplaceMedian(ModelState& m, RunHost& host, int o, int s, int count, Extended saving) {
  // This must run before SwitchSites clears the flag, because the loop below reads SecondFacility.
  EnsureSecondClosest(m);
  ReplaceListedSite(m, o, s);
  SwitchSites(m, host, o, s);
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    NodeRecord& node = m.Node(j);
    const int32_t a = m.DistanceMatrix.at(j, s);
    if (node.AssignedFacility == o) {
      // A node of o goes to the nearer of its second site and s, and a tie goes to s. For example,
      // second at 7 and s at 5 gives s.
      const bool toSecond = node.SecondDistance < a;
      node.AssignedFacility = static_cast<uint16_t>(toSecond ? node.SecondFacility : s);
      node.AssignedDistance = toSecond ? node.SecondDistance : a;
    } else if (a < node.AssignedDistance) {
      node.AssignedFacility = static_cast<uint16_t>(s);
      node.AssignedDistance = a;
    }
  }
  // Every count from the open sites up to count is recorded. For example, 4 open sites and count 6
  // fill entries 4 to 6.
  RecordCostByCount(m, std::min<int>(m.NumLocated, count), count, AverageDistance(m));
  ReportRelocation(m, host, o, s, saving);
}

}  // namespace korvelan
