// Every exact method against exhaustive answers on small instances built to hold ties:
// lattice points, equal demands, equal fixed costs, beside random ones. With the
// critical gap at 0 and no depth limit each method returns the optimum; with a gap or a
// depth limit its bounds still enclose the optimum and its solution is what it claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../covering/CoverInstances.h"
#include "../median/LagrangianInstances.h"
#include "covering/CoverLagrangian.h"
#include "covering/CoverTarget.h"
#include "data/Distances.h"
#include "ExactRun.h"
#include "solve/SolveModel.h"

namespace korvelan {
namespace {

// Integer coordinates of one point, copied into a node's XCoord and YCoord by Load.
struct Point {
  int x;
  int y;
};

// One test instance: demand and fixedCost hold one value per point in point order, and coverage is
// in whole units that Load scales by FixedPointScale.
struct Shape {
  std::string name;
  std::vector<Point> points;
  bool manhattan;
  std::vector<int> demand;     // one per point
  std::vector<int> fixedCost;  // one per point
  int coverage;                // whole units
};

std::vector<Point> Lattice(int rows, int columns, int spacing) {
  std::vector<Point> points;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) points.push_back({c * spacing, r * spacing});
  return points;
}

// The fixed seed repeats the same points on each run; coordinates fall in 0..40 inclusive, and two
// points can coincide and be 0 apart.
std::vector<Point> RandomPoints(unsigned seed, int n) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coord(0, 40);
  std::vector<Point> points(n);
  for (Point& p : points) p = {coord(rng), coord(rng)};
  return points;
}

std::vector<int> Repeat(int value, int n) { return std::vector<int>(n, value); }

// Values are 1 + 3k mod modulus; with modulus 4 they cycle 1, 4, 3, 2, giving repeated demands.
std::vector<int> Pattern(int n, int modulus) {
  std::vector<int> values;
  for (int k = 0; k < n; ++k) values.push_back(1 + (3 * k) % modulus);
  return values;
}

// Built once on the first call and shared by every test below; equal demands, equal fixed costs
// and lattice spacing create tied optima.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"lattice 3x4, equal demands and fixed costs", Lattice(3, 4, 10), true, Repeat(10, 12), Repeat(100, 12), 10},
      {"lattice 2x7, equal demands", Lattice(2, 7, 10), true, Repeat(1, 14), Repeat(30, 14), 20},
      {"lattice 3x3 Euclidean, patterned demands", Lattice(3, 3, 10), false, Pattern(9, 4), Repeat(50, 9), 14},
      {"random 12, equal demands", RandomPoints(5, 12), false, Repeat(3, 12), Pattern(12, 5), 15},
      {"random 13, patterned demands, equal fixed costs", RandomPoints(9, 13), true, Pattern(13, 7), Repeat(60, 13),
       20},
      {"lattice 3x4, fixed costs close to serving a neighbour", Lattice(3, 4, 10), true, Repeat(2, 12), Repeat(35, 12),
       10},
  };
  return shapes;
}

// Starts from ResetModel so the state holds nothing from an earlier load; node i takes point i -
// 1, and every node is a demand node.
void Load(ModelState& m, const Shape& s) {
  ResetModel(m);
  const int n = static_cast<int>(s.points.size());
  SetNodeCount(m, n);
  m.NumDemandNodes = m.Numbnodes;
  m.TotalDemand = 0;
  for (int i = 1; i <= n; ++i) {
    NodeRecord& node = m.Node(i);
    node.XCoord = s.points[i - 1].x;
    node.YCoord = s.points[i - 1].y;
    node.Demand = node.LoadedDemand = s.demand[i - 1];
    node.FixedCost = s.fixedCost[i - 1];
    m.TotalDemand += node.Demand;
    for (int j = 1; j <= n; ++j) {
      const int dx = std::abs(s.points[i - 1].x - s.points[j - 1].x);
      const int dy = std::abs(s.points[i - 1].y - s.points[j - 1].y);
      // Euclidean distances are rounded to the nearest integer: a diagonal step of the 3x3
      // lattice, 10 by 10, gives 14, equal to that shape's coverage of 14.
      const int d = s.manhattan ? dx + dy : static_cast<int>(std::llrint(std::hypot(dx, dy)));
      m.DistanceMatrix.at(i, j) = d;
      m.MaxDistance = std::max(m.MaxDistance, d);
    }
  }
  // The nearest order is built only after the whole matrix is filled.
  BuildNearestOrder(m);
  m.CostPerMile = 1;
  m.CoverageDistance = static_cast<int64_t>(s.coverage) * FixedPointScale;
  m.CoverageDistanceSet = m.CostPerMileSet = 1;
  m.DataLoaded = 1;
  // The coverage lists are built after CoverageDistance is set, since they are derived from it.
  BuildCoverageLists(m);
  CountStatuses(m);
  m.ShowLagProgress = 0;
}

