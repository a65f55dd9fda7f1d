/*
 * Runs the covering branch and bound, alone or through SolveModel, on small random instances and
 * compares the result with an exhaustive search over site sets. Cases vary the seed, P, a weakened
 * root, dominance, exchange search and fixed statuses of nodes 1 and 2. Single tests cover
 * required sites only, depth zero, root fixing, fractional demand and an abort. The last tests
 * check the gap and PctDiff helpers, and how BranchMark writes and undoes one mark per tree level
 * and how ExploredPercent weighs those marks.
 */
#include <gtest/gtest.h>

#include <bit>

#include "CoverInstances.h"
#include "covering/BranchPath.h"
#include "covering/CoverBranchAndBound.h"
#include "covering/CoverLagrangian.h"
#include "solve/Evaluation.h"
#include "solve/SolveModel.h"

using namespace korvelan;
using namespace korvelan::covertest;

namespace {

// Sets what a covering run reads: problem code 'C' for solving and reporting, solution class 2,
// and P sites to locate.
void PrepareLagrangianRun(ModelState& m, int P) {
  m.ProblemCode = m.ReportProblemCode = 'C';
  m.SolutionClass = 2;
  m.NumberToLocate = static_cast<uint16_t>(P);
}

// FillRandomInstance stores the coverage distance times FixedPointScale, so this division gives
// back the whole radius exactly.
int64_t Radius(const ModelState& m) { return m.CoverageDistance / FixedPointScale; }

// A finished run installed an optimal solution, its bounds enclose the optimum, the
// coverage counts agree with it and the statuses are as before.
void ExpectOptimal(const ModelState& m, int P, const NodeArray<uint8_t>& before) {
  const Extended optimum = BestCoverage(m, P, Radius(m));
  // The lower bound is the coverage of the installed solution, so it must equal the optimum; the
  // upper bound may stay above it.
  EXPECT_EQ(m.RunLowerBound, optimum);
  EXPECT_GE(m.RunUpperBound, optimum);
  const unsigned mask = LocatedMask(m);
  EXPECT_EQ(std::popcount(mask), P);
  EXPECT_EQ(m.NumLocated, P);
  EXPECT_EQ(CoveredWithin(m, mask, Radius(m)), optimum);
  EXPECT_TRUE(CoverCountsMatchLocated(m));
  EXPECT_EQ(Statuses(m), before);
}

// Settings under which the root rarely closes the gap, so the tree does the work.
void MakeRootWeak(ModelState& m) {
  m.Covering.RootNodeValue = 10;
  m.Covering.NoIter = 10;
  m.DoSubstitution = 0;
  m.Covering.RootNodeBox = 0;
}

struct Case {
  unsigned seed;
  int P;
  bool rootWeak;
  bool dominance;
  bool exchangeSearch;
  uint8_t statusOfNode1;
  uint8_t statusOfNode2;
};

}  // namespace

TEST(CoverBranchAndBound, FindsTheExhaustiveOptimum) {
  // Seeds 1 (P 3), 2 (P 3) and 49 (P 4) need a tree of several nodes when the root is weak.
  const Case cases[] = {
      {1, 3, true, true, false, StatusAllowed, StatusAllowed},
      {2, 3, true, false, false, StatusAllowed, StatusAllowed},
      {49, 4, true, true, true, StatusAllowed, StatusAllowed},
      {1, 4, true, true, false, StatusRequired, StatusExcluded},
      {7, 2, false, true, false, StatusAllowed, StatusAllowed},
      {11, 3, false, true, true, StatusExcluded, StatusAllowed},
      {12, 5, false, false, false, StatusRequired, StatusRequired},
      {13, 1, false, true, false, StatusAllowed, StatusAllowed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " P " << c.P);
    ModelState m;
    // 12 nodes, all carrying demand 1..20, radius 25: the exhaustive search walks 2^12 = 4096
    // masks.
    FillRandomInstance(m, c.seed, {12, 12, 20, 25});
    PrepareLagrangianRun(m, c.P);
    if (c.rootWeak) MakeRootWeak(m);
    m.Covering.DominatedBox = c.dominance;
    m.ExchangeSearch = c.exchangeSearch;
    m.Node(1).SiteStatus = c.statusOfNode1;
    m.Node(2).SiteStatus = c.statusOfNode2;
    const auto before = Statuses(m);
    HeadlessRunHost host;
    SolveModel(m, host);
    ASSERT_EQ(m.FatalError, 0);
    ExpectOptimal(m, c.P, before);
    EXPECT_EQ(m.DemandWeightedDistance, WeightedDistanceOfAssignment(m));
    // The weak-root case with node 1 required is left out of the tree-size check; the others are
    // the seeds named above.
    if (c.rootWeak && c.statusOfNode1 == StatusAllowed) {
      EXPECT_GT(m.RunBranchNodes, 1);
    }
    EXPECT_EQ(m.BranchPath, "");
  }
}

