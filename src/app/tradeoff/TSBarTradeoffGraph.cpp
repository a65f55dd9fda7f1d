/*
 * Draws the tradeoff curve as a bar chart. Each point from BarGraphData becomes a bar centred on
 * its x value. All the bars form one area series whose upper line traces every bar's outline and
 * whose lower line runs along 0. The bar width is 0.6 of the smallest gap between distinct x
 * values, and the same rectangles go to the chart as obstacles so that data labels are placed
 * clear of the bars.
 */
#include "tradeoff/TSBarTradeoffGraph.h"

#include <QAreaSeries>
#include <QCheckBox>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace korvelan::app {

// Each bar adds four corners in order: bottom-left, top-left, top-right, bottom-right. Consecutive
// bars are therefore joined along y = 0. For example, x = 3 with width 0.6 gives (2.7,0), (2.7,y),
// (3.3,y), (3.3,0).
std::vector<GraphPoint> BarOutline(const std::vector<GraphPoint>& bars, double width) {
  std::vector<GraphPoint> outline;
  for (const GraphPoint& bar : bars) {
    const double left = bar.x - width / 2;
    const double right = bar.x + width / 2;
    outline.insert(outline.end(), {{left, 0}, {left, bar.y}, {right, bar.y}, {right, 0}});
  }
  return outline;
}

// For x values 2, 3 and 5 the gaps are 1 and 2, giving a width of 0.6 × 1 = 0.6. Repeated x values
// (gap 0) are skipped, and with fewer than two distinct x values the gap defaults to 1.
double BarWidth(const std::vector<GraphPoint>& bars) {
  std::vector<double> xs;
  for (const GraphPoint& bar : bars) xs.push_back(bar.x);
  std::sort(xs.begin(), xs.end());
  double gap = 0;
  for (size_t i = 1; i < xs.size(); ++i) {
    const double d = xs[i] - xs[i - 1];
    if (d > 0 && (gap == 0 || d < gap)) gap = d;
  }
  return 0.6 * (gap > 0 ? gap : 1.0);
}

TTradesBar::TTradesBar(ModelState& model, GraphLinks links, QWidget* parent)
    : TradeoffGraphWindow(model, "Tradeoff Curve in Bar Chart Form", std::move(links), parent) {
  ShowDataValues->setToolTip("Show/hide the data values");
  PrintPortrait->setToolTip("Print the graph in portrait mode");
  ShowLineChart = AddSwitchButton("&Go to Line Chart", "Switch to line chart format");
  tops_ = new QLineSeries(this);
  base_ = new QLineSeries(this);
  Bars = new QAreaSeries(tops_, base_);
  Bars->setName("Bars");
  Bars->setColor(Qt::red);
  Bars->setBorderColor(QColor(128, 0, 0));
  Chart->chart()->addSeries(Bars);
  Bars->attachAxis(Chart->LeftAxis());
  Bars->attachAxis(Chart->BottomAxis());
}

void TTradesBar::Redraw() {
  const GraphData graph = BarGraphData(model_);
  bars_ = graph.points;
  const double width = BarWidth(bars_);
  QList<QPointF> outline;
  for (const GraphPoint& p : BarOutline(bars_, width)) outline << QPointF(p.x, p.y);
  tops_->replace(outline);
  // The base runs along 0 from the first to the last outline x. It is empty when there are no
  // bars.
  base_->replace(outline.isEmpty() ? QList<QPointF>{} : QList<QPointF>{{outline.first().x(), 0}, {outline.last().x(), 0}});
  QList<QPointF> tops;
  for (const GraphPoint& bar : bars_) tops << QPointF(bar.x, bar.y);
  QList<QPointF> extent = outline;
  // With no bars the extent is just (0,0), so ApplyFrame still receives a point to frame.
  extent << QPointF(outline.isEmpty() ? 0 : outline.first().x(), 0);
  Chart->ApplyFrame(graph, extent);
  LabelObstacles obstacles;
  for (const GraphPoint& bar : bars_) obstacles.bars << QRectF(QPointF(bar.x - width / 2, bar.y), QPointF(bar.x + width / 2, 0));
  Chart->SetDataLabels(Bars, tops, ShowDataValues->isChecked(), obstacles);
}

}  // namespace korvelan::app
