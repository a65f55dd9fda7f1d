/*
 * Drives the map window (TMap) the way the analyst uses it, over real solved models: the 41-city
 * sample with its border and a thousand random nodes. Each fixture loads the data, enters coverage
 * and cost, confirms the parameters, opens the run models, chooses the problem, algorithm and
 * number to locate, and runs, in that order, before the map is opened. The checks read the drawn
 * MapScene and its series, the summary lines in SolutionBox, the view's layout and zoom, and what
 * the ScriptedDialogs recorded. The dialogs answer with queued save names and yes/no answers.
 * Printing goes through a replaceable printJob or a shared PDF printer, and GIS exports write
 * shapefile layers next to the chosen name.
 */
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "SetupTestSupport.h"
#include "data/BorderFile.h"
#include "map/MapForm.h"
#include "map/MapRadioGroup.h"
#include "map/MapView.h"
#include "setup/ParameterRules.h"
#include "setup/RunModels.h"
#include "setup/RunRules.h"
#include "shell/Printing.h"
#include "solve/TextFormat.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::app::testing;

namespace {

// The 41 US cities with their border, coverage 500, solved by the named model.
struct CitiesMap {
  ModelState model;
  ScriptedDialogs dialogs;
  HeadlessRunHost host;
  BorderState border;
  // Built from references to the members above; members are initialised in declaration order, so
  // the map has to stay last.
  TMap map{model, dialogs, host, border};

  // Each setup step that can fail stops the whole test run with qFatal, since no check means
  // anything without a solved model.
  explicit CitiesMap(char code = 'M', char algorithm = 'M', const char* locate = "4") {
    LoadRequest request;
    request.MetricCode = 'G';
    request.DemandFileName = KORVELAN_SAMPLES "/us_cities.grt";
    if (!LoadDataSet(model, request).empty()) qFatal("sample did not load");
    EnterCoverageDistance(model, "500");
    EnterCostPerMile(model, "1", EntryForm::Parameters);
    if (!ConfirmParameters(model).ok) qFatal("parameters refused");
    OpenRunModels(model);
    ChooseProblem(model, code);
    ChooseAlgorithm(model, algorithm);
    EnterNumberToLocate(model, locate);
    if (ExecuteRun(model, host) != RunEnd::Completed) qFatal("run failed");
    // The border is read after the run and only its name and points are copied into the state the
    // map draws from.
    const BorderFileResult read = ReadBorderFile(KORVELAN_SAMPLES "/us_cities.brd");
    border.fileName = KORVELAN_SAMPLES "/us_cities.brd";
    border.points = read.points;
    // A fixed size keeps the layout, and so every pixel position used by the tests, the same from
    // run to run.
    map.resize(1100, 800);
  }
  const MapScene& Scene() const { return map.SolnGraph->Scene(); }
  QStringList Summary() const {
    QStringList lines;
    // Every line of the summary list, top to bottom.
    for (int k = 0; k < map.SolutionBox->count(); ++k) lines << map.SolutionBox->item(k)->text();
    return lines;
  }
  // Goes through the view's current layout, so after a zoom it gives the zoomed position.
  QPoint PixelOf(double x, double y) const { return map.SolnGraph->Layout().ToPixel(x, y).toPoint(); }
};

// A node assigned to itself is a site; with 4 sites among the demand nodes this gives 4, and 41 -
// 4 = 37 assignment lines are expected.
int OwnFacilities(const ModelState& m) {
  int own = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) own += m.Node(i).AssignedFacility == i;
  return own;
}

