/*
 * Builds the MapScene for the three maps (solution, relative demand, coverage) from the model, the
 * border and the map window's settings. Each public builder fills the summary list first, then
 * sets the title and fills the series through AddMark and AddArrow, and calls FinishScene last.
 * FinishScene sets which series the legend lists and the notice for maps whose nodes all share one
 * point. Every position goes through PlottedPosition with the sign MapXSign derives from the
 * invert setting, so the marks, arrows, roads and border line up. The coverage map stores its
 * links in a CoverageLinkSet instead of arrows once they pass MapArrowLimit.
 */
#include "map/MapViews.h"

#include <algorithm>
#include <cmath>

#include "map/MapGeometry.h"
#include "setup/NumberText.h"
#include "solve/Evaluation.h"
#include "solve/TextFormat.h"

namespace korvelan {

namespace {

// A share of the total demand; 0 when there is no demand at all.
Extended PerDemand(const ModelState& m, Extended value) { return m.TotalDemand != 0 ? value / m.TotalDemand : 0; }

// CoverageDistance is held as a fixed-point integer, so dividing by FixedPointScale gives the
// distance in the data's units.
Extended CoverageValue(const ModelState& m) { return static_cast<Extended>(m.CoverageDistance) / FixedPointScale; }

// A demand node counts as covered when NTIMES, the number of open sites covering it, is above
// zero; its full demand is added once, however many sites cover it.
Extended CoveredByNtimes(const ModelState& m) {
  Extended covered = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i)
    if (m.Node(i).NTIMES > 0) covered += m.Node(i).Demand;
  return covered;
}

// With SolutionClass 2 the value comes from the run's bounds: the lower bound for max covering
// ('C'), the upper bound for 'M', 'F' and 'V'. Otherwise it is recomputed from the current
// solution. 'S' and '&' show the number of located facilities, and both p-center codes show the
// coverage distance. An unknown code gives empty text.
std::string ObjectiveText(const ModelState& m) {
  const bool exact = m.SolutionClass == 2;
  switch (m.ReportProblemCode) {
    case 'C': return FormatNumber(exact ? m.RunLowerBound : CoveredByNtimes(m), 15, 2);
    case 'M': return FormatNumber(exact ? m.RunUpperBound : PerDemand(m, m.DemandWeightedDistance), 15, 2);
    case 'F':
      return FormatNumber(exact ? m.RunUpperBound : WeightedDistanceOfAssignment(m) * m.CostPerMile + LocatedFixedCost(m),
                          15, 2);
    case 'S':
    case '&': return std::to_string(m.NumLocated);
    case 'P':
    case '%': return FormatNumber(CoverageValue(m), 15, 2);
    case 'V': return FormatNumber(m.RunUpperBound, 15, 2);
    default: return {};
  }
}

// Each tradeoff point gives a line of its 1-based number, the percent of demand covered, the
// average distance and its weight. For example, with TotalDemand 200, SecondValue 150 and
// FirstValue 900, the line shows 75.00000 and 4.500.
std::vector<std::string> TradeoffLines(const ModelState& m) {
  std::vector<std::string> lines;
  int n = 0;
  for (const TradeoffPoint& point : m.Tradeoff.TradeoffList)
    lines.push_back(IntRight(++n, 4) + "  " + FormatNumber(PerDemand(m, point.SecondValue) * 100, 10, 5) + "  /  " +
                    FormatNumber(PerDemand(m, point.FirstValue), 10, 3) + "  /  " +
                    FormatNumber(point.PointWeight, 10, 1));
  return lines;
}

// A model whose distances were computed rather than read from a file shows "computed".
std::string DistanceFileLine(const ModelState& m) {
  return "DIST. FILE = " + (m.DistanceFileName.empty() ? std::string("computed") : m.DistanceFileName);
}

// "DIST. FILE", "EXTRA FILE" and "BORD. FILE" lines, the last two when they apply.
void AddOtherFileLines(const ModelState& m, const BorderState& border, std::vector<std::string>& lines) {
  lines.push_back(DistanceFileLine(m));
  if (!m.ExtraSitesFileName.empty()) lines.push_back("EXTRA FILE = " + m.ExtraSitesFileName);
  if (!border.fileName.empty()) lines.push_back("BORD. FILE = " + BorderShortName(border.fileName));
}

// The empty first line puts the custom title in the second line, where the default titles keep
// their caption.
std::vector<std::string> CustomTitle(const std::string& title) { return {"", title}; }

// What every view has in common: the legend lists the series the model and the
// border can fill, and the plot says when the nodes cannot be told apart.
void FinishScene(const ModelState& m, const BorderState& border, MapScene& scene) {
  // These flags are overwritten here whatever the builders set, so FinishScene has to run after
  // them. Only the inventory/location model ('V') lists the two plant series.
  scene[BorderSeries].listed = !border.points.empty();
  scene[PlantAssignments].listed = scene[Plants].listed = m.ReportProblemCode == 'V';
  scene.notice = NothingToDrawNotice(m);
}

// Only the covering-median tradeoff ('D') waits for a choice. selectedLine 0 is the caption, and
// line k is the k-th tradeoff point. With 3 points, selectedLine 4 or 0 draws nothing.
bool SolutionShown(const ModelState& m, const MapSettings& settings) {
  if (m.ReportProblemCode != 'D') return true;
  return settings.selectedLine > 0 &&
         static_cast<int>(m.Tradeoff.TradeoffList.size()) >= settings.selectedLine;
}

// Every mark and arrow also records the node it belongs to.
void AddMark(MapScene& scene, MapSeriesId id, const MapPoint& at, const std::string& label, MapColour colour, int node) {
  scene[id].marks.push_back({at.x, at.y, label, colour, node});
}

void AddArrow(MapScene& scene, MapSeriesId id, const MapPoint& from, const MapPoint& to, MapColour colour, int node) {
  scene[id].lines.push_back({from.x, from.y, to.x, to.y, colour, node});
}

// A custom title replaces both default lines. The tradeoff title gives the chosen solution's
// number, its average distance and its percent covered, all taken from the settings and the model.
std::vector<std::string> SolutionTitle(const ModelState& m, const MapSettings& settings) {
  if (!settings.title.empty()) return CustomTitle(settings.title);
  if (m.ReportProblemCode != 'D') return {"Map of Solution", MapModelCaption(m.ReportProblemCode)};
  return {"Map of Solution " + std::to_string(settings.shownSolutionNumber),
          "COVERING MEDIAN TRADEOFF w/ Avg. = " + FormatNumber(PerDemand(m, m.DemandWeightedDistance), 15, 2) +
              "   % Cov. = " + FormatNumber(PerDemand(m, settings.chosenCoveredDemand) * 100, 15, 2)};
}

// Each demand node gets an arrow to its assigned facility unless that facility is invalid or the
// node itself. The arrow is red when the node is covered and not defining, blue when it is
// uncovered, and green when it is defining. A defining node that is not covered gets both a blue
// and a green arrow. A label is red when the node is within, blue otherwise. marks.site[i] tells
// the labeller that node i is also drawn as a site.
void DrawDemandNodes(const ModelState& m, const MapSettings& settings, const MapNodeMarks& marks, double sign,
                     MapScene& scene) {
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const DemandNodeClass c = ClassifyDemandNode(m, i, settings.labels.defining);
    const int f = m.Node(i).AssignedFacility;
    const bool arrow = ValidFacility(m, f) && f != i;
    const MapPoint at = PlottedPosition(m, i, sign);
    const MapColour labelColour = c.within ? MapRed : MapBlue;
    if (arrow) {
      const MapPoint to = PlottedPosition(m, f, sign);
      if (c.covered && !c.defining) AddArrow(scene, AssignmentSeries, at, to, MapRed, i);
      if (!c.covered) AddArrow(scene, AssignmentSeries, at, to, MapBlue, i);
      if (c.defining) AddArrow(scene, AssignmentSeries, at, to, MapGreen, i);
    }
    for (const std::string& label : SolutionDemandLabels(m, i, c, settings.labels, marks.site[i] != 0))
      AddMark(scene, DemandSeries, at, label, labelColour, i);
  }
}

