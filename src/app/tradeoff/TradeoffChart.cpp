#include "tradeoff/TradeoffChart.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <vector>

namespace korvelan::app {

namespace {

QString TitleHtml(const std::vector<std::string>& lines) {
  QStringList parts;
  for (const std::string& line : lines) parts << QString::fromStdString(line).toHtmlEscaped();
  return parts.join("<br>");
}

}  // namespace

TradeoffChart::TradeoffChart(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* c = chart();
  QLinearGradient background(0, 0, 0, 1);
  background.setCoordinateMode(QGradient::ObjectBoundingMode);
  background.setColorAt(0, QColor(255, 255, 255));
  background.setColorAt(1, QColor(200, 215, 240));
  c->setBackgroundBrush(background);
  c->legend()->hide();
  QFont titleFont = c->titleFont();
  titleFont.setPixelSize(16);
  titleFont.setBold(true);
  c->setTitleFont(titleFont);
  c->setAnimationOptions(QChart::GridAxisAnimations);
  left_ = new QValueAxis;
  bottom_ = new QValueAxis;
  for (QValueAxis* axis : {left_, bottom_}) {
    QFont font = axis->titleFont();
    font.setBold(true);
    axis->setTitleFont(font);
  }
  c->addAxis(left_, Qt::AlignLeft);
  c->addAxis(bottom_, Qt::AlignBottom);
  // Axis numbers are written as the data labels are: thousands grouped by commas.
  c->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  c->setLocalizeNumbers(true);
  setRenderHint(QPainter::Antialiasing);
  band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  connect(c, &QChart::plotAreaChanged, this, &TradeoffChart::PlaceLabels);
  for (QValueAxis* axis : {left_, bottom_}) {
    const auto decimals = [axis] {
      if (!IsCountAxis(axis)) ShowNeededDecimals(axis);
    };
    connect(axis, &QValueAxis::rangeChanged, this, decimals);
    connect(axis, &QValueAxis::tickCountChanged, this, decimals);
    connect(axis, &QValueAxis::rangeChanged, this, &TradeoffChart::PlaceLabels);
  }
}

namespace {

// The property that marks an axis of facility counts.
constexpr const char* CountsProperty = "facilityCounts";

}  // namespace

bool TradeoffChart::IsCountAxis(const QValueAxis* axis) { return axis->property(CountsProperty).toBool(); }

// Qt Charts animates an axis with the ticks it had when a change of its range
// began: a count axis gets the ticks of its new range first.
void TradeoffChart::ShowRange(QValueAxis* axis, double from, double to) {
  if (IsCountAxis(axis)) ShowWholeTicks(axis, to - from);
  axis->setRange(from, to);
}

// Facility counts: ticks on whole numbers from 0 (every count, or every 2nd, 5th,
// 10th, ... when there are many), written without decimals. A range zoomed in
// between two counts shows the counts inside it only.
void TradeoffChart::ShowWholeTicks(QValueAxis* axis, double span) {
  constexpr int MostTicks = 10;
  double interval = 1;
  for (int k = 0; span / interval > MostTicks; ++k) interval *= k % 3 == 1 ? 2.5 : 2;  // 1, 2, 5, 10, 20, 50, ...
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(interval);
  axis->setMinorTickCount(0);
  axis->setLabelFormat("%.0f");
}

// As many decimals as the ticks need (none for whole steps from a whole start,
// at most four), so that zooming in never shows two ticks with the same number.
void TradeoffChart::ShowNeededDecimals(QValueAxis* axis) {
  const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
  const auto whole = [](double v) {
    return std::fabs(v - std::round(v)) < 1e-6 * std::max(1.0, std::fabs(v));
  };
  int decimals = 0;
  for (double scale = 1; decimals < 4 && !(whole(axis->min() * scale) && whole(step * scale)); scale *= 10)
    ++decimals;
  axis->setLabelFormat(QString("%.%1f").arg(decimals));
}

// A count axis with an automatic end keeps a margin of a fifth of a count beyond
// the drawing (bars reach 0.3 to each side of their count) and no nice numbers,
// which would reach below 0; an automatic top of another axis is rounded to nice
// numbers above the drawing and a label's height.
void TradeoffChart::FitAxis(QValueAxis* axis, const GraphAxis& frame, double low, double high) {
  axis->setTitleText(QString::fromStdString(frame.title));
  axis->setProperty(CountsProperty, frame.counts);
  if (!frame.counts) axis->setTickType(QValueAxis::TicksFixed);
  constexpr double CountMargin = 0.2;
  // An automatic top of a value axis leaves room for the labels of the highest points.
  constexpr double LabelRoom = 0.08;
  const double from = frame.min.value_or(frame.counts ? low - CountMargin : low);
  double to = frame.max.value_or(frame.counts ? high + CountMargin : high + LabelRoom * std::max(0.0, high - from));
  if (to <= from) to = from + 1;  // a flat or empty curve still gets an axis
  ShowRange(axis, from, to);
  if (!frame.counts && (!frame.min || !frame.max)) {
    axis->applyNiceNumbers();
    // Nice numbers may move a fixed end; put it back.
    if (frame.min) axis->setMin(*frame.min);
    if (frame.max) axis->setMax(*frame.max);
  }
}

void TradeoffChart::ApplyFrame(const GraphData& graph, const QList<QPointF>& extent) {
  chart()->setTitle(TitleHtml(graph.title));
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < extent.size(); ++i) {
    const QPointF& p = extent[i];
    minX = i == 0 ? p.x() : std::min(minX, p.x());
    maxX = i == 0 ? p.x() : std::max(maxX, p.x());
    minY = i == 0 ? p.y() : std::min(minY, p.y());
    maxY = i == 0 ? p.y() : std::max(maxY, p.y());
  }
  Unzoom();
  FitAxis(left_, graph.left, minY, maxY);
  FitAxis(bottom_, graph.bottom, minX, maxX);
  framedLeft_ = {left_->min(), left_->max()};
  framedBottom_ = {bottom_->min(), bottom_->max()};
}