void Drag(QWidget* widget, QPoint from, QPoint to) {
  QTest::mousePress(widget, Qt::LeftButton, {}, from);
  // One move between press and release, so the view sees a drag and not a click.
  QTest::mouseMove(widget, (from + to) / 2);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

TradeoffPoint CurvePoint(const ModelState& m, std::initializer_list<int> sites, Extended first, Extended second) {
  TradeoffPoint point;
  point.FirstValue = first;
  point.SecondValue = second;
  // Sized by PerNode and indexed by node number; only the listed nodes are set to 1.
  point.PointLocated.assign(PerNode(m), 0);
  for (int j : sites) point.PointLocated[j] = 1;
  return point;
}

// A thousand nodes at random places of a 1000 x 1000 square, coverage 300 (about a fifth of the nodes within reach of each site),
// five sites of the median.
struct ThousandNodeMap {
  // Declared first, so the folder the node file is written to outlives the model read from it.
  QTemporaryDir folder;
  ModelState model;
  ScriptedDialogs dialogs;
  HeadlessRunHost host;
  BorderState border;
  TMap map{model, dialogs, host, border};

  ThousandNodeMap() {
    // A thousand nodes in a 1000 by 1000 square, written into the temporary folder and loaded from
    // there.
    if (!LoadRandomSquare(model, folder.path(), 1000, 1000, 5).empty()) qFatal("node file did not load");
    EnterCoverageDistance(model, "300");
    if (!ConfirmParameters(model).ok) qFatal("parameters refused");
    OpenRunModels(model);
    ChooseProblem(model, 'M');
    ChooseAlgorithm(model, 'M');
    EnterNumberToLocate(model, "5");
    if (ExecuteRun(model, host) != RunEnd::Completed) qFatal("run failed");
    map.resize(1100, 800);
  }
  QPoint PixelOf(double x, double y) const { return map.SolnGraph->Layout().ToPixel(x, y).toPoint(); }
};

}  // namespace

class MapFormTest : public QObject {
  Q_OBJECT
 private slots:
  void opensFromTheMenuOnTheSolutionMapWithItsBorder();
  void mapTypesAndTheCoverageLinks();
  void labelGroupsAreRebuiltAndResetAtEveryShowing();
  void invertingMirrorsTheMap();
  void clickingANodeShowsItsInformation();
  void draggingZoomsAndUnzoomsAndTheLegendHidesASeries();
  void leavingTheTitleBoxRedraws();
  void savingAndPrintingTheMap();
  void exportingTheGisLayers();
  void printingWithoutAPrinterAsksForOneFile();
  void clickingBesideTheTitleBoxLeavesIt();
  void gaugeTakesItsPlaceWithoutMovingTheControls();
  void legendListsTheSeriesTheModelHas();
  void nodesWithoutCoordinatesSayWhyNothingIsDrawn();
  void choosingACoveringMedianPointInstallsIt();
  void returnGoesBackWhereTheMapCameFrom();
  void aThousandNodeCoverageMapSummarisesItsLinksUntilZoomedIn();
};

void MapFormTest::opensFromTheMenuOnTheSolutionMapWithItsBorder() {
  CitiesMap c;
  // Set beforehand to show that opening from the menu always returns to map type 0.
  c.map.CurrentMapType = 2;
  c.map.OpenFromMenu();
  QVERIFY(c.map.isVisible());
  QCOMPARE(c.map.windowTitle(), QString("Map of the solution"));
  QCOMPARE(c.map.CurrentMapType, 0);
  QCOMPARE(c.map.ReturnButton->text(), QString("&Return to Main Menu"));
  QCOMPARE(c.map.TradeoffLabel->text(), QString("Solution &Information"));
  const QStringList summary = c.Summary();
  QCOMPARE(summary.value(0), QString("MEDIAN OBJECTIVE"));
  QCOMPARE(summary.value(2), QString("# Facilities = 4"));
  QVERIFY(summary.contains("BORD. FILE = us_cities.brd"));
  // One outline joins consecutive border points, so n points give n - 1 lines.
  QCOMPARE(c.Scene()[BorderSeries].lines.size(), c.border.points.size() - 1);  // one outline
  // Every demand node that is not its own facility gets one assignment line.
  QCOMPARE(c.Scene()[AssignmentSeries].lines.size(), std::size_t(41 - OwnFacilities(c.model)));
  QCOMPARE(c.Scene()[SiteSeries].marks.size(), std::size_t(4));
  // New York's longitude, kept negative: nothing is mirrored unless the map is inverted.
  QCOMPARE(c.Scene()[DemandSeries].marks.front().x, -74.006);  // true longitudes are drawn as they are
  QCOMPARE(c.map.MapTypeRadio->ItemIndex(), 0);
  QVERIFY(c.map.PctCompleteGauge->isHidden());
}