// Scans every node, not only the demand nodes, in index order.
std::vector<int> OpenSites(const ModelState& m) {
  std::vector<int> sites;
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located) sites.push_back(j);
  return sites;
}

// Draws only for the inventory model and only when some node is marked as a plant. Each open site
// gets a teal arrow from its nearest plant city. When NearestPlantCity returns 0 there is no plant
// city for that site, and no arrow is drawn. Plant marks are looked for among the demand nodes
// only.
void DrawPlants(const ModelState& m, const MapSettings& settings, const MapNodeMarks& marks,
                const std::vector<int>& sites, double sign, MapScene& scene) {
  if (m.ReportProblemCode != 'V' || std::none_of(marks.plant.begin(), marks.plant.end(), [](uint8_t p) { return p; }))
    return;
  for (int j : sites)
    if (const int p = NearestPlantCity(m, marks.plant, j))
      AddArrow(scene, PlantAssignments, PlottedPosition(m, p, sign), PlottedPosition(m, j, sign), MapTeal, p);
  scene.plantOutline = settings.labels.site != 0;
  for (int p = 1; p <= m.NumDemandNodes; ++p)
    if (marks.plant[p])
      AddMark(scene, Plants, PlottedPosition(m, p, sign), SiteModeLabel(m, p, settings.labels.site), MapPurple, p);
}

