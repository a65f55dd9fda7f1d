#pragma once
#include <QChartView>
#include <QImage>
#include <QList>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "tradeoff/TradeoffGraphData.h"

class QGraphicsSimpleTextItem;
class QRubberBand;
class QValueAxis;
class QAbstractSeries;

namespace korvelan::app {

// What data labels must leave uncovered besides each other, in the values of the
// chart's axes: the line drawn (its corners in order), the bars, and the square
// marks of the labelled points (their side in pixels).
struct LabelObstacles {
  QList<QPointF> line;
  QList<QRectF> bars;
  double markerSize = 0;
};

// Whether the segment crosses or touches the rectangle.
bool Crosses(const QLineF& segment, const QRectF& box);

class LabelObstacleGrid;

// The chart of a tradeoff graph: gradient background, no legend, a bold title,
// a value axis on the left and at the bottom, and data labels in the format
// "#,##0.##" beside the points. Dragging from top left to bottom right zooms
// into the dragged rectangle; dragging from bottom right to top left unzooms.
class TradeoffChart : public QChartView {
  Q_OBJECT
 public:
  explicit TradeoffChart(QWidget* parent = nullptr);

  QValueAxis* LeftAxis() const { return left_; }
  QValueAxis* BottomAxis() const { return bottom_; }

  // Titles and axis ranges of a curve; automatic ends are fitted to `extent`
  // (the points' own range) with round numbers.
  void ApplyFrame(const GraphData& graph, const QList<QPointF>& extent);
  // The labels written beside the points of `series` (one per point given), clear
  // of the obstacles.
  void SetDataLabels(QAbstractSeries* series, const QList<QPointF>& points, bool visible,
                     const LabelObstacles& obstacles);
  void SetDataLabelsVisible(bool visible);
  bool DataLabelsVisible() const { return labelsVisible_; }
  QStringList DataLabelTexts() const;
  // The labels drawn now, each with its place in the chart. A label sits above its
  // point where it covers nothing, else at the nearest free place around it; only
  // when no place near its point is free (points too close together) is it left
  // out, until zooming in gives it room.
  QList<QPair<QString, QRectF>> ShownDataLabels() const;
  // What the labels must leave uncovered, in chart positions: line segments and
  // rectangles (bars and point marks).
  QList<QLineF> ObstacleSegments() const;
  QList<QRectF> ObstacleBoxes() const;

  // The chart alone as a picture of its size on screen.
  QImage Picture();
  // The chart on a page of the given shape, inside print margins of 15 % left
  // and right and 27 % top and bottom.
  QImage PrintPicture(bool landscape);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PlaceLabels();
  QRectF FreePlace(QPointF at, QSizeF size, LabelObstacleGrid& taken) const;
  static bool IsCountAxis(const QValueAxis* axis);
  static void ShowRange(QValueAxis* axis, double from, double to);
  static void ShowNeededDecimals(QValueAxis* axis);
  static void ShowWholeTicks(QValueAxis* axis, double span);
  void ZoomTo(const QRectF& area);
  void Unzoom();
  static void FitAxis(QValueAxis* axis, const GraphAxis& frame, double low, double high);

  QValueAxis* left_;
  QValueAxis* bottom_;
  QList<QGraphicsSimpleTextItem*> labels_;
  QList<QPointF> labelPoints_;
  QAbstractSeries* labelSeries_ = nullptr;
  LabelObstacles obstacles_;
  bool labelsVisible_ = true;
  // The ranges the curve was framed with, which unzooming returns to.
  QPointF framedBottom_, framedLeft_;
  QRubberBand* band_;
  QPoint dragStart_;
  bool dragging_ = false;
};

// The zoom hint shown under a tradeoff graph.
inline const char* const ZoomHint =
    "Drag from top left to bottom right to zoom and from bottom right to top left to unzoom";

}  // namespace korvelan::app
