/*
 * Tests the full and partial p-center solves run through SolveModel, comparing the coverage
 * distance each run finds with a brute-force smallest radius from the shared cover test instances.
 * RunPCenter writes the problem code, solution class, facility count and both distance estimates
 * (given in whole units and scaled to fixed point), then dispatches the solve. Each test then
 * checks the located sites, coverage flags, report code, node statuses and the message lines the
 * headless host collected. FillLine builds a three-node line whose one-facility answer is radius
 * 10, so the estimate doubling, halving and bisection phases can be traced line by line.
 */
#include <gtest/gtest.h>

#include <bit>

#include "CoverInstances.h"
#include "covering/CoverTarget.h"
#include "covering/PCenter.h"
#include "covering/SetCover.h"
#include "solve/SolveModel.h"

using namespace korvelan;
using namespace korvelan::covertest;

namespace {

// Converts whole distance units to the fixed-point form the model keeps, so Units(10) is 10 *
// FixedPointScale.
int64_t Units(int64_t units) { return units * FixedPointScale; }

// A p-center run through the solve dispatcher; true when it completed.
bool RunPCenter(ModelState& m, HeadlessRunHost& host, bool partial, int P, int64_t upper, int64_t lower) {
  // '%' selects the partial model and 'P' the full one; the tests expect the same code back in
  // ReportProblemCode.
  m.ProblemCode = partial ? '%' : 'P';
  m.SolutionClass = 2;
  m.NumberToLocate = static_cast<uint16_t>(P);
  m.UpperDistanceEstimate = Units(upper);
  m.LowerDistanceEstimate = Units(lower);
  SolveModel(m, host);
  // Completion is judged from FatalError alone; SolveModel's own result is not looked at.
  return !m.FatalError;
}

// Three nodes on a line, 10 apart: one facility needs radius 10 (at the middle node).
void FillLine(ModelState& m) {
  SetNodeCount(m, 3);
  m.NumDemandNodes = m.Numbnodes;
  for (int i = 1; i <= 3; ++i) {
    m.Node(i).Demand = m.Node(i).LoadedDemand = 1;
    // Distance is 10 times the index gap, so node 1 to node 3 is 20: a facility at node 2 reaches
    // both ends within 10, while one at either end needs 20.
    for (int j = 1; j <= 3; ++j) m.DistanceMatrix.at(i, j) = 10 * std::abs(i - j);
  }
  m.TotalDemand = 3;
}

}  // namespace