TEST(CoverBranchAndBound, RequiredSitesFillingEveryPlaceAreTheSolution) {
  ModelState m;
  FillRandomInstance(m, 3, {10, 10, 20, 25});
  PrepareLagrangianRun(m, 2);
  // Two required sites with P 2 fill every place, so they are installed with no iteration; nodes 4
  // and 9 are mask bits 3 and 8.
  m.Node(4).SiteStatus = StatusRequired;
  m.Node(9).SiteStatus = StatusRequired;
  HeadlessRunHost host;
  ASSERT_TRUE(RunCoverBranchAndBound(m, host));
  EXPECT_EQ(m.RunIterations, 0);
  EXPECT_EQ(m.RunBranchNodes, 1);
  EXPECT_EQ(LocatedMask(m), (1u << 3) | (1u << 8));
  EXPECT_EQ(m.RunUpperBound, m.RunLowerBound);
  EXPECT_EQ(m.RunLowerBound, CoveredWithin(m, LocatedMask(m), 25));
}

TEST(CoverBranchAndBound, DepthZeroSolvesTheRootOnly) {
  ModelState m;
  FillRandomInstance(m, 1, {12, 12, 20, 25});
  PrepareLagrangianRun(m, 3);
  MakeRootWeak(m);
  // DepthVar 0 allows no branching: the bounds still enclose the optimum, a gap stays, and the
  // located sites match the lower bound.
  m.Covering.DepthVar = 0;
  HeadlessRunHost host;
  ASSERT_TRUE(RunCoverBranchAndBound(m, host));
  EXPECT_EQ(m.RunBranchNodes, 1);
  const Extended optimum = BestCoverage(m, 3, 25);
  EXPECT_LE(m.RunLowerBound, optimum);
  EXPECT_GE(m.RunUpperBound, optimum);
  EXPECT_LT(m.RunLowerBound, m.RunUpperBound);
  EXPECT_EQ(CoveredWithin(m, LocatedMask(m), 25), m.RunLowerBound);
}

TEST(CoverBranchAndBound, RootFixingThatLeavesPSitesClosesTheGap) {
  ModelState m;
  FillRandomInstance(m, 18, {7, 7, 20, 33});
  PrepareLagrangianRun(m, 1);
  m.Covering.RootNodeValue = 1;
  m.DoSubstitution = 0;
  m.Covering.DominatedBox = 0;
  HeadlessRunHost host;
  ASSERT_TRUE(RunCoverBranchAndBound(m, host));
  // With P 1 on 7 nodes, fixing 6 sites out at the root leaves one candidate, whose coverage is
  // both bounds.
  EXPECT_EQ(m.RootForcedOut, 6);
  EXPECT_EQ(m.RunBranchNodes, 1);
  EXPECT_EQ(m.RunUpperBound, m.RunLowerBound);
  EXPECT_EQ(m.RunLowerBound, BestCoverage(m, 1, 33));
  EXPECT_EQ(m.Node(1).SiteStatus, StatusAllowed);  // the fixing is undone after the run

  m.Covering.RootNodeBox = 0;  // without the fixing the same root leaves a gap
  ASSERT_TRUE(RunCoverBranchAndBound(m, host));
  EXPECT_GT(m.RunBranchNodes, 1);
}

TEST(CoverBranchAndBound, SolutionsCoveringLessThanOneUnitAreRecorded) {
  // Every demand is a quarter: no solution covers more than 0.75.
  ModelState m;
  FillRandomInstance(m, 5, {6, 6, 1, 20});
  // Demands are overwritten after the fill, so TotalDemand is set to match: 6 x 0.25 = 1.5.
  for (int i = 1; i <= 6; ++i) m.Node(i).Demand = 0.25L;
  m.TotalDemand = 1.5L;
  PrepareLagrangianRun(m, 1);
  HeadlessRunHost host;
  ASSERT_TRUE(RunCoverBranchAndBound(m, host));
  EXPECT_EQ(m.RunLowerBound, BestCoverage(m, 1, 20));
  EXPECT_EQ(CoveredWithin(m, LocatedMask(m), 20), m.RunLowerBound);
  EXPECT_EQ(m.NumLocated, 1);
}

