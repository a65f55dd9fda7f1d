/*
 * Checks the p-median service routines against direct recomputation on random models whose sites
 * were opened greedily. Swap savings are compared with the recomputed nearest weighted distance,
 * and the best swap pair with a brute-force search. Addition savings, the replacement scan, median
 * removal, nearest assignment and the second-closest fields are each checked against their
 * definitions. Each looping test runs over ServiceCases under SCOPED_TRACE, so a failure names its
 * seed.
 */
#include <gtest/gtest.h>

#include "HeuristicModels.h"
#include "median/MedianHeuristics.h"
#include "median/MedianServices.h"
#include "median/SwapScan.h"
#include "model/CoverageLists.h"
#include "solve/Evaluation.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

// A random model with `open` sites opened by greedy adding and nearest assignment.
void OpenGreedily(ModelState& m, unsigned seed, const RandomModelOptions& options, int open) {
  // Fills and clears the model, then Myopic opens `open` sites while SolutionClass is 2; the class
  // is set back to 0 before the tests read the model.
  FillRandomModel(m, seed, options);
  ClearSolution(m);
  HeadlessRunHost host;
  m.SolutionClass = 2;
  Myopic(m, host, open);
  m.SolutionClass = 0;
}

// One test model: the seed and options for FillRandomModel and the number of sites to open
// greedily.
struct ServiceCase {
  unsigned seed;
  RandomModelOptions options;
  int open;
};
// Cases opening a single site are skipped by the tests that must close one site of two or more.
const ServiceCase ServiceCases[] = {
    {60, {10, 10}, 3}, {61, {12, 9, true}, 4}, {62, {12, 12, false, true}, 2}, {63, {9, 9}, 1}, {64, {12, 12}, 6},
    // Beyond 300 nodes, with many equal distances and candidate-only sites.
    {65, {320, 300, false, false, 7}, 8}, {66, {310, 310, true}, 1},
};

}  // namespace

// For each open site o and closed site s, SwapSaving must equal the old total minus the total with
// o replaced by s. For example, 100 before and 92 after gives 8, and a worse swap gives a negative
// saving. The scan from ReplacementSavings must hold exactly that value at index s.
TEST(MedianServices, SwapSavingIsTheDecreaseOfTheRecomputedTotalAndTheScanAgreesBitForBit) {
  for (const ServiceCase& c : ServiceCases) {
    SCOPED_TRACE(c.seed);
    ModelState m;
    OpenGreedily(m, c.seed, c.options, c.open);
    const std::set<int> open = OpenSet(m);
    const Extended before = NearestWeightedDistance(m, open);
    std::vector<Extended> scan;
    for (int o : open) {
      ComputeSecondClosest(m);
      ReplacementSavings(m, o, scan);
      for (int s = 1; s <= m.Numbnodes; ++s) {
        if (open.count(s)) continue;
        std::set<int> swapped = open;
        swapped.erase(o);
        swapped.insert(s);
        const Extended saving = SwapSaving(m, o, s);
        EXPECT_NEAR(static_cast<double>(saving), static_cast<double>(before - NearestWeightedDistance(m, swapped)),
                    1e-9);
        EXPECT_EQ(scan[s], saving);
      }
    }
  }
}

// The brute-force truth starts at -10, never closes a required site and never opens a located or
// excluded one. Under restriction it never trades a LagOpen 1 site for a LagOpen 0 one. The strict
// comparison keeps the first best pair in ascending order, so BestSwapPair must break ties the
// same way.
TEST(MedianServices, BestSwapPairIsTheLargestSavingFromMinusTenWithStatusesAndRestriction) {
  for (const ServiceCase& c : ServiceCases) {
    SCOPED_TRACE(c.seed);
    ModelState m;
    OpenGreedily(m, c.seed, c.options, c.open);
    const std::vector<int> open = OpenSites(m);
    m.Node(open.front()).SiteStatus = StatusRequired;
    // Every third node gets LagOpen 1, so the restriction meets both kinds of site.
    for (int j = 1; j <= m.Numbnodes; ++j) m.Node(j).LagOpen = j % 3 == 0;
    if (!m.Node(m.Numbnodes).Located) m.Node(m.Numbnodes).SiteStatus = StatusExcluded;
    for (bool restrict : {false, true}) {
      SwapPair truth;
      truth.saving = -10;
      for (int o : open) {
        if (m.Node(o).SiteStatus == StatusRequired) continue;
        for (int s = 1; s <= m.Numbnodes; ++s) {
          if (m.Node(s).Located || m.Node(s).SiteStatus == StatusExcluded) continue;
          if (restrict && m.Node(o).LagOpen == 1 && m.Node(s).LagOpen == 0) continue;
          const Extended saving = SwapSaving(m, o, s);
          if (saving > truth.saving) truth = {s, o, saving};
        }
      }
      m.SecondFacilityValid = 0;
      const SwapPair best = BestSwapPair(m, restrict);
      EXPECT_EQ(best.closedSite, truth.closedSite);
      EXPECT_EQ(best.openSite, truth.openSite);
      // When no pair beats -10 the closed site stays 0 and the saving is not compared.
      if (truth.closedSite != 0) {
        EXPECT_EQ(best.saving, truth.saving);
      }
    }
  }
}

