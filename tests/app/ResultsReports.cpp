// The results form and its chain of reports, and the whole road from a data
// file through the parameter and run forms to the report lines.
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "GisExport.h"
#include "SetupTestSupport.h"
#include "reports/BasicResultsForm.h"
#include "reports/ReportNavigator.h"
#include "reports/TSShowResults.h"
#include "reports/TextReportForm.h"
#include "setup/RunModelsForm.h"
#include "setup/SetParameters.h"
#include "setup/TShowForcedNodes.h"
#include "solve/NodeFiles.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::app::testing;

namespace {

// Collects the text of each row from top to bottom, so a report can be compared line by line with
// a QStringList; an empty list gives an empty QStringList.
QStringList Lines(QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

}  // namespace

class ResultsReports : public QObject {
  Q_OBJECT

  // The road as the analyst walks it: load, parameters, a greedy covering run of
  // two facilities at coverage distance 10, and the results form.
  struct Road {
    // The members are built in the order they are declared, and each form takes references to the
    // model, dialogs, host, menu link or print sink. Those members must stay declared above the
    // forms that use them.
    ModelState model;
    ScriptedDialogs dialogs;
    HeadlessRunHost host;
    MenuRecorder menu;
    RecordingPrintSink printed;
    TParameterForm parameters{model, dialogs, menu.link};
    TRunModelsForm run{model, dialogs, host, menu.link, RunFormLinks{}};
    TShowResultsForm results{model, dialogs, host, menu.link, RecordInto(printed)};
    TShowForcedNodes forced{model, RecordInto(printed)};

    // Delegates to the general constructor with the ten-node fixture, coverage distance "10" and
    // two facilities to locate.
    Road() : Road([](ModelState& m) { return LoadFixture(m, "ten.euc"); }, "10", "2") {}
    // Any data set, coverage distance and number of facilities.
    Road(const std::function<std::string(ModelState&)>& load, const char* coverage, const char* locate) {
      // The loader returns an empty string on success. Any other text ends the whole test program
      // at once, because no test can go on without data.
      if (!load(model).empty()) qFatal("data did not load");
      menu.Happen(MenuEvent::DataLoaded);
      // Registers the forced-nodes form with the navigator. This is why "Forced Nodes" appears in
      // the chain of pages between the extended summary and the uncovered demands.
      results.Navigator().Add(ReportPage::ForcedNodes, &forced);
      parameters.Open();
      parameters.CovDist->setText(coverage);
      // setText moves no focus, so the field's exit handler is called directly, as leaving the
      // field would call it. Without it the typed value would not be checked or stored.
      parameters.CovDistExit();
      parameters.CostPerMile->setText("1");
      parameters.CostPerMileExit();
      parameters.DoneAndRun->click();
      run.Open();
      run.ProblemItems[0]->click();    // maximum covering
      run.AlgorithmItems[0]->click();  // greedy adding
      run.NumbInput->setText(locate);
      run.NumbInputExit();
      // The run must be complete when click returns, because the tests read located sites and
      // results straight after construction.
      run.Execute->click();
      results.Open();
    }
    // Gives the text report form that the results form holds for a page. Tests use it to reach its
    // lists, buttons and selector.
    TextReportForm* Report(ReportPage page) { return results.Report(page); }
  };

 private slots:
  void roadFromDataFileToReportLines() {
    Road r;
    // Display Results is enabled in the recorded menu state only after the run has produced a
    // solution.
    QVERIFY(r.menu.state[MenuButton::DisplayResults]);
    // Greedy adding: site 2 covers 1, 2, 3, 5 (550); then site 9 adds 6, 8 and 9 (270).
    std::vector<int> located;
    for (int n = 1; n <= 10; ++n)
      if (r.model.Node(n).Located) located.push_back(n);
    QCOMPARE(located, (std::vector<int>{2, 9}));

    // The command hides the results form and shows the basic results form in its place.
    r.results.Command("&Basic Inputs and Outputs")->click();
    QVERIFY(r.results.isHidden());
    TBasicResultsForm* basic = r.results.BasicResults();
    QVERIFY(basic->isVisible());
    QCOMPARE(basic->windowTitle(), QString("Basic Results Form"));
    QCOMPARE(basic->Value("Name of Main File"), Fixture("ten.euc"));
    QCOMPARE(basic->Value("Number of Nodes"), QString("10 / 10"));
    QCOMPARE(basic->Value("Number of Facilities"), QString("2"));
    QCOMPARE(basic->Value("Solution Approach"), QString("COVERING - HEURISTIC"));
    QCOMPARE(basic->Extra("Solution Approach"), QString("NO SUBSTITUTION"));
    QVERIFY(basic->LagParamButton->isHidden());

    // Next moves along the chain: the basic form hides and the location summary shows. Each row
    // gives a rank and a located site.
    basic->NextButton->click();
    TextReportForm* summary = r.Report(ReportPage::LocationSummary);
    QVERIFY(basic->isHidden());
    QVERIFY(summary->isVisible());
    QCOMPARE(summary->Heading(0)->text(), QString("   # ==> Candidate Number"));
    QCOMPARE(Lines(summary->List(0)), (QStringList{"   1 ==>    2", "   2 ==>    9"}));

    // The navigator can open a page directly, and the page that was showing is hidden.
    r.results.Navigator().Open(ReportPage::UncoveredDemands);
    TextReportForm* uncovered = r.Report(ReportPage::UncoveredDemands);
    QVERIFY(summary->isHidden());
    QCOMPARE(uncovered->List(0)->count(), 3);  // nodes 4, 7 and 10
    QVERIFY(uncovered->List(0)->item(0)->text().contains("Dunmore"));
  }