// A critical gap and a depth limit, with -1 meaning no limit; Exact holds only for a gap of 0 and
// no limit.
struct Settings {
  Extended pctDiff;
  int depth;
  bool Exact() const { return pctDiff == 0 && depth == -1; }
};

// An exact run, a depth limit of 1, a gap of 2, and a gap of 5 with a depth limit of 2.
const Settings kSettings[] = {{0, -1}, {0, 1}, {2, -1}, {5, 2}};

void Apply(ModelState& m, const Settings& s) {
  // A positive covering gap is raised to at least MinimumPctDiff of the total demand; multiplying
  // by the bool makes that floor 0 when the gap is 0, so the exact setting stays at 0.
  m.Covering.PctDiff = std::max<Extended>(s.pctDiff, MinimumPctDiff(m.TotalDemand) * (s.pctDiff > 0));
  m.Covering.DepthVar = s.depth;
  m.Fixed.PctDiff = s.pctDiff;
  m.Fixed.DepthVar = s.depth;
}

// Some sites required and some excluded, by a pattern (none when it is negative).
void MarkStatuses(ModelState& m, int pattern) {
  // A negative pattern leaves every site as Load marked it.
  if (pattern < 0) return;
  for (int j = 1; j <= m.Numbnodes; ++j) {
    // 5 and 9 share no factor, so any 9 consecutive sites hold one required (r 0) and one excluded
    // (r 1); with pattern 4, site 1 gives 9 mod 9 = 0 and site 3 gives 19 mod 9 = 1.
    const int r = (5 * j + pattern) % 9;
    m.Node(j).SiteStatus = r == 0 ? StatusRequired : r == 1 ? StatusExcluded : StatusAllowed;
  }
  CountStatuses(m);
}

// Statuses are marked before the settings are applied and the model is solved; the 0.75 is the
// fraction the partial models must cover.
ModelState Solved(const Shape& shape, const Settings& settings, char problem, int locate, int statusPattern = -1) {
  ModelState m;
  Load(m, shape);
  MarkStatuses(m, statusPattern);
  Apply(m, settings);
  testing::SolveExactly(m, problem, locate, 0.75);
  return m;
}

TEST(ExactMethodsTruth, MaximumCoveringBoundsEncloseTheExhaustiveOptimum) {
  int branched = 0;
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      for (int P : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                                          << settings.depth << ", P " << P);
        ModelState loaded;
        Load(loaded, shape);
        // The exhaustive optimum comes from a separately loaded copy, so the solve cannot alter
        // the data it is judged against.
        const Extended optimum = covertest::BestCoverage(loaded, P, shape.coverage);
        const ModelState m = Solved(shape, settings, 'C', P);
        ASSERT_EQ(m.FatalError, 0);
        // Counts the runs whose tree went past two branch nodes.
        branched += m.RunBranchNodes > 2;
        // The lower bound must be exactly the demand the located sites cover, not just some
        // estimate.
        EXPECT_EQ(covertest::CoveredByLocated(m), m.RunLowerBound);
        EXPECT_LE(m.RunLowerBound, optimum);
        EXPECT_GE(m.RunUpperBound, optimum);
        if (settings.Exact()) {
          EXPECT_EQ(m.RunLowerBound, optimum);
        }
      }
    }
  }
  // Some trees go below the first level, where children start from their parent's multipliers.
  EXPECT_GT(branched, 0);
}

