// The desktop program's screens on large data: what the analyst waits for after a
// run on 1,000 to 10,000 nodes (uniform random points on a 10,000 x 10,000 plane,
// coverage distance 1,000: each site covers about 3 % of the nodes, 3.1 million
// coverage links at 10,000 nodes; maximum covering, greedy adding, 50 sites).
// Every step is the form's own command, painted offscreen; the table gives the
// wall-clock milliseconds of each (the machine may be shared: run it alone).
//
//   cmake --build build/rel --target bench_desk_large && build/rel/bench/bench_desk_large [N ...]
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/AtomicFile.h"
#include "data/EditorGrids.h"
#include "data/DataLoad.h"
#include "large_families.h"
#include "map/MapView.h"
#include "reports/TSShowResults.h"
#include "reports/TextReportForm.h"
#include "setup/ParameterRules.h"
#include "setup/RunModels.h"
#include "shell/DesktopProgram.h"
#include "shell/Dialogs.h"
#include "solve/RunHost.h"
#include "tradeoff/TradeoffForm.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::bench;

namespace {

// Runs three rounds of event processing, so that events queued while handling an earlier round
// (such as a paint after a layout change) also run before a step's clock stops.
void Settle() {
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
}

// Runs the step, lets the windows paint, and prints the milliseconds it took.
void Time(int n, const char* step, const std::function<void()>& work) {
  // Wall-clock time on the steady clock, taken around both the work and Settle, so that painting
  // queued by the work counts toward the step.
  const auto start = std::chrono::steady_clock::now();
  work();
  Settle();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The column widths 50, 6 and 10 match the header row that main prints, so that the rows form
  // one table.
  std::printf("| %-50s | %6d | %10.1f |\n", step, n, ms);
  // Flushing makes each row appear as soon as its step ends, even when stdout goes to a pipe or
  // file.
  std::fflush(stdout);
}

// Forces a full paint of a window now.
void Paint(QWidget* w) { w->repaint(); }

// Writes a fresh node file of uniform (not clustered) Euclidean points with seed 1, then loads it
// the way the form loads a user's file. Returns false after printing the load error.
bool LoadModel(ModelState& m, int n, const std::filesystem::path& folder) {
  const Family family{false, 'E', n, 1};
  const std::string file = (folder / (family.Name() + ".euc")).string();
  WriteFileAtomically(file, NodeFileText(GenerateNodes(family)));
  LoadRequest request;
  request.MetricCode = 'E';
  request.DemandFileName = file;
  if (const std::string error = LoadDataSet(m, request); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

// Steps run in an order the screens depend on: data is loaded before the editor opens, coverage is
// confirmed before the run, the run completes before the report and exchange commands, and
// coverage is confirmed again before each tradeoff curve.
void Screens(int n, const std::filesystem::path& folder) {
  auto model = std::make_unique<ModelState>();
  ModelState& m = *model;
  if (!LoadModel(m, n, folder)) return;
  ScriptedDialogs dialogs;  // every question answered No, every file dialog cancelled
  auto program = std::make_unique<DesktopProgram>(m, dialogs);
  DesktopProgram& p = *program;
  p.menu.show();
  // The menu is told the data is loaded so that the data-dependent commands become available, as
  // they would after a real load.
  p.menu.Apply(MenuEvent::DataLoaded);
  Settle();

  Time(n, "View Data: open the editor", [&] {
    p.editor.Open(false);
    Paint(&p.editor);
  });
  Time(n, "editor: distance page", [&] {
    p.editor.Pages->setCurrentIndex(1);
    Paint(&p.editor);
  });
  Time(n, "editor: distance grid to the far end", [&] {
    p.editor.DistGrid->verticalScrollBar()->setValue(p.editor.DistGrid->verticalScrollBar()->maximum());
    p.editor.DistGrid->horizontalScrollBar()->setValue(p.editor.DistGrid->horizontalScrollBar()->maximum());
    Paint(&p.editor);
  });
  Time(n, "editor: row list to the last node", [&] {
    // Moves the row list and also calls its change handler directly, so that the rebuild of the
    // row is part of the timed step.
    p.editor.RowCombo->setCurrentIndex(n - 1);
    p.editor.RowComboChange(n - 1);
    Paint(&p.editor);
  });
  // Switched outside the timed steps so that only the cell edit is measured.
  p.editor.SetEditable(true);
  Time(n, "editor: edit the last cell", [&] {
    QAbstractItemModel* grid = p.editor.DistGrid->model();
    grid->setData(grid->index(n - 1, n - 1), "7", Qt::EditRole);
    Paint(&p.editor);
  });
  p.editor.CloseButtonClick();

  // Confirming the coverage distance builds the coverage lists, which makes up most of this step
  // at large n.
  Time(n, "parameters: coverage 1000 (coverage lists)", [&] {
    EnterCoverageDistance(m, "1000");
    ConfirmParameters(m);
  });
  // Set directly on the model after confirmation: maximum covering with 50 sites and no
  // substitution, so that the run is the greedy adding alone.
  m.ProblemCode = 'C';
  m.NumberToLocate = 50;
  m.DoSubstitution = 0;
  HeadlessRunHost host;
  Time(n, "run: maximum covering, greedy, 50 sites", [&] { ExecuteRun(m, host); });
  // Printed as a size check: with about 3 % coverage this should come near 3.1 million at 10,000
  // nodes.
  std::printf("|   coverage links: %lld\n", static_cast<long long>(m.CoverListLength));
  p.menu.Apply(MenuEvent::RunCompleted);

  TShowResultsForm& results = p.stepForms.results;
  const char* commands[] = {"&Basic Inputs and Outputs", "&Location Summary", "&Extended Summary",
                            "&Uncovered Node Summary", "&Assigned Demand Summary", "&Coverage Summary",
                            "&Number of Times Covered", "&Dominated Nodes", "C&Over Lists",
                            "Ut&Ilization of Facility Sites", "Assign&Ment to Sites", "Fi&Xed Costs"};
  for (const char* command : commands) {
    // A command the results form does not offer gives null and is skipped, so the list can name
    // reports that only some problems have.
    QPushButton* button = results.Command(command);
    if (!button) continue;
    const std::string step = std::string("report: ") + command;
    Time(n, step.c_str(), [&] {
      button->click();
      // Paints every visible top-level window, since a report opens in a window of its own.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) Paint(w);
    });
    // Closing each open report after its timing keeps its window out of the next report's paint.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<ReportWindow*>(w); r && r->isVisible()) r->CancelButton->click();
  }

  Time(n, "exchange: open", [&] {
    p.exchangeForm.Open();
    Paint(&p.exchangeForm);
  });
  Time(n, "exchange: add the last node", [&] {
    p.exchangeForm.FacilitiesList->setCurrentRow(n - 1);
    p.exchangeForm.AddSiteClick();
    Paint(&p.exchangeForm);
  });
  Time(n, "exchange: find best exchange (answer No)", [&] {
    p.exchangeForm.FindGoodButtonClick();
    Paint(&p.exchangeForm);
  });
  p.exchangeForm.hide();

  // A fixed window size makes the map's paint cost comparable across sizes of n.
  p.map.resize(1500, 950);
  Time(n, "map: open (solution map)", [&] {
    p.map.OpenFromMenu();
    Paint(&p.map);
  });
  MapView* view = p.map.SolnGraph;
  // Builds a rectangle centred on the data window, with both sides scaled by the fraction. On a
  // 10,000 x 10,000 window, 0.5 gives 5,000 x 5,000 and 0.1 gives 1,000 x 1,000.
  const auto zoomTo = [&](double fraction) {
    const QRectF window = view->Layout().DataWindow();
    const QRectF part(window.center() - QPointF(window.width(), window.height()) * fraction / 2,
                      QSizeF(window.width(), window.height()) * fraction);
    view->SetZoomWindow(part);
    Paint(view);
  };
  Time(n, "map: zoom into a quarter", [&] { zoomTo(0.5); });
  Time(n, "map: back to the whole map", [&] {
    view->ResetZoom();
    Paint(view);
  });
  Time(n, "map: % Demand", [&] {
    p.map.CurrentMapType = 1;
    p.map.DrawCurrentMap();
    Paint(&p.map);
  });
  Time(n, "map: @ Coverage", [&] {
    p.map.CurrentMapType = 2;
    p.map.DrawCurrentMap();
    Paint(&p.map);
  });
  Time(n, "map: coverage, zoom into a quarter", [&] { zoomTo(0.5); });
  Time(n, "map: coverage, zoom into a 20th", [&] { zoomTo(0.1); });
  Time(n, "map: coverage, back to the whole map", [&] {
    view->ResetZoom();
    Paint(view);
  });
  // Hiding and then showing the assignment links measures two full repaints of the coverage map.
  Time(n, "map: coverage, hide and show the links", [&] {
    view->SetSeriesVisible(AssignmentSeries, false);
    Paint(view);
    view->SetSeriesVisible(AssignmentSeries, true);
    Paint(view);
  });
  Time(n, "map: click a node", [&] {
    // Uses the position of the first site mark, so the click is sure to land on a node.
    const MapMark& mark = view->Scene()[SiteSeries].marks.front();
    p.map.NodeInformation(mark.x, mark.y);
  });
  p.map.hide();

  // Rerunning ConfirmParameters for each distance rebuilds the coverage lists before that curve is
  // traced. At 150 each site covers far fewer nodes than at 1000.
  for (const char* coverage : {"1000", "150"}) {
    EnterCoverageDistance(m, coverage);
    ConfirmParameters(m);
    const std::string curve = std::string("tradeoff: greedy covering curve, coverage ") + coverage;
    Time(n, curve.c_str(), [&] {
      OpenTradeoff(m);
      ChooseTradeoffProblem(m, 'C');
      ChooseTradeoffAlgorithm(m, 'G');
      ExecuteTradeoff(m, host);
    });
    // Counts the located sizes from the first one the curve shows through the last. For example, a
    // first shown count of 1 and 50 located give 50 points.
    std::printf("|   curve points: %d\n", m.NumLocated - m.Tradeoff.FirstShownCount() + 1);
    p.menu.Apply(MenuEvent::TradeoffTraced, 'C');
    for (const char* command : {"&Graph Tradeoff Curve", "&Tradeoff Curve"}) {
      const std::string step = std::string("tradeoff: ") + command;
      Time(n, step.c_str(), [&] {
        results.Command(command)->click();
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible()) Paint(w);
      });
      // Hides every window except the menu, so the next curve's paint covers only its own windows.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &p.menu) w->hide();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is built, because the platform plugin is chosen when it is
  // constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});  // the offscreen plugin's notes
  QApplication app(argc, argv);
  std::vector<int> sizes;
  // A size that is not a number becomes 0 through atoi.
  for (int k = 1; k < argc; ++k) sizes.push_back(std::atoi(argv[k]));
  if (sizes.empty()) sizes = {1000, 5000, 10000};
  // The folder is reused across runs, and each size's node file is written over.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvelan_desk_large";
  std::filesystem::create_directories(folder);
  std::printf("| %-50s | %6s | %10s |\n|%s|%s|%s|\n", "step", "n", "ms", std::string(52, '-').c_str(),
              std::string(8, '-').c_str(), std::string(12, '-').c_str());
  for (int n : sizes) Screens(n, folder);
  return 0;
}