  void chainPagesThroughEveryReportAndBack() {
    Road r;
    ReportNavigator& nav = r.results.Navigator();
    nav.Open(ReportPage::BasicResults);
    QStringList titles;
    // Sixteen steps cover the fourteen pages of the chain and then two more. The two extra steps
    // show that Next wraps from the last page back to the first.
    for (int k = 0; k < 16; ++k) {
      titles << nav.Current()->windowTitle();
      nav.Current()->NextButton->click();
    }
    // The tradeoff table of this greedy run is passed over: this program has no window for it.
    const QStringList expected = {"Basic Results Form",
                                  "Location Summary",
                                  "Extended Location Summary",
                                  "Forced Nodes",
                                  "Uncovered Demands",
                                  "Assigned Demands",
                                  "Demand Area Coverage Report",
                                  "Coverage Summary Report",
                                  "Dominated Nodes Summary",
                                  "Cover Lists",
                                  "Utilization Report",
                                  "Assignment of Demands to Sites",
                                  "Fixed Cost Form",
                                  "Node to Facility Report",
                                  "Basic Results Form",
                                  "Location Summary"};
    QCOMPARE(titles, expected);
    // Last walks the chain backwards, from Location Summary to Basic Results Form. Cancel then
    // leaves no current page and shows the results form again.
    nav.Current()->LastButton->click();
    QCOMPARE(nav.Current()->windowTitle(), QString("Location Summary"));
    nav.Current()->LastButton->click();
    QCOMPARE(nav.Current()->windowTitle(), QString("Basic Results Form"));
    nav.Current()->CancelButton->click();
    QVERIFY(r.results.isVisible());
    QVERIFY(nav.Current() == nullptr);
  }

  void forcedNodesPageFromTheChainShowsItsCommands() {
    Road r;
    r.results.Command("&Forced Nodes")->click();
    QVERIFY(r.forced.isVisible());
    // Opened from the results form's command, the page is part of the chain and keeps its Next
    // button.
    QVERIFY(!r.forced.NextButton->isHidden());
    // Opened outside the chain with a callback, the page hides both Next and Last, since it has no
    // neighbours to move to.
    r.results.Navigator().OpenOutside(ReportPage::ForcedNodes, [] {});
    QVERIFY(r.forced.NextButton->isHidden());
    QVERIFY(r.forced.LastButton->isHidden());
  }

  void printingAListReport() {
    Road r;
    r.results.Command("&Location Summary")->click();
    r.Report(ReportPage::LocationSummary)->PrintButton->click();
    // The expected printout holds the title, blank rows, the column heading and the two rows.
    // These come in the same order as on the screen, each with the prefix that PrintedLines
    // records.
    const QStringList expected = {"18 BASIC LOCATION SUMMARY", "10 ", "10 ", "10b    # ==> Candidate Number",
                                  "10 ", "10    1 ==>    2", "10    2 ==>    9"};
    QCOMPARE(PrintedLines(r.printed), expected);
    // The print sink must also be told that the job finished, not only be given lines.
    QVERIFY(r.printed.finished);
  }

  void printingTheBasicReportStartsWithItsTitle() {
    Road r;
    r.results.Command("&Basic Inputs and Outputs")->click();
    r.results.BasicResults()->PrintButton->click();
    const QStringList printed = PrintedLines(r.printed);
    // The title and two blank rows come first; the solution approach appears later as one printed
    // line.
    QCOMPARE(printed.mid(0, 3), (QStringList{"18 BASIC RESULTS SUMMARY FORM", "10 ", "10 "}));
    QVERIFY(printed.contains("10 Solution Approach   COVERING - HEURISTIC   NO SUBSTITUTION"));
  }

