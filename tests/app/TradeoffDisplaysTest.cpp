// The tradeoff graphs and tables shown from a traced curve: what the charts draw
// (read back from the chart itself), the line styles, the data labels, a click on
// a point, printing, saving the picture, and the tables' lines and printouts.
#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "SetupTestSupport.h"
#include "tradeoff/TSBarTradeoffGraph.h"
#include "tradeoff/TSGraphTradeoff.h"
#include "tradeoff/TradeoffTableForms.h"
#include "tradeoff/TradeoffWindows.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::app::testing;

namespace {

// A traced 'C', 'M' or 'F' curve: CostByCount[1..n] and the codes of its run.
void SetCurve(ModelState& m, char code, std::vector<Extended> values, Extended totalDemand) {
  m.ProblemCode = m.ReportProblemCode = code;
  m.NumLocated = static_cast<uint16_t>(values.size());
  // The node count is only ever raised here, so a model that already holds more nodes keeps them
  // all.
  if (m.Numbnodes < m.NumLocated) SetNodeCount(m, m.NumLocated);  // a curve over as many sites
  // The curve is 1-based: values[0] lands in CostByCount[1], so {8, 4, 1} fills counts 1 to 3 and
  // NumLocated becomes 3.
  for (size_t k = 0; k < values.size(); ++k) m.CostByCount[k + 1] = values[k];
  m.TotalDemand = totalDemand;
  // Fixed-point coverage distance of 500; the covering chart's title is expected to read "Coverage
  // Distance = 500".
  m.CoverageDistance = 500 * FixedPointScale;
  m.TradeoffExists = 1;
}

// A covering-median curve of points (total distance, covered demand).
void SetCoveringMedianCurve(ModelState& m, const std::vector<std::pair<Extended, Extended>>& points) {
  // With TotalDemand at 100, a covered value reads directly as a percent: 62 covered is 62 %, and
  // a distance of 550 averages to 5.5.
  m.ProblemCode = m.ReportProblemCode = 'D';
  m.TotalDemand = 100;
  m.NumLocated = 2;
  m.TradeoffExists = 1;
  // The list is emptied first, so a second call replaces the curve rather than appending to it.
  m.Tradeoff.TradeoffList.clear();
  for (const auto& [distance, covered] : points) {
    TradeoffPoint p;
    p.FirstValue = distance;
    p.SecondValue = covered;
    m.Tradeoff.TradeoffList.push_back(p);
  }
}

// Expected point lists, in the order given, for comparison with what a series holds.
QList<QPointF> Pts(std::initializer_list<std::pair<double, double>> points) {
  QList<QPointF> list;
  for (const auto& [x, y] : points) list << QPointF(x, y);
  return list;
}

// One point per bar, x the count and y the height, read from the chart's own bar values rather
// than from the model.
QList<QPointF> BarHeights(const TTradesBar& bars) {
  QList<QPointF> list;
  for (const GraphPoint& p : bars.BarValues()) list << QPointF(p.x, p.y);
  return list;
}

// False on the first NaN or infinite coordinate; the zero-demand case uses it to show that no
// division by 0 reached the chart.
bool AllFinite(const QList<QPointF>& points) {
  for (const QPointF& p : points)
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
  return true;
}

// The chart position of a point of the scatter series, in the view's viewport.
QPoint OnScreen(TTrades& graph, const QPointF& value) {
  // mapToPosition uses the axes attached to PointMarks and gives chart-item coordinates; the chart
  // maps them to the scene and the view to its viewport, where QTest delivers mouse events.
  const QPointF inChart = graph.Chart->chart()->mapToPosition(value, graph.PointMarks);
  return graph.Chart->mapFromScene(graph.Chart->chart()->mapToScene(inChart));
}

// A label's place, grown by a pixel, must stay clear.
QRectF Grown(const QRectF& r) { return r.adjusted(-1, -1, 1, 1); }

// The shown labels against each other and against what the series draw: the line
// through its points, the square marks, the bars (four outline corners each).
void ExpectClearOf(const TradeoffChart& chart, const QList<QLineF>& segments, const QList<QRectF>& boxes) {
  // Each entry pairs a label's text with its rectangle in the same chart coordinates that
  // mapToPosition gives, so labels, line and marks compare directly.
  const auto shown = chart.ShownDataLabels();
  for (int a = 0; a < shown.size(); ++a) {
    const QRectF place = Grown(shown[a].second);
    // b starts after a, so each pair of labels is tested once; only the first of the two is grown
    // by a pixel.
    for (int b = a + 1; b < shown.size(); ++b)
      QVERIFY2(!place.intersects(shown[b].second), qPrintable(shown[a].first + " / " + shown[b].first));
    // The segments are checked against the grown rectangle, so a line passing within a pixel of a
    // label also fails.
    for (const QLineF& segment : segments) QVERIFY2(!Crosses(segment, place), qPrintable(shown[a].first + " on the line"));
    for (const QRectF& box : boxes) QVERIFY2(!place.intersects(box), qPrintable(shown[a].first + " on a mark or bar"));
  }
}

void ExpectLabelsClear(TTrades& graph) {
  QChart* c = graph.Chart->chart();
  // The Points series holds the drawn line, stepped or not, so its segments are the ones actually
  // drawn.
  const QList<QPointF> line = graph.Points->points();
  QList<QLineF> segments;
  // n points give n - 1 segments; a single point gives none, and only the marks are then checked.
  for (int i = 1; i < line.size(); ++i)
    segments << QLineF(c->mapToPosition(line[i - 1], graph.Points), c->mapToPosition(line[i], graph.Points));
  QList<QRectF> marks;
  const double side = graph.PointMarks->markerSize();
  for (const QPointF& p : graph.PointMarks->points()) {
    const QPointF at = c->mapToPosition(p, graph.PointMarks);
    // Each mark is taken as a square markerSize wide, centred on its point.
    marks << QRectF(at.x() - side / 2, at.y() - side / 2, side, side);
  }
  ExpectClearOf(*graph.Chart, segments, marks);
}

void ExpectLabelsClear(TTradesBar& bars) {
  QChart* c = bars.Chart->chart();
  // The upper series of the area holds four outline points per bar; corners 1 and 3 are opposite
  // corners (corner 0 sits at 0 and corner 1 at the bar's height).
  const QList<QPointF> outline = bars.Bars->upperSeries()->points();
  QList<QRectF> boxes;
  // i + 3 < size stops at the last complete group of four, so a trailing partial group is ignored.
  for (int i = 0; i + 3 < outline.size(); i += 4)
    boxes << QRectF(c->mapToPosition(outline[i + 1], bars.Bars), c->mapToPosition(outline[i + 3], bars.Bars)).normalized();
  // A bar chart has no line, so no segments are passed.
  ExpectClearOf(*bars.Chart, {}, boxes);
}

// The numbers written under the bottom axis of a chart, left to right.
QStringList BottomTickTexts(TradeoffChart& chart) {
  // Pending events run first, so the axis labels in the scene match the current range before they
  // are read.
  QCoreApplication::processEvents();
  QChart* c = chart.chart();
  const QRectF plot = c->plotArea();
  QList<QPair<double, QString>> found;
  for (QGraphicsItem* item : c->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !text->isVisible()) continue;
    const QRectF place = text->mapRectToItem(c, text->boundingRect());
    bool number = false;
    // The text is copied before its commas are removed, so "1,000" parses as a number while the
    // original text is kept.
    QString(text->toPlainText()).remove(',').toDouble(&number);
    // Only numbers in a band from a pixel above the plot's bottom to 30 px below it, centred over
    // the plot's width, are kept; left-axis numbers lie left of the plot and data labels lie above
    // its bottom.
    if (number && place.top() >= plot.bottom() - 1 && place.top() < plot.bottom() + 30 &&
        place.center().x() >= plot.left() - 1 && place.center().x() <= plot.right() + 1)
      found << qMakePair(place.center().x(), text->toPlainText());
  }
  // Sorting by the label's centre x gives the left-to-right order that the texts are compared in.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList texts;
  for (const auto& [x, text] : found) texts << text;
  return texts;
}

