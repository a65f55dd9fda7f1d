// The covering-median curve when runs are stopped: a request to end the curve
// ends it after the run in progress with the points found; the abort of one
// weighted run lets the curve go on without weights that are not positive; the
// search between points has a bounded number of runs; the progress counts seconds
// from the curve's start. Stops come at chosen progress refreshes, never by time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "TradeoffModels.h"
#include "solve/LagProgressText.h"
#include "tradeoff/CoveringMedianCurve.h"
#include "tradeoff/TradeoffEngine.h"
#include "tradeoff/TradeoffForm.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

// A host that acts at chosen refreshes of the Lagrangian progress window and
// whose clock reads 43,000 seconds (a time of day) and advances 0.25 s a reading.
class ScriptedHost : public HeadlessRunHost {
 public:
  std::function<void(int refresh)> atRefresh;
  std::vector<std::string> elapsedShown;
  const ModelState* model = nullptr;

  void RefreshLagProgress() override {
    HeadlessRunHost::RefreshLagProgress();
    if (model) elapsedShown.push_back(BuildLagProgressView(*model, false, ClockSeconds()).elapsedText);
    if (atRefresh) atRefresh(lagRefreshes);
  }
  double ClockSeconds() override {
    ++readings;
    return 43000 + 0.25 * readings;
  }
  int readings = 0;
};

// Ten nodes with demands of one decimal, coverage 3, two facilities: a curve of
// four points.
void PrepareModel(ModelState& m) {
  RandomModelOptions options;
  options.fractionalDemand = true;
  PrepareCurveModel(m, 37, options, 3);
  m.ShowLagProgress = 1;
  ChooseTradeoffProblem(m, 'D');
  m.NumberToLocate = 2;
}

int WeightedRunLines(const HeadlessRunHost& host) {
  return static_cast<int>(std::count_if(host.errorLines.begin(), host.errorLines.end(), [](const std::string& line) {
    return line.rfind("In do_weighted_median with Add Constant = ", 0) == 0;
  }));
}

bool SameValues(const TradeoffPoint& a, const TradeoffPoint& b) {
  return a.FirstValue == b.FirstValue && a.SecondValue == b.SecondValue;
}

bool OnCurve(const ModelState& full, const TradeoffPoint& p) {
  const std::vector<TradeoffPoint>& curve = full.Tradeoff.TradeoffList;
  return std::any_of(curve.begin(), curve.end(), [&](const TradeoffPoint& q) { return SameValues(p, q); });
}

// Ascending coverage with ascending distance: no point dominates another.
void ExpectNoPointDominated(const std::vector<TradeoffPoint>& curve) {
  for (size_t k = 1; k < curve.size(); ++k) {
    EXPECT_LE(curve[k - 1].SecondValue, curve[k].SecondValue) << "point " << k + 1;
    const bool equal = SameValues(curve[k - 1], curve[k]);
    if (!equal) {
      EXPECT_LT(curve[k - 1].SecondValue, curve[k].SecondValue) << "point " << k + 1;
      EXPECT_LT(curve[k - 1].FirstValue, curve[k].FirstValue) << "point " << k + 1;
    }
  }
}

struct Traced {
  ModelState m;
  ScriptedHost host;
  RunEnd end = RunEnd::Completed;
};

void TraceWith(Traced& t, const std::function<void(ModelState&, int)>& atRefresh) {
  PrepareModel(t.m);
  if (atRefresh) t.host.atRefresh = [&t, atRefresh](int refresh) { atRefresh(t.m, refresh); };
  t.end = ExecuteTradeoff(t.m, t.host);
}