// Moving the one unit of demand from site 1 to site 2 costs d. At 9 the saving -9 beats -10 and
// site 2 is picked; at 10 it only equals -10 and no pair is returned.
TEST(MedianServices, BestSwapPairAcceptsASmallLossButNotALargeOne) {
  // One demand node served by site 1 at 0; site 2 is at distance d.
  for (const auto& [d, expected] : {std::pair{9, 2}, std::pair{10, 0}}) {
    ModelState m;
    SetNodeCount(m, 2);
    m.NumDemandNodes = 1;
    m.DistanceMatrix.at(1, 2) = d;
    m.Node(1).Demand = 1;
    FinishModel(m);
    m.Node(1).Located = 1;
    m.Node(1).AssignedFacility = 1;
    EXPECT_EQ(BestSwapPair(m, false).closedSite, expected);
  }
}

// scan[s] must be the demand-weighted sum of how much nearer s is than each node's assigned
// distance. For example, demand 3 assigned at 10 with s at 4 adds 18. This is checked with nothing
// open and with the greedy sites open.
TEST(MedianServices, AdditionSavingsAreTheDirectSumsBeforeAndAfterSitesOpen) {
  for (const ServiceCase& c : ServiceCases) {
    SCOPED_TRACE(c.seed);
    for (int open : {0, c.open}) {
      ModelState m;
      OpenGreedily(m, c.seed, c.options, c.open);
      if (open == 0) ResetAssignments(m);
      std::vector<Extended> scan;
      AdditionSavings(m, scan);
      ASSERT_EQ(scan.size(), static_cast<size_t>(m.Numbnodes) + 1);
      for (int s = 1; s <= m.Numbnodes; ++s) {
        Extended direct = 0;
        for (int j = 1; j <= m.NumDemandNodes; ++j) {
          const NodeRecord& node = m.Node(j);
          const int32_t d = m.DistanceMatrix.at(j, s);
          if (d < node.AssignedDistance) direct += node.Demand * static_cast<Extended>(node.AssignedDistance - d);
        }
        EXPECT_EQ(scan[s], direct) << "site " << s << " with " << open << " open";
      }
    }
  }
}

// The scan is built once; after a switch, reassignment, rebuilt second-closest data and
// SolutionChanged, its savings must match SwapSaving for every closed site.
TEST(MedianServices, ReplacementScanFollowsTheSolutionItIsToldChanged) {
  for (const ServiceCase& c : ServiceCases) {
    if (c.open < 2) continue;
    SCOPED_TRACE(c.seed);
    ModelState m;
    OpenGreedily(m, c.seed, c.options, c.open);
    ComputeSecondClosest(m);
    ReplacementScan scan(m);
    std::vector<Extended> savings;
    const int first = OpenSites(m)[0];
    scan.Savings(first, savings);
    // Close the first open site for the closed site numbered highest, then scan again.
    int in = m.Numbnodes;
    while (m.Node(in).Located) --in;
    HeadlessRunHost host;
    SwitchSites(m, host, first, in);
    AssignAllToNearest(m, host);
    ComputeSecondClosest(m);
    scan.SolutionChanged();
    for (int o : OpenSites(m)) {
      scan.Savings(o, savings);
      for (int s = 1; s <= m.Numbnodes; ++s)
        if (!m.Node(s).Located) EXPECT_EQ(savings[s], SwapSaving(m, o, s)) << o << " for " << s;
    }
  }
}

TEST(MedianServices, RemoveMedianMovesNodesToTheirNearestRemainingSite) {
  for (const ServiceCase& c : ServiceCases) {
    if (c.open < 2) continue;
    ModelState m;
    OpenGreedily(m, c.seed, c.options, c.open);
    const int removed = OpenSites(m)[1];
    RemoveMedian(m, removed);
    EXPECT_FALSE(m.Node(removed).Located);
    EXPECT_EQ(NotNearestFault(m), "");
    EXPECT_EQ(m.SecondFacilityValid, 0);
  }
}

// NTIMES of node 4 starts at 17, so the count must be rebuilt, not added to: each node ends with
// how many of sites 2, 6 and 9 lie within 5.
TEST(MedianServices, AssignAllToNearestAssignsAndRebuildsCoverageCounts) {
  ModelState m;
  FillRandomModel(m, 65, {12, 12});
  m.CoverageDistance = 5 * FixedPointScale;
  BuildCoverageLists(m);
  for (int j : {2, 6, 9}) m.Node(j).Located = 1;
  m.Node(4).NTIMES = 17;
  HeadlessRunHost host;
  AssignAllToNearest(m, host);
  EXPECT_EQ(NotNearestFault(m), "");
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    int covers = 0;
    for (int j : {2, 6, 9}) covers += m.DistanceMatrix.at(i, j) <= 5;
    EXPECT_EQ(m.Node(i).NTIMES, covers) << i;
  }
}

// SecondDistance must be the least distance to an open site other than the assigned one. With one
// site open NoDistance stays, so SecondFacility is checked only when more than one site is open.
TEST(MedianServices, SecondClosestIsTheNearestOtherOpenSite) {
  for (const ServiceCase& c : ServiceCases) {
    ModelState m;
    OpenGreedily(m, c.seed, c.options, c.open);
    ComputeSecondClosest(m);
    EXPECT_EQ(m.SecondFacilityValid, 1);
    for (int i = 1; i <= m.NumDemandNodes; ++i) {
      int64_t best = NoDistance;
      for (int j : OpenSites(m))
        if (j != m.Node(i).AssignedFacility) best = std::min<int64_t>(best, m.DistanceMatrix.at(i, j));
      EXPECT_EQ(m.Node(i).SecondDistance, best);
      if (c.open > 1) {
        EXPECT_EQ(m.DistanceMatrix.at(i, m.Node(i).SecondFacility), best);
      }
    }
  }
}
