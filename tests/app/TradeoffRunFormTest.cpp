// "&Tradeoff Curves" in the desktop program: the run form driven with clicks,
// keys and focus changes, curve runs with their progress windows and menu
// states, and the graphs and tables the results form opens for the curve.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>
#include <algorithm>

#include "SetupTestSupport.h"
#include "shell/DesktopProgram.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::app::testing;

namespace {

// The values index form.ProblemItems in the order of its captions, from "Ma&Ximum Covering" to
// "Covering - Me&Dian".
enum Curve { MaxCovering = 0, PMedian = 1, FixedCharge = 2, CoveringMedian = 3 };

// A desktop program on the ten-node fixture with scripted dialogs. program is built from model and
// dialogs, which are declared before it; form is a reference into program, so it is bound after
// program.
struct Program {
  ModelState model;
  ScriptedDialogs dialogs;
  DesktopProgram program{model, dialogs};
  TRunTradeoffForm& form = program.tradeoff.run;

  Program() {
    // Every test needs the fixture's nodes, so failing to load it stops the whole run.
    if (!LoadFixture(model, "ten.euc").empty()) qFatal("fixture did not load");
    program.menu.show();
    program.menu.Apply(MenuEvent::DataLoaded);
    // With the pause off, runs go through without waiting on the progress window.
    program.solve.heuristic.PauseCheck->setChecked(false);
    // Coverage distance 10 and cost per mile 1, set through the parameter form as a user would.
    SetParameters("10");
    // Messages from setting up are dropped, so each test sees only its own.
    dialogs.shown.clear();
  }
  void Step(MenuButton b) {
    // One yes is queued for any question the click raises, and cleared afterwards so it cannot
    // answer a later dialog.
    dialogs.answers.push_back(true);
    QTest::mouseClick(program.menu.Button(b), Qt::LeftButton);
    dialogs.answers.clear();
  }
  void SetParameters(const char* coverage) {
    Step(MenuButton::SetParameters);
    TParameterForm& p = program.stepForms.parameters;
    p.CovDist->setText(coverage);
    // The exit handlers are called by hand: setText alone moves no focus, so no leave check would
    // run.
    p.CovDistExit();
    p.CostPerMile->setText("1");
    p.CostPerMileExit();
    QTest::mouseClick(p.DoneAndRun, Qt::LeftButton);
  }
  void OpenForm() {
    Step(MenuButton::TradeoffCurves);
    QVERIFY(form.isVisible());
    QVERIFY(MakeActive(form));
  }
  void Choose(Curve curve, int algorithm = -1) {
    ClickOn(form.ProblemItems[curve]);
    // -1 keeps whatever algorithm the problem preselects.
    if (algorithm >= 0) ClickOn(form.AlgorithmItems[algorithm]);
  }
  // Types into the number field and leaves it with Tab.
  void TypeNumber(const QString& keys) {
    form.NumbInput->setFocus(Qt::MouseFocusReason);
    // Selecting all and pressing Backspace empties the field, so keys typed next are not added to
    // old text.
    form.NumbInput->selectAll();
    QTest::keyClick(form.NumbInput, Qt::Key_Backspace);
    QTest::keyClicks(form.NumbInput, keys);
    // Tab moves focus away, which runs the form's check on leaving the field.
    QTest::keyClick(form.NumbInput, Qt::Key_Tab);
  }
  void Run() {
    QVERIFY(form.Execute->isEnabled());
    QTest::mouseClick(form.Execute, Qt::LeftButton);
  }
  // Menu state keyed by button; true means enabled.
  bool Enabled(MenuButton b) { return program.menu.State()[b]; }
  void OpenResultsCommand(const QString& caption) {
    // The results form is opened through the menu before one of its commands is clicked by
    // caption.
    Step(MenuButton::DisplayResults);
    QTest::mouseClick(program.stepForms.results.Command(caption), Qt::LeftButton);
  }
};

// Demand covered and total demand-weighted distance of a set of open sites, from the matrix.
std::pair<Extended, Extended> Evaluate(const ModelState& m, const std::vector<int>& sites) {
  Extended covered = 0, distance = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    // sites[0] gives a start for the minimum, so sites must not be empty.
    int nearest = m.DistanceMatrix.at(i, sites[0]);
    for (int s : sites) nearest = std::min(nearest, m.DistanceMatrix.at(i, s));
    // Demand counts as covered only when its nearest open site lies within the coverage distance.
    if (WithinCoverage(m.CoverageDistance, nearest)) covered += m.Node(i).Demand;
    // The distance total weighs each node's nearest distance by its demand.
    distance += m.Node(i).Demand * nearest;
  }
  return {covered, distance};
}