// A drag with the mouse on the chart between two points given in the axes' values.
void DragOver(TTrades& graph, QPointF from, QPointF to) {
  QWidget* viewport = graph.Chart->viewport();
  // Both ends are converted to viewport pixels, so the drag starts and ends on the given axis
  // values, rounded to whole pixels.
  const QPoint a = OnScreen(graph, from), b = OnScreen(graph, to);
  QTest::mousePress(viewport, Qt::LeftButton, {}, a);
  QTest::mouseMove(viewport, b);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, b);
  // Pending events run so the zoom is applied before the caller reads the axes.
  QCoreApplication::processEvents();
}

// One model feeds both the line graph and the bar chart. graph and bars are declared last, so the
// model, dialogs, print record and lists that Links() captures through this already exist when
// they are built.
struct Graphs {
  ModelState model;
  ScriptedDialogs dialogs;
  RecordingPrintSink printed;
  QList<bool> orientations;
  QList<QString> saved;
  TTrades graph{model, dialogs, Links()};
  TTradesBar bars{model, Links()};

  GraphLinks Links() {
    GraphLinks links;
    // Each print records its orientation and returns a sink forwarding into the one shared record,
    // so successive prints add up in printed.
    links.printJob = [this](bool landscape) -> std::unique_ptr<PrintSink> {
      orientations << landscape;
      return std::make_unique<ForwardingSink>(printed);
    };
    // Each save request appends what SaveChartPicture returns, using the same scripted dialogs for
    // the file name.
    links.savePicture = [this](TradeoffChart& chart) { saved << SaveChartPicture(dialogs, chart); };
    return links;
  }
};

