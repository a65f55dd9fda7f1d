/*
 * Qt Test suite for the load-data form, walking the analyst's steps of distance metric, demand
 * file, optional extra sites or circle points and distance source, while checking which controls
 * are enabled, the messages shown and what ends up in ModelState. The fixture holds one model, one
 * ScriptedDialogs and the form; init rebuilds all of them before every slot. File choices, yes/no
 * answers and save paths are queued in ScriptedDialogs before the click that asks for them, and
 * each shown message is recorded with a kind letter, which Texts flattens for comparison. Helpers
 * write throwaway input files into a QTemporaryDir and compute reference road distances.
 */
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "data/BorderFile.h"
#include "data/LoadData.h"
#include "shell/Dialogs.h"

using namespace korvelan;
using namespace korvelan::app;

namespace {

// Both folders come from build-time macros: Fixtures holds small inputs built for these tests,
// Samples the example data sets.
const QString Fixtures = QString(KORVELAN_FIXTURES) + "/data/";
const QString Samples = QString(KORVELAN_SAMPLES) + "/";

// All-pairs shortest road lengths (Floyd-Warshall) from "a b length" lines.
std::vector<std::vector<long>> ShortestPaths(const QString& roadsFile, int n) {
  // far marks "no road yet"; it is large so that any real path is shorter.
  const long far = 1L << 40;
  // Indexing is 1-based to match DistanceMatrix.at(i, j), so row and column 0 stay unused.
  std::vector<std::vector<long>> d(n + 1, std::vector<long>(n + 1, far));
  for (int i = 1; i <= n; ++i) d[i][i] = 0;
  QFile file(roadsFile);
  file.open(QIODevice::ReadOnly);
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    // Lines that do not split into exactly three fields, such as blank ones, are skipped.
    if (f.size() != 3) continue;
    const int a = f[0].toInt(), b = f[1].toInt();
    // Roads are two-way, and when a pair is listed twice the shorter length is kept.
    d[a][b] = d[b][a] = std::min(d[a][b], f[2].toLong());
  }
  // k must be the outer loop so that paths through nodes 1..k are final before node k+1 is tried.
  for (int k = 1; k <= n; ++k)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);
  return d;
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  // The QFile closes when it leaves scope, so the bytes are written before a caller opens the
  // path.
  return file.fileName();
}

QString WriteLines(const QTemporaryDir& dir, const QString& name, int lines) {
  QByteArray bytes;
  // Line k reads "k k 0 1 1 0", which puts node k at (k, 0) on one straight line with no name;
  // with 10000 lines the largest distance is node 1 to node 10000, 9999.
  for (int k = 1; k <= lines; ++k) bytes += QString("%1 %1 0 1 1 0\n").arg(k).toUtf8();
  return WriteBytes(dir, name, bytes);
}

QStringList Texts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  // Produces entries such as "C: Do you want to save distances?".
  for (const auto& shown : dialogs.shown) texts << QString(shown.kind) + ": " + shown.text;
  return texts;
}

}  // namespace

class LoadDataTest : public QObject {
  Q_OBJECT

  ModelState model_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TLoadDataForm> form_;
  std::unique_ptr<QSignalSpy> finished_;

  void Open() {
    form_ = std::make_unique<TLoadDataForm>(model_, dialogs_);
    // The spy is created right after the form so that a finished emitted at any step, even the
    // demand-file choice, is counted.
    finished_ = std::make_unique<QSignalSpy>(form_.get(), &TLoadDataForm::finished);
    form_->show();
  }
  // Metric, then the demand file through the dialog.
  void ChooseDemand(int metric, const QString& file) {
    // The metric comes first because SpecifyDemand stays disabled until one is chosen.
    form_->MetricItem(metric)->click();
    // The file is queued before the click because the click opens the dialog that takes it.
    dialogs_.openFiles.push_back(file);
    form_->SpecifyDemand->click();
  }
  QList<QWidget*> Enabled() {
    QList<QWidget*> enabled;
    // Enabled controls come back in this fixed order, so comparing with a list checks both which
    // controls are enabled and their order.
    for (QWidget* w :
         {static_cast<QWidget*>(form_->DistanceMetric), static_cast<QWidget*>(form_->SpecifyDemand),
          static_cast<QWidget*>(form_->PercentDem1), static_cast<QWidget*>(form_->ExtraSites),
          static_cast<QWidget*>(form_->CycloneButton), static_cast<QWidget*>(form_->DistFileCreation),
          static_cast<QWidget*>(form_->KMBox), static_cast<QWidget*>(form_->SpecifyDistanceFile),
          static_cast<QWidget*>(form_->ExitAndLoadData), static_cast<QWidget*>(form_->CancelButton)})
      if (w->isEnabled()) enabled << w;
    return enabled;
  }

