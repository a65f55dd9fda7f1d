#include "median/SwapScan.h"

#include <algorithm>
#include <cmath>

#include "median/MedianServices.h"

namespace korvelan {
namespace {

// Add demand x (limit - d(j, i)) to saving[i] for every site i of j's NearestOrder
// row closer than limit.
template <typename Sum>
void AddCloserSites(const ModelState& m, int j, int64_t limit, Sum demand, std::vector<Sum>& saving) {
  const uint16_t* order = m.NearestOrder.row(j);
  const int32_t* distance = m.DistanceMatrix.row(j);
  for (int k = 1; k <= m.Numbnodes; ++k) {
    const int site = order[k];
    const int32_t d = distance[site];
    if (d >= limit) break;
    saving[site] += demand * static_cast<Sum>(limit - d);
  }
}

// The largest distance any saving term can involve: every matrix distance and
// every assigned distance of a demand node.
int64_t LargestTermDistance(const ModelState& m) {
  int64_t largest = FarthestDistance(m);
  for (int j = 1; j <= m.NumDemandNodes; ++j) largest = std::max<int64_t>(largest, m.Node(j).AssignedDistance);
  return largest;
}

}  // namespace

// Every sum of saving terms, partial or whole, is then a whole number below 2^62,
// exact in 64-bit integers summed in any order and exact in the long double sums
// of the direct formula, so both give the same value.
bool WholeNumberSums(const ModelState& m) {
  Extended total = 0;
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    const Extended demand = m.Node(j).Demand;
    if (!(demand >= 0) || demand != std::floor(demand)) return false;
    total += demand;
  }
  return total * static_cast<Extended>(LargestTermDistance(m)) < 0x1p60L;
}

namespace {

template <typename Sum>
std::vector<Extended> RelocationSums(const ModelState& m, const std::vector<int>& area,
                                     const std::vector<int>& candidates) {
  std::vector<Sum> sum(candidates.size(), 0);
  for (int j : area) {
    const NodeRecord& node = m.Node(j);
    const auto demand = static_cast<Sum>(node.Demand);
    const int32_t* distance = m.DistanceMatrix.row(j);
    for (size_t k = 0; k < candidates.size(); ++k)
      sum[k] += demand * static_cast<Sum>(int64_t{node.AssignedDistance} - distance[candidates[k]]);
  }
  return {sum.begin(), sum.end()};
}

void DirectReplacementSavings(const ModelState& m, int o, std::vector<Extended>& saving) {
  saving.assign(static_cast<size_t>(m.Numbnodes) + 1, 0);
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    const NodeRecord& node = m.Node(j);
    if (node.AssignedFacility != o) {
      AddCloserSites(m, j, node.AssignedDistance, node.Demand, saving);
      continue;
    }
    // Served by o: every candidate gets a term (usually a loss).
    const int32_t* distance = m.DistanceMatrix.row(j);
    for (int i = 1; i <= m.Numbnodes; ++i)
      saving[i] += node.Demand * static_cast<Extended>(SwapTerm(node, o, distance[i]));
  }
}

}  // namespace

std::vector<Extended> RelocationSavings(const ModelState& m, const std::vector<int>& area,
                                        const std::vector<int>& candidates, bool whole) {
  return whole ? RelocationSums<int64_t>(m, area, candidates) : RelocationSums<Extended>(m, area, candidates);
}

void AdditionSavings(const ModelState& m, std::vector<Extended>& saving) {
  if (!WholeNumberSums(m)) {
    saving.assign(static_cast<size_t>(m.Numbnodes) + 1, 0);
    for (int j = 1; j <= m.NumDemandNodes; ++j)
      AddCloserSites(m, j, m.Node(j).AssignedDistance, m.Node(j).Demand, saving);
    return;
  }
  std::vector<int64_t> sum(static_cast<size_t>(m.Numbnodes) + 1, 0);
  for (int j = 1; j <= m.NumDemandNodes; ++j)
    if (const auto demand = static_cast<int64_t>(m.Node(j).Demand); demand != 0)
      AddCloserSites(m, j, m.Node(j).AssignedDistance, demand, sum);
  saving.assign(sum.begin(), sum.end());
}

