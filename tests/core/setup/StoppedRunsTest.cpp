// A stop request reaching a run of set covering, p-center or their partial forms
// ends the run, which is reported as stopped with a solution that is feasible but
// not claimed least. The stop is raised by the host after a set number of pauses,
// so every case stops at the same point of the search on every machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../covering/CoveringTestModels.h"
#include "reports/BasicResults.h"
#include "setup/RunModels.h"
#include "setup/RunRules.h"
#include "solve/RunHost.h"

using namespace korvelan;

namespace {

// The 14 x 15 lattice of unit steps with Manhattan distances, demand 1 at every
// point, coverage distance 1: a point covers itself and its four neighbours, and
// the least cover (the grid's domination number) takes a long search to prove.
void Lattice(ModelState& m) {
  constexpr int columns = 14, rows = 15;
  std::vector<std::vector<int>> d(columns * rows, std::vector<int>(columns * rows));
  for (int a = 0; a < columns * rows; ++a)
    for (int b = 0; b < columns * rows; ++b)
      d[a][b] = std::abs(a % columns - b % columns) + std::abs(a / columns - b / columns);
  korvelan::testing::LoadMatrix(m, d, std::vector<Extended>(columns * rows, 1));
  korvelan::testing::SetCoverage(m, 1);
}

// Largest distance from a demand node to its nearest located site.
int LargestNearestDistance(const ModelState& m) {
  int largest = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    int nearest = 1 << 30;
    for (int j = 1; j <= m.Numbnodes; ++j)
      if (m.Node(j).Located) nearest = std::min<int>(nearest, m.DistanceMatrix.at(i, j));
    largest = std::max(largest, nearest);
  }
  return largest;
}

int Located(const ModelState& m) {
  int count = 0;
  for (int j = 1; j <= m.Numbnodes; ++j) count += m.Node(j).Located ? 1 : 0;
  return count;
}

struct StopCase {
  char problem;
  const char* locate;  // the number of facilities of the center models
  int pausesBeforeStop;
  std::string approach;  // the basic report's label of a stopped run
};

}  // namespace

TEST(StoppedRuns, ExactCoveringFamiliesReportAStopAsStopped) {
  // The greedy start of set covering pauses on each of its 120 lines; every node of
  // a feasibility search pauses once. The p-center's first attempt (at 10000)
  // succeeds, the halving's at 0 fails, the bisection follows.
  const StopCase cases[] = {
      {'S', "", 1, "HEURISTIC SET COVERING"},    // during the greedy start: its count stays
      {'S', "", 200, "HEURISTIC SET COVERING"},  // in the attempts, after 74 nodes
      {'&', "", 125, "HEUR. PARTIAL SET COV."},
      {'P', "48", 1, "HEURISTIC P-CENTER"},    // the first node of the first attempt
      {'P', "48", 10, "HEURISTIC P-CENTER"},   // early in the bisection
      {'P', "48", 300, "HEURISTIC P-CENTER"},  // in the long attempt at distance 1
      {'%', "44", 20, "HEUR. PARTIAL P-CENTER"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.problem) + " after " + std::to_string(c.pausesBeforeStop) + " pauses");
    ModelState m;
    Lattice(m);
    m.ShowLagProgress = 1;
    OpenRunModels(m);
    ChooseProblem(m, c.problem);
    if (c.problem == 'P' || c.problem == '%') ASSERT_TRUE(EnterNumberToLocate(m, c.locate).accepted);
    if (c.problem == '&' || c.problem == '%') {
      ChooseCoverType(m, 'F');
      ASSERT_TRUE(EnterCoverAmount(m, "0.95").accepted);
    }
    HeadlessRunHost host;
    int pauses = 0;
    host.onPause = [&] {
      if (++pauses == c.pausesBeforeStop) m.AbortRequested = 1;
    };
    ASSERT_EQ(ExecuteRun(m, host), RunEnd::Stopped);
    EXPECT_GE(pauses, c.pausesBeforeStop);
    ASSERT_FALSE(host.messages.empty());
    const bool told = std::any_of(host.messages.begin(), host.messages.end(), [](const auto& message) {
      return message.kind == 'W' && message.text == "Program Stopped at User Request";
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(host.beeps, 1);
    // A feasible answer, reported as not proven least and without bounds.
    EXPECT_EQ(ApproachLabel(m), c.approach);
    const RunBounds bounds = ReportedRunBounds(m);
    EXPECT_FALSE(bounds.upper.has_value());
    EXPECT_FALSE(bounds.lower.has_value());
    EXPECT_EQ(Located(m), m.NumLocated);
    if (c.problem == 'S') EXPECT_LE(LargestNearestDistance(m), 1);
    if (c.problem == 'P') {  // the distance reported is the one the answer needs
      EXPECT_EQ(m.NumLocated, 48);
      EXPECT_EQ(LargestNearestDistance(m) * FixedPointScale, m.CoverageDistance);
    }
  }
}

// Without a stop the same runs complete (the lattice's small case: an 8 x 1 row).
TEST(StoppedRuns, RunsWithoutAStopComplete) {
  for (const char problem : {'S', 'P'}) {
    ModelState m;
    std::vector<std::vector<int>> d(8, std::vector<int>(8));
    for (int a = 0; a < 8; ++a)
      for (int b = 0; b < 8; ++b) d[a][b] = std::abs(a - b);
    korvelan::testing::LoadMatrix(m, d, std::vector<Extended>(8, 1));
    korvelan::testing::SetCoverage(m, 1);
    OpenRunModels(m);
    ChooseProblem(m, problem);
    if (problem == 'P') ASSERT_TRUE(EnterNumberToLocate(m, "3").accepted);
    HeadlessRunHost host;
    EXPECT_EQ(ExecuteRun(m, host), RunEnd::Completed);
    EXPECT_EQ(m.NumLocated, 3);  // a row of 8 needs 3 covers of 3, and 3 centres reach within 1
    EXPECT_LE(LargestNearestDistance(m), 1);
  }
}