  // A run on 1,000 nodes: the assignment report lists every demand node once, in
  // order, and the utilization report's node list reaches the last node by keys.
  void aThousandNodeRunListsEveryNodeOnce() {
    // The temporary folder is declared before the Road, so it outlives the Road and the data file
    // written into it.
    QTemporaryDir folder;
    auto r = std::make_unique<Road>(
        [&](ModelState& m) { return LoadRandomSquare(m, folder.path(), 1000, 1000, 9); }, "100", "20");
    QCOMPARE(r->model.NumLocated, uint16_t{20});
    r->results.Command("Assign&Ment to Sites")->click();
    const QStringList lines = Lines(r->Report(ReportPage::Assignment)->List(0));
    QCOMPARE(lines.size(), 1000);
    for (int node = 1; node <= 1000; ++node) {
      const int site = r->model.Node(node).AssignedFacility;
      // The first 14 characters are the node right-aligned in 4 places, four spaces, then the site
      // in 6 places. For example, node 7 assigned to site 123 gives "   7       123".
      QCOMPARE(lines[node - 1].left(14), QString("%1    %2").arg(node, 4).arg(site, 6));
    }
    r->Report(ReportPage::Assignment)->CancelButton->click();
    r->results.Command("Ut&Ilization of Facility Sites")->click();
    TextReportForm* utilization = r->Report(ReportPage::Utilization);
    QComboBox* selector = utilization->Selector();
    // The selector lists every node, not only open sites, so item 999 is node 1000.
    QCOMPARE(selector->count(), 1000);
    QCOMPARE(selector->itemText(999), QString("1000"));
    // Key presses go to the focused widget of the active window, so the report must be active
    // before End is pressed.
    QVERIFY(MakeActive(*utilization));
    selector->setFocus();
    // End jumps to the last item of the combo box. The heading then follows the new selection,
    // which shows that the selection drives the page's contents.
    QTest::keyClick(selector, Qt::Key_End);
    QCOMPARE(selector->currentText(), QString("1000"));
    const std::string heading = "Demand Assigned to Facility Site 1000";
    QCOMPARE(utilization->Shown().sections.at(0).heading, heading);
  }

  void selectorsAndSortCommands() {
    Road r;
    r.results.Command("Ut&Ilization of Facility Sites")->click();
    TextReportForm* utilization = r.Report(ReportPage::Utilization);
    // The selector starts on the first located site, 2, which is at index 1 because items follow
    // node numbers.
    QCOMPARE(utilization->Selector()->currentText(), QString("2"));  // the first open site
    QCOMPARE(utilization->Shown().sections.at(0).heading, std::string("Demand Assigned to Facility Site 2"));
    utilization->Selector()->setCurrentIndex(8);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted by hand so the report redraws for index 8, site 9.
    emit utilization->Selector()->activated(8);
    QCOMPARE(utilization->Shown().sections.at(0).heading, std::string("Demand Assigned to Facility Site 9"));

    r.results.Navigator().Open(ReportPage::FixedCost);
    TextReportForm* fixed = r.Report(ReportPage::FixedCost);
    // Before sorting, the fixed-cost list starts with node 1.
    QVERIFY(fixed->List(0)->item(0)->text().startsWith("    1"));
    const auto buttons = fixed->findChildren<QPushButton*>();
    QPushButton* ascending = nullptr;
    for (QPushButton* b : buttons)
      if (b->text() == "Sort by &Ascending Cost") ascending = b;
    QVERIFY(ascending);
    ascending->click();
    QVERIFY(fixed->List(0)->item(0)->text().startsWith("   10"));  // Jarrow, $600, is the cheapest
  }

  void tradeoffCommandsWithoutACurve() {
    Road r;
    // Clearing the flag makes the model report no curve, although the greedy run traced one.
    r.model.TradeoffExists = 0;
    r.results.Command("&Tradeoff Curve")->click();
    r.results.Command("&Graph Tradeoff Curve")->click();
    // Only the last two messages are compared: one from each tradeoff command, in the order they
    // were given.
    QCOMPARE(Texts(r.dialogs).mid(Texts(r.dialogs).size() - 2),
             (QStringList{"W: Tradeoff Curve does not exist... Sorry... \nNo Tradeoff Curve Computed... Sorry... ",
                          "W: No Tradeoff Curve Exists\rWARNING...  Sorry..."}));
    QVERIFY(r.results.isVisible());
  }