// The road network's credit line is appended to the summary, so it follows the file and solution
// lines SolutionMap has already written. The node marks are built once and shared by the demand,
// site and plant drawing. A site's labels learn whether it is also a plant city.
void DrawSolution(const ModelState& m, const BorderState& border, const MapSettings& settings, MapScene& scene) {
  const double sign = MapXSign(m, settings.invert);
  scene[BorderSeries].lines = BorderArrows(border.points, sign);
  scene.roads = RoadArrows(m, sign);
  if (m.RoadLines && !m.RoadLines->credit.empty()) scene.summary.push_back(m.RoadLines->credit);
  scene.title = SolutionTitle(m, settings);
  const MapNodeMarks marks = BuildNodeMarks(m);
  const std::vector<int> sites = OpenSites(m);
  DrawDemandNodes(m, settings, marks, sign, scene);
  for (int j : sites)
    for (const std::string& label : SiteLabels(m, j, settings.labels, marks.plant[j] != 0))
      AddMark(scene, SiteSeries, PlottedPosition(m, j, sign), label, MapGreen, j);
  DrawPlants(m, settings, marks, sites, sign, scene);
}

// The percent covered uses the same covered demand as the max-covering objective, as a share of
// TotalDemand times 100. The percent is 0 when there is no demand.
void AddSolutionLines(const ModelState& m, std::vector<std::string>& lines) {
  lines.push_back("AVG DIST = " + FormatNumber(PerDemand(m, m.DemandWeightedDistance), 15, 2));
  lines.push_back("COV DIST = " + FormatNumber(CoverageValue(m), 15, 2));
  lines.push_back("% COVERED = " + FormatNumber(PerDemand(m, CoveredByNtimes(m)) * 100, 7, 3) + "%");
}

// Located sites by the site mode alone (relative-demand and coverage maps).
void DrawSitesByMode(const ModelState& m, const MapSettings& settings, double sign, MapScene& scene) {
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located)
      AddMark(scene, SiteSeries, PlottedPosition(m, j, sign), SiteModeLabel(m, j, settings.labels.site), MapGreen, j);
}

// Overlay labels are always blue, at node i's plotted position, in the demand series.
void AddOverlayLabels(const ModelState& m, const MapSettings& settings, const MapNodeMarks& marks, double sign, int i,
                      MapScene& scene) {
  for (const std::string& label : OverlayLabels(m, i, settings.labels, marks.site[i] != 0))
    AddMark(scene, DemandSeries, PlottedPosition(m, i, sign), label, MapBlue, i);
}

// An empty link set for `total` links with the plotted position of every node.
std::shared_ptr<CoverageLinkSet> StartLinkSet(const ModelState& m, double sign, long long total) {
  auto set = std::make_shared<CoverageLinkSet>();
  set->x.assign(static_cast<std::size_t>(m.Numbnodes) + 1, 0.0);
  set->y.assign(static_cast<std::size_t>(m.Numbnodes) + 1, 0.0);
  for (int n = 1; n <= m.Numbnodes; ++n) {
    const MapPoint at = PlottedPosition(m, n, sign);
    set->x[n] = at.x, set->y[n] = at.y;
  }
  set->first.assign(static_cast<std::size_t>(m.Numbnodes) + 2, 0);
  set->target.reserve(static_cast<std::size_t>(total));
  return set;
}

}  // namespace