 private slots:
  void init() {
    // A fresh model and dialogs per slot keep queued answers and recorded messages from carrying
    // over.
    model_ = ModelState{};
    dialogs_ = ScriptedDialogs{};
    Open();
  }
  void cleanup() {
    // The spy watches the form, so it is destroyed before the form.
    finished_.reset();
    form_.reset();
  }

  void StepsBecomeAvailableInOrder() {
    QCOMPARE(Enabled(), (QList<QWidget*>{form_->DistanceMetric, form_->CancelButton}));
    form_->MetricItem(0)->click();
    // The first metric item sets MetricCode 'E'.
    QCOMPARE(model_.MetricCode, 'E');
    QCOMPARE(Enabled(), (QList<QWidget*>{form_->SpecifyDemand, form_->CancelButton}));
    dialogs_.openFiles.push_back(Fixtures + "seven.euc");
    form_->SpecifyDemand->click();
    QCOMPARE(Enabled(), (QList<QWidget*>{form_->PercentDem1, form_->ExtraSites, form_->CycloneButton,
                                         form_->DistFileCreation, form_->CancelButton}));
    QCOMPARE(form_->DemandFileLabel->text(), QString("File to Read = seven.euc"));
    QCOMPARE(form_->DemandCountLabel->text(), QString("7 Nodes in file with names"));
    QCOMPARE(form_->SampleDemandData->toPlainText(),
             QString("Line 1 (Dem. Node File) = 1 0 0 10 0 100 <North Yard>"));
    QCOMPARE(form_->ScrollBarLabel->text(), QString("Specify Weight on Demand 1 (W=1)"));
    // The weight label shows the slider value divided by 100: 25 gives W=0.25.
    form_->PercentDem1->setValue(25);
    QCOMPARE(form_->ScrollBarLabel->text(), QString("Specify Weight on Demand 1 (W=0.25)"));
    // Computed distances need no file, so Exit is enabled at once; the second item asks for a
    // distance file and disables Exit until one is chosen.
    form_->DistanceItem(0)->click();
    QVERIFY(form_->ExitAndLoadData->isEnabled());
    QVERIFY(!form_->SpecifyDistanceFile->isEnabled());
    QVERIFY(form_->KMBox->isHidden());
    form_->DistanceItem(1)->click();
    QVERIFY(!form_->ExitAndLoadData->isEnabled());
    QVERIFY(form_->SpecifyDistanceFile->isEnabled());
  }