void TradeoffChart::SetDataLabels(QAbstractSeries* series, const QList<QPointF>& points, bool visible,
                                  const LabelObstacles& obstacles) {
  qDeleteAll(labels_);
  labels_.clear();
  labelSeries_ = series;
  labelPoints_ = points;
  obstacles_ = obstacles;
  labelsVisible_ = visible;
  for (const QPointF& p : points) {
    auto* label = new QGraphicsSimpleTextItem(QString::fromStdString(DataLabel(p.y())), chart());
    label->setBrush(QColor(0, 0, 96));
    label->setZValue(10);
    labels_ << label;
  }
  PlaceLabels();
}

void TradeoffChart::SetDataLabelsVisible(bool visible) {
  labelsVisible_ = visible;
  PlaceLabels();
}

QStringList TradeoffChart::DataLabelTexts() const {
  QStringList texts;
  for (const QGraphicsSimpleTextItem* label : labels_) texts << label->text();
  return texts;
}

QList<QLineF> TradeoffChart::ObstacleSegments() const {
  QList<QLineF> segments;
  if (!labelSeries_) return segments;
  for (int i = 1; i < obstacles_.line.size(); ++i)
    segments << QLineF(chart()->mapToPosition(obstacles_.line[i - 1], labelSeries_),
                       chart()->mapToPosition(obstacles_.line[i], labelSeries_));
  return segments;
}

QList<QRectF> TradeoffChart::ObstacleBoxes() const {
  QList<QRectF> boxes;
  if (!labelSeries_) return boxes;
  for (const QRectF& bar : obstacles_.bars)
    boxes << QRectF(chart()->mapToPosition(bar.topLeft(), labelSeries_),
                    chart()->mapToPosition(bar.bottomRight(), labelSeries_))
                 .normalized();
  const double side = obstacles_.markerSize;
  if (side > 0)
    for (const QPointF& p : labelPoints_) {
      const QPointF at = chart()->mapToPosition(p, labelSeries_);
      boxes << QRectF(at.x() - side / 2, at.y() - side / 2, side, side);
    }
  return boxes;
}