// Every pair of sites: the largest coverage and the smallest total distance.
std::pair<Extended, Extended> BestPairs(const ModelState& m) {
  // -1 and 1e30 are beaten by any real pair, so both results come from an actual pair when there
  // are at least two nodes.
  Extended bestCovered = -1, bestDistance = 1e30L;
  // Every unordered pair is tried once, b after a, evaluated over every demand node.
  for (int a = 1; a <= m.Numbnodes; ++a)
    for (int b = a + 1; b <= m.Numbnodes; ++b) {
      const auto [covered, distance] = Evaluate(m, {a, b});
      bestCovered = std::max(bestCovered, covered);
      bestDistance = std::min(bestDistance, distance);
    }
  return {bestCovered, bestDistance};
}

}  // namespace

class TradeoffRunFormTest : public QObject {
  Q_OBJECT

  QTemporaryDir temp_;

 private slots:
  // Pictures and files the program writes go into this test's temporary folder.
  void initTestCase() { qputenv("TMPDIR", temp_.path().toLocal8Bit()); }

  void openingOffersTheFourCurvesEveryTime() {
    auto p = std::make_unique<Program>();
    p->OpenForm();
    TRunTradeoffForm& f = p->form;
    QCOMPARE(f.windowTitle(), QString("Run Tradeoff Form"));
    QStringList captions;
    for (QRadioButton* item : f.ProblemItems) {
      captions << item->text();
      QVERIFY(!item->isChecked());
    }
    QCOMPARE(captions, QStringList({"Ma&Ximum Covering", "P-&Median", "Uncapacitated &Fixed Charge", "Covering - Me&Dian"}));
    // Run stays disabled until a curve and its inputs are chosen.
    QVERIFY(!f.Execute->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.CoveringAlg, f.NumbInput, f.CostPerMile, f.ViewLag,
                                                       f.ExchangeEveryIter, f.ExcludeDominated})
      QVERIFY(w->isHidden());
    p->Choose(PMedian);
    // Once a curve is chosen, the choice of problem is locked.
    QVERIFY(!f.ProblemSelector->isEnabled());
    QCOMPARE(f.AlgorithmItems[2]->text(), QString("&Neighborhood"));
    QVERIFY(!f.Execute->isEnabled());
    QTest::mouseClick(f.CloseButton, Qt::LeftButton);
    QVERIFY(f.isHidden());
    // Closing without a run leaves nothing to display.
    QVERIFY(!p->Enabled(MenuButton::DisplayResults));
    p->OpenForm();
    // Reopening unlocks the problem choice and clears every selection.
    QVERIFY(f.ProblemSelector->isEnabled());
    for (QRadioButton* item : f.ProblemItems) QVERIFY(!item->isChecked());
    QVERIFY(f.CoveringAlg->isHidden());
  }

  void numberOfACoveringMedianCurveIsCheckedOnLeaving() {
    auto p = std::make_unique<Program>();
    BeepCounter beeps;
    p->OpenForm();
    TRunTradeoffForm& f = p->form;
    p->Choose(CoveringMedian);
    // The covering-median curve has one algorithm: shown, preselected and not changeable.
    QVERIFY(f.CoveringAlg->isVisible() && !f.CoveringAlg->isEnabled());
    QCOMPARE(f.AlgorithmItems[0]->text(), QString("&Lagrangian Relaxation"));
    QVERIFY(f.AlgorithmItems[0]->isChecked());
    QVERIFY(f.AlgorithmItems[1]->isHidden());
    QVERIFY(f.ViewLag->isVisible());
    // Focus goes to the empty number field, ready for input.
    QVERIFY(f.NumbInput->hasFocus());
    QCOMPARE(f.NumbInput->text(), QString());
    // 'D' is the covering-median code in the model.
    QCOMPARE(p->model.ProblemCode, 'D');

    // Non-numeric input beeps once and names the allowed range, 1 to 10, the fixture's node count.
    p->TypeNumber("x-1");
    QCOMPARE(beeps.beeps, 1);
    QCOMPARE(Texts(p->dialogs),
             QStringList{"W: Invalid number of facilities to locate.  Must have 1 <= X <= 10"});
    // The field falls back to 1, but Run stays disabled after this input.
    QCOMPARE(f.NumbInput->text(), QString("1"));
    QVERIFY(!f.Execute->isEnabled());
    p->dialogs.shown.clear();
    // "1-2" gets the numeric-input message instead; the field goes back to 1 and this time Run is
    // enabled.
    p->TypeNumber("1-2");
    QCOMPARE(Texts(p->dialogs), QStringList{"W: Invalid numeric input"});
    QCOMPARE(f.NumbInput->text(), QString("1"));
    QVERIFY(f.Execute->isEnabled());
    p->dialogs.shown.clear();
    p->TypeNumber("3");
    QVERIFY(p->dialogs.shown.isEmpty());
    // An accepted 3 is stored as the number to locate.
    QCOMPARE(p->model.NumberToLocate, uint16_t{3});
    // Once accepted, the number and its label are locked.
    QVERIFY(!f.NumbInput->isEnabled() && !f.InputNumber->isEnabled());
    QVERIFY(f.Execute->isEnabled());
  }

  void costPerMileOfAFixedChargeCurveHoldsBackTheRun() {
    auto p = std::make_unique<Program>();
    p->OpenForm();
    TRunTradeoffForm& f = p->form;
    p->Choose(FixedCharge);
    // The cost per mile of 1 set in the parameters is shown with thirteen decimals.
    QCOMPARE(f.CostPerMile->text(), QString("1.0000000000000"));
    ClickOn(f.AlgorithmItems[1]);  // "&Drop"
    QCOMPARE(p->model.FixedAlgorithm, 'D');
    QVERIFY(f.Execute->isEnabled());
    QTest::mouseClick(f.CostPerMile, Qt::LeftButton);
    QVERIFY(f.CostPerMile->hasFocus());
    // Run stays disabled while the cost field has focus, until the value is checked on leaving.
    QVERIFY(!f.Execute->isEnabled());
    f.CostPerMile->selectAll();
    QTest::keyClicks(f.CostPerMile, "2.5");
    QTest::keyClick(f.CostPerMile, Qt::Key_Tab);
    // Leaving the field rewrites it with six decimals and stores 2.5 in the model.
    QCOMPARE(f.CostPerMile->text(), QString("2.500000"));
    QCOMPARE(double(p->model.CostPerMile), 2.5);
    QVERIFY(f.Execute->isEnabled());
  }

  void checkBoxesStoreTheirChoiceAndSayIt() {
    auto p = std::make_unique<Program>();
    p->OpenForm();
    TRunTradeoffForm& f = p->form;
    p->Choose(MaxCovering, 1);  // "Greedy Adding and &Substitution"
    // Exchanging on every iteration is checked by default.
    QVERIFY(f.ExchangeEveryIter->isVisible() && f.ExchangeEveryIter->isChecked());
    QCOMPARE(f.ExchangeEveryIter->text(), QString("Exc&Hange EVERY Iteration"));
    QVERIFY(f.ExcludeDominated->isVisible());
    ClickOn(f.ExchangeEveryIter);
    QCOMPARE(p->model.ExchangeEveryIteration, uint8_t{0});
    // The caption changes with the box to say what is chosen and what a click would choose.
    QCOMPARE(f.ExchangeEveryIter->text(), QString("Exc&Hange On LAST Iteration Only (Click for EVERY Iteration)"));
    ClickOn(f.AlgorithmItems[0]);  // "&Greedy Adding": no exchange to choose
    QVERIFY(f.ExchangeEveryIter->isHidden());
    // Plain greedy adding also clears the substitution flag.
    QCOMPARE(p->model.DoSubstitution, uint8_t{0});
    QTest::mouseClick(f.CloseButton, Qt::LeftButton);

    p->OpenForm();
    p->Choose(PMedian, 1);  // "&Exchange"
    QCOMPARE(f.MedianExchange->text(), QString("E&Xchange EVERY iteration"));
    ClickOn(f.MedianExchange);
    // 'L' stores exchanging after the last iteration only.
    QCOMPARE(p->model.MedianTiming, 'L');
    QCOMPARE(f.MedianExchange->text(), QString("E&Xchange after LAST iteration (Check for EVERY)"));
    // The neighborhood algorithm's exchange box is not shown for the Exchange algorithm.
    QVERIFY(f.NeighborhoodExchange->isHidden());
  }

  void coveringCurveIsTracedAndDrawn() {
    auto p = std::make_unique<Program>();
    p->OpenForm();
    p->Choose(MaxCovering, 0);
    int linesAtTheEnd = 0;  // its lines are there to be read while the closing message is up
    // The hook runs as each message appears, when the progress window is still open; it closes
    // right after.
    p->dialogs.onShown = [&](const ScriptedDialogs::Shown&) {
      if (p->program.solve.heuristic.isVisible())
        linesAtTheEnd = p->program.solve.heuristic.ProgressBox->count();
    };
    p->Run();
    QCOMPARE(Texts(p->dialogs), QStringList{"I: Execution Completed Satisfactorily"});
    QVERIFY(p->form.isHidden());
    QVERIFY(linesAtTheEnd > 0);
    QVERIFY(!p->program.solve.heuristic.isVisible());  // then it closes with the run
    for (MenuButton b : {MenuButton::DisplayResults, MenuButton::MapResults, MenuButton::ExchangeSites})
      QVERIFY(p->Enabled(b));
    const ModelState& m = p->model;
    QVERIFY(m.NumLocated >= 1);
    // Greedy adding starts with the site that covers most demand on its own.
    Extended bestSingle = 0;
    // The best coverage of any one site, evaluated from the matrix.
    for (int s = 1; s <= m.Numbnodes; ++s) bestSingle = std::max(bestSingle, Evaluate(m, {s}).first);
    // CostByCount[1] holds the coverage of the first greedy site.
    QCOMPARE(double(m.CostByCount[1]), double(bestSingle));

    p->OpenResultsCommand("&Graph Tradeoff Curve");
    TTrades& graph = p->program.tradeoff.graph;
    QVERIFY(graph.isVisible());
    QVERIFY(graph.Blocked->isChecked());
    const QList<QPointF> points = graph.PointMarks->points();
    // One mark per count plus the origin.
    QCOMPARE(points.size(), m.NumLocated + 1);
    QCOMPARE(points[0], QPointF(0, 0));
    // Percent is drawn only when the last count covers exactly all the demand.
    const bool all = m.CostByCount[m.NumLocated] == m.TotalDemand;
    for (int k = 1; k <= m.NumLocated; ++k) {
      // Same formula as the chart: covered times 100 over total demand, else raw covered demand.
      const double expected = all ? double(m.CostByCount[k] * 100 / m.TotalDemand) : double(m.CostByCount[k]);
      QCOMPARE(points[k], QPointF(k, expected));
    }
    QCOMPARE(graph.Chart->BottomAxis()->max(), double(m.NumLocated));
    QCOMPARE(graph.Chart->LeftAxis()->titleText(), QString(all ? "Percent Coverage" : "Covered Demand"));

    QTest::mouseClick(graph.CloseButton, Qt::LeftButton);
    QVERIFY(graph.isHidden());
    QVERIFY(p->program.stepForms.results.isVisible());
    QTest::mouseClick(p->program.stepForms.results.Command("&Tradeoff Curve"), Qt::LeftButton);
    TCoverTradeoff& table = p->program.tradeoff.coverTable;
    QVERIFY(table.isVisible());
    // One table line per count located.
    QCOMPARE(table.List->count(), int(m.NumLocated));
    // The table is a page of the report chain: next is the uncovered demands, back is the forced nodes.
    QTest::mouseClick(table.LastButton, Qt::LeftButton);
    QVERIFY(table.isHidden());
    QVERIFY(p->program.stepForms.forcedNodes.isVisible());
  }

  // Every site forced out: "&Quit and Run" says so and the form stays, nothing run.
  void everySiteExcludedIsRefusedBeforeTheRun() {
    auto p = std::make_unique<Program>();
    // Setting statuses directly skips the model's counts, so CountStatuses brings them up to date.
    for (int j = 1; j <= p->model.Numbnodes; ++j) p->model.Node(j).SiteStatus = StatusExcluded;
    CountStatuses(p->model);
    p->OpenForm();
    p->Choose(MaxCovering, 0);
    p->Run();
    // The refusal comes before any run, so no curve is flagged and the form stays open.
    QCOMPARE(Texts(p->dialogs), QStringList{"W: All candidate sites are excluded."});
    QVERIFY(p->form.isVisible());
    QCOMPARE(p->model.TradeoffExists, uint8_t{0});
    QVERIFY(!p->Enabled(MenuButton::DisplayResults));
  }

  void abortStopsAMedianCurveBetweenCounts() {
    auto p = std::make_unique<Program>();
    THeuristicProgressForm& progress = p->program.solve.heuristic;
    // The analyst presses "&Abort" as soon as the first line of the curve appears.
    QObject::connect(progress.ProgressBox->model(), &QAbstractItemModel::rowsInserted, &progress, [&progress] {
      // The zero-time timer defers the click to the event loop, which runs during the pause after
      // the line.
      if (progress.AbortButton->isEnabled()) QTimer::singleShot(0, progress.AbortButton, [&progress] {
          QTest::mouseClick(progress.AbortButton, Qt::LeftButton);
        });
    }, Qt::SingleShotConnection);
    // Without the pause the run might finish before the deferred click could land.
    progress.PauseCheck->setChecked(true);  // the pause after each line is where the click lands
    p->OpenForm();
    p->Choose(PMedian, 0);
    p->Run();
    const ModelState& m = p->model;
    // The flag records that the curve was stopped before its end.
    QCOMPARE(m.Tradeoff.CurveStopped, uint8_t{1});
    // At least one count was traced, but not all nodes were reached.
    QVERIFY(m.NumLocated >= 1 && m.NumLocated < m.Numbnodes);
    QVERIFY(p->Enabled(MenuButton::DisplayResults));
    QVERIFY(!progress.AbortButton->isEnabled());
    p->OpenResultsCommand("&Graph Tradeoff Curve");
    // A median curve has no origin point, so marks equal the counts traced.
    QCOMPARE(p->program.tradeoff.graph.PointMarks->points().size(), int(m.NumLocated));
  }

  void coveringMedianCurveIsTracedAndShown() {
    auto p = std::make_unique<Program>();
    p->OpenForm();
    p->Choose(CoveringMedian);
    p->TypeNumber("2");
    bool errorsAtTheEnd = false;
    p->dialogs.onShown = [&](const ScriptedDialogs::Shown&) {
      // Records whether the error list is open when the closing message appears.
      errorsAtTheEnd = p->program.solve.errors.isVisible();
    };
    p->Run();
    QCOMPARE(Texts(p->dialogs).last(), QString("I: Execution Completed Satisfactorily"));
    QVERIFY(p->Enabled(MenuButton::DisplayResults));
    QVERIFY(!p->Enabled(MenuButton::ExchangeSites));
    QVERIFY(p->program.solve.lagrangian.isHidden());
    // The error list of the weighted medians closes with the run; the menu offers it again.
    TErrorForm& errors = p->program.solve.errors;
    QVERIFY(errorsAtTheEnd);
    // The error list is closed after the run, though it was open at its end.
    QVERIFY(errors.isHidden());
    QVERIFY(errors.List()->item(0)->text().startsWith("In do_weighted_median with Add Constant = "));
    QVERIFY(p->program.menu.RunErrorsButton->isVisible());
    QTest::mouseClick(p->program.menu.RunErrorsButton, Qt::LeftButton);
    QVERIFY(errors.isVisible());
    const ModelState& m = p->model;
    const std::vector<TradeoffPoint>& curve = m.Tradeoff.TradeoffList;
    QVERIFY(curve.size() >= 2);
    // The ends are the best coverage and the least distance over every pair of sites.
    const auto [bestCovered, bestDistance] = BestPairs(m);
    QCOMPARE(double(curve.back().SecondValue), double(bestCovered));
    QCOMPARE(double(curve.front().FirstValue), double(bestDistance));

    p->dialogs.shown.clear();
    p->OpenResultsCommand("&Graph Tradeoff Curve");
    TTrades& graph = p->program.tradeoff.graph;
    QList<QPointF> expected;
    // Average distance is total distance over demand; coverage is covered demand as a percent of
    // the total.
    for (const TradeoffPoint& point : curve)
      expected << QPointF(double(point.FirstValue / m.TotalDemand), double(point.SecondValue * 100 / m.TotalDemand));
    QCOMPARE(graph.PointMarks->points(), expected);
    QCOMPARE(graph.Chart->chart()->title(), QString("Covering Median Tradeoff Curve"));
    const double lowest = std::min_element(expected.begin(), expected.end(), [](auto a, auto b) { return a.y() < b.y(); })->y();
    // The axis floor lies at or below the lowest percent and less than one step of 5 beneath it.
    QVERIFY(graph.Chart->LeftAxis()->min() <= lowest && graph.Chart->LeftAxis()->min() > lowest - 5);
    QVERIFY(std::fmod(graph.Chart->LeftAxis()->max(), 5.0) == 0);

    // A click on the second point maps that solution; the map's return brings the graph back.
    graph.resize(800, 600);
    QVERIFY(MakeActive(graph));
    // The same viewport mapping as OnScreen in the displays test, to click the second point.
    const QPointF inChart = graph.Chart->chart()->mapToPosition(expected[1], graph.PointMarks);
    const QPoint at = graph.Chart->mapFromScene(graph.Chart->chart()->mapToScene(inChart));
    QTest::mouseClick(graph.Chart->viewport(), Qt::LeftButton, {}, at);
    TMap& map = p->program.map;
    QVERIFY(graph.isHidden());
    QVERIFY(map.isVisible());
    QVERIFY(map.MapFromTradeoff);
    // The second point maps solution 2: numbering is 1-based.
    QCOMPARE(map.ShownSolutionNumber, 2);
    QTest::mouseClick(map.ReturnButton, Qt::LeftButton);
    QVERIFY(map.isHidden());
    QVERIFY(graph.isVisible());

    // The switch button hides the graph and opens the bar chart.
    QTest::mouseClick(graph.SwithButton, Qt::LeftButton);
    TTradesBar& bars = p->program.tradeoff.bars;
    QVERIFY(bars.isVisible() && graph.isHidden());
    QCOMPARE(int(bars.BarValues().size()), int(curve.size()));
    QTest::mouseClick(bars.CloseButton, Qt::LeftButton);

    QTest::mouseClick(p->program.stepForms.results.Command("&Tradeoff Curve"), Qt::LeftButton);
    TCenterMedianTradeoff& table = p->program.tradeoff.centerMedianTable;
    QVERIFY(table.isVisible());
    QCOMPARE(table.ResultsBox->count(), int(curve.size()));
    // The caption reports the number typed before the run.
    QCOMPARE(table.NoFacilitiesLabel->text(), QString("Number of Facilities = 2"));
    table.ResultsBox->setCurrentRow(0);
    QCOMPARE(table.LocationsBox->count(), 2);
    QTest::mouseClick(table.CancelButton, Qt::LeftButton);

    // "Sa&Ve Tradeoff Curve" writes the curve's rows after the file's header.
    const QString file = temp_.filePath("curve.OMT");
    p->dialogs.saveFiles = {file};
    p->dialogs.shown.clear();
    QTest::mouseClick(p->program.stepForms.results.Command("Sa&Ve Tradeoff Curve"), Qt::LeftButton);
    QCOMPARE(Texts(p->dialogs), QStringList{"I: Tradeoff Information saved in file " + file});
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n');
    // The file's rows follow this heading line; the line just after it is skipped.
    const int heading = lines.indexOf(" NO.    AVG DISTANCE    PERCENT COV      WEIGHT   ");
    QVERIFY(heading > 0);
    // mid returns fewer lines if the file ends early, so this checks that one line per curve point
    // follows.
    QCOMPARE(lines.mid(heading + 2, int(curve.size())).size(), int(curve.size()));
    QVERIFY(lines[heading + 2].startsWith("   1    "));
  }
};

QTEST_MAIN(TradeoffRunFormTest)
#include "TradeoffRunFormTest.moc"