  void ComputedLoadAsksToSaveAndReportsTheLargestDistance() {
    QTemporaryDir dir;
    ChooseDemand(0, Fixtures + "seven.euc");
    form_->DistanceItem(0)->click();
    // Answering yes to the save question uses the queued path.
    dialogs_.answers = {true};
    dialogs_.saveFiles.push_back(dir.filePath("seven.eud"));
    form_->ExitAndLoadData->click();
    QCOMPARE(Texts(dialogs_), (QStringList{"C: Do you want to save distances?", "I: Largest distance = 72"}));
    QCOMPARE(finished_->count(), 1);
    QCOMPARE(finished_->at(0).at(0).toBool(), true);
    QVERIFY(form_->isHidden());
    QCOMPARE(form_->MaxDistLabel->text(), QString("Max. distance = 72"));
    QCOMPARE(int(model_.Numbnodes), 7);
    QVERIFY(model_.DataLoaded);
    QCOMPARE(QString::fromStdString(model_.Node(5).NodeName), QString("Middle Market"));
    QCOMPARE(QString::fromStdString(model_.DistanceFileName), dir.filePath("seven.eud"));
    QFile saved(dir.filePath("seven.eud"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Seven nodes give 7 x 7 = 49 distances, one per line.
    QCOMPARE(saved.readAll().count('\n'), 49);
  }

  void DistancesNotSavedWhenDeclinedCancelledOrUnwritable() {
    QTemporaryDir dir;
    const struct {
      std::deque<bool> answers;
      std::deque<QString> saveFiles;
      QStringList shown;
    } cases[] = {
        {{false}, {}, {"C: Do you want to save distances?", "I: Largest distance = 72"}},
        {{true}, {}, {"C: Do you want to save distances?", "I: Largest distance = 72"}},
        {{true},
         {dir.path()},
         {"C: Do you want to save distances?",
          "E: Error writing file [" + dir.path() + "]: it is a folder\rThe distances were not saved.",
          "I: Largest distance = 72"}},
    };
    for (const auto& c : cases) {
      dialogs_ = ScriptedDialogs{};
      Open();
      ChooseDemand(0, Fixtures + "seven.euc");
      form_->DistanceItem(0)->click();
      // Messages from choosing the demand file are cleared so only those from Exit are compared.
      dialogs_.shown.clear();
      dialogs_.answers = c.answers;
      dialogs_.saveFiles = c.saveFiles;
      form_->ExitAndLoadData->click();
      QCOMPARE(Texts(dialogs_), c.shown);
      QCOMPARE(QString::fromStdString(model_.DistanceFileName), QString());
      QVERIFY(model_.DataLoaded);
    }
  }

  void CirclePointsAreOfferedForSmallEuclideanSets() {
    QTemporaryDir dir;
    const struct {
      int metric, lines;
      bool offered;
    } cases[] = {{0, 39, true}, {0, 40, false}, {2, 7, false}};
    for (const auto& c : cases) {
      Open();
      ChooseDemand(c.metric, WriteLines(dir, QString("c%1.txt").arg(c.lines), c.lines));
      QCOMPARE(form_->CycloneButton->isVisible(), c.offered);
    }
    form_->FormShow();
    ChooseDemand(0, Fixtures + "seven.euc");
    // Choosing circle points disables ExtraSites.
    form_->CycloneButton->click();
    QVERIFY(!form_->ExtraSites->isEnabled());
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
    // 7 nodes, 21 pairs, 35 triples of which 4 are collinear (two rows and two diagonals).
    QCOMPARE(int(model_.Numbnodes), 7 + 21 + 35 - 4);
    QCOMPARE(QString::fromStdString(model_.Node(8).NodeName), QString("P   1  2 D 15.00"));
  }

  void NetworkDataAlwaysReadADistanceFile() {
    // Metric 3 needs a distance file: creation is disabled and the file item is checked already.
    ChooseDemand(3, Fixtures + "three.net");
    QVERIFY(!form_->DistFileCreation->isEnabled());
    QVERIFY(form_->DistanceItem(1)->isChecked());
    QVERIFY(form_->SpecifyDistanceFile->isEnabled());
    QVERIFY(form_->KMBox->isHidden());
    dialogs_.openFiles.push_back(Fixtures + "three_long.ned");
    form_->SpecifyDistanceFile->click();
    // Three nodes need 3 x 3 = 9 distance lines, so a file of 10 is refused when it is chosen.
    QCOMPARE(dialogs_.shown.last().text, "Number of Distances Incompatible with Input Files\nFile [" +
                                             Fixtures + "three_long.ned] holds 10 lines; 3 nodes need 9.");
    QVERIFY(!form_->ExitAndLoadData->isEnabled());
    QVERIFY(form_->SpecifyDistanceFile->isEnabled());  // the analyst can choose again
    dialogs_.openFiles.push_back(Fixtures + "three.ned");
    form_->SpecifyDistanceFile->click();
    QCOMPARE(form_->DistanceFileLabel->text(), QString("File to Read = three.ned"));
    // Once the distance file is accepted, ExtraSites is disabled.
    QVERIFY(!form_->ExtraSites->isEnabled());
    form_->ExitAndLoadData->click();
    QCOMPARE(Texts(dialogs_).last(), QString("I: Largest distance = 9"));
    QCOMPARE(model_.DistanceMatrix.at(2, 3), 4);
    QCOMPARE(finished_->count(), 1);
  }

  void FailedDistanceReadLeavesNoLoadedModel() {
    // This file passes the count check when chosen and fails only when Exit reads it.
    ChooseDemand(3, Fixtures + "three.net");
    dialogs_.openFiles.push_back(Fixtures + "three_bad.ned");
    form_->SpecifyDistanceFile->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(dialogs_.shown.last().text,
             "Number of Distances Incompatible with Input Files\nFile [" + Fixtures +
                 "three_bad.ned], line 8: the distance \"four\" is not a whole number");
    // The failed read leaves no loaded model, sets FatalError and returns the form to its first
    // step, with nothing finished yet.
    QVERIFY(!model_.DataLoaded);
    QCOMPARE(int(model_.Numbnodes), 0);
    QVERIFY(model_.FatalError);
    QCOMPARE(finished_->count(), 0);
    QVERIFY(form_->isVisible());
    QCOMPARE(Enabled(), (QList<QWidget*>{form_->DistanceMetric, form_->CancelButton}));
    form_->CancelButton->click();
    // Cancel then finishes with false.
    QCOMPARE(finished_->count(), 1);
    QCOMPARE(finished_->at(0).at(0).toBool(), false);
  }

  void KilometresForGreatCircle() {
    ChooseDemand(1, Fixtures + "two_cities.grt");
    form_->DistanceItem(0)->click();
    // The kilometre box appears only for great-circle data with computed distances.
    QVERIFY(form_->KMBox->isVisible());
    form_->KMBox->click();
    QCOMPARE(dialogs_.shown.last().text,
             QString("Distances will be computed in KILOMETERS\rBut all message WORDING "
                     "remains in Miles,\rEven though distances are reported in KILOMETERS"));
    form_->ExitAndLoadData->click();
    QVERIFY(model_.UseKilometers);
    // The bounds allow for rounding of a road-free distance of about 343 km.
    QVERIFY(model_.DistanceMatrix.at(1, 2) >= 340 && model_.DistanceMatrix.at(1, 2) <= 346);  // London-Paris
  }

  void TooManyNodesReturnsToTheMenu() {
    QTemporaryDir dir;
    // 10001 nodes is one over the limit: the form shows the message and finishes with false as
    // soon as the file is chosen, before Exit.
    ChooseDemand(0, WriteLines(dir, "big.euc", 10001));
    QCOMPARE(dialogs_.shown.last().text, QString("Too Many Nodes in the file ... Try a different file.\rYou "
                                                 "will now be returned to the Main Menu"));
    QCOMPARE(finished_->count(), 1);
    QCOMPARE(finished_->at(0).at(0).toBool(), false);
  }

  void ExactlyTheLimitLoadsWithoutExtraSites() {
    QTemporaryDir dir;
    ChooseDemand(0, WriteLines(dir, "full.euc", 10000));
    // At exactly 10000 nodes there is no room for extra sites or circle points.
    QVERIFY(!form_->ExtraSites->isEnabled());
    QVERIFY(form_->CycloneButton->isHidden());
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(int(model_.Numbnodes), 10000);
    QCOMPARE(model_.MaxDistance, 9999);
  }

  void TooManyTotalNodesIgnoresTheSites() {
    QTemporaryDir dir;
    // 9900 + 101 = 10001 exceeds the limit, so the sites are dropped while ExtraSites stays
    // enabled for another try; 100 sites then fit exactly.
    ChooseDemand(0, WriteLines(dir, "many.euc", 9900));
    dialogs_.openFiles.push_back(WriteLines(dir, "sites.euc", 101));
    form_->ExtraSites->click();
    QCOMPARE(dialogs_.shown.last().text, QString("Too Many Total Nodes ... Extra Sites Ignored."));
    QVERIFY(form_->ExtraFileLabel->isHidden());
    QVERIFY(form_->ExtraSites->isEnabled());
    dialogs_.openFiles.push_back(WriteLines(dir, "fits.euc", 100));
    form_->ExtraSites->click();
    QCOMPARE(form_->ExtraCountLabel->text(), QString("100 Nodes in file without names"));
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(int(model_.Numbnodes), 10000);
    QCOMPARE(int(model_.NumDemandNodes), 9900);
  }

  void LoneCarriageReturnsEndLines() {
    QTemporaryDir dir;
    // A lone carriage return ends a line; nodes 2 and 3 sit at (3, 0) and (0, 4), so they are 5
    // apart.
    ChooseDemand(0, WriteBytes(dir, "cr.euc", "1 0 0 1 1 0\r2 3 0 1 1 0\r3 0 4 1 1 0\r"));
    QCOMPARE(form_->DemandCountLabel->text(), QString("3 Nodes in file without names"));
    QVERIFY(form_->CycloneButton->isVisible());
    form_->DistanceItem(0)->click();
    // The save question is declined.
    dialogs_.answers = {false};
    form_->ExitAndLoadData->click();
    QCOMPARE(int(model_.Numbnodes), 3);
    QCOMPARE(model_.DistanceMatrix.at(2, 3), 5);
  }

  void LatitudeOffTheGlobeIsRefusedNamingTheLine() {
    QTemporaryDir dir;
    const QString north = WriteBytes(dir, "north.grt", "1 0 0 1 1 0\n2 10 95 1 1 0\n");
    ChooseDemand(1, north);
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(dialogs_.shown.last().text,
             "File [" + north +
                 "], line 2: field 3 (second coordinate) \"95\" is not a latitude; great-circle data need -90 <= Y "
                 "<= 90");
    // The refusal leaves nothing loaded and sends the form back to its first step without
    // finishing.
    QVERIFY(!model_.DataLoaded);
    QCOMPARE(finished_->count(), 0);
    QCOMPARE(Enabled(), (QList<QWidget*>{form_->DistanceMetric, form_->CancelButton}));
  }

  void GreatCircleSampleLoads() {
    ChooseDemand(1, Samples + "us_cities.grt");
    // 100 sets the weight to W=1.
    form_->PercentDem1->setValue(100);
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(int(model_.Numbnodes), 41);
    QVERIFY(model_.NamesPresent);
    QCOMPARE(QString::fromStdString(model_.Node(2).NodeName), QString("Los Angeles"));
    const int newYorkToLosAngeles = model_.DistanceMatrix.at(1, 2);  // about 2,445 miles
    // The distance is printed if the check fails.
    QVERIFY2(newYorkToLosAngeles >= 2435 && newYorkToLosAngeles <= 2455,
             qPrintable(QString::number(newYorkToLosAngeles)));
    const BorderFileResult border = ReadBorderFile((Samples + "us_cities.brd").toStdString());
    QVERIFY(border.ok());
    // The border file must hold as many points as it declares.
    QCOMPARE(int(border.points.size()), int(*border.declaredCount));
  }

  void NetworkSampleHoldsShortestRoadLengths() {
    ChooseDemand(3, Samples + "valley.net");
    dialogs_.openFiles.push_back(Samples + "valley.ned");
    form_->SpecifyDistanceFile->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(int(model_.Numbnodes), 12);
    const auto truth = ShortestPaths(Fixtures + "valley_roads.txt", 12);
    // Every matrix entry must equal the shortest road length computed from the road list.
    for (int i = 1; i <= 12; ++i)
      for (int j = 1; j <= 12; ++j) QCOMPARE(long(model_.DistanceMatrix.at(i, j)), truth[i][j]);
  }

  void EuclideanSampleWithCandidateSites() {
    ChooseDemand(0, Samples + "county.euc");
    dialogs_.openFiles.push_back(Samples + "county_sites.euc");
    form_->ExtraSites->click();
    // The sample shows the first line of each file, demand then candidate sites.
    QCOMPARE(form_->SampleDemandData->toPlainText(),
             QString("Line 1 (Dem. Node File) = 1 12 88 420 300 900 <Ashford>\n"
                     "Line 1 (Cand Site File) = S1 50 50 0 0 1100 <Ring Road Depot>"));
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
    // 16 demand nodes plus 4 sites make 20, and the first site follows the demand nodes as node
    // 17.
    QCOMPARE(int(model_.Numbnodes), 20);
    QCOMPARE(int(model_.NumDemandNodes), 16);
    QVERIFY(model_.NamesPresent && model_.ExtraNamesPresent);
    QCOMPARE(QString::fromStdString(model_.Node(17).NodeName), QString("Ring Road Depot"));
  }

  void ClosingTheWindowCancels() {
    // Closing the window counts as cancelling, so finished carries false.
    form_->close();
    QCOMPARE(finished_->count(), 1);
    QCOMPARE(finished_->at(0).at(0).toBool(), false);
  }
};

// The moc include is needed because this Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(LoadDataTest)
#include "LoadDataTest.moc"