void MapFormTest::mapTypesAndTheCoverageLinks() {
  CitiesMap c;
  c.map.OpenFromMenu();
  ClickOn(c.map.MapTypeRadio->Button(2));
  QCOMPARE(c.map.CurrentMapType, 2);
  long long links = 0;
  // The links are counted from each node's CoversList, independently of the map.
  for (int j = 1; j <= c.model.Numbnodes; ++j) links += static_cast<long long>(c.model.Node(j).CoversList.size());
  QCOMPARE(c.Summary().last(), QString::number(links) + " 1-way Coverage Links");
  QCOMPARE(c.Summary().first(), QString("Map of Coverage Relationships"));
  QVERIFY(c.map.PctCompleteGauge->isVisible());
  // The coverage map shows its gauge, full once the drawing is done.
  QCOMPARE(c.map.PctCompleteGauge->value(), 100);
  ClickOn(c.map.MapTypeRadio->Button(1));
  QCOMPARE(c.Summary().first(), QString("Map of the Relative Demands"));
  // The demand map draws one bar for each of the 41 nodes.
  QCOMPARE(c.Scene()[AssignmentSeries].lines.size(), std::size_t(41));
  QVERIFY(c.map.PctCompleteGauge->isHidden());
  for (int i = 1; i <= c.model.NumDemandNodes; ++i) c.model.Node(i).Demand = 0;
  c.map.DrawCurrentMap();
  // With every demand zero there is no bar to draw.
  QVERIFY(c.Scene()[AssignmentSeries].lines.empty());  // no demand, no bars
  c.map.hide();
  c.map.show();
  // Hiding and showing keeps the map type; only opening from the menu resets it.
  QCOMPARE(c.map.CurrentMapType, 1);  // the view survives hiding
}

void MapFormTest::labelGroupsAreRebuiltAndResetAtEveryShowing() {
  CitiesMap c;
  c.map.OpenFromMenu();
  QCOMPARE(c.map.DemNamesGroup->Items(), (QStringList{"&Blank", "Show all &Numbers", "Show Un&Covered Nos.",
                                                      "&Show all names", "Show &Uncovered names"}));
  QCOMPARE(c.map.FacNamesGroup->Items(), (QStringList{"&0 Blank", "&1 Show numbers", "&2 Show names"}));
  QVERIFY(c.map.ShowDefining->isHidden());
  // Button 3 is "&Show all names"; facility button 2 is "&2 Show names".
  ClickOn(c.map.DemNamesGroup->Button(3));
  ClickOn(c.map.FacNamesGroup->Button(2));
  QStringList labels;
  for (const MapMark& mark : c.Scene()[DemandSeries].marks) labels << QString::fromStdString(mark.label);
  int uncovered = 0;
  for (int i = 1; i <= c.model.NumDemandNodes; ++i) {
    const NodeRecord& node = c.model.Node(i);
    // Every node but a site shows its name once; a site keeps a blank label.
    QCOMPARE(labels.count(QString::fromStdString(node.NodeName)), node.Located ? 0 : 1);
    // Counted only for non-sites, since an uncovered node adds one more blank mark.
    uncovered += !node.Located && !WithinCoverage(c.model.CoverageDistance, node.AssignedDistance);
  }
  QVERIFY(uncovered > 0);
  // With 4 sites and, say, 6 uncovered nodes, 10 marks are labelled with a single space.
  QCOMPARE(labels.count(" "), 4 + uncovered);  // the sites, and the blank point every uncovered node also gets
  QString siteName = QString::fromStdString(c.Scene()[SiteSeries].marks.front().label);
  QCOMPARE(siteName, QString::fromStdString(c.model.Node(c.Scene()[SiteSeries].marks.front().node).NodeName));
  c.map.hide();
  c.map.show();
  // Every showing rebuilds both groups at their first item, so the labels return to blank.
  QCOMPARE(c.map.DemNamesGroup->ItemIndex(), 0);
  QCOMPARE(c.map.FacNamesGroup->ItemIndex(), 0);
  QCOMPARE(c.Scene()[SiteSeries].marks.front().label, std::string(" "));
}

void MapFormTest::invertingMirrorsTheMap() {
  CitiesMap c;
  c.map.OpenFromMenu();
  ClickOn(c.map.InvertMapCheckBox);
  QVERIFY(c.map.InvertMap);
  // Inverting negates x: -74.006 becomes 74.006, and the border is mirrored the same way.
  QCOMPARE(c.Scene()[DemandSeries].marks.front().x, 74.006);
  QCOMPARE(c.Scene()[BorderSeries].lines.front().x0, -c.border.points.front().x);
}

