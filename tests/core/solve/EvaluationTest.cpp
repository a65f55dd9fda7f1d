/*
 * Tests the search for a demand node's nearest located site, the Lagrangian open weighted distance
 * when nothing is open, and the 1-based index sorts for integer, long double and string keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "solve/Evaluation.h"
#include "solve/QuickSortIndex.h"

using namespace korvelan;

TEST(Evaluation, NearestLocatedPrefersLowerNumberedOfEqualSites) {
  ModelState m;
  SetNodeCount(m, 3);
  m.NumDemandNodes = m.Numbnodes;
  m.DistanceMatrix.at(1, 2) = 5;
  m.DistanceMatrix.at(1, 3) = 5;
  m.Node(2).Located = m.Node(3).Located = 1;
  // Both sites are 5 away, and the tie goes to site 2, the lower number.
  EXPECT_EQ(NearestLocated(m, 1).site, 2);
}

TEST(Evaluation, NearestLocatedFindsSitesBeyondAnyFixedStartValue) {
  ModelState m;
  SetNodeCount(m, 2);
  m.NumDemandNodes = m.Numbnodes;
  // A distance equal to the int32 maximum must still be found, so the search cannot start from a
  // smaller fixed value.
  m.DistanceMatrix.at(1, 2) = std::numeric_limits<int32_t>::max();
  m.Node(2).Located = 1;
  const NearestSite nearest = NearestLocated(m, 1);
  EXPECT_EQ(nearest.site, 2);
  EXPECT_EQ(nearest.distance, std::numeric_limits<int32_t>::max());
}

TEST(Evaluation, LagOpenWeightedDistanceWithNoOpenSite) {
  ModelState m;
  SetNodeCount(m, 2);
  m.NumDemandNodes = m.Numbnodes;
  m.Node(1).Demand = 2;
  m.Node(2).Demand = 3;
  // No site is located, so each unit of demand is charged 1e30: total demand 5 gives 5e30.
  EXPECT_DOUBLE_EQ(static_cast<double>(LagOpenWeightedDistance(m)), 5e30);
}

TEST(QuickSortIndexTest, SortsIndexAndLeavesKeys) {
  const int keys[] = {0, 9, 3, 7, 3, 1};
  int index[6];
  // Sorts positions 1..5 into index by key; position 0 is ignored, and the keys themselves stay in
  // place, as keys[2] still holding 3 shows.
  QuickSortIndex(1, 5, keys, index);
  for (int k = 1; k < 5; ++k) EXPECT_LE(keys[index[k]], keys[index[k + 1]]);
  EXPECT_EQ(keys[2], 3);
  const long double reals[] = {0, 2.5L, -1, 2.5L, 0.5L};
  int order[5];
  QuickSortIndex(1, 4, reals, order);
  // The reals -1 (position 2) and then 0.5 (position 4) come first.
  EXPECT_EQ(order[1], 2);
  EXPECT_EQ(order[2], 4);
  const std::string names[] = {"", "delta", "alpha", "charlie", "bravo"};
  int byName[5];
  ShellSortIndex(1, 4, names, byName);
  EXPECT_EQ(names[byName[1]], "alpha");
  EXPECT_EQ(names[byName[4]], "delta");
}
