// Every heuristic family on a data set above 300 nodes, through the dispatcher:
// the solution is feasible, its objective recomputed here from the distances is
// the one the run reports, and it is never better than the optimum found by
// enumeration (two facilities) or proven by a bound (fixed costs that make a
// single site best).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../covering/CoveringTestModels.h"
#include "covering/Coverage.h"
#include "data/Distances.h"
#include "fixed/FixedEvaluation.h"
#include "solve/Evaluation.h"
#include "solve/SolveModel.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

constexpr int Nodes = 320;

void LargeModel(ModelState& m, unsigned seed) {
  RandomInstance(m, seed, Nodes, Nodes, 12);
  m.MaxDistance = LargestDistance(m.DistanceMatrix, m.Numbnodes);
  BuildNearestOrder(m);
}

int64_t WeightedNearest(const ModelState& m, const std::vector<int>& open) {
  int64_t total = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    int64_t best = INT64_MAX;
    for (int j : open) best = std::min<int64_t>(best, m.DistanceMatrix.at(i, j));
    total += static_cast<int64_t>(m.Node(i).Demand) * best;
  }
  return total;
}

Extended FixedCost(const ModelState& m, const std::vector<int>& open) {
  Extended total = m.CostPerMile * static_cast<Extended>(WeightedNearest(m, open));
  for (int j : open) total += m.Node(j).FixedCost;
  return total;
}

// The best value over every pair of sites (value to maximise).
Extended BestPair(const ModelState& m, const std::function<Extended(const std::vector<int>&)>& value) {
  Extended best = -1e300L;
  for (int a = 1; a <= m.Numbnodes; ++a)
    for (int b = a + 1; b <= m.Numbnodes; ++b) best = std::max(best, value({a, b}));
  return best;
}

struct HeuristicRun {
  const char* name;
  char problem;
  char algorithm;  // MedianAlgorithm or FixedAlgorithm; 'S' / 'G' greedy covering with / without substitution
  char timing;     // MedianTiming or AddFirst
};

const HeuristicRun Runs[] = {
    {"covering greedy", 'C', 'G', ' '},
    {"covering greedy + substitution", 'C', 'S', ' '},
    {"median myopic", 'M', 'M', 'E'},
    {"median exchange (last)", 'M', 'E', 'L'},
    {"median exchange (every)", 'M', 'E', 'E'},
    {"median neighbourhood (last)", 'M', 'N', 'L'},
    {"median neighbourhood (every)", 'M', 'N', 'E'},
    {"median genetic", 'M', 'T', 'E'},
    {"fixed add", 'F', 'A', 'A'},
    {"fixed drop", 'F', 'D', 'A'},
    {"fixed add/exchange", 'F', 'E', 'A'},
    {"fixed drop/exchange", 'F', 'E', 'D'},
    {"fixed add/neighbourhood", 'F', 'N', 'A'},
    {"fixed drop/neighbourhood", 'F', 'N', 'D'},
};

void Prepare(ModelState& m, const HeuristicRun& run) {
  m.ProblemCode = run.problem;
  m.SolutionClass = 0;
  m.NumberToLocate = 2;
  if (run.problem == 'C') m.DoSubstitution = run.algorithm == 'S';
  if (run.problem == 'M') {
    m.MedianAlgorithm = run.algorithm;
    m.MedianTiming = run.timing;
    m.Genetic.Generations = 4;
  }
  if (run.problem == 'F') {
    m.FixedAlgorithm = run.algorithm;
    m.AddFirst = run.timing;
    m.FixedNumberToLocate = -1;
  }
}

// Fixed costs of 20,000..20,999 at one cent per mile: one site costs less than
// the cheapest two fixed costs, so the best single site is the optimum.
void PriceSites(ModelState& m) {
  m.CostPerMile = 0.01L;
  for (int j = 1; j <= m.Numbnodes; ++j) m.Node(j).FixedCost = 20000 + (j * 37) % 1000;
}

}  // namespace

TEST(LargeHeuristics, EveryFamilyIsFeasibleReportsItsOwnValueAndNeverBeatsTheOptimum) {
  ModelState base;
  LargeModel(base, 5);
  PriceSites(base);
  const Extended coverOptimum = BestPair(base, [&base](const std::vector<int>& open) { return CoveredByMatrix(base, open); });
  const Extended medianOptimum =
      -BestPair(base, [&base](const std::vector<int>& open) { return -static_cast<Extended>(WeightedNearest(base, open)); });
  Extended fixedOptimum = 1e300L, cheapestTwo = 0;
  std::vector<Extended> fixedCosts;
  for (int j = 1; j <= base.Numbnodes; ++j) {
    fixedOptimum = std::min(fixedOptimum, FixedCost(base, {j}));
    fixedCosts.push_back(base.Node(j).FixedCost);
  }
  std::sort(fixedCosts.begin(), fixedCosts.end());
  cheapestTwo = fixedCosts[0] + fixedCosts[1];
  ASSERT_LT(fixedOptimum, cheapestTwo);  // the bound that proves the single site optimal

  for (const HeuristicRun& run : Runs) {
    SCOPED_TRACE(run.name);
    ModelState m = base;
    Prepare(m, run);
    HeadlessRunHost host;
    SolveModel(m, host);
    ASSERT_EQ(m.FatalError, 0);
    const std::vector<int> open = OpenSites(m);
    ASSERT_FALSE(open.empty());
    switch (run.problem) {
      case 'C': {
        EXPECT_EQ(open.size(), 2u);
        const Extended covered = CoveredByMatrix(m, open);
        EXPECT_EQ(CoveredDemand(m), covered);
        EXPECT_LE(covered, coverOptimum);
        break;
      }
      case 'M': {
        EXPECT_EQ(open.size(), 2u);
        const int64_t weighted = WeightedNearest(m, open);
        EXPECT_EQ(m.DemandWeightedDistance, weighted);
        EXPECT_GE(weighted, medianOptimum);
        break;
      }
      default: {
        const Extended cost = FixedCost(m, open);
        EXPECT_NEAR(static_cast<double>(fixed_total_cost(m)), static_cast<double>(cost), 1e-6);
        EXPECT_GE(cost, fixedOptimum - 1e-6L);
        break;
      }
    }
  }
}