TEST(PCenter, FindsTheSmallestWholeRadius) {
  const struct {
    unsigned seed;
    int nodes;
    int P;
    int64_t upper;
    int64_t lower;
  } cases[] = {{21, 10, 1, 5, 0}, {22, 12, 2, 100, 0}, {23, 12, 3, 3, 1}, {24, 11, 4, 200, 150}, {25, 9, 2, 40, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
    ModelState m;
    FillRandomInstance(m, c.seed, {c.nodes, c.nodes, 20, 1});
    // Excluding node 2 and requiring node 5 tests that the run keeps both statuses as set, opens
    // node 5 and never opens node 2.
    m.Node(2).SiteStatus = StatusExcluded;
    m.Node(5).SiteStatus = StatusRequired;
    // The expected radius is found before the run, under the same statuses, with the whole demand
    // as the target.
    const int64_t radius = SmallestRadius(m, c.P, DemandNodeTotal(m));
    const auto before = Statuses(m);
    HeadlessRunHost host;
    EXPECT_TRUE(RunPCenter(m, host, false, c.P, c.upper, c.lower));
    EXPECT_EQ(Statuses(m), before);
    EXPECT_TRUE(m.Node(5).Located);
    EXPECT_EQ(m.CoverageDistance, Units(radius));
    EXPECT_EQ(m.NumLocated, c.P);
    // The located mask must hold exactly P bits, so no site is counted twice or left out of the
    // mask.
    EXPECT_EQ(std::popcount(LocatedMask(m)), c.P);
    EXPECT_EQ(m.FullCoverage, 1);
    EXPECT_EQ(m.ReportProblemCode, 'P');
    EXPECT_FALSE(m.Node(2).Located);
    EXPECT_TRUE(CoverCountsMatchLocated(m));
  }
}

TEST(PCenter, PartialModelsReachTheirTargetAtTheSmallestRadius) {
  const struct {
    unsigned seed;
    char type;
    double fraction;
    int nodesToCover;
    int P;
  } cases[] = {{31, 'F', 0.7, 0, 2}, {32, 'N', 0, 6, 1}, {33, 'N', 0, 9, 2}, {34, 'F', 0.5, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
    ModelState m;
    FillRandomInstance(m, c.seed, {11, 11, 20, 1});
    m.CoverTypeCode = c.type;
    m.CoverFraction = c.fraction;
    m.NodesToCover = c.nodesToCover;
    // The copy is what the answer is judged against: for an 'N' target each demand counts as 1
    // there, so the target becomes a count of nodes while m keeps its loaded demands.
    ModelState truth = m;
    Extended target = FractionTarget(DemandNodeTotal(m), c.fraction);
    if (c.type == 'N') {
      for (int i = 1; i <= truth.NumDemandNodes; ++i) truth.Node(i).Demand = 1;
      target = c.nodesToCover;
    }
    const int64_t radius = SmallestRadius(truth, c.P, target);
    HeadlessRunHost host;
    RunPCenter(m, host, true, c.P, 10, 0);
    EXPECT_EQ(m.FatalError, 0);
    EXPECT_EQ(m.CoverageDistance, Units(radius));
    // Covering within the radius is measured with the copy's weights, so for 'N' cases it counts
    // nodes rather than demand.
    EXPECT_GE(CoveredWithin(truth, LocatedMask(m), radius), target);
    EXPECT_EQ(m.ReportProblemCode, '%');
    for (int i = 1; i <= m.Numbnodes; ++i) EXPECT_EQ(m.Node(i).Demand, m.Node(i).LoadedDemand);
  }
}

TEST(PCenter, WeightedPartialCenterScalesDistancesByDemand) {
  ModelState m;
  FillRandomInstance(m, 35, {9, 9, 5, 1});
  m.CoverTypeCode = 'F';
  m.CoverFraction = 1.0;
  // With the weighted flag a node counts as covered at C when its distance times its demand is at
  // most C.
  m.DoWeightedFlag = 1;
  // Brute force: the smallest whole C with C >= distance x demand for every node.
  int64_t best = -1;
  // Each mask is one set of two sites, with bit j - 1 standing for node j.
  ForEachSiteSet(m, 2, [&](unsigned mask) {
    int64_t worst = 0;
    for (int i = 1; i <= m.NumDemandNodes; ++i) {
      int64_t nearest = INT64_MAX;
      for (int j = 1; j <= m.Numbnodes; ++j)
        if (mask & (1u << (j - 1)))
          nearest = std::min<int64_t>(nearest, m.DistanceMatrix.at(i, j) * static_cast<int64_t>(m.Node(i).Demand));
      worst = std::max(worst, nearest);
    }
    // A best of -1 means no set has been seen yet; after that it keeps the smallest worst weighted
    // distance over all sets.
    if (best < 0 || worst < best) best = worst;
  });
  HeadlessRunHost host;
  EXPECT_TRUE(RunPCenter(m, host, true, 2, 10, 0));
  EXPECT_EQ(m.CoverageDistance, Units(best));
}

TEST(PCenter, EstimatePhasesReportTheirLinesAndBisectionFinishes) {
  const struct {
    int64_t upper;
    int64_t lower;
    std::vector<std::string> lines;
    int64_t upperAfter;
    int64_t lowerAfter;
  } cases[] = {
      {3, 0,
       {"UPPER Estimate of 3 too small to cover all demands.  It will be doubled.",
        "      LOWER Estimate will be set to 3",
        "UPPER Estimate of 6 too small to cover all demands.  It will be doubled.",
        "      LOWER Estimate will be set to 6"},
       12, 6},
      {30, 20,
       {"LOWER Estimate of 20 too big.  It will be halved.", "      UPPER Etimate will be set to 20",
        "LOWER Estimate of 10 too big.  It will be halved.", "      UPPER Etimate will be set to 10"},
       30, 5},
      {10, 9, {}, 10, 9},  // hi = lo + 1: lo is tried once more and the answer is hi
  };
  // First row: 3 cannot cover, so it doubles to 6 and then 12, with the lower estimate following
  // to 3 and then 6, and bisection between 6 and 12 ends at 10. Second row: 20 and 10 both cover,
  // so the lower estimate halves twice to 5, which cannot.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "estimates " << c.upper << " " << c.lower);
    ModelState m;
    FillLine(m);
    HeadlessRunHost host;
    EXPECT_TRUE(RunPCenter(m, host, false, 1, c.upper, c.lower));
    EXPECT_EQ(m.CoverageDistance, Units(10));
    EXPECT_EQ(host.messageLines, c.lines);
    EXPECT_EQ(m.UpperDistanceEstimate, Units(c.upperAfter));
    EXPECT_EQ(m.LowerDistanceEstimate, Units(c.lowerAfter));
    EXPECT_EQ(m.NumLocated, 1);
    // LocatedList starts at index 1; with one facility the only site must be the middle node.
    EXPECT_EQ(m.LocatedList[1], 2);
  }
}

TEST(PCenter, ZeroDistanceSucceedsWhenEveryNodeHasAFacility) {
  ModelState m;
  FillLine(m);
  HeadlessRunHost host;
  // Three facilities on three nodes cover everything at distance 0; the lower estimate 2 is halved
  // to 1 and then 0, which gives the four expected lines.
  EXPECT_TRUE(RunPCenter(m, host, false, 3, 30, 2));
  EXPECT_EQ(m.CoverageDistance, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, 'I');
  EXPECT_EQ(host.messages[0].text, "Able to cover all demands with zero distance");
  EXPECT_EQ(host.messageLines.size(), 4u);  // 2 and 1 were too big
  EXPECT_EQ(m.FullCoverage, 1);
  EXPECT_EQ(m.NumLocated, 3);
  EXPECT_TRUE(CoverCountsMatchLocated(m));
}

TEST(PCenter, PartialRunAtZeroDistanceReportsTheCoverageItHas) {
  ModelState m;
  FillLine(m);
  m.CoverTypeCode = 'N';
  // At distance 0 two facilities cover only their own two nodes, which just meets a target of two
  // nodes.
  m.NodesToCover = 2;
  HeadlessRunHost host;
  EXPECT_TRUE(RunPCenter(m, host, true, 2, 30, 0));
  EXPECT_EQ(m.CoverageDistance, 0);
  EXPECT_EQ(host.messages[0].text, "Able to cover all demands with zero distance");
  EXPECT_EQ(m.NumLocated, 2);
  EXPECT_EQ(m.FullCoverage, 0);  // two sites at distance 0 leave the third node uncovered
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.Node(i).Demand, 1);
}

TEST(PCenter, ATargetNoDistanceCanReachEndsWithAFailure) {
  ModelState m;
  FillLine(m);
  // With every site excluded no facility can open, so no coverage distance can meet the target.
  m.Node(1).SiteStatus = m.Node(2).SiteStatus = m.Node(3).SiteStatus = StatusExcluded;
  HeadlessRunHost host;
  EXPECT_FALSE(RunPCenter(m, host, false, 1, 5, 0));
  EXPECT_EQ(m.FatalError, 1);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "Unable to cover the required demand with 1 facilities at any coverage distance.");
  // 5 and 10 are doubled; 20 reaches every distance and ends the run.
  EXPECT_EQ(host.messageLines.size(), 4u);
}