void NoAnimation(Graphs& g) {
  // Without animation the axes and labels reach their final places at once, so ranges and label
  // rectangles can be read right after show.
  for (TradeoffChart* chart : {g.graph.Chart, g.bars.Chart}) chart->chart()->setAnimationOptions(QChart::NoAnimation);
}

}  // namespace

class TradeoffDisplaysTest : public QObject {
  Q_OBJECT

  QTemporaryDir temp_;

 private slots:
  void initTestCase() {
    // Pictures are written under this folder, so it must exist before any test runs.
    QVERIFY(temp_.isValid());
    // Pictures handed to the printer are written in the temporary folder: this test's own.
    qputenv("TMPDIR", temp_.path().toLocal8Bit());
  }

  void coveringCurveIsInPercentOnlyWhenAllDemandIsReached_data() {
    // The same values drive both rows, since TotalDemand is 100; only whether the last count
    // reaches all demand changes the axis title.
    QTest::addColumn<QList<double>>("curve");
    QTest::addColumn<QString>("leftTitle");
    QTest::addColumn<QList<QPointF>>("points");
    // Last value 100 equals the total demand, so the curve is drawn in percent; (0, 0) is
    // prepended as the point of no facilities.
    QTest::newRow("all demand") << QList<double>{40, 70, 90, 100} << "Percent Coverage"
                                << Pts({{0, 0}, {1, 40}, {2, 70}, {3, 90}, {4, 100}});
    // Last value 90 falls short of 100, so the raw covered demand is drawn, again from the origin.
    QTest::newRow("not all") << QList<double>{40, 70, 90} << "Covered Demand"
                             << Pts({{0, 0}, {1, 40}, {2, 70}, {3, 90}});
  }
  void coveringCurveIsInPercentOnlyWhenAllDemandIsReached() {
    QFETCH(QList<double>, curve);
    QFETCH(QString, leftTitle);
    QFETCH(QList<QPointF>, points);
    Graphs g;
    // The QList is copied into the vector SetCurve takes.
    SetCurve(g.model, 'C', {curve.begin(), curve.end()}, 100);
    g.graph.show();
    QCOMPARE(g.graph.PointMarks->points(), points);
    QCOMPARE(g.graph.Chart->LeftAxis()->titleText(), leftTitle);
    QCOMPARE(g.graph.Chart->LeftAxis()->min(), 0.0);
    QCOMPARE(g.graph.Chart->BottomAxis()->titleText(), QString("Number of Facilities"));
    QCOMPARE(g.graph.Chart->BottomAxis()->min(), 0.0);
    // The bottom axis ends at the last count: 4 for the first row, 3 for the second.
    QCOMPARE(g.graph.Chart->BottomAxis()->max(), double(curve.size()));
    QCOMPARE(g.graph.Chart->chart()->title(), QString("Tradeoff Curve<br>Coverage Distance = 500"));
  }

  void coveringMedianCurveGetsItsPercentBracket() {
    Graphs g;
    // Coverages of 62 % and 88 % at average distances 5.5 and 2.25.
    SetCoveringMedianCurve(g.model, {{550, 62}, {400, 75}, {225, 88}});
    g.graph.show();
    // The lowest coverage, 62, is rounded down to a step of 5, giving 60.
    QCOMPARE(g.graph.Chart->LeftAxis()->min(), 60.0);
    // The highest, 88, is rounded up to 90.
    QCOMPARE(g.graph.Chart->LeftAxis()->max(), 90.0);
    QCOMPARE(g.graph.Chart->LeftAxis()->titleText(), QString("Percent Coverage"));
    QCOMPARE(g.graph.Chart->BottomAxis()->titleText(), QString("Average Distance"));
    // x is the total distance over a demand of 100: 550 gives 5.5, 400 gives 4, 225 gives 2.25.
    QCOMPARE(g.graph.PointMarks->points(), Pts({{5.5, 62}, {4, 75}, {2.25, 88}}));
    QCOMPARE(g.graph.Chart->chart()->title(), QString("Covering Median Tradeoff Curve"));
    // Labels carry the coverage percent, not the distance.
    QCOMPARE(g.graph.Chart->DataLabelTexts(), QStringList({"62", "75", "88"}));

    g.bars.show();
    QCOMPARE(BarHeights(g.bars), Pts({{5.5, 62}, {4, 75}, {2.25, 88}}));
    // The bar chart keeps a full 0 to 100 axis instead of the bracket the line graph uses.
    QCOMPARE(g.bars.Chart->LeftAxis()->min(), 0.0);
    QCOMPARE(g.bars.Chart->LeftAxis()->max(), 100.0);
  }

  // Both ends of the bracket fall on one step when every point has the same
  // coverage; the axis still gets a height, so the points stay on the chart.
  void equalCoveragesStillGetAnAxis() {
    Graphs g;
    SetCoveringMedianCurve(g.model, {{550, 90}, {400, 90}});
    g.graph.show();
    QCOMPARE(g.graph.Chart->LeftAxis()->min(), 90.0);
    // Only a height above 90 is required, not a particular step.
    QVERIFY(g.graph.Chart->LeftAxis()->max() > 90.0);
    QCOMPARE(g.graph.PointMarks->points(), Pts({{5.5, 90}, {4, 90}}));
  }