void MapFormTest::clickingANodeShowsItsInformation() {
  CitiesMap c;
  c.map.OpenFromMenu();
  const MapMark newYork = c.Scene()[DemandSeries].marks.front();
  // A click on the pixel of node 1's mark shows that node's information.
  QTest::mouseClick(c.map.SolnGraph, Qt::LeftButton, {}, c.PixelOf(newYork.x, newYork.y));
  QCOMPARE(c.dialogs.shown.size(), 1);
  QCOMPARE(c.dialogs.shown[0].kind, 'I');
  QVERIFY(c.dialogs.shown[0].text.startsWith("Node 1\rNew York\r\rLongitude = -74.006\rLatitude = 40.713\r\r"
                                             "Demand = 8,804.000\r\r"));
  // A click where nothing is drawn shows nothing.
  QTest::mouseClick(c.map.SolnGraph, Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(c.dialogs.shown.size(), 1);
}

void MapFormTest::draggingZoomsAndUnzoomsAndTheLegendHidesASeries() {
  CitiesMap c;
  c.map.OpenFromMenu();
  // The data window before any zoom, for comparing the zoomed width.
  const QRectF whole = c.map.SolnGraph->Layout().DataWindow();
  // Dragging from upper left to lower right zooms into the dragged rectangle.
  Drag(c.map.SolnGraph, QPoint(300, 200), QPoint(500, 400));
  QVERIFY(c.map.SolnGraph->Zoom().has_value());
  QVERIFY(c.map.SolnGraph->Layout().DataWindow().width() < whole.width() / 2);
  // The same drag the other way round clears the zoom.
  Drag(c.map.SolnGraph, QPoint(500, 400), QPoint(300, 200));
  QVERIFY(!c.map.SolnGraph->Zoom().has_value());
  // The centre of the assignments' legend entry; a click there switches that series off and a
  // second click switches it on again.
  const QPoint legend = c.map.SolnGraph->Layout().LegendEntry(AssignmentSeries).center().toPoint();
  QTest::mouseClick(c.map.SolnGraph, Qt::LeftButton, {}, legend);
  QVERIFY(!c.map.SolnGraph->Visible()[AssignmentSeries]);
  QTest::mouseClick(c.map.SolnGraph, Qt::LeftButton, {}, legend);
  QVERIFY(c.map.SolnGraph->Visible()[AssignmentSeries]);
}

void MapFormTest::leavingTheTitleBoxRedraws() {
  CitiesMap c;
  // The window has to be active for the focus changes below to happen.
  QVERIFY(MakeActive(c.map));
  c.map.TitleEditBox->setFocus();
  QTest::keyClicks(c.map.TitleEditBox, "Depots 2026");
  // Leaving the box with Tab takes the typed title as the second line, with the first line
  // emptied.
  QTest::keyClick(c.map.TitleEditBox, Qt::Key_Tab);
  QCOMPARE(c.Scene().title, (std::vector<std::string>{"", "Depots 2026"}));
  c.map.TitleEditBox->setFocus();
  c.map.TitleEditBox->clear();
  QTest::keyClick(c.map.TitleEditBox, Qt::Key_Tab);
  // An empty box brings back the default two-line title.
  QCOMPARE(c.Scene().title, (std::vector<std::string>{"Map of Solution", "MEDIAN OBJECTIVE"}));
}

// The title is taken as soon as the box is left, also by a click on the chart or
// on an empty part of the window, which take no keyboard focus of their own.
void MapFormTest::clickingBesideTheTitleBoxLeavesIt() {
  CitiesMap c;
  QVERIFY(MakeActive(c.map));
  for (QWidget* target : {static_cast<QWidget*>(c.map.SolnGraph), static_cast<QWidget*>(c.map.ZoomLabel)}) {
    c.map.TitleEditBox->setFocus(Qt::MouseFocusReason);
    c.map.TitleEditBox->selectAll();
    // The object name makes each target's title different, so a stale title would show.
    const QString title = "Depots by " + target->objectName();
    QTest::keyClicks(c.map.TitleEditBox, title);
    // Typing alone changes nothing; the title is taken only when the box is left.
    QCOMPARE(c.Scene().title, (std::vector<std::string>{"Map of Solution", "MEDIAN OBJECTIVE"}));
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!c.map.TitleEditBox->hasFocus());
    QCOMPARE(c.Scene().title, (std::vector<std::string>{"", title.toStdString()}));
    c.map.TitleEditBox->setFocus(Qt::MouseFocusReason);
    // The box is cleared and left again, so the next target starts from the default title.
    c.map.TitleEditBox->clear();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
  }
  QVERIFY(c.dialogs.shown.isEmpty());  // the clicks hit no node
}

