#include <gtest/gtest.h>

#include <vector>

#include "solve/Granularity.h"

namespace korvelan {
namespace {

TEST(Granularity, GrainIsTheGreatestCommonDivisorOfWholeTerms) {
  const struct {
    std::vector<Extended> terms;
    Extended grain;
  } cases[] = {
      {{10, 20, 30}, 10}, {{7, 14, 0}, 7},   {{-4, 6}, 2},     {{100, 250, 40}, 10},
      {{3, 2.5L}, 0},     {{0, 0}, 0},       {{}, 0},          {{1e17L, 2e17L}, 0},
      {{12, 0.1L, 6}, 0}, {{5}, 5},         {{9, 4.5L}, 0},   {{0.4L}, 0},
  };
  for (const auto& c : cases) {
    GrainFinder finder;
    for (Extended t : c.terms) finder.Add(t);
    EXPECT_EQ(finder.Grain(), c.grain);
  }
}

TEST(Granularity, BoundsMoveToTheNextMultipleOnTheirSide) {
  const struct {
    Extended bound;
    Extended grain;
    Extended up;
    Extended down;
  } cases[] = {
      {14434.99999L, 10, 14440, 14430},
      {14340.0000000001L, 10, 14340, 14340},  // a hair above a multiple: rounding noise
      {14339.9999999999L, 10, 14340, 14340},
      {99.5L, 1, 100, 99},
      {-5.5L, 1, -5, -6},
      {99.5L, 0, 99.5L, 99.5L},  // fractional data: nothing is rounded
      {1e30L, 10, 1e30L, 1e30L},  // "no bound yet" stays as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.bound) << " grain " << static_cast<double>(c.grain));
    EXPECT_EQ(RoundUpToGrain(c.bound, c.grain), c.up);
    EXPECT_EQ(RoundDownToGrain(c.bound, c.grain), c.down);
  }
}

TEST(Granularity, DemandGrainOfTheDemandNodes) {
  ModelState m;
  SetNodeCount(m, 4);
  m.NumDemandNodes = 3;
  const Extended demands[] = {12, 18, 30, 7};  // node 4 is a candidate site only
  for (int i = 1; i <= 4; ++i) m.Node(i).Demand = demands[i - 1];
  EXPECT_EQ(DemandGrain(m), 6);
  m.Node(2).Demand = 18.5L;
  EXPECT_EQ(DemandGrain(m), 0);
}

// Two demand nodes and a third site: demands 2 and 3 (or with decimals), distances
// 0, 4, 6 from node 1 and 4, 0, 10 from node 2. Any two solutions' weighted
// objectives differ by a whole number of grains.
TEST(Granularity, WeightedMedianGrainCountsTheWeightBeyondTheCoverageDistance) {
  const struct {
    Extended demand1, demand2;
    Extended K;
    Extended grain;
  } cases[] = {
      {2, 3, 0.01L, 0.01L},            // one uncovered unit more costs 0.01
      {2, 3, 10000, 2},                // every distance and the weight are even
      {2, 3, 7.4L, 0.2L},              // 37 / 5: gcd(2 x 5, 37) / 5
      {2, 3, 0.01L / 8, 0.00125L},     // halved three times
      {0.5L, 1.5L, 0.01L, 0.005L},     // demands in tenths: 5 x 2 x 100 and 5 x 1 over 1000
      {0.25L, 1.5L, 0.02L, 0.005L},    // hundredths: gcd(25 x 2 x 50, 25, 150 x 2 x 50, 150) / 5000
      {2, 3, 3.14159265358979323846L, 0},  // a weight that is no fraction of moderate terms
      {2, 3, 1e-9L, 0},                // too many grains for the bounds to be rounded to
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.demand1) << ", " << static_cast<double>(c.demand2)
                                      << ", K " << static_cast<double>(c.K));
    ModelState m;
    SetNodeCount(m, 3);
    m.NumDemandNodes = 2;
    m.Node(1).Demand = c.demand1;
    m.Node(2).Demand = c.demand2;
    const int32_t distances[2][3] = {{0, 4, 6}, {4, 0, 10}};
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 3; ++j) m.DistanceMatrix.at(i, j) = distances[i - 1][j - 1];
    const Extended grain = WeightedMedianGrain(m, c.K);
    if (c.grain == 0) EXPECT_EQ(grain, 0);
    else EXPECT_NEAR(static_cast<double>(grain / c.grain), 1.0, 1e-12);
  }
}

}  // namespace
}  // namespace korvelan
