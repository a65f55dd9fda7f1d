// Every exact method on data sets above 300 nodes against exhaustive answers: two or
// three facilities on 480 random points (every pair or triple of sites tried), and,
// for the fixed charge, clusters planted so far apart that each holds exactly one
// facility (then every site of each cluster is tried).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../invloc/InvLocTestModels.h"
#include "covering/CoverTarget.h"
#include "invloc/InvLocModel.h"
#include "ExactRun.h"
#include "solve/SolveModel.h"

namespace korvelan {
namespace {

constexpr int kNodes = 480;

struct Points {
  std::vector<std::pair<int, int>> xy;
  std::vector<Extended> demand;
  std::vector<Extended> fixedCost;
};

// Random points in a 1000 x 1000 square; demands 1..9, or all 1.
Points RandomSquare(unsigned seed, bool equalDemands) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coord(0, 1000), demand(1, 9), fixed(2000, 9000);
  Points p;
  for (int k = 0; k < kNodes; ++k) {
    p.xy.emplace_back(coord(rng), coord(rng));
    const int d = demand(rng);
    p.demand.push_back(equalDemands ? 1 : d);
    p.fixedCost.push_back(fixed(rng));
  }
  return p;
}

// Six clusters of 80 points (each within a 40 x 40 box) 10,000 apart; demands 1..5,
// fixed costs 25,000..60,000. A second facility in a cluster saves at most
// 400 x 57 < 25,000, and a cluster without one pays at least 80 x 10,000: every
// optimum opens exactly one site in each cluster.
Points FarClusters(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> offset(0, 40), demand(1, 5), fixed(25000, 60000);
  Points p;
  for (int c = 0; c < 6; ++c)
    for (int k = 0; k < kNodes / 6; ++k) {
      p.xy.emplace_back(10000 * (c % 3) + offset(rng), 10000 * (c / 3) + offset(rng));
      p.demand.push_back(demand(rng));
      p.fixedCost.push_back(fixed(rng));
    }
  return p;
}

void Load(ModelState& m, const Points& p, int coverage) {
  testing::LoadPoints(m, p.xy, p.demand, p.fixedCost);
  m.CoverageDistance = static_cast<int64_t>(coverage) * FixedPointScale;
  BuildCoverageLists(m);
  m.ShowLagProgress = 0;
}

int Between(const ModelState& m, int i, int j) { return m.DistanceMatrix.at(i, j); }

// The distance from each demand node to the nearer of two sites.
std::vector<int> NearerOf(const ModelState& m, int a, int b) {
  std::vector<int> d(m.NumDemandNodes + 1, 0);
  for (int i = 1; i <= m.NumDemandNodes; ++i) d[i] = std::min(Between(m, i, a), Between(m, i, b));
  return d;
}

template <typename Visit>
void ForEachPair(const ModelState& m, Visit visit) {
  for (int a = 1; a <= m.Numbnodes; ++a)
    for (int b = a + 1; b <= m.Numbnodes; ++b) visit(a, b);
}

Extended BestMedianOfTwo(const ModelState& m) {
  Extended best = 1e30L;
  ForEachPair(m, [&](int a, int b) {
    const std::vector<int> d = NearerOf(m, a, b);
    Extended total = 0;
    for (int i = 1; i <= m.NumDemandNodes; ++i) total += m.Node(i).Demand * d[i];
    best = std::min(best, total);
  });
  return best;
}

Extended BestCoverageOfTwo(const ModelState& m, int radius) {
  Extended best = 0;
  ForEachPair(m, [&](int a, int b) {
    const std::vector<int> d = NearerOf(m, a, b);
    Extended covered = 0;
    for (int i = 1; i <= m.NumDemandNodes; ++i)
      if (d[i] <= radius) covered += m.Node(i).Demand;
    best = std::max(best, covered);
  });
  return best;
}

// The smallest radius within which two sites reach `count` demand nodes (equal demands).
int SmallestRadiusOfTwo(const ModelState& m, int count) {
  int best = 1 << 30;
  ForEachPair(m, [&](int a, int b) {
    std::vector<int> d = NearerOf(m, a, b);
    std::nth_element(d.begin() + 1, d.begin() + count, d.end());
    best = std::min(best, d[static_cast<size_t>(count)]);
  });
  return best;
}

// The fewest sites (at most three; -1 beyond) whose reach holds `count` demand nodes
// (equal demands), each site's reach as bits.
int FewestSitesUpToThree(const ModelState& m, int radius, int count) {
  const size_t words = static_cast<size_t>(m.NumDemandNodes) / 64 + 1;
  std::vector<std::vector<uint64_t>> reach(m.Numbnodes + 1, std::vector<uint64_t>(words, 0));
  for (int j = 1; j <= m.Numbnodes; ++j)
    for (int i = 1; i <= m.NumDemandNodes; ++i)
      if (Between(m, i, j) <= radius) reach[j][i / 64] |= uint64_t{1} << (i % 64);
  const auto held = [&](int a, int b, int c) {
    int total = 0;
    for (size_t w = 0; w < words; ++w) total += std::popcount(reach[a][w] | reach[b][w] | reach[c][w]);
    return total;
  };
  const int n = m.Numbnodes;
  for (int a = 1; a <= n; ++a)
    if (held(a, a, a) >= count) return 1;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      if (held(a, b, b) >= count) return 2;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int c = b + 1; c <= n; ++c)
        if (held(a, b, c) >= count) return 3;
  return -1;
}