// The coverage map's gauge has its place kept while hidden: the controls of the
// left column stay where they are when it comes and goes.
void MapFormTest::gaugeTakesItsPlaceWithoutMovingTheControls() {
  CitiesMap c;
  QVERIFY(MakeActive(c.map));
  // The gauge is compared too, so its own place must not move either.
  QList<QWidget*> controls = {c.map.InvertMapCheckBox, c.map.MapTypeRadio,  c.map.ZoomLabel,
                              c.map.PctCompleteGauge,  c.map.PrintLandsape, c.map.ReturnButton};
  const auto places = [&] {
    QList<QRect> at;
    for (QWidget* w : controls) at << w->geometry();
    return at;
  };
  const QList<QRect> before = places();
  ClickOn(c.map.MapTypeRadio->Button(2));
  QVERIFY(c.map.PctCompleteGauge->isVisible());
  // Showing the gauge for the coverage map moves none of the controls.
  QCOMPARE(places(), before);
  ClickOn(c.map.MapTypeRadio->Button(0));
  QVERIFY(c.map.PctCompleteGauge->isHidden());
  QCOMPARE(places(), before);
}

// The legend has an entry for each series the map can draw: the plants only for
// the inventory/location model, the border only when one was read.
void MapFormTest::legendListsTheSeriesTheModelHas() {
  CitiesMap c;
  c.map.OpenFromMenu();
  // A series is listed when the layout gives it a non-empty legend entry, in series order.
  const auto listed = [&c] {
    QStringList names;
    const MapLayout layout = c.map.SolnGraph->Layout();
    for (int k = 0; k < MapSeriesCount; ++k)
      if (!layout.LegendEntry(k).isEmpty()) names << QString::fromStdString(c.Scene().series[k].name);
    return names;
  };
  QCOMPARE(listed(), (QStringList{"BorderSeries", "AssignmentSeries", "DemandSeries", "SiteSeries"}));
  ClickOn(c.map.MapTypeRadio->Button(2));
  QCOMPARE(listed(), (QStringList{"BorderSeries", "AssignmentSeries", "DemandSeries", "SiteSeries"}));
  // With no border points and no file name, the border series has no entry.
  c.border.points.clear();
  c.border.fileName.clear();
  ClickOn(c.map.MapTypeRadio->Button(0));
  QCOMPARE(listed(), (QStringList{"AssignmentSeries", "DemandSeries", "SiteSeries"}));
  // Problem code 'V' adds the two plant series after the others.
  c.model.ReportProblemCode = 'V';
  c.map.DrawCurrentMap();
  QCOMPARE(listed(),
           (QStringList{"AssignmentSeries", "DemandSeries", "SiteSeries", "PlantAssignments", "Plants"}));
}

// Data whose nodes all lie at one point (network data without coordinates, say)
// give a map that says why it shows nothing, in the window and in its pictures.
void MapFormTest::nodesWithoutCoordinatesSayWhyNothingIsDrawn() {
  CitiesMap c;
  c.map.OpenFromMenu();
  QCOMPARE(c.Scene().notice, std::string());
  // Every node at 0, 0 leaves nothing to tell apart, whatever the map type.
  for (int n = 1; n <= c.model.Numbnodes; ++n) c.model.Node(n).XCoord = c.model.Node(n).YCoord = 0;
  c.border.points.clear();
  for (int type = 0; type < 3; ++type) {
    ClickOn(c.map.MapTypeRadio->Button(type));
    QCOMPARE(c.Scene().notice,
             std::string("Nothing to draw: every node lies at 0, 0 (the data give no coordinates "
                         "that tell the nodes apart)."));
  }
  // The notice is painted: the picture differs from the same map without it.
  MapScene without = c.Scene();
  without.notice.clear();
  QImage with(c.map.SolnGraph->size(), QImage::Format_RGB32),
      plain(c.map.SolnGraph->size(), QImage::Format_RGB32);
  QPainter toWith(&with), toPlain(&plain);
  const SeriesVisibility all = c.map.SolnGraph->Visible();
  PaintMap(toWith, QRectF(with.rect()), c.Scene(), all, std::nullopt);
  PaintMap(toPlain, QRectF(plain.rect()), without, all, std::nullopt);
  QVERIFY(with != plain);
}

