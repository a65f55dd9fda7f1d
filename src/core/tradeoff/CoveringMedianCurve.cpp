#include "tradeoff/CoveringMedianCurve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "covering/CoverBranchAndBound.h"
#include "median/AssignmentRelaxation.h"
#include "median/MedianBranchAndBound.h"
#include "model/Totals.h"
#include "solve/Evaluation.h"
#include "solve/SolveModel.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

// A found point: its values and the sites of the solution installed when it was found.
struct FoundPoint {
  CurveEnd end;
  TradeoffPoint point;
};

// Sums of demands in a different order may differ in the last bits.
bool AtLeast(Extended value, Extended target) {
  return value >= target - 1e-12L * std::max<Extended>(1, std::fabs(target));
}

// n lies strictly inside the box of a and b, on both objectives.
bool StrictlyBetween(const CurveEnd& n, const CurveEnd& a, const CurveEnd& b) {
  const auto inside = [](Extended x, Extended lo, Extended hi) {
    return std::min(lo, hi) < x && x < std::max(lo, hi);
  };
  return inside(n.covered, a.covered, b.covered) && inside(n.distance, a.distance, b.distance);
}

// The largest weight whose weighted costs (demand x distance, and the weight x the
// demand left uncovered) stay within LargestTotal, the largest total the median's
// exact method solves.
Extended LargestWeight(const ModelState& m) {
  const Extended demand = m.TotalDemand;
  if (!(demand > 0)) return LargestTotal;
  return std::max<Extended>(LargestTotal - demand * static_cast<Extended>(m.MaxDistance), 0) / demand;
}

// The curve as it is built: the head of the list first.
class CurveSearch {
 public:
  CurveSearch(ModelState& m, RunHost& host, const CurveLimits& limits) : m_(m), host_(host), limits_(limits) {}

  bool Run();

 private:
  ModelState& m_;
  RunHost& host_;
  CurveLimits limits_;
  std::vector<TradeoffPoint> list_;
  int betweenRuns_ = 0;
  bool betweenCapNoted_ = false;

  bool MaximumCoverage(Extended& cmax);
  bool Failed() const { return m_.FatalError != 0; }
  bool Stopped() const { return m_.Tradeoff.StopCurve != 0; }
  // Neither failed nor asked to stop: the search may go on.
  bool GoesOn() const { return !Failed() && !Stopped(); }
  CurveEnd Weighted(Extended K);
  bool BetweenRunsLeft();
  TradeoffPoint Record(const CurveEnd& e, Extended K) const;
  void CapReached(const std::string& line);
  bool HighCoverageEnd(Extended cmax, CurveEnd& a);
  bool DistanceEnd(CurveEnd& b);
  void Between(const CurveEnd& a, const CurveEnd& b, int depth);
  void DropDominated();
  void SortByCoveredDemand();
};

TradeoffPoint CurveSearch::Record(const CurveEnd& e, Extended K) const {
  TradeoffPoint p;
  p.FirstValue = e.distance;
  p.SecondValue = e.covered;
  p.PointWeight = K;
  p.PointLocated.assign(m_.Numbnodes + 1, 0);
  for (int j = 1; j <= m_.Numbnodes; ++j) p.PointLocated[j] = m_.Node(j).Located == 1;
  return p;
}

void CurveSearch::CapReached(const std::string& line) {
  m_.Tradeoff.CapNotes.push_back(line);
  host_.AddErrorLine(line);
}

// The maximum covering optimum with P facilities.
bool CurveSearch::MaximumCoverage(Extended& cmax) {
  const bool show = m_.ShowLagProgress != 0;
  if (show) host_.ShowLagProgress(true);
  const bool solved = RunCoverBranchAndBound(m_, host_);
  if (show) host_.ShowLagProgress(false);
  if (Stopped()) return false;
  if (!solved) m_.FatalError = 1;
  cmax = m_.RunLowerBound;
  return solved;
}

CurveEnd CurveSearch::Weighted(Extended K) {
  ClearSolution(m_);
  return do_weighted_median(m_, host_, K);
}

// The search between points has a bounded number of weighted runs.
bool CurveSearch::BetweenRunsLeft() {
  if (betweenRuns_ < limits_.betweenRuns) {
    ++betweenRuns_;
    return true;
  }
  if (!betweenCapNoted_)
    CapReached("Search between points stopped after " + std::to_string(limits_.betweenRuns) + " weighted run" +
               (limits_.betweenRuns == 1 ? "" : "s") + "; points found so far are kept");
  betweenCapNoted_ = true;
  return false;
}

// K doubles from 10000 until the weighted median reaches the maximum coverage, and
// never beyond the largest weight whose costs the median solves (demands so large
// that 10000 passes it start there).
bool CurveSearch::HighCoverageEnd(Extended cmax, CurveEnd& a) {
  const Extended largest = LargestWeight(m_);
  Extended K = std::min<Extended>(10000, largest);
  for (int step = 0;; ++step) {
    a = Weighted(K);
    if (!GoesOn()) return false;
    if (AtLeast(a.covered, cmax)) break;
    if (step == limits_.weightSteps) {
      CapReached("Weight doubled " + std::to_string(step) +
                 " times without reaching the maximum coverage; the curve ends at the coverage reached");
      break;
    }
    if (2 * K > largest) {
      CapReached("Weight " + FormatNumber(K, 18, 2) + " not doubled: the weighted costs would pass " +
                 LimitText(LargestTotal) + "; the curve ends at the coverage reached");
      break;
    }
    K *= 2;
  }
  list_.push_back(Record(a, K));
  return true;
}

