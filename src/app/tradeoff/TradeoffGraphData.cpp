/*
 * Builds the plain data the tradeoff line graph and bar chart draw (titles, axes and points) from
 * the model state, with no widget involved. LineGraphData and BarGraphData choose a curve by its
 * code, where a 'D' report code overrides the problem code. The count curves ('C', 'M', 'F') read
 * CostByCount from the first shown count up to NumLocated. The covering-median curve reads the
 * tradeoff list instead. StepPoints, DataLabel and CoveringMedianPointAt serve the chart's step
 * lines, point labels and clicks on points.
 */
#include "tradeoff/TradeoffGraphData.h"

#include <algorithm>
#include <cmath>

#include "solve/TextFormat.h"

namespace korvelan::app {

namespace {

// part x 100 / whole; a whole of 0 (no demand, or nothing covered) draws 0, never
// an infinite or undefined height.
double Percent(Extended part, Extended whole) {
  // The multiplication by 100 happens in Extended before the division and the cast, so part 45 of
  // whole 60 gives 75.
  return whole == 0 ? 0.0 : static_cast<double>(part * 100 / whole);
}

// Used for the average distance, weighted distance over total demand; the same zero guard applies.
double Ratio(Extended part, Extended whole) { return whole == 0 ? 0.0 : static_cast<double>(part / whole); }

std::string CoverageDistanceLine(const ModelState& m) {
  // CoverageDistance is held scaled by FixedPointScale; dividing gives back the distance before it
  // is formatted.
  return "Coverage Distance = " + FormatNumber(static_cast<Extended>(m.CoverageDistance) / FixedPointScale, 6, 0);
}

// Only a 'D' report code overrides; any other report code leaves the curve to ProblemCode.
char CurveCode(const ModelState& m) { return m.ReportProblemCode == 'D' ? 'D' : m.ProblemCode; }

// The facility counts of a 'C', 'M' or 'F' curve that hold a value: from 1 (or
// where a stopped drop curve ended) to NumLocated.
int FirstCount(const ModelState& m) { return m.Tradeoff.FirstShownCount(); }

// CostByCount against the facility count, as a percent of `whole`.
std::vector<GraphPoint> CountPercents(const ModelState& m, Extended whole) {
  std::vector<GraphPoint> points;
  // CostByCount is indexed by the facility count itself, so it must hold entries up to NumLocated.
  for (int k = FirstCount(m); k <= m.NumLocated; ++k) points.push_back({static_cast<double>(k), Percent(m.CostByCount[k], whole)});
  return points;
}

std::vector<GraphPoint> CountValues(const ModelState& m) {
  std::vector<GraphPoint> points;
  for (int k = FirstCount(m); k <= m.NumLocated; ++k)
    points.push_back({static_cast<double>(k), static_cast<double>(m.CostByCount[k])});
  return points;
}

GraphAxis FacilityAxis(const ModelState& m) {
  return {"Number of Facilities", 0.0, static_cast<double>(m.NumLocated), true};
}

GraphData CoveringLine(const ModelState& m) {
  GraphData g;
  g.title = {"Tradeoff Curve", CoverageDistanceLine(m)};
  // When the full count covers all demand, the axis shows percents against that final value.
  // Otherwise it shows raw covered demand. With TotalDemand 500 and CostByCount[NumLocated] 500, a
  // count covering 300 draws 60.
  const bool allDemandReached = m.CostByCount[m.NumLocated] == m.TotalDemand;
  g.left = {allDemandReached ? "Percent Coverage" : "Covered Demand", 0.0, std::nullopt};
  g.bottom = FacilityAxis(m);
  // The leading (0, 0) starts the line at no facilities and no coverage, ahead of the first shown
  // count.
  g.points.push_back({0, 0});
  const std::vector<GraphPoint> curve =
      allDemandReached ? CountPercents(m, m.CostByCount[m.NumLocated]) : CountValues(m);
  g.points.insert(g.points.end(), curve.begin(), curve.end());
  return g;
}

GraphData CoveringMedianLine(const ModelState& m) {
  GraphData g;
  g.title = {"Covering Median Tradeoff Curve"};
  g.points = CoveringMedianPoints(m);
  std::vector<double> percents;
  for (const GraphPoint& p : g.points) percents.push_back(p.y);
  // PercentBracket returns an empty title, so the title is set after it.
  g.left = PercentBracket(percents);
  g.left.title = "Percent Coverage";
  // Both ends of the average-distance axis are left automatic.
  g.bottom = {"Average Distance", std::nullopt, std::nullopt};
  g.coveringMedian = true;
  return g;
}

}  // namespace

std::vector<GraphPoint> CoveringMedianPoints(const ModelState& m) {
  std::vector<GraphPoint> points;
  for (const TradeoffPoint& p : m.Tradeoff.TradeoffList)
    points.push_back({Ratio(p.FirstValue, m.TotalDemand), Percent(p.SecondValue, m.TotalDemand)});
  return points;
}

GraphAxis PercentBracket(const std::vector<double>& percents) {
  // The starting values lie outside 0 to 100, so the first percent replaces each of them.
  double largest = -100;
  double smallest = 200;
  for (double c : percents) {
    largest = std::max(largest, c);
    smallest = std::min(smallest, c);
  }
  // Steps of 5 up from -5 to the first value not below the largest; with percents 62.3 and 88 this
  // ends at 90.
  double hi = -5;
  while (hi < largest) hi += 5;
  // Steps of 5 down from 105 to the first value not above the smallest; for 62.3 this passes 65
  // and ends at 60.
  double lo = 105;
  while (lo > smallest) lo -= 5;
  return {"", lo, hi};
}

GraphData LineGraphData(const ModelState& m) {
  // An unknown code gets a titled frame with no points.
  switch (CurveCode(m)) {
    case 'C': return CoveringLine(m);
    case 'M': {
      // Aggregate order: title lines, left axis, bottom axis, points. The value axis starts at 0
      // and its top is automatic.
      GraphData g{{"Median Tradeoff Curve"}, {"Average Distance", 0.0, std::nullopt}, FacilityAxis(m), CountValues(m)};
      return g;
    }
    case 'F': {
      GraphData g{{"Fixed Charge Tradeoff Curve"}, {"Total Cost", 0.0, std::nullopt}, FacilityAxis(m), CountValues(m)};
      return g;
    }
    case 'D': return CoveringMedianLine(m);
    default: return {{"Tradeoff Curve"}, {"", 0.0, std::nullopt}, {"Number of Facilities", {}, {}, true}, {}};
  }
}

GraphData BarGraphData(const ModelState& m) {
  // Starts from the generic frame; each case changes only what its curve needs.
  GraphData g{{"Tradeoff Curve"}, {"", 0.0, std::nullopt}, {"Number of Facilities", {}, {}, true}, {}};
  switch (CurveCode(m)) {
    case 'C':
      g.title.push_back(CoverageDistanceLine(m));
      g.left.title = "Percent Coverage";
      g.points.push_back({0, 0});
      // Unlike the line graph, the 'C' bars are always percents of CostByCount[NumLocated],
      // whether or not all demand was reached.
      for (const GraphPoint& p : CountPercents(m, m.CostByCount[m.NumLocated])) g.points.push_back(p);
      break;
    case 'M':
    case 'F':
      g.left.title = CurveCode(m) == 'M' ? "Average Distance" : "Total Cost";
      g.points = CountValues(m);
      break;
    case 'D':
      g.title = {"Covering Median Tradeoff Curve"};
      // A fixed 0 to 100 range here, where the line graph brackets the percents instead.
      g.left = {"Percent Coverage", 0.0, 100.0};
      g.bottom = {"Average Distance", {}, {}};
      g.points = CoveringMedianPoints(m);
      g.coveringMedian = true;
      break;
    default: break;
  }
  return g;
}

std::vector<GraphPoint> StepPoints(const std::vector<GraphPoint>& points, bool inverted) {
  std::vector<GraphPoint> steps;
  for (size_t i = 0; i < points.size(); ++i) {
    // Before each point after the first, a corner is added. For (1,10) then (2,20), plain steps
    // give (1,10),(2,10),(2,20) and inverted steps give (1,10),(1,20),(2,20). n points yield 2n-1
    // corners; none yield none.
    if (i > 0) steps.push_back(inverted ? GraphPoint{points[i - 1].x, points[i].y} : GraphPoint{points[i].x, points[i - 1].y});
    steps.push_back(points[i]);
  }
  return steps;
}

std::string DataLabel(double value) {
  // Infinite or NaN values are labelled "0".
  if (!std::isfinite(value)) return "0";
  std::string text = FormatNumber(value, 18, 2);
  // Trailing zeros are trimmed only after a decimal point, so "1,200" keeps its zeros. "12.50"
  // becomes "12.5" and "3.00" becomes "3".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value that rounds to zero would read "-0.00", trimmed to "-0"; it is shown as
  // "0".
  return text == "-0" ? "0" : text;
}

int CoveringMedianPointAt(const ModelState& m, GraphPoint clicked) {
  const std::vector<GraphPoint> points = CoveringMedianPoints(m);
  // The first match wins when two solutions share a point; the index counts from 1, so 0 can mean
  // no match.
  for (size_t k = 0; k < points.size(); ++k)
    if (std::fabs(points[k].x - clicked.x) < 1e-5 && std::fabs(points[k].y - clicked.y) < 1e-5)
      return static_cast<int>(k) + 1;
  return 0;
}

}  // namespace korvelan::app
