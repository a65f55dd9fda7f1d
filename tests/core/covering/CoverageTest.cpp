#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CoverInstances.h"
#include "CoveringTestModels.h"
#include "covering/Coverage.h"
#include "solve/QuickSortIndex.h"

using namespace korvelan;
using namespace korvelan::testing;

TEST(Coverage, DecrementWarningsAndTheUpdateGoesOn) {
  ModelState m;
  LoadMatrix(m, {{0, 5}, {5, 0}}, {1, 1});
  SetCoverage(m, 10);
  HeadlessRunHost host;
  UpdateCoverage(m, host, '+', 2);
  UpdateCoverage(m, host, '-', 2);
  EXPECT_TRUE(host.messages.empty());
  UpdateCoverage(m, host, '-', 1);
  ASSERT_EQ(host.messages.size(), 4u);
  EXPECT_EQ(host.messages[0].kind, 'W');
  EXPECT_EQ(host.messages[0].text, "About to decrement a node with 0 cover times ... WARNING!!!\nBestlocation = 1");
  EXPECT_EQ(host.messages[1].text, "NTIMES Seems to be wrong for node 1\nBestlocation = 1");
  EXPECT_EQ(m.Node(1).NTIMES, -1);
  EXPECT_EQ(m.Node(2).NTIMES, -1);
}

TEST(Coverage, UncoveredGainSkipsDominatedAndExcludedSites) {
  ModelState m;
  LoadMatrix(m, {{0, 5, 5}, {5, 0, 5}, {5, 5, 0}}, {1, 2, 4});
  SetCoverage(m, 10);
  m.Node(1).NTIMES = 1;
  m.Node(2).Dominated = 1;
  m.Node(3).SiteStatus = StatusExcluded;
  ComputeUncoveredGain(m);
  EXPECT_EQ(m.Node(1).UncoveredGain, 6);
  EXPECT_EQ(m.Node(2).UncoveredGain, 0);
  EXPECT_EQ(m.Node(3).UncoveredGain, 0);
}

namespace {

// Every site's CoversList given directly (all nodes are demand nodes).
void SetCovers(ModelState& m, const std::vector<std::vector<int>>& covers, const std::vector<Extended>& demand) {
  const int n = static_cast<int>(covers.size());
  std::vector<std::vector<int>> d(n, std::vector<int>(n, 100));
  for (int j = 0; j < n; ++j)
    for (int i : covers[j]) d[i - 1][j] = 0;
  LoadMatrix(m, d, demand);
  SetCoverage(m, 10);
}

}  // namespace

TEST(Dominance, EqualResidualSetsMarkTheSmallerOwnDemand) {
  for (const bool smallerFirst : {true, false}) {
    ModelState m;
    const std::vector<Extended> demand = smallerFirst ? std::vector<Extended>{1, 5, 2} : std::vector<Extended>{5, 1, 2};
    SetCovers(m, {{1, 2, 3}, {1, 2, 3}, {3}}, demand);
    ComputeDominance(m);
    const int smaller = smallerFirst ? 1 : 2;
    EXPECT_EQ(m.Node(smaller).Dominated, 1);
    EXPECT_EQ(m.Node(3 - smaller).Dominated, 0);
    EXPECT_EQ(m.Node(3).Dominated, 1);  // {3} lies strictly inside both
    EXPECT_EQ(m.CoverStateChanged, 0);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.Node(j).DominanceMark, m.Node(j).Dominated);
  }
}

TEST(Dominance, EqualDemandsMarkTheLaterSiteInKeyOrder) {
  ModelState m;
  SetCovers(m, {{1, 2}, {1, 2}}, {3, 3});
  ComputeDominance(m);
  const Extended keys[] = {0, 2, 2};
  int order[3];
  QuickSortIndex(1, 2, keys, order);
  EXPECT_EQ(m.Node(order[2]).Dominated, 1);
  EXPECT_EQ(m.Node(order[1]).Dominated, 0);
}

TEST(Dominance, SiteLeftNothingByRequiredSitesIsDominated) {
  for (const bool required : {false, true}) {
    ModelState m;
    // Site 2 covers {1, 2}, all of which site 1 covers; site 3 covers {2, 3}.
    SetCovers(m, {{1, 2, 4}, {1, 2}, {2, 3}, {4}}, {1, 1, 1, 1});
    if (required) m.Node(1).SiteStatus = StatusRequired;
    ComputeDominance(m);
    EXPECT_EQ(m.Node(2).Dominated, 1);
    // With site 1 required, site 4's residual set is empty too.
    EXPECT_EQ(m.Node(4).Dominated, 1);
    // Site 3 keeps node 3, which nothing else covers.
    EXPECT_EQ(m.Node(3).Dominated, 0);
  }
}