  void percentBracketRunsInStepsOfFive_data() {
    QTest::addColumn<QList<double>>("percents");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // 62 rounds down to 60 and 88 rounds up to 90.
    QTest::newRow("62-88") << QList<double>{62, 88} << 60.0 << 90.0;
    // Values already on a step of 5 are kept as they are.
    QTest::newRow("on the steps") << QList<double>{60, 90} << 60.0 << 90.0;
    // 97.5 rounds down to 95; 100 is already on a step.
    QTest::newRow("all covered") << QList<double>{97.5, 100} << 95.0 << 100.0;
    // A single 0 gives both ends at 0 from PercentBracket itself; the chart's height for equal
    // ends is checked in equalCoveragesStillGetAnAxis.
    QTest::newRow("nothing covered") << QList<double>{0} << 0.0 << 0.0;
  }
  void percentBracketRunsInStepsOfFive() {
    QFETCH(QList<double>, percents);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const GraphAxis axis = PercentBracket({percents.begin(), percents.end()});
    // min and max are dereferenced, so both must be set for every row here.
    QCOMPARE(*axis.min, lo);
    QCOMPARE(*axis.max, hi);
  }

  void barChartOfACurveThatCoversNothingDrawsZeros() {
    Graphs g;
    SetCurve(g.model, 'C', {0, 0}, 100);
    g.bars.show();
    // The last value, 0, is not the total demand of 100, so raw demand is drawn: three bars of
    // height 0, counting the origin.
    QCOMPARE(BarHeights(g.bars), Pts({{0, 0}, {1, 0}, {2, 0}}));
    QVERIFY(AllFinite(g.bars.Bars->upperSeries()->points()));
    QCOMPARE(g.bars.Chart->DataLabelTexts(), QStringList({"0", "0", "0"}));
    // No demand at all: the covering-median curve is drawn at 0, not divided by 0.
    SetCoveringMedianCurve(g.model, {{0, 0}});
    // This must follow SetCoveringMedianCurve, which sets TotalDemand back to 100.
    g.model.TotalDemand = 0;
    // Update redraws from the current model without reopening the window.
    g.bars.UpdateButton->click();
    QCOMPARE(BarHeights(g.bars), Pts({{0, 0}}));
    g.graph.show();
    QVERIFY(AllFinite(g.graph.PointMarks->points()));
  }

  void barChartShowsEachCountAsABar() {
    Graphs g;
    SetCurve(g.model, 'F', {2500.5, 1800, 1234.567}, 10);
    g.bars.show();
    // A fixed-charge curve has no origin bar: its bars start at count 1.
    QCOMPARE(BarHeights(g.bars), Pts({{1, 2500.5}, {2, 1800}, {3, 1234.567}}));
    QCOMPARE(g.bars.Chart->LeftAxis()->titleText(), QString("Total Cost"));
    // Labels get thousands separators and at most two decimals: 1234.567 becomes "1,234.57" and
    // 2500.5 stays "2,500.5".
    QCOMPARE(g.bars.Chart->DataLabelTexts(), QStringList({"2,500.5", "1,800", "1,234.57"}));
    // Each bar stands on 0 and reaches its height.
    const QList<QPointF> outline = g.bars.Bars->upperSeries()->points();
    // Three bars with four outline corners each.
    QCOMPARE(outline.size(), 12);
    QCOMPARE(outline[1].y(), 2500.5);
    QCOMPARE(outline[0].y(), 0.0);
    // Switching goes to the line chart and back.
    g.graph.hide();
    // The spy counts requests for the other chart: Update must send none, and the switch button
    // exactly one.
    QSignalSpy toLine(&g.bars, &TradeoffGraphWindow::otherGraphRequested);
    QTest::mouseClick(g.bars.UpdateButton, Qt::LeftButton);
    QCOMPARE(toLine.count(), 0);
    QTest::mouseClick(g.bars.ShowLineChart, Qt::LeftButton);
    QCOMPARE(toLine.count(), 1);
  }