// With fewer than two nodes there is nothing to compare. One node placed away from node 1 is
// enough to clear the notice.
std::string NothingToDrawNotice(const ModelState& m) {
  if (m.Numbnodes < 2) return {};
  const NodeRecord& first = m.Node(1);
  for (int n = 2; n <= m.Numbnodes; ++n)
    if (m.Node(n).XCoord != first.XCoord || m.Node(n).YCoord != first.YCoord) return {};
  return "Nothing to draw: every node lies at " + ShortestRealText(first.XCoord) + ", " +
         ShortestRealText(first.YCoord) + " (the data give no coordinates that tell the nodes apart).";
}

std::string MapModelCaption(char code) {
  switch (code) {
    case 'C': return "MAX COVERING";
    case 'M': return "MEDIAN OBJECTIVE";
    case 'F': return "UNCAP FIXED CHARGE";
    case 'S': return "SET COVERING OBJECTIVE";
    case '&': return "PARTIAL SET COVERING";
    case 'P': return "P-CENTER OBJECTIVE";
    case '%': return "PARTIAL P-CENTER OBJ.";
    case 'V': return "Brask INV./LOC. MODEL";
    case 'D': return "COVERING MEDIAN TRADEOFF";
    default: return {};
  }
}

// Cuts after the last slash or backslash, so "maps\a.brd" gives "a.brd". A path with neither is
// returned whole.
std::string BorderShortName(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The summary is built in this order: the caption, then either the tradeoff lines (for 'D') or the
// "O.F." line (only when there is a caption), then the facility count and the file lines. The
// solution lines are added only when a solution is drawn. Without a choice the chart shows a red,
// size-16 prompt instead of the map.
MapScene SolutionMap(const ModelState& m, const BorderState& border, const MapSettings& settings) {
  MapScene scene;
  std::vector<std::string>& lines = scene.summary;
  const std::string caption = MapModelCaption(m.ReportProblemCode);
  if (!caption.empty()) lines.push_back(caption);
  if (m.ReportProblemCode == 'D') {
    const std::vector<std::string> curve = TradeoffLines(m);
    lines.insert(lines.end(), curve.begin(), curve.end());
  } else if (!caption.empty()) {
    lines.push_back("O.F. = " + ObjectiveText(m));
  }
  lines.push_back("# Facilities = " + std::to_string(m.NumLocated));
  lines.push_back("MAIN FILE = " + m.DemandFileName);
  AddOtherFileLines(m, border, lines);
  if (SolutionShown(m, settings)) {
    AddSolutionLines(m, lines);
    DrawSolution(m, border, settings, scene);
  } else {
    scene.title = {settings.title.empty() ? SelectSolutionTitle : settings.title};
    scene.titleColour = MapRed;
    scene.titleSize = 16;
  }
  // The highlighted line is passed on only when it falls inside the summary list.
  if (m.ReportProblemCode == 'D' && static_cast<int>(lines.size()) >= settings.selectedLine)
    scene.selectedSummaryLine = settings.selectedLine;
  FinishScene(m, border, scene);
  return scene;
}

// Draws a purple bar above each demand node, in the assignment series, with a height proportional
// to its demand. The tallest bar is two thirds of the demand nodes' span in stored Y coordinates,
// not plotted ones. With a single demand node, or all at one Y, every bar has zero height.
MapScene RelativeDemandMap(const ModelState& m, const BorderState& border, const MapSettings& settings) {
  MapScene scene;
  scene.summary = {"Map of the Relative Demands", "MAIN FILE = " + m.DemandFileName};
  AddOtherFileLines(m, border, scene.summary);
  const double sign = MapXSign(m, settings.invert);
  scene.title = {settings.title.empty() ? std::string("Map of Relative Demands") : settings.title, ""};
  scene.demandLabelSize = 8;
  scene[BorderSeries].lines = BorderArrows(border.points, sign);
  Extended maxDemand = 0;
  double minY = 0, maxY = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    maxDemand = std::max(maxDemand, m.Node(i).Demand);
    minY = i == 1 ? m.Node(i).YCoord : std::min(minY, m.Node(i).YCoord);
    maxY = i == 1 ? m.Node(i).YCoord : std::max(maxY, m.Node(i).YCoord);
  }
  const MapNodeMarks marks = BuildNodeMarks(m);
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const MapPoint at = PlottedPosition(m, i, sign);
    if (maxDemand > 0) {  // with every demand 0 there is nothing to scale the bars by
      // For example, demand 50, maxDemand 100 and a Y span of 30 give a bar 0.5 × 30 / 1.5 = 10
      // high.
      const double height = static_cast<double>(m.Node(i).Demand / maxDemand) * (maxY - minY) / 1.5;
      AddArrow(scene, AssignmentSeries, at, {at.x, at.y + height}, MapPurple, i);
    }
    AddOverlayLabels(m, settings, marks, sign, i, scene);
  }
  DrawSitesByMode(m, settings, sign, scene);
  FinishScene(m, border, scene);
  return scene;
}