namespace {

// The dominance marks by their definition: the demand nodes that required sites cover
// are set aside; each site's key is what it still covers (a site left with nothing is
// dominated); then each site, latest in key order first, is compared with every
// earlier one by whole sets: of two equal sets the one of smaller demand is marked
// (the earlier one on equal demands), of a set strictly inside another the inner one,
// and a site once marked stops comparing.
struct DominanceMarks {
  std::vector<int> dominated;
  std::vector<int> mark;
  bool operator==(const DominanceMarks&) const = default;
};

DominanceMarks DominanceByDefinition(const ModelState& loaded) {
  const int n = loaded.Numbnodes;
  std::vector<int> dominated(n + 1, 0);
  std::set<int> coveredByRequired;
  bool anyRequired = false;
  for (int j = 1; j <= n; ++j) {
    if (loaded.Node(j).SiteStatus != StatusRequired) continue;
    anyRequired = true;
    coveredByRequired.insert(loaded.Node(j).CoversList.begin(), loaded.Node(j).CoversList.end());
  }
  std::vector<std::set<int>> residual(n + 1);
  std::vector<Extended> key(n + 1, 0);
  for (int j = 1; j <= n; ++j) {
    for (int i : loaded.Node(j).CoversList)
      if (!coveredByRequired.count(i)) residual[j].insert(i);
    key[j] = static_cast<Extended>(residual[j].size());
    if (anyRequired && key[j] <= 0.5L) dominated[j] = 1;
  }
  std::vector<int> order(n + 1, 0);
  QuickSortIndex(1, n, key.data(), order.data());
  const auto skipped = [&](int j) { return dominated[j] == 1 || loaded.Node(j).SiteStatus == StatusExcluded; };
  const auto inside = [&](int inner, int outer) {
    return residual[inner] != residual[outer] &&
           std::includes(residual[outer].begin(), residual[outer].end(), residual[inner].begin(), residual[inner].end());
  };
  for (int a = n; a >= 2; --a) {
    const int siteA = order[a];
    if (skipped(siteA)) continue;
    for (int b = a - 1; b >= 1 && !dominated[siteA]; --b) {
      const int siteB = order[b];
      if (skipped(siteB)) continue;
      if (residual[siteA] == residual[siteB]) {
        (loaded.Node(siteB).Demand < loaded.Node(siteA).Demand ? dominated[siteB] : dominated[siteA]) = 1;
      } else if (inside(siteA, siteB)) {
        dominated[siteA] = 1;
      } else if (inside(siteB, siteA)) {
        dominated[siteB] = 1;
      }
    }
  }
  return {dominated, dominated};
}

DominanceMarks MarksOf(const ModelState& m) {
  DominanceMarks marks{std::vector<int>(m.Numbnodes + 1, 0), std::vector<int>(m.Numbnodes + 1, 0)};
  for (int j = 1; j <= m.Numbnodes; ++j) {
    marks.dominated[j] = m.Node(j).Dominated;
    marks.mark[j] = m.Node(j).DominanceMark;
  }
  return marks;
}

}  // namespace

// Random points (many on the same spot, so sets repeat), candidate-only sites that
// cover nothing, short and long coverage distances, required and excluded sites.
TEST(Dominance, MarksFollowTheDefinitionOnRandomInstances) {
  struct Case {
    covertest::InstanceShape shape;
    int statusEvery;  // every k-th site required, the next one excluded (0: none)
  };
  const Case cases[] = {
      {{120, 120, 5, 0}, 0},    {{120, 120, 5, 3}, 0},   {{150, 130, 9, 12}, 0},  {{150, 130, 9, 12}, 17},
      {{200, 200, 20, 25}, 0},  {{200, 180, 20, 40}, 23}, {{300, 300, 3, 8}, 31},  {{90, 60, 50, 70}, 11},
  };
  for (unsigned seed = 1; seed <= 3; ++seed) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", nodes " << c.shape.nodes << ", coverage "
                                        << c.shape.coverage << ", statuses every " << c.statusEvery);
      ModelState m;
      covertest::FillRandomInstance(m, seed, c.shape);
      if (c.statusEvery > 0)
        for (int j = c.statusEvery; j < m.Numbnodes; j += c.statusEvery) {
          m.Node(j).SiteStatus = StatusRequired;
          m.Node(j + 1).SiteStatus = StatusExcluded;
        }
      const DominanceMarks expected = DominanceByDefinition(m);
      ComputeDominance(m);
      EXPECT_TRUE(MarksOf(m) == expected);
      EXPECT_EQ(m.CoverStateChanged, 0);
    }
  }
}

TEST(Coverage, CoverByAssignmentComparesWithTheAssignedDistance) {
  ModelState m;
  LoadMatrix(m, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 1});
  m.CoverageDistance = 10 * FixedPointScale;
  m.Node(1).AssignedDistance = 10;
  m.Node(2).AssignedDistance = 11;
  m.Node(3).NTIMES = 4;
  CoverByAssignment(m);
  EXPECT_EQ(m.Node(1).NTIMES, 1);
  EXPECT_EQ(m.Node(2).NTIMES, 0);
  EXPECT_EQ(m.Node(3).NTIMES, 1);
}