// Fixed charge on far clusters: the cheapest single site of each cluster, summed.
Extended BestFixedChargeOfClusters(const ModelState& m) {
  const int size = m.Numbnodes / 6;
  Extended total = 0;
  for (int c = 0; c < 6; ++c) {
    Extended best = 1e30L;
    for (int j = c * size + 1; j <= (c + 1) * size; ++j) {
      Extended cost = m.Node(j).FixedCost;
      for (int i = c * size + 1; i <= (c + 1) * size; ++i) cost += m.Node(i).Demand * Between(m, i, j);
      best = std::min(best, cost);
    }
    total += best;
  }
  return total;
}

// Inventory/location with one facility: every demand node is served by it, so each
// site's cost is its fixed cost, the transport of all demand and its inventory terms.
Extended BestInventorySingleSite(const ModelState& m) {
  Extended best = 1e30L;
  Extended daily = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) daily += m.Node(i).Demand;
  for (int j = 1; j <= m.Numbnodes; ++j) {
    Extended z = m.Node(j).FixedCost + (m.InvLoc.Derived.CycleStockFactor[j] + TolvanTheta(m)) * std::sqrt(daily);
    for (int i = 1; i <= m.NumDemandNodes; ++i) z += TolvanTransportEntry(m, i, j);
    best = std::min(best, z);
  }
  return best;
}

void Solve(ModelState& m, char problem, int locate) {
  m.FreshIncumbent = 1;
  testing::SolveExactly(m, problem, locate, 0.9);
}

struct LargeCase {
  std::string id;
  char problem;
  int locate;
  bool equalDemands;
  int coverage;
};

const LargeCase kCases[] = {
    {"PMedianTwoSites", 'M', 2, false, 100},
    {"MaximumCoveringTwoSites", 'C', 2, false, 250},
    {"SetCovering", 'S', 0, true, 520},
    {"PartialSetCovering", '&', 0, true, 400},
    {"PCenterTwoSites", 'P', 2, true, 1},
    {"PartialPCenterTwoSites", '%', 2, true, 1},
    {"FixedChargeFarClusters", 'F', -1, false, 100},
    {"InventoryLocationOneSite", 'V', 1, false, 100000},
};

class ExactMethodsLargeTruth : public ::testing::TestWithParam<LargeCase> {};

TEST_P(ExactMethodsLargeTruth, ProvenValueEqualsTheExhaustiveOptimum) {
  const LargeCase& c = GetParam();
  {
    ModelState m;
    Load(m, c.problem == 'F' ? FarClusters(3) : RandomSquare(11, c.equalDemands), c.coverage);
    ASSERT_GT(m.Numbnodes, 300);
    const int target = static_cast<int>(std::ceil(FractionTarget(m.TotalDemand, 0.9)));
    switch (c.problem) {
      case 'M': {
        const Extended optimum = BestMedianOfTwo(m);
        Solve(m, c.problem, c.locate);
        EXPECT_EQ(m.MedianUpperTotal, optimum);
        EXPECT_GT(m.MedianLowerTotal, optimum - 1);
        break;
      }
      case 'C': {
        const Extended optimum = BestCoverageOfTwo(m, c.coverage);
        Solve(m, c.problem, c.locate);
        EXPECT_EQ(m.RunLowerBound, optimum);
        EXPECT_LT(m.RunUpperBound, optimum + 1);
        break;
      }
      case 'S':
      case '&': {
        const int fewest = FewestSitesUpToThree(m, c.coverage, c.problem == 'S' ? m.NumDemandNodes : target);
        ASSERT_GT(fewest, 1);  // the case should make the search prove a smaller count impossible
        Solve(m, c.problem, c.locate);
        EXPECT_EQ(m.NumLocated, fewest);
        EXPECT_EQ(m.SolutionClass, 2);
        break;
      }
      case 'P':
      case '%': {
        const int radius = SmallestRadiusOfTwo(m, c.problem == 'P' ? m.NumDemandNodes : target);
        Solve(m, c.problem, c.locate);
        EXPECT_EQ(m.CoverageDistance, static_cast<int64_t>(radius) * FixedPointScale);
        EXPECT_EQ(m.SolutionClass, 2);
        break;
      }
      case 'F': {
        const Extended optimum = BestFixedChargeOfClusters(m);
        Solve(m, c.problem, c.locate);
        EXPECT_EQ(m.RunUpperBound, optimum);
        EXPECT_GT(m.RunLowerBound, optimum - 1);
        EXPECT_EQ(m.NumLocated, 6);
        break;
      }
      case 'V': {
        TolvanParameters& p = m.InvLoc.Parameters;
        p.DemandPerPopulation = 0.1;
        p.DeliveryRate = 0.05;
        p.ShipMileage = 0.2;
        p.UnitMileage = 0.01;
        ComputeTolvanDerivedData(m);
        const Extended optimum = BestInventorySingleSite(m);
        Solve(m, c.problem, c.locate);
        EXPECT_NEAR(static_cast<double>(m.RunUpperBound), static_cast<double>(optimum), 1e-9 * optimum);
        EXPECT_LE(m.RunLowerBound, optimum * (1 + 1e-12L));
        break;
      }
    }
    EXPECT_EQ(m.FatalError, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, ExactMethodsLargeTruth, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LargeCase>& info) { return info.param.id; });

}  // namespace
}  // namespace korvelan