void MapFormTest::savingAndPrintingTheMap() {
  CitiesMap c;
  c.map.OpenFromMenu();
  QTemporaryDir dir;
  const QString picture = dir.filePath("cities.png");
  // The queued answer to the save dialog.
  c.dialogs.saveFiles = {picture};
  QTest::mouseClick(c.map.SaveBMP, Qt::LeftButton);
  QCOMPARE(c.dialogs.saveTitles, QStringList{"Save the Map"});
  QCOMPARE(c.dialogs.shown.last().text, "File saved as <" + picture + ">");
  // The saved picture has the view's size.
  QCOMPARE(QImage(picture).size(), c.map.SolnGraph->size());

  RecordingPrintSink text;
  PageDrawing printedMap;
  // The print job is replaced: the map page is kept for the checks and the text goes to the
  // recording sink, so nothing reaches a printer.
  c.map.printJob = [&](PageDrawing map) -> std::unique_ptr<PrintSink> {
    printedMap = std::move(map);
    return std::make_unique<ForwardingSink>(text);
  };
  QTest::mouseClick(c.map.PrintLandsape, Qt::LeftButton);
  QVERIFY(text.finished);
  // Five items of heading and layout, one per summary line, and the map picture at the end.
  QCOMPARE(text.items.size(), std::size_t(5 + c.map.SolutionBox->count()));
  QCOMPARE(text.items[0].text, std::string("MAP BELOW ALONG WITH SUMMARY"));
  QCOMPARE(text.items[0].font, (PrintFont{"Monospac821 DL", 18, false}));
  QCOMPARE(text.items[3].font.pointSize, 10);
  // The summary starts at item 4, after the heading items.
  QCOMPARE(text.items[4].text, std::string("MEDIAN OBJECTIVE"));
  QCOMPARE(text.items.back().kind, RecordingPrintSink::Kind::Image);  // the map after the summary
  QCOMPARE(text.items.back().text, std::string(TMap::PrintedMapPicture));
  QCOMPARE(printedMap.orientation, QPageLayout::Landscape);
  // The map area leaves 150 on each side of a 1000-wide page (150 + 700 + 150) and 360 above and
  // below on a 2000-high one (360 + 1280 + 360).
  QCOMPARE(MapPrintArea(QRectF(0, 0, 1000, 2000)), QRectF(150, 360, 700, 1280));
}

// Without a printer the summary and the map go into one PDF file, named once:
// the summary on a page as the printer is set up, the map on a page across.
void MapFormTest::printingWithoutAPrinterAsksForOneFile() {
  CitiesMap c;
  c.map.OpenFromMenu();
  QTemporaryDir dir;
  QPrinter& printer = SharedPrinter();
  // PDF output makes the print ask for a file name, once for both pages.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Portrait);
  c.dialogs.saveFiles = {dir.filePath("map.pdf")};
  QTest::mouseClick(c.map.PrintLandsape, Qt::LeftButton);
  QCOMPARE(c.dialogs.saveTitles, QStringList{"Print to PDF file"});
  // The map page is turned across, and the printer goes back to portrait afterwards.
  QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);  // back as it was set up
  QFile pdf(dir.filePath("map.pdf"));
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  QVERIFY(bytes.startsWith("%PDF"));
  QList<QSizeF> pages;
  // Each "/MediaBox [" in the file starts one page's box; 11 is the length of that marker.
  for (qsizetype at = bytes.indexOf("/MediaBox ["); at >= 0; at = bytes.indexOf("/MediaBox [", at + 1)) {
    const QByteArray numbers = bytes.mid(at + 11, bytes.indexOf(']', at) - at - 11).simplified();
    const QList<QByteArray> box = numbers.split(' ');
    QCOMPARE(box.size(), 4);
    // The third and fourth numbers, the upper-right corner, give the page's width and height.
    pages << QSizeF(box[2].toDouble(), box[3].toDouble());
  }
  QCOMPARE(pages.size(), 2);
  QVERIFY(pages[0].width() < pages[0].height());  // the summary
  QVERIFY(pages[1].width() > pages[1].height());  // the map, across
}

