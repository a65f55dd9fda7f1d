/*
 * Shared assignment operations for the p-median heuristics. They cover resetting, attaching nodes
 * to a newly opened site, nearest and listed reassignment, second-closest tracking, swap savings,
 * relocation and recording cost by facility count. Demand nodes are 1 to NumDemandNodes, candidate
 * sites 1 to Numbnodes, and LocatedList[1..NumLocated] lists the open sites. The second-closest
 * data is guarded by SecondFacilityValid: opening or closing a site clears it, EnsureSecondClosest
 * recomputes it only when it is cleared, and RefreshSecondClosest updates it after a single swap.
 */
#include "median/MedianServices.h"

#include <algorithm>

#include "covering/Coverage.h"
#include "median/SwapScan.h"
#include "solve/Evaluation.h"
#include "solve/TextFormat.h"

namespace korvelan {

bool AnySiteOpen(const ModelState& m) {
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located) return true;
  return false;
}

// This reads the last entry of each demand node's NearestOrder row; the nearest-first walks in
// this file treat that entry as the farthest site.
int32_t FarthestDistance(const ModelState& m) {
  int32_t farthest = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const int last = m.NearestOrder.at(i, m.Numbnodes);
    farthest = std::max(farthest, m.DistanceMatrix.at(i, last));
  }
  return farthest;
}

void ResetAssignments(ModelState& m) {
  // Above every distance, so that the first site opened takes every node.
  const int32_t farthest = FarthestDistance(m);
  // If the farthest distance is already NoDistance, adding 1 would pass the sentinel, so the value
  // is capped there. For example, a farthest distance of 120 gives 121.
  const int32_t unassigned = farthest < NoDistance ? farthest + 1 : NoDistance;
  for (int n = 1; n <= m.Numbnodes; ++n) {
    NodeRecord& node = m.Node(n);
    node.Located = 0;
    node.AssignedFacility = 0;
    node.AssignedDistance = unassigned;
  }
}

void AttachNodesTo(ModelState& m, int s) {
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    NodeRecord& node = m.Node(j);
    const int32_t d = m.DistanceMatrix.at(j, s);
    if (MovesTo(node, d)) {
      node.AssignedFacility = static_cast<uint16_t>(s);
      node.AssignedDistance = d;
    }
  }
}

// This needs valid second-closest data and is reached through RemoveMedian after
// EnsureSecondClosest.
void MoveNodesToSecond(ModelState& m, int s) {
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    NodeRecord& node = m.Node(j);
    if (node.AssignedFacility != s) continue;
    node.AssignedFacility = node.SecondFacility;
    node.AssignedDistance = node.SecondDistance;
  }
}

Extended PerDemand(const ModelState& m, Extended weightedDistance) {
  // Zero total demand gives 0 instead of dividing.
  return m.TotalDemand > 0 ? weightedDistance / m.TotalDemand : 0;
}

Extended AverageDistance(const ModelState& m) { return PerDemand(m, WeightedDistanceOfAssignment(m)); }

Extended DistanceTolerance(const ModelState& m) {
  // The tolerance scales with total demand times the farthest distance. The floor of 1 keeps that
  // scale at least the total demand when all distances are zero.
  return ImprovementTolerance(m.TotalDemand * std::max<Extended>(1, FarthestDistance(m)));
}

void AssignAllToNearest(ModelState& m, RunHost& host) {
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    NodeRecord& node = m.Node(j);
    // A node keeps 0 at NoDistance when no site is open.
    node.AssignedFacility = 0;
    node.AssignedDistance = NoDistance;
    const uint16_t* order = m.NearestOrder.row(j);
    for (int k = 1; k <= m.Numbnodes; ++k) {
      if (!m.Node(order[k]).Located) continue;
      node.AssignedFacility = static_cast<uint16_t>(order[k]);
      node.AssignedDistance = m.DistanceMatrix.at(j, order[k]);
      break;
    }
  }
  // NTIMES is cleared so that the '+' coverage updates below rebuild it from the open sites alone.
  for (int n = 1; n <= m.Numbnodes; ++n) m.Node(n).NTIMES = 0;
  for (int s = 1; s <= m.Numbnodes; ++s)
    if (m.Node(s).Located) UpdateCoverage(m, host, '+', s);
  m.SecondFacilityValid = 0;
}