bool Crosses(const QLineF& segment, const QRectF& box) {
  if (box.contains(segment.p1()) || box.contains(segment.p2())) return true;
  const QLineF edges[] = {{box.topLeft(), box.topRight()},
                          {box.topRight(), box.bottomRight()},
                          {box.bottomRight(), box.bottomLeft()},
                          {box.bottomLeft(), box.topLeft()}};
  QPointF where;
  return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
    return segment.intersects(edge, &where) == QLineF::BoundedIntersection;
  });
}

// What the labels must keep clear of, filed by 32-pixel squares of the chart, so
// a place is checked only against the boxes and segments that lie near it (a
// curve of thousands of points places its labels at once). An item beyond the
// chart is filed in the nearest squares, where every place that meets it looks.
class LabelObstacleGrid {
 public:
  explicit LabelObstacleGrid(const QRectF& area)
      : area_(area),
        columns_(std::max(1, static_cast<int>(std::ceil(area.width() / Cell)))),
        rows_(std::max(1, static_cast<int>(std::ceil(area.height() / Cell)))),
        boxes_(static_cast<std::size_t>(columns_ * rows_)),
        segments_(static_cast<std::size_t>(columns_ * rows_)) {}

  void Add(const QRectF& box) {
    ForSquares(box, [&](std::vector<QRectF>& cell, std::vector<QLineF>&) { cell.push_back(box); });
  }
  void Add(const QLineF& segment) {
    ForSquares(QRectF(segment.p1(), segment.p2()).normalized(),
               [&](std::vector<QRectF>&, std::vector<QLineF>& cell) { cell.push_back(segment); });
  }
  // Whether a box or segment filed here meets `clear` (boxes overlapping it,
  // segments crossing or touching it).
  bool Covers(const QRectF& clear) {
    bool covered = false;
    ForSquares(clear, [&](std::vector<QRectF>& boxes, std::vector<QLineF>& segments) {
      covered = covered ||
                std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& r) { return r.intersects(clear); }) ||
                std::any_of(segments.begin(), segments.end(), [&](const QLineF& s) { return Crosses(s, clear); });
    });
    return covered;
  }

 private:
  static constexpr double Cell = 32;
  QRectF area_;
  int columns_, rows_;
  std::vector<std::vector<QRectF>> boxes_;
  std::vector<std::vector<QLineF>> segments_;

  int Column(double x) const { return std::clamp(static_cast<int>(std::floor((x - area_.left()) / Cell)), 0, columns_ - 1); }
  int Row(double y) const { return std::clamp(static_cast<int>(std::floor((y - area_.top()) / Cell)), 0, rows_ - 1); }
  template <typename Visit>
  void ForSquares(const QRectF& r, Visit visit) {
    for (int row = Row(r.top()); row <= Row(r.bottom()); ++row)
      for (int column = Column(r.left()); column <= Column(r.right()); ++column) {
        const auto k = static_cast<std::size_t>(row * columns_ + column);
        visit(boxes_[k], segments_[k]);
      }
  }
};

// The first free place for a label of `size` around the point `at`: above it,
// then below, right, left and the corners, each a little farther out in turn.
// Free: inside the plot area, clear (by 2 pixels, the line's half width) of the
// segments and of every box taken. An empty rectangle when there is none.
QRectF TradeoffChart::FreePlace(QPointF at, QSizeF size, LabelObstacleGrid& taken) const {
  const QRectF plot = chart()->plotArea();
  const double w = size.width(), h = size.height();
  const double gap = obstacles_.markerSize / 2 + 4;
  constexpr int Rings = 4;
  for (int ring = 0; ring < Rings; ++ring) {
    const double d = gap + ring * (h + 2);
    const QPointF corners[] = {{at.x() - w / 2, at.y() - d - h}, {at.x() - w / 2, at.y() + d},
                               {at.x() + d, at.y() - h / 2},     {at.x() - d - w, at.y() - h / 2},
                               {at.x() + d, at.y() - d - h},     {at.x() - d - w, at.y() - d - h},
                               {at.x() + d, at.y() + d},         {at.x() - d - w, at.y() + d}};
    for (const QPointF& corner : corners) {
      const QRectF place(corner, size);
      if (!plot.contains(place)) continue;
      if (!taken.Covers(place.adjusted(-2, -2, 2, 2))) return place;
    }
  }
  return {};
}