void ReplacementSavings(const ModelState& m, int o, std::vector<Extended>& saving) {
  ReplacementScan(m).Savings(o, saving);
}

ReplacementScan::ReplacementScan(const ModelState& m) : m_(m), whole_(WholeNumberSums(m)) {}

void ReplacementScan::SolutionChanged() {
  whole_ = WholeNumberSums(m_);
  if (!whole_) gain_.clear();
}

// Nodes whose assigned distance changed update their terms; when most did (the
// first site of an adding run takes every node) the gains are formed afresh.
void ReplacementScan::FollowSolution() {
  if (!gain_.empty()) {
    std::vector<int> changed;
    for (int j = 1; j <= m_.NumDemandNodes; ++j)
      if (m_.Node(j).AssignedDistance != limit_[j]) changed.push_back(j);
    if (2 * changed.size() <= static_cast<size_t>(m_.NumDemandNodes)) {
      for (int j : changed) {
        const int32_t now = m_.Node(j).AssignedDistance;
        if (const auto demand = static_cast<int64_t>(m_.Node(j).Demand); demand != 0) {
          AddCloserSites(m_, j, limit_[j], -demand, gain_);
          AddCloserSites(m_, j, now, demand, gain_);
        }
        limit_[j] = now;
      }
      return;
    }
  }
  gain_.assign(static_cast<size_t>(m_.Numbnodes) + 1, 0);
  limit_.assign(static_cast<size_t>(m_.NumDemandNodes) + 1, 0);
  for (int j = 1; j <= m_.NumDemandNodes; ++j) {
    limit_[j] = m_.Node(j).AssignedDistance;
    if (const auto demand = static_cast<int64_t>(m_.Node(j).Demand); demand != 0)
      AddCloserSites(m_, j, limit_[j], demand, gain_);
  }
}

void ReplacementScan::AdditionSavings(std::vector<Extended>& saving) {
  if (!whole_) {
    korvelan::AdditionSavings(m_, saving);
    return;
  }
  FollowSolution();
  saving.assign(gain_.begin(), gain_.end());
}

// With whole-number sums the savings split in three parts, each over short
// NearestOrder walks only:
//   gain(i)  = sum over all j of w(j) x max(0, d1(j) - d(j, i))  (opening i alone)
//   loss     = sum over j served by o of w(j) x (d2(j) - d1(j))   (closing o alone)
//   extra(i) = sum over j served by o with d(j, i) < d2(j) of w(j) x (d2(j) - max(d(j, i), d1(j)))
// saving(i) = gain(i) - loss + extra(i), where d1 is the assigned and d2 the second
// distance, the latter capped at the farthest distance of j's row (no site lies
// beyond). The gains hold until the solution changes.
void ReplacementScan::Savings(int o, std::vector<Extended>& saving) {
  if (!whole_) {
    DirectReplacementSavings(m_, o, saving);
    return;
  }
  FollowSolution();
  extra_.assign(gain_.begin(), gain_.end());
  int64_t loss = 0;
  for (int j = 1; j <= m_.NumDemandNodes; ++j) {
    const NodeRecord& node = m_.Node(j);
    const auto demand = static_cast<int64_t>(node.Demand);
    if (node.AssignedFacility != o || demand == 0) continue;
    const int32_t d1 = node.AssignedDistance;
    const uint16_t* order = m_.NearestOrder.row(j);
    const int32_t* distance = m_.DistanceMatrix.row(j);
    const int32_t d2 = std::min(node.SecondDistance, distance[order[m_.Numbnodes]]);
    loss += demand * (int64_t{d2} - d1);
    for (int k = 1; k <= m_.Numbnodes; ++k) {
      const int site = order[k];
      const int32_t d = distance[site];
      if (d >= d2) break;
      extra_[site] += demand * (int64_t{d2} - std::max(d, d1));
    }
  }
  saving.resize(extra_.size());
  for (size_t i = 0; i < extra_.size(); ++i) saving[i] = static_cast<Extended>(extra_[i] - loss);
}

}  // namespace korvelan