namespace {

// The first open site of demand node j's NearestOrder row other than its
// AssignedFacility (none: 0 at NoDistance).
void FindSecondClosest(ModelState& m, int j) {
  NodeRecord& node = m.Node(j);
  node.SecondFacility = 0;
  node.SecondDistance = NoDistance;
  const uint16_t* order = m.NearestOrder.row(j);
  for (int k = 1; k <= m.Numbnodes; ++k) {
    const int site = order[k];
    if (!m.Node(site).Located || site == node.AssignedFacility) continue;
    node.SecondFacility = static_cast<uint16_t>(site);
    node.SecondDistance = m.DistanceMatrix.at(j, site);
    // The row is walked in order, so the first match is the nearest open site other than the
    // node's own.
    return;
  }
}

}  // namespace

void ComputeSecondClosest(ModelState& m) {
  for (int n = 1; n <= m.Numbnodes; ++n) {
    m.Node(n).SecondFacility = 0;
    m.Node(n).SecondDistance = NoDistance;
  }
  for (int j = 1; j <= m.NumDemandNodes; ++j) FindSecondClosest(m, j);
  m.SecondFacilityValid = 1;
}

// A node keeps its second site unless its own site changed (it moved to `in`, or
// from `out` to its second site), its second site was `out`, or `in` lies no
// farther than its second site (ties follow the row's order, so the row is walked
// again). Any other site before the second one in the row was closed and still is.
// With in = 0 a site was closed only (its nodes moved to their second sites).
void RefreshSecondClosest(ModelState& m, int out, int in) {
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    const NodeRecord& node = m.Node(j);
    // The case AssignedFacility == SecondFacility catches nodes that ReplaceMedian moved from out
    // to their second site.
    if (node.SecondFacility == out || node.AssignedFacility == node.SecondFacility ||
        (in != 0 && (node.AssignedFacility == in || m.DistanceMatrix.at(j, in) <= node.SecondDistance)))
      FindSecondClosest(m, j);
  }
  m.SecondFacilityValid = 1;
}

void EnsureSecondClosest(ModelState& m) {
  if (!m.SecondFacilityValid) ComputeSecondClosest(m);
}

Extended SwapSaving(ModelState& m, int o, int s) {
  EnsureSecondClosest(m);
  Extended saving = 0;
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    const NodeRecord& node = m.Node(j);
    saving += node.Demand * static_cast<Extended>(SwapTerm(node, o, m.DistanceMatrix.at(j, s)));
  }
  return saving;
}

SwapPair BestSwapPair(ModelState& m, bool restrict) {
  return BestSwapPairBy(m, restrict, [](int, int, Extended distanceSaving) { return distanceSaving; });
}

SwapPair BestSwapPairBy(ModelState& m, bool restrict, const SwapValue& value) {
  EnsureSecondClosest(m);
  SwapPair best;
  // Starting at -10 lets a pair with a negative value win when no pair saves anything.
  best.saving = -10;
  std::vector<Extended> saving;
  ReplacementScan scan(m);
  for (int o = 1; o <= m.Numbnodes; ++o) {
    const NodeRecord& out = m.Node(o);
    if (!out.Located || out.SiteStatus == StatusRequired) continue;
    scan.Savings(o, saving);
    for (int s = 1; s <= m.Numbnodes; ++s) {
      const NodeRecord& in = m.Node(s);
      if (in.Located || in.SiteStatus == StatusExcluded) continue;
      // With restrict set, a site with LagOpen 1 is never swapped out for one with LagOpen 0.
      if (restrict && out.LagOpen == 1 && in.LagOpen == 0) continue;
      const Extended v = value(o, s, saving[s]);
      if (v > best.saving) best = {s, o, v};
    }
  }
  // If no pair was accepted, the saving reported is 0 rather than the seed.
  if (best.closedSite == 0) best.saving = 0;
  return best;
}

void RemoveMedian(ModelState& m, int s) {
  // Second-closest data is computed while s is still open, so each of its nodes knows where to go.
  EnsureSecondClosest(m);
  m.Node(s).Located = 0;
  MoveNodesToSecond(m, s);
  // Nodes that moved now sit on their former second site, so their second sites are stale.
  m.SecondFacilityValid = 0;
}

void SwitchSites(ModelState& m, RunHost& host, int out, int in) {
  m.Node(out).Located = 0;
  m.Node(in).Located = 1;
  UpdateCoverage(m, host, '-', out);
  UpdateCoverage(m, host, '+', in);
  m.SecondFacilityValid = 0;
}

