// "Road &Network" on the load form, driven as the analyst uses it: the
// distance choice, the network file, the unit, the load with its question
// about nodes off the roads, and the usual question about saving distances.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "SetupTestSupport.h"
#include "data/LoadData.h"
#include "shell/Dialogs.h"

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