// Labels are placed from the left, each at the first free place around its point
// (see FreePlace), and only while its point lies in the plot area.
void TradeoffChart::PlaceLabels() {
  const QRectF plot = chart()->plotArea();
  LabelObstacleGrid taken(plot);
  for (const QLineF& segment : ObstacleSegments()) taken.Add(segment);
  for (const QRectF& box : ObstacleBoxes()) taken.Add(box);
  for (int i = 0; i < labels_.size() && labelSeries_; ++i) {
    const QPointF at = chart()->mapToPosition(labelPoints_[i], labelSeries_);
    const QRectF box = labels_[i]->boundingRect();
    const QRectF place =
        labelsVisible_ && plot.adjusted(-1, -1, 1, 1).contains(at) ? FreePlace(at, box.size(), taken) : QRectF();
    labels_[i]->setVisible(!place.isEmpty());
    if (place.isEmpty()) continue;
    labels_[i]->setPos(place.topLeft() - box.topLeft());
    taken.Add(place);
  }
}

QList<QPair<QString, QRectF>> TradeoffChart::ShownDataLabels() const {
  QList<QPair<QString, QRectF>> shown;
  for (const QGraphicsSimpleTextItem* label : labels_)
    if (label->isVisible()) shown << qMakePair(label->text(), label->mapRectToParent(label->boundingRect()));
  return shown;
}

QImage TradeoffChart::Picture() { return grab().toImage(); }

QImage TradeoffChart::PrintPicture(bool landscape) {
  const QSize page = landscape ? QSize(2200, 1700) : QSize(1700, 2200);
  QImage image(page, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRectF inner(page.width() * 0.15, page.height() * 0.27, page.width() * 0.70, page.height() * 0.46);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  render(&painter, inner, viewport()->rect());
  return image;
}

// Zooming and unzooming set the ticks of count axes for the range they go to.
void TradeoffChart::ZoomTo(const QRectF& area) {
  const QPointF a = chart()->mapToValue(area.topLeft()), b = chart()->mapToValue(area.bottomRight());
  if (IsCountAxis(bottom_)) ShowWholeTicks(bottom_, std::fabs(b.x() - a.x()));
  if (IsCountAxis(left_)) ShowWholeTicks(left_, std::fabs(b.y() - a.y()));
  chart()->zoomIn(area);
}

void TradeoffChart::Unzoom() {
  if (IsCountAxis(bottom_)) ShowWholeTicks(bottom_, framedBottom_.y() - framedBottom_.x());
  if (IsCountAxis(left_)) ShowWholeTicks(left_, framedLeft_.y() - framedLeft_.x());
  chart()->zoomReset();
}

void TradeoffChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragStart_ = event->position().toPoint();
    dragging_ = true;
  }
  QChartView::mousePressEvent(event);
}

void TradeoffChart::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    band_->setGeometry(QRect(dragStart_, event->position().toPoint()).normalized());
    band_->show();
  }
  QChartView::mouseMoveEvent(event);
}

void TradeoffChart::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    dragging_ = false;
    band_->hide();
    const QPoint end = event->position().toPoint();
    const QPoint moved = end - dragStart_;
    if (moved.x() > 4 && moved.y() > 4) {
      const QRectF area = chart()->mapFromScene(mapToScene(QRect(dragStart_, end))).boundingRect();
      ZoomTo(area.intersected(chart()->plotArea()));
    } else if (moved.x() < -4 && moved.y() < -4) {
      Unzoom();
    }
  }
  QChartView::mouseReleaseEvent(event);
}

}  // namespace korvelan::app