TEST(CoverBranchAndBound, AbortKeepsTheBestSolutionFound) {
  ModelState m;
  FillRandomInstance(m, 5, {80, 80, 20, 18});
  PrepareLagrangianRun(m, 6);
  m.DoSubstitution = 0;
  HeadlessRunHost host;
  int refreshes = 0;
  // The run ends inside the root with its best solution installed and the statuses put back.
  host.onPause = [&] {
    if (++refreshes == 2) m.AbortRequested = 1;  // at iteration 251 of the root
  };
  const auto before = Statuses(m);
  ASSERT_TRUE(RunCoverBranchAndBound(m, host));
  EXPECT_EQ(m.RunBranchNodes, 1);
  EXPECT_EQ(m.RunIterations, 251);
  EXPECT_EQ(m.LagIteration, 251);
  EXPECT_EQ(m.NumLocated, 6);
  EXPECT_EQ(CoveredByLocated(m), m.RunLowerBound);
  EXPECT_TRUE(CoverCountsMatchLocated(m));
  EXPECT_EQ(Statuses(m), before);
  EXPECT_GE(m.RunUpperBound, m.RunLowerBound);
}

TEST(CoverLagrangian, GapIsNeverDividedByZero) {
  // The gap is (upper - lower) / lower in percent, (150 - 100) / 100 = 50, and a zero lower bound
  // gives 1e30 instead of a division; MinimumPctDiff is 50 over the demand, 0.05 for 1000 and 0
  // for none.
  EXPECT_EQ(CoverGapPercent(5, 5), 0);
  EXPECT_EQ(CoverGapPercent(5, 0), 1e30L);
  EXPECT_EQ(CoverGapPercent(150, 100), 50);
  EXPECT_EQ(MinimumPctDiff(0), 0);
  EXPECT_EQ(MinimumPctDiff(1000), 0.05L);
}

TEST(BranchPath, MarksAreAddedAndRemovedPerLevel) {
  std::string path = "-+";
  std::string first = "--";
  {
    // The fourth argument is the mark `first` holds at this level once a child is marked; leaving
    // the scope removes the level from both strings.
    BranchMark third(path, first, 3, '-');
    third.Exclude();
    EXPECT_EQ(path, "-+-");
    third.Include();
    EXPECT_EQ(path, "-++");
    EXPECT_EQ(first, "---");
  }
  EXPECT_EQ(path, "-+");
  EXPECT_EQ(first, "--");
  {
    BranchMark skipped(path, first, 3, '-');  // exclusion child not visited
    skipped.Include();
    EXPECT_EQ(path, "-++");
  }
  EXPECT_EQ(path, "-+");
  std::string deep = "----------";
  std::string deepFirst = "----------";
  {
    // Level 11 follows a space after ten marks, in both strings.
    BranchMark eleventh(deep, deepFirst, 11, '+');
    eleventh.Include();
    EXPECT_EQ(deep, "---------- +");
    EXPECT_EQ(deepFirst, "---------- +");
    eleventh.Exclude();
    EXPECT_EQ(deep, "---------- -");
  }
  EXPECT_EQ(deep, "----------");
  EXPECT_EQ(deepFirst, "----------");
}

// The explored share counts the marks of second children: "+" where a level visits
// the exclusion child first, "-" where it visits the inclusion child first.
TEST(BranchPath, ExploredShareCountsSecondChildren) {
  // Each second-child mark at level d adds 100 / 2^d: '+' at level 2 gives 25, and '+' at level 11
  // gives 100 / 2048, the space not counting as a level.
  EXPECT_DOUBLE_EQ(ExploredPercent("-+"), 25);
  EXPECT_DOUBLE_EQ(ExploredPercent("+"), 50);
  EXPECT_DOUBLE_EQ(ExploredPercent(""), 0);
  EXPECT_DOUBLE_EQ(ExploredPercent("---------- +"), 100.0 / 2048);
  // With a first string, a mark counts when it differs from that level's first mark: ("-+", "+-")
  // counts both levels, 50 + 25 = 75.
  EXPECT_DOUBLE_EQ(ExploredPercent("+-", "++"), 25);
  EXPECT_DOUBLE_EQ(ExploredPercent("-+", "+-"), 75);
  EXPECT_DOUBLE_EQ(ExploredPercent("++", "++"), 0);
}