// K = 0 gives the least distance; K halves from 0.01 until it is reached again
// with the most coverage among such solutions.
bool CurveSearch::DistanceEnd(CurveEnd& b) {
  const Extended dmin = do_weighted_median(m_, host_, 0).distance;
  if (!GoesOn()) return false;
  Extended K = 0.01L;
  for (int step = 0;; ++step) {
    b = Weighted(K);
    if (!GoesOn()) return false;
    if (AtLeast(dmin, b.distance)) break;
    if (step == limits_.weightSteps) {
      CapReached("Weight halved " + std::to_string(step) +
                 " times without reaching the least distance; the curve starts at the distance reached");
      break;
    }
    K /= 2;
  }
  list_.insert(list_.begin(), Record(b, K));
  return true;
}

// The supported points strictly between a and b (their covered demands differ).
// Exact runs give a positive weight and a new point strictly between its two
// neighbours or one of them again; a run that was stopped may give neither, and
// then nothing lies to be found between them.
void CurveSearch::Between(const CurveEnd& a, const CurveEnd& b, int depth) {
  if (depth > limits_.depth) {
    CapReached("Search between two points stopped at depth " + std::to_string(limits_.depth) +
               "; points found so far are kept");
    return;
  }
  const Extended K = (b.distance - a.distance) / (b.covered - a.covered);
  if (!(K > 0) || !BetweenRunsLeft()) return;
  const CurveEnd n = Weighted(K);
  if (!GoesOn() || !StrictlyBetween(n, a, b)) return;
  list_.insert(list_.begin(), Record(n, K));
  Between(a, n, depth + 1);
  if (GoesOn()) Between(n, b, depth + 1);
}

// Exact runs give no point that another dominates; runs that were stopped may, and
// such a point is left out.
void CurveSearch::DropDominated() {
  const auto dominates = [](const TradeoffPoint& p, const TradeoffPoint& q) {
    const bool noWorse = AtLeast(q.FirstValue, p.FirstValue) && AtLeast(p.SecondValue, q.SecondValue);
    return noWorse && (!AtLeast(p.FirstValue, q.FirstValue) || !AtLeast(q.SecondValue, p.SecondValue));
  };
  std::vector<TradeoffPoint> kept;
  for (const TradeoffPoint& q : list_)
    if (std::none_of(list_.begin(), list_.end(), [&](const TradeoffPoint& p) { return dominates(p, q); }))
      kept.push_back(q);
  list_ = std::move(kept);
}

// Ascending covered demand: the largest value is taken first and each of its
// records, in list order, is put at the head of the new list.
void CurveSearch::SortByCoveredDemand() {
  std::vector<TradeoffPoint> sorted;
  std::vector<bool> moved(list_.size(), false);
  for (size_t done = 0; done < list_.size();) {
    Extended largest = 0;
    bool any = false;
    for (size_t i = 0; i < list_.size(); ++i)
      if (!moved[i] && (!any || list_[i].SecondValue > largest)) largest = list_[i].SecondValue, any = true;
    for (size_t i = 0; i < list_.size(); ++i)
      if (!moved[i] && list_[i].SecondValue == largest) {
        sorted.insert(sorted.begin(), list_[i]);
        moved[i] = true;
        ++done;
      }
  }
  m_.Tradeoff.TradeoffList = std::move(sorted);
}

bool CurveSearch::Run() {
  Extended cmax = 0;
  CurveEnd a, b;
  if (MaximumCoverage(cmax) && HighCoverageEnd(cmax, a) && DistanceEnd(b) && b.covered != a.covered)
    Between(a, b, 1);
  if (Failed()) return false;
  // A curve ended on request keeps the points found so far.
  m_.Tradeoff.CurveStopped = Stopped();
  m_.TradeoffExists = 1;
  DropDominated();
  SortByCoveredDemand();
  return true;
}

}  // namespace

CurveEnd do_weighted_median(ModelState& m, RunHost& host, Extended K) {
  CurveEnd stopped;
  stopped.stopped = true;
  if (m.Tradeoff.StopCurve) return stopped;
  m.AddedConstant = K;
  PrepareTreeSearch(m);
  // Each run clears the stop flag of the run before; a request to end the curve
  // that came meanwhile still ends this one.
  m.AbortRequested = m.Tradeoff.StopCurve;
  host.AddErrorLine("In do_weighted_median with Add Constant = " + FormatNumber(K, 18, 2));
  ++m.Tradeoff.WeightedMedianRuns;
  const bool solved = SearchMedianTree(m, host, m.NumberToLocate).solved;
  if (m.Tradeoff.StopCurve) return stopped;
  if (!solved) {
    m.FatalError = 1;
    return {};
  }
  CurveEnd end;
  end.covered = CoveredDemand(m);
  end.distance = AssignToNearest(m);
  return end;
}

void CoveringMedianCurve(ModelState& m, RunHost& host, const CurveLimits& limits) {
  const int P = m.NumberToLocate;
  m.Covering.PctDiff = 0;
  m.AddedConstant = 0;
  m.ReportProblemCode = 'D';
  m.NumLocated = static_cast<uint16_t>(P);
  ClearSolution(m);
  const double start = host.ClockSeconds();
  m.RunStart = start;
  m.Tradeoff.CurveClockRunning = 1;
  CurveSearch(m, host, limits).Run();
  m.Tradeoff.CurveClockRunning = 0;
  m.RunStart = start;
  m.RunEnd = host.ClockSeconds();
  // A curve ended on request is told as stopped.
  if (m.Tradeoff.StopCurve) m.AbortRequested = 1;
  m.NumberToLocate = m.NumLocated = static_cast<uint16_t>(P);
}

}  // namespace korvelan