  void blockedAndInvertedStepsFollowTheirBoxes() {
    Graphs g;
    SetCurve(g.model, 'M', {8, 4, 1}, 100);
    g.graph.OpenFromResults();
    QVERIFY(g.graph.Blocked->isChecked());
    QVERIFY(!g.graph.Inverted->isChecked());
    // Blocked steps hold each value up to the next count, then drop: (1,8), (2,8), (2,4), and so
    // on.
    QCOMPARE(g.graph.Points->points(), Pts({{1, 8}, {2, 8}, {2, 4}, {3, 4}, {3, 1}}));
    ClickOn(g.graph.Inverted);
    QVERIFY(g.graph.Blocked->isChecked());
    // Inverted steps drop at the current count first, then run across: (1,8), (1,4), (2,4).
    QCOMPARE(g.graph.Points->points(), Pts({{1, 8}, {1, 4}, {2, 4}, {2, 1}, {3, 1}}));
    // Clearing Blocked also clears Inverted, and the line goes straight from point to point.
    ClickOn(g.graph.Blocked);
    QVERIFY(!g.graph.Inverted->isChecked());
    QCOMPARE(g.graph.Points->points(), Pts({{1, 8}, {2, 4}, {3, 1}}));
    // The marks stay on the curve's own points whatever the step style.
    QCOMPARE(g.graph.PointMarks->points(), Pts({{1, 8}, {2, 4}, {3, 1}}));
    QCOMPARE(g.graph.Chart->chart()->title(), QString("Median Tradeoff Curve"));
    QCOMPARE(g.graph.Chart->LeftAxis()->titleText(), QString("Average Distance"));
    QCOMPARE(g.graph.Chart->BottomAxis()->max(), 3.0);
    // Opening from the results form again puts the steps back.
    ClickOn(g.graph.Inverted);
    // Reopening from the results form resets to blocked and not inverted, even after Inverted was
    // clicked.
    g.graph.OpenFromResults();
    QVERIFY(g.graph.Blocked->isChecked() && !g.graph.Inverted->isChecked());
  }