TEST(ExactMethodsTruth, SetCoveringFindsTheFewestSites) {
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      for (const char problem : {'S', '&'}) {
        SCOPED_TRACE(::testing::Message() << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                                          << settings.depth << ", problem " << problem);
        ModelState loaded;
        Load(loaded, shape);
        // Full coverage needs all demand; the partial model needs the 0.75 fraction of it.
        const Extended target = problem == 'S' ? loaded.TotalDemand : FractionTarget(loaded.TotalDemand, 0.75);
        const int fewest = covertest::FewestSites(loaded, target, shape.coverage);
        const ModelState m = Solved(shape, settings, problem, 0);
        ASSERT_EQ(m.FatalError, 0);
        EXPECT_GE(covertest::CoveredByLocated(m), target);
        EXPECT_GE(m.NumLocated, fewest);
        // Without a depth limit the site count must equal the fewest, even under a positive gap.
        if (settings.depth == -1) {
          EXPECT_EQ(m.NumLocated, fewest);
        }
      }
    }
  }
}

TEST(ExactMethodsTruth, PCenterFindsTheSmallestRadius) {
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      for (const char problem : {'P', '%'}) {
        for (int P : {2, 3}) {
          SCOPED_TRACE(::testing::Message() << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                                            << settings.depth << ", problem " << problem << ", P " << P);
          ModelState loaded;
          Load(loaded, shape);
          const Extended target = problem == 'P' ? loaded.TotalDemand : FractionTarget(loaded.TotalDemand, 0.75);
          // The radius is in whole units and is compared only after scaling by FixedPointScale.
          const int64_t radius = covertest::SmallestRadius(loaded, P, target);
          const ModelState m = Solved(shape, settings, problem, P);
          ASSERT_EQ(m.FatalError, 0);
          EXPECT_GE(covertest::CoveredByLocated(m), target);
          // After the solve, CoverageDistance holds the radius the run found.
          EXPECT_GE(m.CoverageDistance, radius * FixedPointScale);
          if (settings.depth == -1) {
            EXPECT_EQ(m.CoverageDistance, radius * FixedPointScale);
          }
        }
      }
    }
  }
}

// The covering models with required and excluded sites (the searches set dominated
// sites and demand nodes aside): the exhaustive optimum under the same statuses, a
// solution that keeps them, and the statuses as the analyst left them.
TEST(ExactMethodsTruth, CoveringModelsKeepStatusesAndFindTheExhaustiveOptimum) {
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      // Patterns 0 and 4 put the required and excluded sites at different nodes.
      for (int pattern : {0, 4}) {
        for (const char problem : {'S', '&', 'C', 'P', '%'}) {
          SCOPED_TRACE(::testing::Message() << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                                            << settings.depth << ", statuses " << pattern << ", problem " << problem);
          ModelState loaded;
          Load(loaded, shape);
          MarkStatuses(loaded, pattern);
          const bool partial = problem == '&' || problem == '%';
          const Extended target = partial ? FractionTarget(loaded.TotalDemand, 0.75) : loaded.TotalDemand;
          constexpr int P = 3;
          const ModelState m = Solved(shape, settings, problem, P, pattern);
          if (problem == 'S' || problem == '&') {
            const int fewest = covertest::FewestSites(loaded, target, shape.coverage);
            // Skipping here also skips the status checks at the end for this case.
            if (fewest < 0) continue;  // the allowed sites cannot reach the target
            ASSERT_EQ(m.FatalError, 0);
            EXPECT_GE(covertest::CoveredByLocated(m), target);
            EXPECT_GE(m.NumLocated, fewest);
            if (settings.depth == -1) {
              EXPECT_EQ(m.NumLocated, fewest);
            }
          } else if (problem == 'C') {
            // The exhaustive best is taken on the copy carrying the same statuses.
            const Extended optimum = covertest::BestCoverage(loaded, P, shape.coverage);
            ASSERT_EQ(m.FatalError, 0);
            EXPECT_EQ(covertest::CoveredByLocated(m), m.RunLowerBound);
            EXPECT_LE(m.RunLowerBound, optimum);
            EXPECT_GE(m.RunUpperBound, optimum);
            if (settings.Exact()) {
              EXPECT_EQ(m.RunLowerBound, optimum);
            }
          } else {
            const int64_t radius = covertest::SmallestRadius(loaded, P, target);
            ASSERT_EQ(m.FatalError, 0);
            EXPECT_GE(covertest::CoveredByLocated(m), target);
            EXPECT_GE(m.CoverageDistance, radius * FixedPointScale);
            if (settings.depth == -1) {
              EXPECT_EQ(m.CoverageDistance, radius * FixedPointScale);
            }
          }
          // The solve must give back every site status as it found it; a required site must be
          // located and an excluded one must not.
          EXPECT_EQ(covertest::Statuses(m), covertest::Statuses(loaded));
          for (int j = 1; j <= m.Numbnodes; ++j) {
            const uint8_t status = loaded.Node(j).SiteStatus;
            if (status != StatusAllowed) {
              EXPECT_EQ(m.Node(j).Located != 0, status == StatusRequired) << "site " << j;
            }
          }
        }
      }
    }
  }
}