void MapFormTest::exportingTheGisLayers() {
  CitiesMap c;
  c.map.OpenFromMenu();
  QCOMPARE(c.map.ExportGisLayersButton->text(), QString::fromUtf8("Export &GIS Layers\u2026"));
  QTemporaryDir dir;
  const QString shapes = dir.filePath("cities.shp");
  c.dialogs.saveFiles = {shapes};
  QTest::mouseClick(c.map.ExportGisLayersButton, Qt::LeftButton);
  QCOMPARE(c.dialogs.saveTitles, QStringList{"Export GIS Layers"});
  // The chosen name ends in .shp, and the three layers are written with _assignments,
  // _demand_nodes and _facilities added to its base name.
  const QString stored = "GIS LAYERS STORED IN \r<" + dir.filePath("cities_assignments.shp") + ">\r<" +
                         dir.filePath("cities_demand_nodes.shp") + ">\r<" +
                         dir.filePath("cities_facilities.shp") + ">";
  QCOMPARE(c.dialogs.shown.last().text, stored);
  // Each layer comes with its attribute and projection files.
  QVERIFY(QFileInfo::exists(dir.filePath("cities_demand_nodes.dbf")));
  QVERIFY(QFileInfo::exists(dir.filePath("cities_demand_nodes.prj")));
  // Again: the layer files exist, and No leaves them alone.
  const QDateTime before = QFileInfo(dir.filePath("cities_facilities.dbf")).lastModified();
  c.dialogs.saveFiles = {shapes};
  // A single No, answered to the question about replacing the existing files.
  c.dialogs.answers = {false};
  c.dialogs.shown.clear();
  c.map.ExportGisLayersButton->click();
  QCOMPARE(c.dialogs.shown.size(), 1);
  QCOMPARE(c.dialogs.shown[0].kind, 'C');
  // The question lists the existing files, starting with the assignments layer's code-page file.
  QVERIFY(c.dialogs.shown[0].text.startsWith("Files [" + dir.filePath("cities_assignments.cpg") + "], ["));
  QVERIFY(c.dialogs.shown[0].text.endsWith("] exist.... \rDo you want to replace them?"));
  // The unchanged time shows that No writes nothing.
  QCOMPARE(QFileInfo(dir.filePath("cities_facilities.dbf")).lastModified(), before);
  // Cancelled: nothing is said.
  c.dialogs.shown.clear();
  c.map.ExportGisLayersButton->click();
  QVERIFY(c.dialogs.shown.isEmpty());
}

void MapFormTest::choosingACoveringMedianPointInstallsIt() {
  CitiesMap c;
  c.model.ReportProblemCode = 'D';
  // Two points of the curve: sites {1, 2} and sites {1, 2, 3, 10}, each with its two objective
  // values.
  c.model.Tradeoff.TradeoffList = {CurvePoint(c.model, {1, 2}, 5e6, 2e4), CurvePoint(c.model, {1, 2, 3, 10}, 4e6, 3e4)};
  c.map.OpenFromMenu();
  QCOMPARE(c.map.TradeoffLabel->text(), QString("Solution &Information -- Select desired soln. below"));
  // Until a point is chosen, the map draws nothing and only asks for a choice.
  QVERIFY(c.Scene().Empty());
  QCOMPARE(c.Scene().title, std::vector<std::string>{SelectSolutionTitle});
  // The analyst clicks the second point of the curve in the list.
  QListWidget* box = c.map.SolutionBox;
  // Row 2 holds the second point of the curve, as ShownSolutionNumber and currentRow agree below.
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(2)).center());
  QCOMPARE(c.map.ShownSolutionNumber, 2);
  for (int j = 1; j <= c.model.Numbnodes; ++j)
    QCOMPARE(c.model.Node(j).Located != 0, j == 1 || j == 2 || j == 3 || j == 10);
  for (int i = 1; i <= c.model.NumDemandNodes; ++i) {
    int32_t nearest = INT32_MAX;
    // Each demand node is assigned the distance to the nearest of the four sites.
    for (int j : {1, 2, 3, 10}) nearest = std::min(nearest, c.model.DistanceMatrix.at(i, j));
    QCOMPARE(c.model.Node(i).AssignedDistance, nearest);
  }
  QCOMPARE(c.Scene().title.at(0), std::string("Map of Solution 2"));
  QCOMPARE(c.map.SolutionBox->currentRow(), 2);
  c.map.hide();
  // Opening from the curve installs the first point, which has no site at node 3, and the return
  // button goes back to the graph.
  c.map.OpenFromTradeoff(1);
  QCOMPARE(c.map.ReturnButton->text(), QString("&Return to Tradeoff Graph"));
  QCOMPARE(c.Scene().title.at(0), std::string("Map of Solution 1"));
  QCOMPARE(c.model.Node(3).Located, uint8_t(0));
}