void ReplaceListedSite(ModelState& m, int from, int to) {
  // Each slot holding from is rewritten in place, so the list keeps its order.
  for (int q = 1; q <= m.NumLocated; ++q)
    if (m.LocatedList[q] == from) m.LocatedList[q] = static_cast<uint16_t>(to);
}

void RelocateFacility(ModelState& m, RunHost& host, int from, int to) {
  ReplaceListedSite(m, from, to);
  SwitchSites(m, host, from, to);
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    NodeRecord& node = m.Node(j);
    // The nodes of from take to without any comparison with other open sites.
    if (node.AssignedFacility != from) continue;
    node.AssignedFacility = static_cast<uint16_t>(to);
    node.AssignedDistance = m.DistanceMatrix.at(j, to);
  }
}

namespace {

// The direct order: site by site, every demand node in turn.
Extended ReassignSiteBySite(ModelState& m, bool& moved) {
  Extended decrease = 0;
  for (int q = 1; q <= m.NumLocated; ++q) {
    const int site = m.LocatedList[q];
    for (int j = 1; j <= m.NumDemandNodes; ++j) {
      NodeRecord& node = m.Node(j);
      const int32_t d = m.DistanceMatrix.at(j, site);
      // Only a strictly closer site takes the node, so a tie keeps the earlier listed site.
      if (d >= node.AssignedDistance) continue;
      // The difference is taken in 64 bits so that the unassigned sentinel distance cannot
      // overflow.
      decrease += node.Demand * static_cast<Extended>(int64_t{node.AssignedDistance} - d);
      node.AssignedFacility = static_cast<uint16_t>(site);
      node.AssignedDistance = d;
      moved = true;
    }
  }
  return decrease;
}

}  // namespace

// A node's moves depend on its own distances only, so with whole-number sums (the
// same total in any order) each node takes the listed sites in list order along
// its own distance row.
Extended ReassignToListedSites(ModelState& m, bool& moved) {
  // Without whole-number sums, the floating total depends on the order of addition, so the
  // site-by-site order is kept.
  if (!WholeNumberSums(m)) return ReassignSiteBySite(m, moved);
  // Whole-number sums accumulate exactly in 64-bit integers whatever the order.
  int64_t decrease = 0;
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    NodeRecord& node = m.Node(j);
    const int32_t* distance = m.DistanceMatrix.row(j);
    for (int q = 1; q <= m.NumLocated; ++q) {
      const int site = m.LocatedList[q];
      const int32_t d = distance[site];
      if (d >= node.AssignedDistance) continue;
      decrease += static_cast<int64_t>(node.Demand) * (int64_t{node.AssignedDistance} - d);
      node.AssignedFacility = static_cast<uint16_t>(site);
      node.AssignedDistance = d;
      moved = true;
    }
  }
  return static_cast<Extended>(decrease);
}

std::vector<int> ServiceArea(const ModelState& m, int b) {
  std::vector<int> area;
  for (int j = 1; j <= m.NumDemandNodes; ++j)
    if (m.Node(j).AssignedFacility == b) area.push_back(j);
  return area;
}

AreaMoves MovesInServiceArea(const ModelState& m, int b, bool wholeSums) {
  const std::vector<int> area = ServiceArea(m, b);
  AreaMoves moves;
  for (int i : area)
    if (i != b && IsFreeClosedSite(m.Node(i))) moves.sites.push_back(i);
  moves.saving = RelocationSavings(m, area, moves.sites, wholeSums);
  return moves;
}

void RecordCostByCount(ModelState& m, int from, int to, Extended value) {
  // The range is clamped to 0 and CostByCount.Nodes(). For example, from -1 and to 50 with 30
  // nodes fills entries 0 to 30.
  for (int k = std::max(from, 0); k <= std::min(to, m.CostByCount.Nodes()); ++k) m.CostByCount[k] = value;
}

std::string ProgressNumber(Extended x, int precision, int width) {
  // At least two decimals are always shown.
  return FormatNumber(x, precision, std::max(2, DecimalsFor(width, x)));
}

std::string ProgressCurrency(Extended x, int precision, int width) {
  return FormatCurrency(x, precision, std::max(2, DecimalsFor(width, x)));
}

}  // namespace korvelan