TEST(CoveringMedianStop, RequestToEndTheCurveKeepsThePointsFoundSoFar) {
  Traced full;
  TraceWith(full, nullptr);
  ASSERT_EQ(full.m.Tradeoff.TradeoffList.size(), 4u);
  const int refreshes = full.host.lagRefreshes;
  ASSERT_GT(refreshes, 8);
  for (int stopAt : {1, refreshes / 4, refreshes / 2, 3 * refreshes / 4, refreshes}) {
    SCOPED_TRACE(::testing::Message() << "stop at refresh " << stopAt << " of " << refreshes);
    Traced stopped;
    int runsAtStop = -1;
    TraceWith(stopped, [&](ModelState& m, int refresh) {
      if (refresh != stopAt) return;
      // What the batch program's Ctrl-C does.
      m.AbortRequested = 1;
      m.Tradeoff.StopCurve = 1;
      runsAtStop = WeightedRunLines(stopped.host);
    });
    EXPECT_EQ(stopped.end, RunEnd::Stopped);
    EXPECT_EQ(stopped.host.messages.back().text, "Program Stopped at User Request");
    EXPECT_EQ(stopped.m.Tradeoff.CurveStopped, 1);
    EXPECT_EQ(stopped.m.FatalError, 0);
    EXPECT_EQ(stopped.m.TradeoffExists, 1);
    // No weighted run starts after the request, and the one it stopped adds no point.
    EXPECT_EQ(WeightedRunLines(stopped.host), runsAtStop);
    // The first refresh belongs to the maximum covering run, before any point.
    if (stopAt == 1) EXPECT_TRUE(stopped.m.Tradeoff.TradeoffList.empty());
    EXPECT_LE(stopped.m.Tradeoff.TradeoffList.size(), full.m.Tradeoff.TradeoffList.size());
    for (const TradeoffPoint& p : stopped.m.Tradeoff.TradeoffList) EXPECT_TRUE(OnCurve(full.m, p));
  }
}

TEST(CoveringMedianStop, AbortOfOneWeightedRunLetsTheCurveGoOnWithPositiveWeights) {
  for (int every : {1, 2, 3, 5}) {
    SCOPED_TRACE(::testing::Message() << "abort at every " << every << ". refresh");
    Traced t;
    TraceWith(t, [every](ModelState& m, int refresh) {
      if (refresh % every == 0) m.AbortRequested = 1;
    });
    EXPECT_EQ(t.m.FatalError, 0);
    EXPECT_EQ(t.m.Tradeoff.CurveStopped, 0);
    ASSERT_FALSE(t.m.Tradeoff.TradeoffList.empty());
    for (const TradeoffPoint& p : t.m.Tradeoff.TradeoffList) EXPECT_GT(p.PointWeight, 0);
    for (const HeadlessRunHost::Message& message : t.host.messages)
      EXPECT_EQ(message.text.find("negative distance"), std::string::npos) << message.text;
    ExpectNoPointDominated(t.m.Tradeoff.TradeoffList);
  }
}

TEST(CoveringMedianStop, SearchBetweenPointsHasABoundedNumberOfRuns) {
  Traced full;
  TraceWith(full, nullptr);
  ModelState capped;
  PrepareModel(capped);
  HeadlessRunHost host;
  CurveLimits limits;
  limits.betweenRuns = 1;
  CoveringMedianCurve(capped, host, limits);
  EXPECT_EQ(capped.Tradeoff.CapNotes, std::vector<std::string>{"Search between points stopped after 1 weighted "
                                                                "run; points found so far are kept"});
  EXPECT_EQ(capped.Tradeoff.TradeoffList.size(), 3u);
  for (const TradeoffPoint& p : capped.Tradeoff.TradeoffList) EXPECT_TRUE(OnCurve(full.m, p));
}

TEST(CoveringMedianStop, ProgressCountsSecondsFromTheCurvesStart) {
  Traced t;
  t.host.model = &t.m;
  TraceWith(t, nullptr);
  ASSERT_GT(t.host.elapsedShown.size(), 8u);
  // The clock advances 0.25 s a reading: the seconds shown grow with the curve and
  // stay within the readings taken, and they do not start again with each run.
  double previous = 0;
  for (std::string shown : t.host.elapsedShown) {
    ASSERT_FALSE(shown.empty());
    shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
    const double seconds = std::stod(shown);
    EXPECT_GE(seconds, previous) << shown;
    EXPECT_LE(seconds, 0.25 * t.host.readings) << shown;
    previous = seconds;
  }
  EXPECT_GT(previous, 0.25 * t.host.elapsedShown.size()) << "the last refresh counts every run before it";
}

}  // namespace