void MapFormTest::returnGoesBackWhereTheMapCameFrom() {
  CitiesMap c;
  QSignalSpy toMenu(&c.map, &TMap::returnToMenu), toGraph(&c.map, &TMap::returnToTradeoffGraph);
  c.map.OpenFromMenu();
  // Opened from the menu, Return hides the map and signals the menu only.
  QTest::mouseClick(c.map.ReturnButton, Qt::LeftButton);
  QVERIFY(c.map.isHidden());
  QCOMPARE(toMenu.count(), 1);
  c.model.ReportProblemCode = 'D';
  c.model.Tradeoff.TradeoffList = {CurvePoint(c.model, {5}, 1, 1)};
  c.map.OpenFromTradeoff(1);
  // Closing the window counts as Return: opened from the curve, it signals the graph.
  c.map.close();
  QVERIFY(c.map.isHidden());
  QCOMPARE(toGraph.count(), 1);
}

// Far more links than a screen can show one by one: the whole map draws them
// bundled and says so under the plot; zoomed in, every link in view is drawn, and
// a click still finds its node.
void MapFormTest::aThousandNodeCoverageMapSummarisesItsLinksUntilZoomedIn() {
  auto c = std::make_unique<ThousandNodeMap>();
  ModelState& m = c->model;
  // Counted from the distance matrix and the coverage distance, independently of the map's own
  // count.
  long long links = 0;  // straight from the distances
  for (int j = 1; j <= m.Numbnodes; ++j)
    for (int d = 1; d <= m.NumDemandNodes; ++d) links += WithinCoverage(m.CoverageDistance, m.DistanceMatrix.at(d, j));
  // At least 150000 links, far more than can be drawn one by one.
  QVERIFY(links > 150000);
  c->map.OpenFromMenu();
  ClickOn(c->map.MapTypeRadio->Button(2));
  QCOMPARE(c->map.SolutionBox->item(c->map.SolutionBox->count() - 1)->text(),
           QString::number(links) + " 1-way Coverage Links");
  MapView* view = c->map.SolnGraph;
  const QImage whole = view->grab().toImage();
  const QString note = QString::fromStdString(view->LinkNote());
  // The note starts with the same count in the program's number format, followed by the size of
  // the squares the links are bundled into.
  QVERIFY2(note.startsWith(QString::fromStdString(FormatNumber(links, 15, 0)) + " coverage links in view, drawn as "),
           qPrintable(note));
  QVERIFY(note.endsWith("-pixel square to another (zoom in to see single links)"));
  const QRect plot = view->Layout().PlotRect().toRect();
  // With this many links the middle of the plot is covered by the link colour.
  QCOMPARE(whole.pixelColor(plot.center()), QColor(128, 0, 128));  // the middle of the map is all links

  const MapMark site = view->Scene()[SiteSeries].marks.front();
  const QPoint at = c->PixelOf(site.x, site.y);
  // A 60-pixel square around a site zooms in far enough to draw single links.
  Drag(view, at - QPoint(30, 30), at + QPoint(30, 30));
  // Grabbing paints the view at the new zoom before the note is read; once zoomed in, the note is
  // empty.
  view->grab();
  QCOMPARE(view->LinkNote(), std::string());
  // PixelOf now follows the zoomed layout, so the click lands on the site.
  QTest::mouseClick(view, Qt::LeftButton, {}, c->PixelOf(site.x, site.y));
  QCOMPARE(c->dialogs.shown.size(), 1);
  QVERIFY2(c->dialogs.shown[0].text.startsWith(QString("Node %1\r").arg(site.node)), qPrintable(c->dialogs.shown[0].text));
  // The site's information says that this demand node is a facility.
  QVERIFY(c->dialogs.shown[0].text.contains("Demand node FACILITY "));
}

QTEST_MAIN(MapFormTest)
#include "MapFormTest.moc"