TEST(ExactMethodsTruth, MedianBoundsEncloseTheExhaustiveOptimum) {
  int branched = 0;
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      for (int P : {2, 4}) {
        SCOPED_TRACE(::testing::Message() << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                                          << settings.depth << ", P " << P);
        ModelState loaded;
        Load(loaded, shape);
        // The last argument says whether fixed costs count, as the fixed-charge tests pass true
        // there.
        const Extended optimum = testing::ExhaustiveOptimum(loaded, P, 0, false);
        const ModelState m = Solved(shape, settings, 'M', P);
        ASSERT_EQ(m.FatalError, 0);
        branched += m.RunBranchNodes > 2;
        // The reported upper total must be the cost of the open sites, recomputed independently.
        EXPECT_EQ(testing::SolutionCost(m, testing::OpenSites(m), 0, false), m.MedianUpperTotal);
        EXPECT_GE(m.MedianUpperTotal, optimum);
        // A lower bound is required to stay at or below the optimum only when the gap is 0.
        if (settings.pctDiff == 0) {
          EXPECT_LE(m.MedianLowerTotal, optimum);
        }
        if (settings.Exact()) {
          EXPECT_EQ(m.MedianUpperTotal, optimum);
        }
      }
    }
  }
  EXPECT_GT(branched, 0);
}

TEST(ExactMethodsTruth, FixedChargeBoundsEncloseTheExhaustiveOptimum) {
  int branched = 0;
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      // -1 leaves the number of facilities free; 3 fixes it.
      for (int count : {-1, 3}) {
        SCOPED_TRACE(::testing::Message() << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                                          << settings.depth << ", number " << count);
        ModelState loaded;
        Load(loaded, shape);
        const Extended optimum = testing::ExhaustiveOptimum(loaded, count, 0, true);
        const ModelState m = Solved(shape, settings, 'F', count);
        ASSERT_EQ(m.FatalError, 0);
        branched += m.RunBranchNodes > 2;
        EXPECT_EQ(testing::SolutionCost(m, testing::OpenSites(m), 0, true), m.RunUpperBound);
        EXPECT_GE(m.RunUpperBound, optimum);
        if (settings.pctDiff == 0) {
          EXPECT_LE(m.RunLowerBound, optimum);
        }
        if (settings.Exact()) {
          EXPECT_EQ(m.RunUpperBound, optimum);
        }
      }
    }
  }
  EXPECT_GT(branched, 0);
}

// Sites required and excluded by the analyst, on every shape: the p-median and the
// fixed charge with a number to locate or with the number free (root search, sites
// settled at every node) return the exhaustive optimum among the solutions that
// respect them, with bounds around it.
struct StatusCase {
  // Node numbers of one required and one excluded site; every shape has at least 9 points, so node
  // 9 always exists.
  int required;
  int excluded;
};

