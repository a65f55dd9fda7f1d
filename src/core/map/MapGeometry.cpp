/*
 * Works out where and how the map draws its geometry: the sign applied to every first coordinate,
 * node positions under that sign, the border and road network turned into segments, and the lookup
 * of a node by its plotted point. The series of a scene are set up here along with the emptiness
 * test. MapXSign is computed once and the same sign has to be passed to PlottedPosition,
 * RoadArrows, BorderArrows and NodeAtPlotted, or nodes and lines land on different sides of the
 * axis.
 */
#include "map/MapGeometry.h"

#include <algorithm>

namespace korvelan {

namespace {

struct CoordinateBox {
  // Inclusive on every bound; true only when the whole box fits inside the given ranges.
  double minX, maxX, minY, maxY;
  bool Within(double x0, double x1, double y0, double y1) const {
    return minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1;
  }
};

// Starts from node 1, so at least one node is required; MapXSign checks Numbnodes before calling.
CoordinateBox NodeBox(const ModelState& m) {
  CoordinateBox box{m.Node(1).XCoord, m.Node(1).XCoord, m.Node(1).YCoord, m.Node(1).YCoord};
  for (int i = 2; i <= m.Numbnodes; ++i) {
    box.minX = std::min(box.minX, m.Node(i).XCoord);
    box.maxX = std::max(box.maxX, m.Node(i).XCoord);
    box.minY = std::min(box.minY, m.Node(i).YCoord);
    box.maxY = std::max(box.maxY, m.Node(i).YCoord);
  }
  return box;
}

bool LiftsPen(const BorderPoint& p) { return p.x == BorderPenUp || p.y == BorderPenUp; }

}  // namespace

double MapXSign(const ModelState& m, bool invert) {
  double sign = 1.0;
  // The boxes guess west-positive longitudes in text files; data read with a
  // reference system hold longitudes east-positive, as every GIS does.
  if (m.MetricCode == 'G' && m.Numbnodes >= 1 && m.CrsDefinition.empty()) {
    const CoordinateBox box = NodeBox(m);
    // The first argument pair bounds X (longitude) and the second Y (latitude); both boxes must
    // contain every node for the sign to flip.
    if (box.Within(49, 174, -4, 78) || box.Within(-25, 17, 28, 62)) sign = -1.0;
  }
  return invert ? -sign : sign;
}

MapPoint PlottedPosition(const ModelState& m, int n, double sign) {
  return {sign * m.Node(n).XCoord, m.Node(n).YCoord};
}

std::vector<MapArrow> RoadArrows(const ModelState& m, double sign) {
  std::vector<MapArrow> arrows;
  if (!m.RoadLines) return arrows;
  const BackgroundLines& lines = *m.RoadLines;
  constexpr MapColour LightGray{200, 200, 200};
  // starts delimits the polylines: polyline k holds points starts[k] .. starts[k+1]-1, so a
  // segment joins only consecutive points of one polyline and never bridges two.
  for (size_t k = 0; k + 1 < lines.starts.size(); ++k)
    for (uint32_t p = lines.starts[k] + 1; p < lines.starts[k + 1]; ++p)
      arrows.push_back({sign * lines.x[p - 1], lines.y[p - 1], sign * lines.x[p], lines.y[p], LightGray, 0});
  return arrows;
}

std::vector<MapArrow> BorderArrows(const std::vector<BorderPoint>& border, double sign) {
  std::vector<MapArrow> arrows;
  for (std::size_t k = 1; k < border.size(); ++k) {
    const BorderPoint& p = border[k - 1];
    const BorderPoint& q = border[k];
    // A pen-up point drops both the segment into it and the one out of it.
    if (LiftsPen(p) || LiftsPen(q)) continue;
    arrows.push_back({sign * p.x, p.y, sign * q.x, q.y, MapGray, 0});
  }
  return arrows;
}

int NodeAtPlotted(const ModelState& m, double sign, double x, double y) {
  for (int i = 1; i <= m.Numbnodes; ++i) {
    const MapPoint p = PlottedPosition(m, i, sign);
    // Exact floating comparison: x must be the very value PlottedPosition yields with the same
    // sign; the lowest-numbered match wins.
    if (p.x == x && p.y == y) return i;
  }
  return 0;
}

bool ValidFacility(const ModelState& m, int f) { return f >= 1 && f <= m.Numbnodes; }

MapScene::MapScene() {
  // The order of names has to match the series indices, since series[k] takes names[k].
  const char* names[MapSeriesCount] = {"BorderSeries", "AssignmentSeries", "DemandSeries",
                                       "SiteSeries",   "PlantAssignments", "Plants"};
  for (int k = 0; k < MapSeriesCount; ++k) {
    series[k].name = names[k];
    series[k].arrows = k == BorderSeries || k == AssignmentSeries || k == PlantAssignments;
    series[k].listed = k != PlantAssignments && k != Plants;
  }
}

bool MapScene::Empty() const {
  // A link set with links makes the scene non-empty even when every series is empty.
  if (linkSet && linkSet->Count() > 0) return false;
  return std::all_of(series.begin(), series.end(), [](const MapSeries& s) { return s.marks.empty() && s.lines.empty(); });
}

}  // namespace korvelan
