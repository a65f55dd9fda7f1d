// "Road &Network" on the load form, driven as the analyst uses it: the
// distance choice, the network file, the unit, the keys of the options, the
// load with its gauge and its question about nodes off the roads, the usual
// question about saving distances, and the assignments exported along the roads.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "SetupTestSupport.h"
#include "data/LoadData.h"
#include "reports/TSShowResults.h"
#include "shell/Dialogs.h"
#include "solve/Evaluation.h"

using namespace korvelan;
using namespace korvelan::app;
using korvelan::app::testing::Texts;

namespace {

// Two streets without a coordinate system, in metres: (0,0)-(1000,0) and (1000,0)-(1000,800).
const QByteArray Roads =
    "WKT,highway\n"
    "\"LINESTRING (0 0,1000 0)\",primary\n"
    "\"LINESTRING (1000 0,1000 800)\",primary\n";

}  // namespace

class LoadRoadNetworkTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  ModelState model_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TLoadDataForm> form_;

  QString Write(const QString& name, const QByteArray& text) {
    return testing::WriteTestFile(dir_.path(), name, text);
  }
  // Euclidean demand nodes, then "Road &Network" with the network file and metres.
  void ChooseRoads(const QByteArray& nodes) {
    form_->MetricItem(0)->click();
    dialogs_.openFiles.push_back(Write("nodes.euc", nodes));
    form_->SpecifyDemand->click();
    form_->DistanceItem(2)->click();
    QVERIFY(form_->RoadBox->isVisible());
    QVERIFY(!form_->ExitAndLoadData->isEnabled());
    dialogs_.openFiles.push_back(Write("roads.csv", Roads));
    form_->RoadNetworkFile->click();
    QCOMPARE(form_->RoadNetworkLabel->text(), QString("Network = roads.csv"));
    QVERIFY(form_->ExitAndLoadData->isEnabled());
    form_->RoadUnit->setFocus();
    QTest::keyClick(form_->RoadUnit, Qt::Key_Down);
    QTest::keyClick(form_->RoadUnit, Qt::Key_Down);
    QCOMPARE(form_->RoadUnit->currentText(), QString("Metres"));
    dialogs_.shown.clear();
  }

 private slots:
  void init() {
    model_ = ModelState{};
    dialogs_ = ScriptedDialogs{};
    form_ = std::make_unique<TLoadDataForm>(model_, dialogs_);
    form_->show();
  }
  void cleanup() { form_.reset(); }

  void TheOptionsShowOnlyForTheRoadNetwork() {
    form_->MetricItem(0)->click();
    dialogs_.openFiles.push_back(Write("nodes.euc", "1 0 0 1 1 0 west\n2 1000 0 1 1 0 east\n"));
    form_->SpecifyDemand->click();
    QVERIFY(form_->RoadBox->isHidden());
    QCOMPARE(form_->DistanceItem(2)->text(), QString("Road &Network"));
    form_->DistanceItem(2)->click();
    QVERIFY(form_->RoadBox->isVisible());
    // Every caption of the box is shown whole, and the candidate sites keep their half of the form.
    for (const QLabel* label : form_->RoadBox->findChildren<QLabel*>())
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    QVERIFY(form_->ExtraSites->width() >= form_->ExtraSites->sizeHint().width());
    QVERIFY(form_->ExtraSites->parentWidget()->width() >= form_->SpecifyDemand->parentWidget()->width() - 1);
    form_->DistanceItem(0)->click();
    QVERIFY(form_->RoadBox->isHidden());
    QVERIFY(form_->ExitAndLoadData->isEnabled());
  }

  void LoadsRoadDistancesAndOffersToSaveThem() {
    ChooseRoads("1 0 0 1 1 0 west\n2 1000 0 1 1 0 corner\n3 1000 800 1 1 0 north\n");
    dialogs_.answers = {true};
    dialogs_.saveFiles.push_back(dir_.filePath("roads.ned"));
    QSignalSpy finished(form_.get(), &TLoadDataForm::finished);
    form_->ExitAndLoadData->click();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toBool(), true);
    const QString roads = dir_.filePath("roads.csv");
    QCOMPARE(Texts(dialogs_),
             (QStringList{"W: File [" + roads + "], layer [roads] and the demand nodes have no coordinate reference "
                          "system: coordinates are taken to be metres",
                          "C: Do you want to save distances?", "I: Largest distance = 1800"}));
    QCOMPARE(model_.MetricCode, 'N');
    QCOMPARE(model_.DistanceMatrix.at(1, 3), 1800);
    QCOMPARE(model_.DistanceMatrix.at(3, 2), 800);
    QVERIFY(model_.RoadLines);
    QFile saved(dir_.filePath("roads.ned"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("0\n1000\n1800\n1000\n0\n800\n1800\n800\n0\n"));
  }

  void NodesOffTheRoadsAreDroppedWhenTheAnalystAgrees() {
    ChooseRoads("1 0 0 1 1 0 west\n2 500 3000 1 1 0 far\n3 1000 800 1 1 0 north\n");
    // far joins the end of the street north, (1000, 800): 2256 m away.
    dialogs_.answers = {true, false};  // drop them; do not save the distances
    form_->ExitAndLoadData->click();
    const QString roads = dir_.filePath("roads.csv");
    QCOMPARE(dialogs_.shown[1].text, "1 node cannot be joined to every other over the road network [" + roads +
                                         "]:\nNode 2 (far): 2256 m from the road network\r\rDrop these nodes and "
                                         "load the others?");
    QCOMPARE(model_.Numbnodes, 2);
    QCOMPARE(model_.DistanceMatrix.at(1, 2), 1800);
  }

  // "&Abort" on the gauge, pressed while the searches run: nothing is loaded,
  // the form starts again and loads when asked again.
  void AbortingTheGaugeLoadsNothing() {
    const QByteArray nodes = "1 0 0 1 1 0 west\n2 1000 0 1 1 0 corner\n3 1000 800 1 1 0 north\n";
    ChooseRoads(nodes);
    bool pressed = false;
    // The gauge's events are handled between the searches: the press comes then.
    QTimer::singleShot(0, this, [&] {
      auto* gauge = form_->findChild<QProgressDialog*>();
      QVERIFY(gauge);
      QTRY_VERIFY_WITH_TIMEOUT(gauge->isVisible(), 60000);
      QCOMPARE(gauge->windowTitle(), QString("Road Network"));
      auto* abort = gauge->findChild<QPushButton*>();
      QVERIFY(abort);
      QCOMPARE(abort->text(), QString("&Abort"));
      QTest::mouseClick(abort, Qt::LeftButton);
      pressed = true;
    });
    form_->ExitAndLoadData->click();
    QVERIFY(pressed);
    QCOMPARE(Texts(dialogs_).last(),
             QString("E: The road distances were stopped before they were complete; nothing is loaded"));
    QCOMPARE(model_.DataLoaded, 0);
    QVERIFY(!model_.RoadWays);
    QVERIFY(form_->isVisible());
    QVERIFY(!form_->findChild<QProgressDialog*>());
    // The form starts again from the metric; the network and its options wait for the road choice.
    QVERIFY(form_->MetricItem(0)->isEnabled());
    QVERIFY(form_->RoadBox->isHidden());
    form_->MetricItem(0)->click();
    dialogs_.openFiles.push_back(Write("nodes.euc", nodes));
    form_->SpecifyDemand->click();
    form_->DistanceItem(2)->click();
    QCOMPARE(form_->RoadNetworkLabel->text(), QString("Network = roads.csv"));
    QCOMPARE(form_->RoadUnit->currentText(), QString("Metres"));
    dialogs_.answers = {false};
    form_->ExitAndLoadData->click();
    QCOMPARE(model_.DataLoaded, 1);
    QCOMPARE(model_.DistanceMatrix.at(1, 3), 1800);
  }

  // Tab goes through the options as they read; each caption's Alt key reaches its field.
  void TheOptionsAreReachedByTheKeyboard() {
    ChooseRoads("1 0 0 1 1 0 west\n2 1000 0 1 1 0 east\n");
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->DistanceItem(2)->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> chain = {form_->RoadNetworkFile, form_->RoadUnit,      form_->OneWayBox,
                                   form_->SpeedField,      form_->SnapTolerance, form_->RoadClasses};
    for (QWidget* next : chain) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    const std::pair<Qt::Key, QWidget*> keys[] = {{Qt::Key_U, form_->RoadUnit},
                                                 {Qt::Key_H, form_->SpeedField},
                                                 {Qt::Key_T, form_->SnapTolerance},
                                                 {Qt::Key_A, form_->RoadClasses}};
    for (const auto& [key, field] : keys) {
      QTest::keyClick(form_.get(), key, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), field);
    }
    // A button's Alt key presses it as a click does, a moment later.
    QVERIFY(!form_->OneWayBox->isChecked());
    QTest::keyClick(form_.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(form_->OneWayBox->isChecked());
    dialogs_.openFiles.push_back(Write("other.csv", Roads));
    QTest::keyClick(form_.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(form_->RoadNetworkLabel->text(), QString("Network = other.csv"));
  }

  // "Export &GIS Layers…" on the results form after a load over the roads:
  // each assignment runs from its node along the streets to its facility.
  void ExportedAssignmentsFollowTheRoads() {
    ChooseRoads("1 0 0 1 1 0 west\n2 1000 0 1 1 0 corner\n3 1000 800 1 1 0 north\n");
    dialogs_.answers = {false};
    form_->ExitAndLoadData->click();
    QVERIFY(model_.RoadWays);
    ClearSolution(model_);
    model_.Node(3).Located = 1;
    RebuildLocatedList(model_);
    AssignToNearest(model_);
    model_.ReportProblemCode = model_.ProblemCode = 'M';
    HeadlessRunHost host;
    testing::MenuRecorder menu;
    RecordingPrintSink printed;
    TShowResultsForm results{model_, dialogs_, host, menu.link, testing::RecordInto(printed)};
    const QString csv = dir_.filePath("solution.csv");
    dialogs_.saveFiles.push_back(csv);
    results.Command(QString::fromUtf8("Export &GIS Layers\u2026"))->click();
    QCOMPARE(Texts(dialogs_).last(), "I: GIS LAYERS STORED IN \r<" + dir_.filePath("solution_assignments.csv") +
                                         ">\r<" + dir_.filePath("solution_demand_nodes.csv") + ">\r<" +
                                         dir_.filePath("solution_facilities.csv") + ">");
    QFile lines(dir_.filePath("solution_assignments.csv"));
    QVERIFY(lines.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(lines.readAll()),
             QString("WKT,node,facility,distance,demand\n"
                     "\"LINESTRING (0 0,1000 0,1000 800)\",\"1\",\"3\",\"1800\",1\n"
                     "\"LINESTRING (1000 0,1000 800)\",\"2\",\"3\",\"800\",1\n"));
  }

  void NoToDroppingLoadsNothing() {
    ChooseRoads("1 0 0 1 1 0 west\n2 500 3000 1 1 0 far\n");
    dialogs_.answers = {false};
    form_->ExitAndLoadData->click();
    QCOMPARE(Texts(dialogs_).last(), QString("E: The data were not loaded."));
    QCOMPARE(model_.DataLoaded, 0);
    QVERIFY(form_->isVisible());
  }
};

QTEST_MAIN(LoadRoadNetworkTest)
#include "LoadRoadNetworkTest.moc"