// Few iterations per node (0: the defaults) leave weak bounds, so that even these small
// instances build trees whose nodes settle sites.
ModelState SolvedWithStatuses(const Shape& shape, const Settings& settings, char problem, int locate,
                              const StatusCase& statuses, int iterations) {
  ModelState m;
  Load(m, shape);
  Apply(m, settings);
  // 0 keeps the default iteration counts; otherwise the root and per-node counts of both the
  // covering and fixed settings are set.
  if (iterations > 0) {
    m.Covering.RootNodeValue = m.Covering.NoIter = iterations;
    m.Fixed.RootNodeValue = m.Fixed.NoIter = iterations;
  }
  // Statuses are recounted right after marking, before the run reads them.
  m.Node(statuses.required).SiteStatus = StatusRequired;
  m.Node(statuses.excluded).SiteStatus = StatusExcluded;
  CountStatuses(m);
  // The problem is set up directly, asking for a proven solution by the Lagrangian method for both
  // the median and the fixed charge.
  m.ProblemCode = problem;
  m.SolutionClass = 2;
  m.MedianAlgorithm = 'L';
  m.FixedAlgorithm = 'L';
  m.NumberToLocate = static_cast<uint16_t>(locate);
  m.FixedNumberToLocate = locate;
  HeadlessRunHost host;
  SolveModel(m, host);
  return m;
}

TEST(ExactMethodsTruth, TreesKeepTheSitesTheAnalystSettled) {
  const StatusCase statusCases[] = {{1, 2}, {6, 9}};
  int branched[2] = {0, 0};
  int branchedWithTheNumberFree = 0;
  for (const Shape& shape : Shapes()) {
    for (const Settings& settings : kSettings) {
      for (const StatusCase& statuses : statusCases) {
        for (const char problem : {'M', 'F'}) {
          for (const int iterations : {0, 6}) {
            for (int count : {-1, 3, 5}) {
              // A free number of facilities applies only to the fixed charge.
              if (count < 0 && problem != 'F') continue;
              SCOPED_TRACE(::testing::Message()
                           << shape.name << ", PctDiff " << settings.pctDiff << ", DepthVar "
                           << settings.depth << ", problem " << problem << ", number " << count
                           << ", required " << statuses.required << ", excluded " << statuses.excluded
                           << ", iterations " << iterations);
              const bool fixedCosts = problem == 'F';
              ModelState loaded;
              Load(loaded, shape);
              // The exhaustive optimum is taken under the same required and excluded sites the run
              // must keep.
              loaded.Node(statuses.required).SiteStatus = StatusRequired;
              loaded.Node(statuses.excluded).SiteStatus = StatusExcluded;
              const Extended optimum = testing::ExhaustiveOptimum(loaded, count, 0, fixedCosts);
              const ModelState m = SolvedWithStatuses(shape, settings, problem, count, statuses, iterations);
              ASSERT_EQ(m.FatalError, 0);
              // Indexed by fixedCosts: entry 0 counts p-median trees and entry 1 fixed-charge
              // trees.
              branched[fixedCosts] += m.RunBranchNodes > 2;
              branchedWithTheNumberFree += count < 0 && m.RunBranchNodes > 2;
              const std::vector<int> open = testing::OpenSites(m);
              if (count > 0) {
                // With a number given, exactly that many sites must be open.
                EXPECT_EQ(static_cast<int>(open.size()), count);
              }
              EXPECT_NE(std::find(open.begin(), open.end(), statuses.required), open.end());
              EXPECT_EQ(std::find(open.begin(), open.end(), statuses.excluded), open.end());
              EXPECT_EQ(m.Node(statuses.required).SiteStatus, StatusRequired);
              EXPECT_EQ(m.Node(statuses.excluded).SiteStatus, StatusExcluded);
              const Extended upper = fixedCosts ? m.RunUpperBound : m.MedianUpperTotal;
              const Extended lower = fixedCosts ? m.RunLowerBound : m.MedianLowerTotal;
              // The claimed upper bound must equal the recomputed cost of the sites left open.
              EXPECT_EQ(testing::SolutionCost(m, open, 0, fixedCosts), upper);
              EXPECT_GE(upper, optimum);
              if (settings.pctDiff == 0) {
                EXPECT_LE(lower, optimum);
              }
              if (settings.Exact()) {
                EXPECT_EQ(upper, optimum);
              }
            }
          }
        }
      }
    }
  }
  // Each problem, and the free-number case, must branch at least once, so the checks above cover
  // nodes that settle sites inside a tree.
  EXPECT_GT(branched[0], 0);
  EXPECT_GT(branched[1], 0);
  EXPECT_GT(branchedWithTheNumberFree, 0);
}

}  // namespace
}  // namespace korvelan