  void dataLabelsFollowShowDataValues() {
    Graphs g;
    SetCurve(g.model, 'F', {123456.789, 99999.5}, 10);
    g.graph.resize(800, 600);
    g.graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.graph));
    // 123456.789 is rounded to two decimals and grouped; 99999.5 keeps its single decimal.
    QCOMPARE(g.graph.Chart->DataLabelTexts(), QStringList({"123,456.79", "99,999.5"}));
    QVERIFY(g.graph.Chart->DataLabelsVisible());
    ClickOn(g.graph.ShowDataValues);
    QVERIFY(!g.graph.Chart->DataLabelsVisible());
    g.graph.UpdateButton->click();
    // Update keeps the labels hidden, so the box's choice outlasts a redraw.
    QVERIFY(!g.graph.Chart->DataLabelsVisible());
    ClickOn(g.graph.ShowDataValues);
    QVERIFY(g.graph.Chart->DataLabelsVisible());
  }

  // Forty points on a small chart: the labels drawn cover neither each other nor
  // the line and its marks, the first point keeps its label, and zooming in on
  // four points brings all four labels.
  void crowdedLabelsAreLeftOutUntilZoomedIn() {
    Graphs g;
    std::vector<Extended> curve;
    // Values fall by 1000 from 249,000 at count 1 to 210,000 at count 40.
    for (int k = 1; k <= 40; ++k) curve.push_back(250000 - 1000 * k);
    SetCurve(g.model, 'M', curve, 10);
    g.graph.resize(600, 450);
    g.graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.graph));
    const auto shown = g.graph.Chart->ShownDataLabels();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.front().first, QString("249,000"));
    ExpectLabelsClear(g.graph);
    // Setting the range directly, rather than by mouse, re-places the labels; they are read
    // straight after.
    g.graph.Chart->BottomAxis()->setRange(0.5, 4.5);
    QStringList zoomed;
    for (const auto& [text, place] : g.graph.Chart->ShownDataLabels()) zoomed << text;
    // Only counts 1 to 4 fall in 0.5 to 4.5, and each of the four gets its label.
    QCOMPARE(zoomed, QStringList({"249,000", "248,000", "247,000", "246,000"}));
    ExpectLabelsClear(g.graph);
  }

  // A curve as long as a 10,000-node run traces (2,000 counts): the labels placed
  // cover nothing on the line graph and the bar chart, and zoomed in on four
  // counts in its middle, with the rest of the line beyond the plot, all four show.
  void aLongCurvePlacesItsLabelsClearOfEverything() {
    Graphs g;
    std::vector<Extended> curve;
    // The (k % 7) * 900 term makes the line zigzag, so labels must also avoid segments that rise.
    for (int k = 1; k <= 2000; ++k) curve.push_back(5000000 - 2000 * k + (k % 7) * 900);
    SetCurve(g.model, 'M', curve, 10);
    NoAnimation(g);
    g.graph.resize(900, 600);
    g.graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.graph));
    QVERIFY(g.graph.Chart->ShownDataLabels().size() > 5);
    ExpectLabelsClear(g.graph);
    // For k = 1001 (1001 % 7 = 0) the value is 2,998,000; for 1004 it is 2,992,000 + 2,700 =
    // 2,994,700; the left range set next holds all four.
    g.graph.Chart->BottomAxis()->setRange(1000.5, 1004.5);
    g.graph.Chart->LeftAxis()->setRange(2990000, 3004000);
    QStringList zoomed;
    for (const auto& [text, place] : g.graph.Chart->ShownDataLabels()) zoomed << text;
    QStringList expected;
    for (int k = 1001; k <= 1004; ++k)
      expected << QLocale(QLocale::English, QLocale::UnitedStates).toString(5000000 - 2000 * k + (k % 7) * 900);
    QCOMPARE(zoomed, expected);
    ExpectLabelsClear(g.graph);
    g.bars.resize(900, 600);
    g.bars.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.bars));
    QVERIFY(!g.bars.Chart->ShownDataLabels().isEmpty());
    ExpectLabelsClear(g.bars);
  }

  // Facility counts are whole numbers on whole ticks, on the line graph, on the
  // bar chart (from 0, never below) and zoomed in between two counts.
  void facilityCountsAreWholeTicks() {
    Graphs g;
    SetCurve(g.model, 'M', {80, 60, 45, 40, 36, 33, 31}, 100);
    NoAnimation(g);
    g.graph.resize(800, 600);
    g.graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.graph));
    // Seven counts get a whole-numbered tick each, starting from 0.
    QCOMPARE(BottomTickTexts(*g.graph.Chart), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    // Dragged from top left to bottom right across 0.595 .. 1.6006 facilities.
    DragOver(g.graph, {0.595, 75}, {1.6006, 35});
    // The tolerance allows for the drag's ends being rounded to whole pixels.
    QVERIFY(std::fabs(g.graph.Chart->BottomAxis()->min() - 0.595) < 0.05);
    // Only count 1 lies between 0.595 and 1.6006, so only one tick label shows.
    QCOMPARE(BottomTickTexts(*g.graph.Chart), QStringList({"1"}));
    // Dragging from bottom right to top left undoes the zoom and restores every tick from 0 to 7.
    DragOver(g.graph, {1.5, 40}, {1.0, 60});  // bottom right to top left: unzoom
    QCOMPARE(BottomTickTexts(*g.graph.Chart), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    std::vector<Extended> many;
    // Sixty counts, from 999 down to 940.
    for (int k = 1; k <= 60; ++k) many.push_back(1000 - k);
    SetCurve(g.model, 'M', many, 100);
    g.graph.UpdateButton->click();
    // With 60 counts the whole ticks are spaced 10 apart, not one per count.
    QCOMPARE(BottomTickTexts(*g.graph.Chart),
             QStringList({"0", "10", "20", "30", "40", "50", "60"}));

    SetCurve(g.model, 'C', {40, 70, 85, 95, 100}, 100);
    g.bars.resize(800, 600);
    g.bars.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.bars));
    // The last value, 100, equals the demand, so the bars are percents and include the origin bar
    // at 0, giving six bars from 0 to 5.
    QCOMPARE(BottomTickTexts(*g.bars.Chart), QStringList({"0", "1", "2", "3", "4", "5"}));
    // The axis may start half a bar below 0 to show the first bar whole, but no further.
    QVERIFY(g.bars.Chart->BottomAxis()->min() >= -0.5);
    // Bars up to the whole demand still have room for their labels.
    QCOMPARE(g.bars.Chart->ShownDataLabels().size(), 6);
    ExpectLabelsClear(g.bars);
  }

  // Every label of a covering-median bar chart and line graph finds a place that
  // covers no bar, line, mark or other label.
  void labelsCoverNothingAndNoneIsMissing() {
    Graphs g;
    // Average distances lie between 17 and 20.1 over a demand of 100, so the five points sit close
    // together.
    SetCoveringMedianCurve(g.model, {{1700, 61}, {1720, 66}, {1760, 70}, {1850, 74}, {2010, 77}});
    NoAnimation(g);
    g.bars.resize(800, 600);
    g.bars.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.bars));
    QCOMPARE(g.bars.Chart->ShownDataLabels().size(), 5);
    ExpectLabelsClear(g.bars);
    g.graph.resize(800, 600);
    g.graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.graph));
    for (bool blocked : {true, false}) {
      // Blocked is clicked only when its state differs, so the first pass tests the stepped line
      // whatever state the graph opened with.
      if (g.graph.Blocked->isChecked() != blocked) ClickOn(g.graph.Blocked);
      QCOMPARE(g.graph.Chart->ShownDataLabels().size(), 5);
      ExpectLabelsClear(g.graph);
    }
  }

  void clickOnAPointSaysWhatItCanShow_data() {
    QTest::addColumn<char>("code");
    QTest::addColumn<char>("metric");
    QTest::addColumn<QString>("message");
    // Parts of the message are separated by carriage returns.
    const QString noMap = "W: Unable to show map of solution from this graph.\r\rMap the solution from the Main Menu";
    QTest::newRow("covering") << 'C' << 'E' << noMap;
    QTest::newRow("median") << 'M' << 'E' << noMap;
    // A covering-median curve under the Network metric gets its own message instead of the one
    // about maps.
    QTest::newRow("network") << 'D' << 'N' << "W: Unable to plot solution with Network distance metric\rSorry....";
    QTest::newRow("covering-median without a map") << 'D' << 'E' << noMap;
  }
  void clickOnAPointSaysWhatItCanShow() {
    QFETCH(char, code);
    QFETCH(char, metric);
    QFETCH(QString, message);
    Graphs g;
    if (code == 'D')
      SetCoveringMedianCurve(g.model, {{550, 62}, {225, 88}});
    else
      SetCurve(g.model, code, {40, 80, 90}, 100);
    g.model.MetricCode = metric;
    g.graph.resize(800, 600);
    // The window must be shown and active for the mouse click to reach the chart.
    QVERIFY(MakeActive(g.graph));
    // Index 1 skips the covering curve's origin point at the plot's corner.
    const QPointF point = g.graph.PointMarks->points().at(1);  // inside the plot area
    QTest::mouseClick(g.graph.Chart->viewport(), Qt::LeftButton, {}, OnScreen(g.graph, point));
    QCOMPARE(Texts(g.dialogs), QStringList{message});
    // After the message the graph stays open.
    QVERIFY(g.graph.isVisible());
  }

  void clickOnACoveringMedianPointShowsThatSolution() {
    Graphs g;
    SetCoveringMedianCurve(g.model, {{550, 62}, {400, 75}, {225, 88}});
    QList<int> shown;
    // The hook records the number handed over, so the test can check which solution was asked for.
    g.graph.showSolution = [&shown](int k) { shown << k; };
    g.graph.resize(800, 600);
    QVERIFY(MakeActive(g.graph));
    // (4, 75) is the second point, so solution 2 is asked for: the number is 1-based.
    QTest::mouseClick(g.graph.Chart->viewport(), Qt::LeftButton, {}, OnScreen(g.graph, QPointF(4, 75)));
    QCOMPARE(shown, QList<int>{2});
    QVERIFY(g.graph.isHidden());
    QVERIFY(g.dialogs.shown.isEmpty());
    // A place where no solution lies.
    g.graph.PointClick(QPointF(4.5, 75));
    // 4.5 lies between the points at 4 and 5.5, where no solution is found.
    QCOMPARE(Texts(g.dialogs), QStringList{"W: Unable to find indicated point ... try again ..."});
  }

  void graphsPrintTheChartInTheChosenOrientation() {
    Graphs g;
    SetCurve(g.model, 'M', {8, 4, 1}, 100);
    g.graph.show();
    QTest::mouseClick(g.graph.PrintLandscape, Qt::LeftButton);
    QTest::mouseClick(g.graph.PrintPortrait, Qt::LeftButton);
    // One orientation is recorded per click, in click order: landscape first.
    QCOMPARE(g.orientations, QList<bool>({true, false}));
    QCOMPARE(g.printed.items.size(), qsizetype(2));
    // Each printed item's text is the file path of the picture handed to the printer.
    QCOMPARE(g.printed.items[0].kind, RecordingPrintSink::Kind::Image);
    // The last picture is still there for the printer: a portrait page, white in its margins.
    const QImage page(QString::fromStdString(g.printed.items[1].text));
    // The page picture is taller than it is wide, as a portrait page is.
    QCOMPARE(page.size(), QSize(1700, 2200));
    QCOMPARE(page.pixelColor(20, 20), QColor(Qt::white));
    // The centre of the page holds the chart, so it is not white.
    QVERIFY(page.pixelColor(850, 1100) != QColor(Qt::white));
    QVERIFY(g.printed.finished);
    // The picture lies under the folder set as TMPDIR in initTestCase.
    QVERIFY(QFileInfo(QString::fromStdString(g.printed.items[1].text)).absolutePath().startsWith(temp_.path()));
  }

  void saveTheChartWritesThePictureTheNameAsksFor() {
    Graphs g;
    SetCurve(g.model, 'M', {8, 4, 1}, 100);
    g.bars.show();
    const QString png = temp_.filePath("curve.png");
    const QString svg = temp_.filePath("curve.svg");
    const QString text = temp_.filePath("curve.txt");
    const QString missingFolder = temp_.filePath("no/such/folder/curve.bmp");
    // Each click on Save takes the next of these names, in order.
    g.dialogs.saveFiles = {png, svg, text, missingFolder};
    for (int i = 0; i < 4; ++i) QTest::mouseClick(g.bars.SaveBMP, Qt::LeftButton);
    // PNG and SVG are written; a .txt name is refused before anything is written; a folder that
    // does not exist ends in the error message.
    QCOMPARE(Texts(g.dialogs), QStringList({"I: File saved as <" + png + ">", "I: File saved as <" + svg + ">",
                                            "W: File not saved ... invalid extension on file name <" + text + ">",
                                            "E: Error in SaveBMPClick"}));
    // The PNG has the chart widget's size in pixels.
    QCOMPARE(QImage(png).size(), g.bars.Chart->size());
    QVERIFY(QFileInfo(svg).size() > 0);
    QVERIFY(!QFileInfo::exists(text));
    QCOMPARE(g.dialogs.saveTitles, QStringList(4, "Save the Chart"));
  }

  void countTablesShowTheirLinesAndWarnings() {
    ModelState model;
    SetCurve(model, 'C', {40, 70, 90, 100}, 100);
    RecordingPrintSink printed;
    TCoverTradeoff table(model, RecordInto(printed));
    table.show();
    QCOMPARE(table.windowTitle(), QString("Coverage Tradeoff"));
    // Columns: count, covered demand, increment over the previous count and percent of the total
    // demand.
    QCOMPARE(table.Heading->text(), QString("No. Facilities     Coverage        Increment       Percent"));
    QCOMPARE(table.List->objectName(), QString("CoverBox"));
    QCOMPARE(table.List->count(), 4);
    // The first count has no previous one, so its increment is shown as "---".
    QCOMPARE(table.List->item(0)->text(),
             QString("      1       " "    40.000000" "    " "          ---" "     " "  40.00000"));
    // Count 2 adds 70 - 40 = 30 and covers 70 of 100, i.e. 70 %.
    QCOMPARE(table.List->item(1)->text(),
             QString("      2       " "    70.000000" "    " "    30.000000" "     " "  70.00000"));
    QVERIFY(table.Warning1->isHidden() && table.Warning2->isHidden());

    // Any preset count brings up both warnings; hiding and showing the table again re-reads the
    // model.
    model.PresetCount = 1;
    table.hide();
    table.show();
    QCOMPARE(table.Warning1->text(), QString("<<<   Some Nodes Forced In or Initialized   >>>"));
    QCOMPARE(table.Warning2->text(), QString("<<< Tradeoff curve values may be misleading >>>"));
    QVERIFY(table.Warning1->isVisible() && table.Warning2->isVisible());
    QTest::mouseClick(table.PrintButton, Qt::LeftButton);
    const QStringList lines = PrintedLines(printed);
    QCOMPARE(lines.first(), QString("18 COVERAGE TRADEOFF REPORT"));
    // The report ends with two blank lines and then the two warnings.
    QCOMPARE(lines.mid(lines.size() - 4),
             QStringList({"10 ", "10 ", "10 <<<   Some Nodes Forced In or Initialized   >>>",
                          "10 <<< Tradeoff curve values may be misleading >>>"}));
  }

  void medianTableShowsImprovements() {
    ModelState model;
    SetCurve(model, 'M', {8, 4, 1}, 100);
    TMedianTradeoff table(model, {});
    table.show();
    // The ampersand marks the button's keyboard shortcut.
    QCOMPARE(table.PrintButton->text(), QString("&PrintForm"));
    QCOMPARE(table.List->item(0)->text(), QString("      1       " "   8.00000000" "   " "          ---"));
    // The improvement is the previous value minus this one: 4 - 1 = 3 at count 3.
    QCOMPARE(table.List->item(2)->text(), QString("      3       " "   1.00000000" "    " "   3.00000000"));
  }

  void centerMedianTableListsTheSitesOfAChosenRow() {
    ModelState model;
    // LoadFixture returns an empty value on success; anything else is an error.
    if (!LoadFixture(model, "ten.euc").empty()) QFAIL("fixture did not load");
    SetCoveringMedianCurve(model, {{550, 62}, {225, 88}});
    // PointLocated is sized to the model's nodes before nodes 2 and 7 are marked as open sites.
    model.Tradeoff.TradeoffList[0].PointLocated.assign(PerNode(model), 0);
    model.Tradeoff.TradeoffList[0].PointLocated[2] = 1;
    model.Tradeoff.TradeoffList[0].PointLocated[7] = 1;
    RecordingPrintSink printed;
    TCenterMedianTradeoff table(model, RecordInto(printed));
    QVERIFY(MakeActive(table));
    QCOMPARE(table.ResultsBox->count(), 2);
    QCOMPARE(table.LocationLabel->text(), QString("Locations"));
    // The solution label stays hidden until a row is chosen.
    QVERIFY(table.SolutionLabel->isHidden());
    QCOMPARE(table.ICPValueBox->item(0)->text(), QString("ICP and IPF Values Below"));
    const QRect first = table.ResultsBox->visualItemRect(table.ResultsBox->item(0));
    QTest::mouseClick(table.ResultsBox->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(table.SelectedRow(), 0);
    QCOMPARE(table.LocationsBox->count(), 2);
    // Each open site is listed by node number and name.
    QCOMPARE(table.LocationsBox->item(0)->text(), QString("   2  Bexley"));
    QCOMPARE(table.LocationsBox->item(1)->text(), QString("   7  Glenby"));
    QCOMPARE(table.LocationLabel->text(), QString("Locations in box below for solution with characteristics:"));
    QVERIFY(table.SolutionLabel->isVisible());
    // The chosen row's text is repeated above the list of its sites.
    QCOMPARE(table.SolutionLabel->text(), table.ResultsBox->item(0)->text());
    QTest::mouseClick(table.PrintButton, Qt::LeftButton);
    // Row 0 is printed as solution 1.
    QVERIFY(PrintedLines(printed).contains("10b LOCATIONS FOR SOLUTION 1 BELOW"));
  }
};

QTEST_MAIN(TradeoffDisplaysTest)
#include "TradeoffDisplaysTest.moc"