// Draws a purple link from each node to every node in its CoversList and counts the links in the
// summary.
MapScene CoverageMap(const ModelState& m, const BorderState& border, const MapSettings& settings,
                     const std::function<void(int)>& progress) {
  MapScene scene;
  scene.gaugeVisible = true;
  const std::string coverage = "COV DIST = " + FormatNumber(CoverageValue(m), 10, 2);
  scene.summary = {"Map of Coverage Relationships", "MAIN FILE = " + m.DemandFileName, coverage};
  AddOtherFileLines(m, border, scene.summary);
  const double sign = MapXSign(m, settings.invert);
  scene.title = settings.title.empty()
                    ? std::vector<std::string>{"Map of Coverage Relationships", coverage + "   " + DistanceFileLine(m)}
                    : CustomTitle(settings.title);
  scene.demandLabelSize = 8;
  scene[BorderSeries].lines = BorderArrows(border.points, sign);
  const MapNodeMarks marks = BuildNodeMarks(m);
  long long total = 0;
  // The total of all CoversList sizes decides the storage before anything is drawn. It can exceed
  // the links kept, because targets outside 1 to Numbnodes are skipped below.
  for (int j = 1; j <= m.Numbnodes; ++j) total += static_cast<long long>(m.Node(j).CoversList.size());
  std::shared_ptr<CoverageLinkSet> linkSet;
  // Above MapArrowLimit the links go into the compact set, which holds one target per link instead
  // of a full arrow.
  if (total > MapArrowLimit) linkSet = StartLinkSet(m, sign, total);
  std::vector<MapArrow>& links = scene[AssignmentSeries].lines;
  if (!linkSet) links.reserve(static_cast<std::size_t>(total));
  for (int j = 1; j <= m.Numbnodes; ++j) {
    // With 3 nodes, node 1 reports RoundHalfEven(33.33...) = 33 and node 3 reports 100.
    if (progress) progress(static_cast<int>(RoundHalfEven(100.0L * j / m.Numbnodes)));
    const MapPoint site = PlottedPosition(m, j, sign);
    for (const uint16_t d : m.Node(j).CoversList) {
      if (d < 1 || d > m.Numbnodes) continue;
      if (linkSet)
        linkSet->target.push_back(d);
      else
        AddArrow(scene, AssignmentSeries, site, PlottedPosition(m, d, sign), MapPurple, j);
    }
    // Records where node j's targets end, which is also where node j + 1's begin.
    if (linkSet) linkSet->first[j + 1] = static_cast<uint32_t>(linkSet->target.size());
    AddOverlayLabels(m, settings, marks, sign, j, scene);
  }
  // The count is taken from whichever storage was used, so it reflects the skipped targets.
  scene.coverageLinks = linkSet ? linkSet->Count() : static_cast<long long>(links.size());
  scene.linkSet = std::move(linkSet);
  scene.summary.push_back(std::to_string(scene.coverageLinks) + " 1-way Coverage Links");
  DrawSitesByMode(m, settings, sign, scene);
  FinishScene(m, border, scene);
  return scene;
}

}  // namespace korvelan