  void nodeToFacilityNeedsNames() {
    Road r;
    // With names present, the command is shown on the form and its menu entry is visible.
    QVERIFY(!r.results.Command("&@ Node to Facility Report")->isHidden());
    QVERIFY(r.results.MenuCommand("&@ Node to Facility Report")->isVisible());
    r.model.NamesPresent = 0;
    // The form is reopened so it reads NamesPresent again. After that the command is hidden and
    // its menu entry disabled.
    r.results.Open();
    QVERIFY(r.results.Command("&@ Node to Facility Report")->isHidden());
    QVERIFY(!r.results.MenuCommand("&@ Node to Facility Report")->isEnabled());
    QVERIFY(r.results.Command("Show Inventor&Y Inputs")->isHidden());
    QVERIFY(!r.results.Command("&Require Assignments")->isEnabled());
  }

  void savingTheSolutionAndTheMappingData() {
    Road r;
    QTemporaryDir dir;
    const QString solution = dir.filePath("run.SOL");
    r.dialogs.saveFiles.push_back(solution);
    r.results.Command("Save Solution to Dis&K")->click();
    // The initial-solution form reads it back as the located sites.
    for (int n = 1; n <= 10; ++n) r.model.Node(n).InInitialSolution = 0;
    QVERIFY(ReadNodeFile(r.model, r.host, 'I', solution.toStdString()));
    for (int n = 1; n <= 10; ++n) QCOMPARE(r.model.Node(n).InInitialSolution, r.model.Node(n).Located);

    // The mapping command as the analyst gives it: the name chosen, then the file written.
    const auto saveMapping = [&r](const QString& name) {
      r.dialogs.saveFiles.push_back(name);
      r.results.Command("Save Ma&Pping Data")->click();
      QFile file(name);
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString mapping = dir.filePath("run.MAP");
    // SkipEmptyParts drops the empty piece after the last newline, which leaves one line per node.
    // Index 3 is node 4.
    const QStringList lines = saveMapping(mapping).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(Texts(r.dialogs).last(), "I: MAPPING INFORMATION STORED IN \r<" + mapping + ">");
    QCOMPARE(lines.size(), 10);
    // Node 4 (0, 10) is served by site 2 (10, 0).
    QCOMPARE(lines[3], QString("   4,  2,    -10.0000000,      0.0000000,      0.0000000,     10.0000000"));

    // The same command writes GeoJSON when the name asks for it; the .MAP layout is untouched.
    // GeoJSON holds longitude and latitude: the plain x and y of ten.euc are refused.
    const QString geojson = dir.filePath("run.GeoJSON");
    // The refused GeoJSON name produces no readable content, only the error message checked next.
    QCOMPARE(saveMapping(geojson), QString());
    QCOMPARE(Texts(r.dialogs).last(),
             "E: File [" + geojson +
                 "] is not written: GeoJSON holds longitude and latitude, and these data have no coordinate "
                 "reference system to convert from (they were read from a text file of plain x and y). Write "
                 "GeoPackage (.gpkg), Shapefile (.shp) or CSV (.csv) instead.");
    // Longitudes and latitudes are written.
    r.model.MetricCode = 'G';
    // The expected bytes come from the same GIS builder the command uses, so the file must match
    // it byte for byte.
    const std::string expected = gis::MappingGeoJson(r.model, geojson.toStdString()).files.at(0).bytes;
    QCOMPARE(saveMapping(geojson), QString::fromStdString(expected));
    QVERIFY(expected.find("\"layer\": \"assignments\"") != std::string::npos);
    QCOMPARE(Texts(r.dialogs).last(), "I: MAPPING INFORMATION STORED IN \r<" + geojson + ">");

    // The GIS layers of plain x and y: a GeoPackage without a system.
    const QString gpkg = dir.filePath("run.gpkg");
    // The code is set back before the export, so the layers are written from plain x and y.
    r.model.MetricCode = 'E';
    r.dialogs.saveFiles.push_back(gpkg);
    r.results.Command(QString::fromUtf8("Export &GIS Layers\u2026"))->click();
    QCOMPARE(Texts(r.dialogs).last(), "I: GIS LAYERS STORED IN \r<" + gpkg + ">");
    QVERIFY(QFile::exists(gpkg));
    // A lower-case .geojson name given to the GIS export is refused in the same way.
    r.dialogs.saveFiles.push_back(dir.filePath("run.geojson"));
    r.results.Command(QString::fromUtf8("Export &GIS Layers\u2026"))->click();
    QVERIFY(
        Texts(r.dialogs).last().startsWith("E: File [" + dir.filePath("run.geojson") + "] is not written"));

    r.results.Command("Save Ma&Pping Data")->click();  // cancelled
    QCOMPARE(Texts(r.dialogs).last(), QString("W: MAPPING FILE INFORMATION WILL NOT BE SAVED"));
    // Exactly one beep is counted over the whole test.
    QCOMPARE(r.host.beeps, 1);
  }

  void savingTheTradeoffCurveOfTheGreedyRun() {
    Road r;
    QTemporaryDir dir;
    const QString file = dir.filePath("curve.COV");
    // The dialog will answer with this path; the saved file ends with one row per number of
    // facilities.
    r.dialogs.saveFiles.push_back(file);
    r.results.Command("Sa&Ve Tradeoff Curve")->click();
    QCOMPARE(Texts(r.dialogs).last(), "I: Tradeoff Information saved in file " + file);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    // One row per number of facilities: 550 and 820 of the 950 demand covered.
    QVERIFY(text.endsWith("NO.     TRADEOFF      PERCENT\n"
                          "---     --------      -------\n"
                          "  1 550.00000000  57.89473684\n"
                          "  2 820.00000000  86.31578947\n"));
    QVERIFY(text.contains("INPUT FILE NAME                           = " + Fixture("ten.euc") + "\n"));
    // No name is queued this time, so the dialog gives none and the save is cancelled with a
    // warning.
    r.results.Command("Sa&Ve Tradeoff Curve")->click();  // cancelled
    QCOMPARE(Texts(r.dialogs).last(), QString("W: TRADEOFF CURVE WILL NOT BE SAVED"));
    r.model.TradeoffExists = 0;
    r.results.Command("Sa&Ve Tradeoff Curve")->click();
    QCOMPARE(Texts(r.dialogs).last(), QString("W: TRADEOFF CURVE DOES NOT EXIST...SORRY"));
  }

  void basicReportOfTheGeneticAlgorithmLeadsToAHiddenReport() {
    Road r;
    // These two codes make the basic form offer "Hidden &Report" in bold as its Next button.
    r.model.ReportProblemCode = 'M';
    r.model.MedianAlgorithm = 'T';
    r.results.Navigator().Open(ReportPage::BasicResults);
    QCOMPARE(r.results.BasicResults()->NextButton->text(), QString("Hidden &Report"));
    QVERIFY(r.results.BasicResults()->NextButton->font().bold());
    r.model.ReportProblemCode = 'C';
    // The form is hidden before it is opened again, so that opening it shows the changed problem
    // code. Its Next button then returns to "Next &Report" in normal weight.
    r.results.BasicResults()->hide();
    r.results.Navigator().Open(ReportPage::BasicResults);
    QCOMPARE(r.results.BasicResults()->NextButton->text(), QString("Next &Report"));
    QVERIFY(!r.results.BasicResults()->NextButton->font().bold());
  }

  // The note that the root forcing reset the lower bound is on the screen, in the
  // row beneath the lower bound, as it is on the printout.
  void resetInForcingShownBeneathTheLowerBound() {
    Road r;
    r.model.ReportProblemCode = 'M';
    r.model.MedianAlgorithm = 'L';
    r.model.SolutionClass = 2;
    TBasicResultsForm* basic = r.results.BasicResults();
    // Both values are tried on the same form. With the flag set, the note appears; without it, no
    // label of that name exists at all.
    for (const bool reset : {true, false}) {
      r.model.LowerBoundResetInForcing = reset;
      basic->hide();
      r.results.Navigator().Open(ReportPage::BasicResults);
      auto* note = basic->findChild<QLabel*>("ResetInForcing");
      QCOMPARE(note != nullptr, reset);
      if (!note) continue;
      QCoreApplication::processEvents();  // a box added to a shown window appears with the next events
      QVERIFY(note->isVisible());
      QCOMPARE(note->text(), QString("Reset in Forcing"));
      auto* grid = qobject_cast<QGridLayout*>(note->parentWidget()->layout());
      QVERIFY(grid);
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(grid->indexOf(note), &row, &column, &rowSpan, &columnSpan);
      // The note must sit in the first column directly under the label "Lower Bound", as it does
      // on the printout.
      auto* above = qobject_cast<QLabel*>(grid->itemAtPosition(row - 1, 0)->widget());
      QCOMPARE(above->text(), QString("Lower Bound"));
    }
  }

  void quitReturnsToTheMenu() {
    Road r;
    const int shownBefore = r.menu.menuShown;
    r.results.Command("&Quit (return to main menu)")->click();
    QVERIFY(r.results.isHidden());
    // Quitting hides the results form and shows the main menu exactly once more.
    QCOMPARE(r.menu.menuShown, shownBefore + 1);
  }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot as a test.
// The .moc file is included because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ResultsReports)
#include "ResultsReports.moc"
