/*
 * Draws a MapScene into any painter rectangle and runs the interactive chart. MapLayout splits the
 * rectangle into a title band, a plot box and a legend row, and converts between data and pixel
 * coordinates with one scale for both axes. PaintMap uses it to draw roads, lines and arrows
 * clipped to the plot, then node marks, the notice, the title and the legend. MapView holds the
 * scene, the per-series visibility and an optional zoom window; each setter clears a cached
 * picture, which paintEvent renders again at the widget's size. Drags zoom or unzoom, a legend
 * click toggles a series, and a click near a point emits pointClicked with its data coordinates.
 */
#include "map/MapView.h"

#include "map/MapRaster.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

namespace korvelan::app {

namespace {

// TitleHeight and PaintTitle use this same spacing, so the plot starts just below the last title
// line.
constexpr double TitleLineFactor = 1.5;   // line height over font size
constexpr double LegendHeight = 26;
constexpr double PlotMargin = 12;
constexpr double HitRadius = 6;           // pixels around a point that still hit it
// The same count turns antialiasing off in PaintMap and allows the raster overlay in PaintLines.
constexpr int SmoothLimit = 5000;         // beyond this many arrows, lines are drawn without smoothing
// Arrowhead lengths in pixels; a head under 2 draws a plain line.
constexpr double AssignmentHead = 8;
constexpr double PlantHead = 6;
// The most lines the coverage links are drawn with: beyond it the screen shows a
// purple mass, so links are bundled (CoverageLinks.h) and the plot says so.
constexpr std::size_t LinkLineBudget = 150000;

QColor Colour(const MapColour& c) { return QColor(c.r, c.g, c.b); }

// Fonts are sized in pixels of the drawing, so a printed or saved map looks
// like the window whatever the device's resolution.
QFont PixelFont(double points, bool bold = false, bool italic = false) {
  QFont font("DejaVu Sans");
  // Points become pixels at 4/3: 8 points gives 10.67, rounded to 11 pixels, and no font goes
  // below 1 pixel.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 4.0 / 3.0))));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont LegendFont() { return PixelFont(8); }

double TitleHeight(const MapScene& scene) {
  // For two lines at size 16: 2 × 16 × 4/3 × 1.5 + 6 = 70 pixels; with no title lines the band is
  // only 6.
  return scene.title.size() * scene.titleSize * 4.0 / 3.0 * TitleLineFactor + 6;
}

// A link set counts only when it exists and holds at least one link.
bool HasLinkSet(const MapScene& scene) { return scene.linkSet && scene.linkSet->Count() > 0; }

bool Visible(const MapScene& scene, const SeriesVisibility& visible, int k) {
  // The assignment series has something to draw when its link set holds links, even with no arrows
  // of its own.
  if (k == AssignmentSeries && visible[k] && HasLinkSet(scene)) return true;
  return visible[k] && (!scene.series[k].marks.empty() || !scene.series[k].lines.empty());
}

// Calls take(x, y) for the plotted position of every node at an end of a link.
template <typename Take>
void ForLinkEnds(const CoverageLinkSet& links, Take take) {
  // Index 0 is skipped; node j is a link start only when first[j+1] exceeds first[j], and each
  // entry of target is a node index into x and y, so a target with several links is taken once per
  // link.
  for (int j = 1; j < static_cast<int>(links.first.size()) - 1; ++j)
    if (links.first[j + 1] > links.first[j]) take(links.x[j], links.y[j]);
  for (const std::uint16_t d : links.target) take(links.x[d], links.y[d]);
}

// The smallest window holding every item of the visible series, with a margin.
QRectF FullWindow(const MapScene& scene, const SeriesVisibility& visible) {
  // The limits start inverted, so a scene with nothing visible leaves x0 above x1 and gets the
  // unit window.
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  const auto take = [&](double x, double y) {
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  };
  for (int k = 0; k < MapSeriesCount; ++k) {
    if (!visible[k]) continue;
    for (const MapMark& m : scene.series[k].marks) take(m.x, m.y);
    for (const MapArrow& a : scene.series[k].lines) take(a.x0, a.y0), take(a.x1, a.y1);
    if (k == AssignmentSeries && HasLinkSet(scene)) ForLinkEnds(*scene.linkSet, take);
  }
  if (x0 > x1) return {0, 0, 1, 1};
  double w = x1 - x0, h = y1 - y0;
  if (w <= 0 && h <= 0) {  // everything at one point: that point in the middle
    x0 -= 0.5, y0 -= 0.5;
    w = h = 1;
  }
  // The margin is 5 % of the larger side on every side: points spanning x 0 to 100 and y 0 to 50
  // give a pad of 5 and the window from (-5, -5) to (105, 55).
  const double pad = 0.05 * std::max(w, h);
  return {x0 - pad, y0 - pad, w + 2 * pad, h + 2 * pad};
}

// Appends the shaft, then two wings from the tip when the arrow is at least 1 pixel long. From (0,
// 0) to (10, 0) with head 8, back is (2, 0), the normal is (0, 1), and the wings end at (2, 3.6)
// and (2, -3.6).
void AddArrowLines(QVector<QLineF>& lines, const QPointF& from, const QPointF& to, double head) {
  lines.append(QLineF(from, to));
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  if (length < 1 || head < 2) return;
  const QPointF u = d / length, n(-u.y(), u.x());
  const QPointF back = to - u * head;
  lines.append(QLineF(to, back + n * head * 0.45));
  lines.append(QLineF(to, back - n * head * 0.45));
}

// Many thin lines on a screen or bitmap go through the fast line drawer into
// an image laid over the plot; otherwise (few lines, vector output, printing)
// the painter draws them. Lines are in pixels of the painter; `items` is the
// number of arrows or links they draw.
void PaintLines(QPainter& p, const MapLayout& layout, const std::map<QRgb, QVector<QLineF>>& byColour, double width,
                std::size_t items) {
  // The raster path needs all three conditions: at least SmoothLimit items, a hairline width, and
  // a device that CanOverlayRaster accepts.
  if (items >= SmoothLimit && width <= 1 && CanOverlayRaster(p)) {
    const QRect plot = layout.PlotRect().toAlignedRect();
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (const auto& [rgb, lines] : byColour) {
      QVector<QLineF> shifted = lines;
      // Shifting by the plot corner moves painter pixels into the image's own coordinates; each
      // colour goes to RasterizeLines with full alpha set by the 0xFF000000 bits.
      for (QLineF& line : shifted) line.translate(-plot.topLeft());
      RasterizeLines(image, shifted, rgb | 0xFF000000u);
    }
    p.drawImage(plot.topLeft(), image);
    return;
  }
  // std::map visits colours in ascending QRgb order, so where lines cross, the larger colour value
  // is drawn on top, whatever order the scene gave them.
  for (const auto& [rgb, lines] : byColour) {
    p.setPen(QPen(QColor(rgb), width));
    p.drawLines(lines);
  }
}

void PaintArrows(QPainter& p, const MapLayout& layout, const std::vector<MapArrow>& arrows, double head, double width) {
  // Grouping by colour means one pen and one drawLines call per colour; PaintLines gets the arrow
  // count, not the number of segments.
  std::map<QRgb, QVector<QLineF>> byColour;  // one batch of lines per colour
  for (const MapArrow& a : arrows)
    AddArrowLines(byColour[qRgb(a.colour.r, a.colour.g, a.colour.b)], layout.ToPixel(a.x0, a.y0),
                  layout.ToPixel(a.x1, a.y1), head);
  PaintLines(p, layout, byColour, width, arrows.size());
}

// The coverage links as the plot can show them: each link in view as its arrow,
// or, past the budget, one line per bundle of links, with a note saying so.
std::string PaintLinkSet(QPainter& p, const MapLayout& layout, const CoverageLinkSet& links) {
  const QPointF corner = layout.PlotRect().topLeft();
  // Positions are taken relative to the plot corner, the frame in which SummariseLinks gets the
  // plot's width and height; entry 0 stays 0.
  std::vector<double> px(links.x.size()), py(links.y.size());
  for (std::size_t n = 1; n < links.x.size(); ++n) {
    const QPointF at = layout.ToPixel(links.x[n], links.y[n]) - corner;
    px[n] = at.x(), py[n] = at.y();
  }
  const LinkSummary summary =
      SummariseLinks(links, px, py, layout.PlotRect().width(), layout.PlotRect().height(), LinkLineBudget);
  std::map<QRgb, QVector<QLineF>> byColour;
  QVector<QLineF>& lines = byColour[qRgb(MapPurple.r, MapPurple.g, MapPurple.b)];
  // With cellSize 0 the links are drawn one by one with heads, three segments each; otherwise each
  // bundle is one plain line.
  lines.reserve(static_cast<qsizetype>(summary.bundles.size()) * (summary.cellSize == 0 ? 3 : 1));
  const double head = summary.cellSize == 0 ? AssignmentHead : 0;
  for (const LinkBundle& b : summary.bundles)
    AddArrowLines(lines, QPointF(b.x0, b.y0) + corner, QPointF(b.x1, b.y1) + corner, head);
  PaintLines(p, layout, byColour, 1, summary.bundles.size());
  const std::string note = LinkSummaryNote(summary);
  // With an empty note, no band covers the plot.
  if (note.empty()) return note;
  p.setFont(PixelFont(8, true));
  // A 20-pixel band along the plot's bottom, white at alpha 220, keeps the note readable over the
  // lines.
  const QRectF band(layout.PlotRect().left(), layout.PlotRect().bottom() - 20, layout.PlotRect().width(), 20);
  p.fillRect(band, QColor(255, 255, 255, 220));
  p.setPen(Colour(MapNavy));
  p.drawText(band, Qt::AlignCenter, QString::fromStdString(note));
  return note;
}

void PaintLabel(QPainter& p, const QPointF& at, const MapMark& mark) {
  if (mark.label.find_first_not_of(' ') == std::string::npos) return;  // a blank label shows nothing
  // The label sits 5 pixels right of and 4 above the point, clear of its mark.
  p.drawText(at + QPointF(5, -4), QString::fromStdString(mark.label));
}

void PaintDemand(QPainter& p, const MapLayout& layout, const MapScene& scene) {
  p.setPen(QPen(Colour(MapRed), 2));
  p.setBrush(Qt::yellow);
  for (const MapMark& m : scene[DemandSeries].marks) p.drawEllipse(layout.ToPixel(m.x, m.y), 3, 3);
  // A positive demandLabelSize gives every demand label one size and one colour; otherwise labels
  // are 8 points and take each mark's own colour.
  p.setFont(PixelFont(scene.demandLabelSize > 0 ? scene.demandLabelSize : 8, false, true));
  for (const MapMark& m : scene[DemandSeries].marks) {
    p.setPen(Colour(scene.demandLabelSize > 0 ? scene.demandLabelColour : m.colour));
    PaintLabel(p, layout.ToPixel(m.x, m.y), m);
  }
}

void PaintSites(QPainter& p, const MapLayout& layout, const MapScene& scene) {
  p.setPen(Qt::NoPen);
  for (const MapMark& m : scene[SiteSeries].marks) {
    const QPointF c = layout.ToPixel(m.x, m.y);
    // Squares are 8 by 8, centred on the point, in the mark's own colour.
    p.fillRect(QRectF(c - QPointF(4, 4), QSizeF(8, 8)), Colour(m.colour));
  }
  p.setFont(PixelFont(8, true));
  p.setPen(Colour(MapNavy));
  for (const MapMark& m : scene[SiteSeries].marks) PaintLabel(p, layout.ToPixel(m.x, m.y), m);
}

void PaintPlants(QPainter& p, const MapLayout& layout, const MapScene& scene) {
  // Diamonds are 10 pixels across; plantOutline adds a 2-pixel purple border.
  p.setPen(scene.plantOutline ? QPen(Colour(MapPurple), 2) : QPen(Qt::NoPen));
  p.setBrush(Colour(MapPurple));
  for (const MapMark& m : scene[Plants].marks) {
    const QPointF c = layout.ToPixel(m.x, m.y);
    const QPointF diamond[4] = {c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5), c + QPointF(-5, 0)};
    p.drawPolygon(diamond, 4);
  }
}

void PaintNotice(QPainter& p, const QRectF& plot, const std::string& notice) {
  // An empty notice draws nothing; otherwise it wraps inside the plot, inset 24 pixels on each
  // side.
  if (notice.empty()) return;
  p.setFont(PixelFont(12, true));
  p.setPen(Colour(MapRed));
  // Near the top of the plot, above whatever point the map still shows in its middle.
  p.drawText(plot.adjusted(24, 24, -24, -24), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             QString::fromStdString(notice));
}

void PaintTitle(QPainter& p, const QRectF& area, const MapScene& scene) {
  p.setFont(PixelFont(scene.titleSize, true));
  p.setPen(Colour(scene.titleColour));
  // Same line height as TitleHeight, so the lines fill the band MapLayout leaves above the plot.
  const double line = scene.titleSize * 4.0 / 3.0 * TitleLineFactor;
  for (std::size_t k = 0; k < scene.title.size(); ++k)
    p.drawText(QRectF(area.left(), area.top() + 4 + k * line, area.width(), line), Qt::AlignCenter,
               QString::fromStdString(scene.title[k]));
}

void PaintLegendSymbol(QPainter& p, int k, const QRectF& r) {
  const QPointF c = r.center();
  switch (k) {
    case DemandSeries:
      p.setPen(QPen(Colour(MapRed), 2));
      p.setBrush(Qt::yellow);
      p.drawEllipse(c, 3, 3);
      break;
    case SiteSeries: p.fillRect(QRectF(c - QPointF(4, 4), QSizeF(8, 8)), Colour(MapGreen)); break;
    case Plants:
      p.setPen(QPen(Colour(MapPurple), 2));
      p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
      break;
    // Every other series gets a line sample: gray for borders, teal for plant assignments and red
    // for the rest.
    default: {
      const MapColour colour = k == BorderSeries ? MapGray : k == PlantAssignments ? MapTeal : MapRed;
      p.setPen(QPen(Colour(colour), 2));
      p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
    }
  }
}

void PaintLegend(QPainter& p, const MapLayout& layout, const MapScene& scene, const SeriesVisibility& visible) {
  p.setFont(LegendFont());
  for (int k = 0; k < MapSeriesCount; ++k) {
    // Only listed series get an entry; an x in the box marks a visible series, and MapView::Click
    // toggles it through the same entry rectangle.
    if (!scene.series[k].listed) continue;
    const QRectF entry = layout.LegendEntry(k);
    const QRectF box(entry.left(), entry.center().y() - 5, 10, 10);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (visible[k]) p.drawText(box, Qt::AlignCenter, "x");
    PaintLegendSymbol(p, k, QRectF(box.right() + 4, box.top(), 16, 10));
    p.setPen(Qt::black);
    // The name starts 24 pixels after the box, past the 16-pixel symbol.
    p.drawText(QRectF(box.right() + 24, entry.top(), entry.width(), entry.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(scene.series[k].name));
  }
}

}  // namespace

MapLayout::MapLayout(const QRectF& area, const MapScene& scene, const SeriesVisibility& visible,
                     const std::optional<QRectF>& zoom) {
  const double top = area.top() + TitleHeight(scene);
  const double bottom = area.bottom() - LegendHeight;
  // The plot lies between the title band and the legend row, PlotMargin in from each side and 4
  // pixels above the legend.
  plot_ = QRectF(QPointF(area.left() + PlotMargin, top), QPointF(area.right() - PlotMargin, bottom - 4));
  // A too-small area still gets a 1 by 1 plot, so the scale below never divides a zero or negative
  // plot size.
  if (plot_.width() < 1 || plot_.height() < 1) plot_ = QRectF(plot_.topLeft(), QSizeF(1, 1));
  window_ = zoom ? *zoom : FullWindow(scene, visible);
  // One scale for both axes keeps shapes undistorted, with the window centred in the plot. A plot
  // 800 by 500 and a window 110 by 60 give min(7.27, 8.33) = 7.27, so the window fills the width
  // and leaves room above and below.
  scale_ = std::min(plot_.width() / window_.width(), plot_.height() / window_.height());
  origin_ = plot_.center();
  const QFontMetricsF metrics(LegendFont());
  double width = 0;
  std::array<double, MapSeriesCount> widths{};
  // Each entry takes 10 for the box, 28 for the symbol and gaps before the name, the name's width,
  // and 14 after it; the entries then form one row centred under the area.
  for (int k = 0; k < MapSeriesCount; ++k)
    if (scene.series[k].listed)
      width += widths[k] =
          10 + 28 + metrics.horizontalAdvance(QString::fromStdString(scene.series[k].name)) + 14;
  double x = area.center().x() - width / 2;
  for (int k = 0; k < MapSeriesCount; ++k) {
    if (!scene.series[k].listed) continue;  // no entry: an empty place that no click hits
    legend_[k] = QRectF(x, bottom, widths[k], LegendHeight);
    x += widths[k];
  }
}

QPointF MapLayout::ToPixel(double x, double y) const {
  // Data y grows upward and pixel y downward, hence the minus: the window centre lands on the plot
  // centre, and a point one unit above it lands scale_ pixels higher.
  return {origin_.x() + (x - window_.center().x()) * scale_, origin_.y() - (y - window_.center().y()) * scale_};
}

QPointF MapLayout::ToData(const QPointF& pixel) const {
  // Exact inverse of ToPixel; it turns a dragged rectangle into a zoom window.
  return {window_.center().x() + (pixel.x() - origin_.x()) / scale_,
          window_.center().y() - (pixel.y() - origin_.y()) / scale_};
}

std::string PaintMap(QPainter& painter, const QRectF& area, const MapScene& scene, const SeriesVisibility& visible,
                     const std::optional<QRectF>& zoom) {
  std::string linkNote;
  const MapLayout layout(area, scene, visible, zoom);
  painter.save();
  painter.fillRect(area, Qt::white);
  // Arrows and links together decide antialiasing: at SmoothLimit or more, lines are drawn without
  // it, while the marks drawn later always have it.
  std::size_t arrows = 0;
  for (const MapSeries& s : scene.series) arrows += s.lines.size();
  if (HasLinkSet(scene)) arrows += static_cast<std::size_t>(scene.linkSet->Count());
  painter.setRenderHint(QPainter::Antialiasing, arrows < SmoothLimit);
  // Clipping keeps the lines and marks of a zoomed map inside the plot; it is lifted before the
  // notice, title and legend.
  painter.setClipRect(layout.PlotRect());
  // Roads go first, under everything, with no head, no visibility check and no legend entry.
  PaintArrows(painter, layout, scene.roads, 0, 1);
  if (Visible(scene, visible, BorderSeries)) PaintArrows(painter, layout, scene[BorderSeries].lines, 0, 1);
  if (Visible(scene, visible, AssignmentSeries)) {
    PaintArrows(painter, layout, scene[AssignmentSeries].lines, AssignmentHead, 1);
    if (HasLinkSet(scene)) linkNote = PaintLinkSet(painter, layout, *scene.linkSet);
  }
  if (Visible(scene, visible, PlantAssignments))
    PaintArrows(painter, layout, scene[PlantAssignments].lines, PlantHead, 2);
  painter.setRenderHint(QPainter::Antialiasing);
  if (Visible(scene, visible, DemandSeries)) PaintDemand(painter, layout, scene);
  if (Visible(scene, visible, SiteSeries)) PaintSites(painter, layout, scene);
  if (Visible(scene, visible, Plants)) PaintPlants(painter, layout, scene);
  painter.setClipping(false);
  PaintNotice(painter, layout.PlotRect(), scene.notice);
  PaintTitle(painter, area, scene);
  PaintLegend(painter, layout, scene, visible);
  painter.restore();
  return linkNote;
}

MapView::MapView(QWidget* parent) : QWidget(parent) {
  visible_.fill(true);
  // Mouse tracking is off, so move events arrive only while a button is held, which is when a drag
  // is under way.
  setMouseTracking(false);
  setMinimumSize(400, 300);
  setCursor(Qt::PointingHandCursor);
}

void MapView::SetScene(MapScene scene) {
  scene_ = std::move(scene);
  Redraw();
}

void MapView::SetSeriesVisible(int series, bool visible) {
  visible_[series] = visible;
  Redraw();
}

void MapView::ResetZoom() {
  zoom_.reset();
  Redraw();
}

void MapView::SetZoomWindow(const QRectF& window) {
  zoom_ = window;
  Redraw();
}

void MapView::Redraw() {
  // A null image never matches the widget's size, so the next paint renders the map again;
  // update() only schedules that paint.
  picture_ = QImage();
  update();
}

// Built for the same rectangle paintEvent renders into, so click positions match the picture on
// screen.
MapLayout MapView::Layout() const { return MapLayout(QRectF(rect()), scene_, visible_, zoom_); }

// The window also calls this for printing and saving, with other painters and areas; the result is
// the link note of that drawing.
std::string MapView::Render(QPainter& painter, const QRectF& area) const {
  return PaintMap(painter, area, scene_, visible_, zoom_);
}

// The map is drawn once into a picture of the window's size; repaints (the
// zoom rectangle following the mouse, a window passing over) reuse it.
void MapView::paintEvent(QPaintEvent*) {
  // A resize or a Redraw makes the sizes differ; only then is the whole map rendered, and its link
  // note kept.
  if (picture_.size() != size()) {
    picture_ = QImage(size(), QImage::Format_RGB32);
    QPainter picturePainter(&picture_);
    linkNote_ = Render(picturePainter, QRectF(rect()));
  }
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  // The dashed drag rectangle is painted over the cached picture, so following the mouse needs no
  // new rendering.
  if (dragStart_) {
    painter.setPen(QPen(Colour(MapGreen), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(*dragStart_, dragNow_).normalized());
  }
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Only the left button starts a drag; the start and current points begin equal.
  dragStart_ = event->position();
  dragNow_ = event->position();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStart_) return;
  dragNow_ = event->position();
  update();
}

// Dragging down and right zooms into the rectangle; dragging up and left shows
// the whole map again; a press and release in (nearly) one place is a click.
void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragStart_ || event->button() != Qt::LeftButton) return;
  const QPointF start = *dragStart_, end = event->position();
  dragStart_.reset();
  const QPointF move = end - start;
  // A move under 4 pixels on both axes is a click at the press point, not the release point.
  if (std::abs(move.x()) < 4 && std::abs(move.y()) < 4) {
    update();
    Click(start);
    return;
  }
  if (move.x() > 0 && move.y() > 0) {
    // Pixel y grows downward, so the two corners come back in swapped y order and min and max
    // rebuild the window. A drag from (100, 100) to (300, 250) zooms; a drag down-left or up-right
    // changes nothing.
    const MapLayout layout = Layout();
    const QPointF a = layout.ToData(start), b = layout.ToData(end);
    SetZoomWindow(QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                         QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
  } else if (move.x() < 0 && move.y() < 0) {
    ResetZoom();
  }
  // Clears the drag rectangle from the screen.
  update();
}

void MapView::Click(const QPointF& at) {
  const MapLayout layout = Layout();
  // Legend entries are checked before points, so a click on an entry only toggles its series.
  for (int k = 0; k < MapSeriesCount; ++k)
    if (layout.LegendEntry(k).contains(at)) {
      SetSeriesVisible(k, !visible_[k]);
      return;
    }
  if (const std::optional<QPointF> point = PointNear(at)) emit pointClicked(point->x(), point->y());
}

// The nearest drawn point of the visible node series (marks first, then the
// starts of the assignment arrows) within reach of the click.
std::optional<QPointF> MapView::PointNear(const QPointF& at) const {
  const MapLayout layout = Layout();
  std::optional<QPointF> best;
  // Only points within HitRadius pixels qualify; because of <=, a later point at the same distance
  // replaces an earlier one.
  double bestDistance = HitRadius;
  const auto consider = [&](double x, double y) {
    const QPointF d = layout.ToPixel(x, y) - at;
    const double distance = std::hypot(d.x(), d.y());
    if (distance <= bestDistance) bestDistance = distance, best = QPointF(x, y);
  };
  for (int k : {DemandSeries, SiteSeries, Plants})
    if (visible_[k])
      for (const MapMark& m : scene_.series[k].marks) consider(m.x, m.y);
  // A mark in reach wins over any arrow start, even a closer one.
  if (best) return best;
  for (int k : {AssignmentSeries, PlantAssignments})
    if (visible_[k])
      for (const MapArrow& a : scene_.series[k].lines) consider(a.x0, a.y0);
  // Link starts count only with the assignment series visible, the same condition FullWindow uses
  // to include link ends.
  if (visible_[AssignmentSeries] && HasLinkSet(scene_)) {
    const CoverageLinkSet& links = *scene_.linkSet;
    for (int j = 1; j < static_cast<int>(links.first.size()) - 1; ++j)
      if (links.first[j + 1] > links.first[j]) consider(links.x[j], links.y[j]);
  }
  return best;
}

}  // namespace korvelan::app
