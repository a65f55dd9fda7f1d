// "Import GIS &Layer…" on the load form, driven as the analyst uses it: the
// file dialog, the layer chooser, the field-mapping dialog, then the load.
#include <gdal_utils.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "GdalSession.h"
#include "SetupTestSupport.h"
#include "data/LoadData.h"
#include "model/Types.h"
#include "shell/Dialogs.h"

using namespace korvelan;
using namespace korvelan::app;
using korvelan::app::testing::Texts;

namespace {

// Hands the text to WriteTestFile in the temporary folder and returns its result, which the tests
// queue as the path the scripted file dialog answers with.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  return testing::WriteTestFile(dir.path(), name, text);
}

// ogr2ogr in the test's process.
bool Translate(const QString& source, const QString& target, QStringList options) {
  // Held until the function returns, so it spans every GDAL call below.
  const gis::GdalMessages quiet;
  // The UTF-8 copies are made first and never resized afterwards, so the char pointers taken from
  // them in argv stay valid until the options are parsed.
  std::vector<QByteArray> bytes;
  for (const QString& option : options) bytes.push_back(option.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  // GDALVectorTranslateOptionsNew reads its argument list up to a null pointer, so the list must
  // end with one.
  argv.push_back(nullptr);
  GDALVectorTranslateOptions* parsed = GDALVectorTranslateOptionsNew(argv.data(), nullptr);
  GDALDatasetH input = GDALOpenEx(source.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  // One source dataset and no destination handle: GDAL creates the target from its name, or with
  // "-update" in the options opens it and adds the new layer.
  GDALDatasetH output = GDALVectorTranslate(target.toUtf8().constData(), nullptr, 1, &input, parsed, nullptr);
  // The options and the input are released whether or not the translation worked; only a returned
  // output is closed, which also finishes writing the file before the form reads it.
  GDALVectorTranslateOptionsFree(parsed);
  GDALClose(input);
  if (output) GDALClose(output);
  // Success means only that GDAL returned an output dataset.
  return output != nullptr;
}

// Three point features in longitude and latitude with no coordinate system of their own, which
// GeoJSON reads as WGS 84; in this order they become nodes 1 Berlin, 2 Paris and 3 Wien.
const QByteArray Cities =
    "{\"type\": \"FeatureCollection\", \"features\": ["
    "{\"type\": \"Feature\", \"properties\": {\"NAME\": \"Berlin\", \"POP2020\": 3645, \"FIXED_COST\": 100}, "
    "\"geometry\": {\"type\": \"Point\", \"coordinates\": [13.405, 52.52]}},"
    "{\"type\": \"Feature\", \"properties\": {\"NAME\": \"Paris\", \"POP2020\": 2161, \"FIXED_COST\": 200}, "
    "\"geometry\": {\"type\": \"Point\", \"coordinates\": [2.3522, 48.8566]}},"
    "{\"type\": \"Feature\", \"properties\": {\"NAME\": \"Wien\", \"POP2020\": 1897, \"FIXED_COST\": 300}, "
    "\"geometry\": {\"type\": \"Point\", \"coordinates\": [16.3738, 48.2082]}}]}";

}  // namespace

// Each test gets a fresh model, fresh scripted dialogs and a newly shown form from init; the test
// fills openFiles, itemChoices and fieldChoices before a click and reads back what the form
// recorded in proposals, offeredItems and shown.
class LoadGisLayerTest : public QObject {
  Q_OBJECT

  ModelState model_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TLoadDataForm> form_;
  // Records every finished emission with its bool argument; it is connected to form_, so cleanup
  // destroys it first.
  std::unique_ptr<QSignalSpy> finished_;

  void Open() {
    // The form keeps the model and dialogs it is built from, so both are reset before it is built.
    form_ = std::make_unique<TLoadDataForm>(model_, dialogs_);
    // Created straight after the form so that no finished emission is missed.
    finished_ = std::make_unique<QSignalSpy>(form_.get(), &TLoadDataForm::finished);
    form_->show();
  }
  void Load() {
    // The first distance choice, then the load; without a distance choice the load is not offered.
    form_->DistanceItem(0)->click();
    form_->ExitAndLoadData->click();
  }

 private slots:
  void init() {
    // Resetting by assignment keeps the same objects, which the next form is then built on.
    model_ = ModelState{};
    dialogs_ = ScriptedDialogs{};
    Open();
  }
  void cleanup() {
    // The spy goes before the form it listens to.
    finished_.reset();
    form_.reset();
  }

  void ImportButtonsFollowTheirSteps() {
    // Both imports stay off until a metric is chosen.
    QVERIFY(!form_->ImportDemandLayer->isEnabled());
    QVERIFY(!form_->ImportSitesLayer->isEnabled());
    QCOMPARE(form_->ImportDemandLayer->text(), QString::fromUtf8("Import GIS &Layer\u2026"));
    form_->MetricItem(0)->click();
    QVERIFY(form_->ImportDemandLayer->isEnabled());
    QTemporaryDir dir;
    dialogs_.openFiles.push_back(Write(dir, "cities.geojson", Cities));
    form_->ImportDemandLayer->click();
    // After the demand layer is in, only the sites import stays available.
    QVERIFY(!form_->ImportDemandLayer->isEnabled());
    QVERIFY(!form_->SpecifyDemand->isEnabled());
    QVERIFY(form_->ImportSitesLayer->isEnabled());
    // FormShow starts the form again, so the sites import goes off until a new demand layer is
    // read.
    form_->FormShow();
    QVERIFY(!form_->ImportSitesLayer->isEnabled());
  }

  void DemandLayerWithGuessedFieldsLoads() {
    QTemporaryDir dir;
    const QString path = Write(dir, "cities.geojson", Cities);
    // The layer's geographic system overrides this choice: the form moves to MetricItem(1) and
    // says so in the one message checked below.
    form_->MetricItem(0)->click();  // Euclidean chosen; the layer is in longitude and latitude
    dialogs_.openFiles.push_back(path);
    form_->ImportDemandLayer->click();
    // One proposal, with the demand, fixed cost and name fields guessed from the layer's field
    // names.
    QCOMPARE(dialogs_.proposals.size(), 1);
    QCOMPARE(dialogs_.proposals[0].fields.demand, std::string("POP2020"));
    QCOMPARE(dialogs_.proposals[0].fields.fixedCost, std::string("FIXED_COST"));
    QCOMPARE(dialogs_.proposals[0].fields.name, std::string("NAME"));
    // No system is proposed, yet the label shows WGS 84: the system is taken from the layer
    // itself.
    QCOMPARE(dialogs_.proposals[0].crs, std::string());
    // A file with one layer skips the layer chooser.
    QVERIFY(dialogs_.offeredItems.isEmpty());  // one layer: no chooser
    QCOMPARE(
        Texts(dialogs_),
        QStringList{"I: The coordinate system of the layer decides the distances: great-circle distances are "
                    "used."});
    QVERIFY(form_->MetricItem(1)->isChecked());
    QCOMPARE(form_->DemandFileLabel->text(), QString("File to Read = cities.geojson"));
    QCOMPARE(form_->DemandCountLabel->text(), QString("3 Nodes in file with names"));
    QCOMPARE(form_->DemandCrsLabel->text(),
             QString("Coordinate system = WGS 84 (EPSG:4326): great-circle distances"));
    // The sample is the first feature: its fields in layer order, then its geometry type.
    QCOMPARE(form_->SampleDemandData->toPlainText(),
             QString("Line 1 (Dem. Node File) = NAME=Berlin; POP2020=3645; FIXED_COST=100; Point"));
    form_->DistanceItem(0)->click();
    // The kilometre box is offered because the distances are great-circle.
    QVERIFY(form_->KMBox->isVisible());  // great circle
    form_->KMBox->click();
    form_->ExitAndLoadData->click();
    QCOMPARE(finished_->count(), 1);
    // The single finished emission carries true, a completed load.
    QVERIFY(finished_->at(0).at(0).toBool());
    QCOMPARE(int(model_.Numbnodes), 3);
    QCOMPARE(model_.MetricCode, 'G');
    // Nodes are numbered from 1 in feature order: Paris, the second feature, is node 2.
    QCOMPARE(model_.Node(2).NodeName, std::string("Paris"));
    QCOMPARE(double(model_.Node(1).Demand), 3645.0);
    QCOMPARE(double(model_.Node(3).FixedCost), 300.0);
    // Berlin is node 1 and Paris node 2; 878 is their distance in whole kilometres.
    QCOMPARE(model_.DistanceMatrix.at(1, 2), 878);  // Berlin - Paris in kilometres
    // The largest of the three pairwise distances.
    QCOMPARE(Texts(dialogs_).last(), QString("I: Largest distance = 1034"));
  }

  void LayerChooserAndTheRememberedMapping() {
    QTemporaryDir dir;
    const QString gpkg = dir.filePath("two.gpkg");
    const QString cities = Write(dir, "cities.geojson", Cities);
    // The first layer, "capitals", keeps the GeoJSON's WGS 84 coordinates.
    QVERIFY(Translate(cities, gpkg, {"-f", "GPKG", "-nln", "capitals"}));
    // "-update" adds a second layer, "others", to the same GeoPackage, reprojected to EPSG:3035.
    QVERIFY(Translate(cities, gpkg, {"-f", "GPKG", "-update", "-nln", "others", "-t_srs", "EPSG:3035"}));
    form_->MetricItem(2)->click();  // Manhattan
    dialogs_.openFiles.push_back(gpkg);
    // Index 1 in the chooser picks "others", the second entry checked below.
    dialogs_.itemChoices.push_back(1);
    GisFieldChoice mine;
    // Only the name is mapped; an empty demand field gives each node demand 1, as checked at the
    // end.
    mine.fields.name = "NAME";  // no demand: every demand 1
    dialogs_.fieldChoices.push_back(mine);
    form_->ImportDemandLayer->click();
    // The chooser lists each layer with its geometry type, in file order.
    QCOMPARE(dialogs_.offeredItems, (QList<QStringList>{{"capitals (Point)", "others (Point)"}}));
    // A layer chosen from a file of several is named as file:layer.
    QCOMPARE(form_->DemandFileLabel->text(), QString("File to Read = two.gpkg:others"));
    QCOMPARE(form_->DemandCrsLabel->text(),
             QString("Coordinate system = ETRS89-extended / LAEA Europe (EPSG:3035): Manhattan distances"));
    QVERIFY(Texts(dialogs_).isEmpty());  // Manhattan kept for a projected system
    // The same layer again: the mapping chosen before is proposed.
    dialogs_.openFiles.push_back(gpkg);
    dialogs_.itemChoices.push_back(1);
    // FormShow starts the form again, so a metric has to be chosen before the import is enabled
    // again.
    form_->FormShow();
    form_->MetricItem(2)->click();
    form_->ImportDemandLayer->click();
    QCOMPARE(dialogs_.proposals.size(), 2);
    // The second proposal for the same file and layer is the mapping chosen the first time, not a
    // fresh guess.
    QVERIFY(dialogs_.proposals[1] == mine);
    form_->DistanceItem(0)->click();
    QVERIFY(form_->KMBox->isVisible());  // a projected unit converts to kilometres too
    form_->ExitAndLoadData->click();
    QCOMPARE(model_.MetricCode, 'M');
    QCOMPARE(double(model_.Node(1).Demand), 1.0);
    // The stored file name keeps the layer after a colon, so the chosen layer is recorded with the
    // path.
    QCOMPARE(model_.DemandFileName, gpkg.toStdString() + ":others");
  }

  void CandidateSitesLayerIsReprojected() {
    QTemporaryDir dir;
    const QString cities = Write(dir, "cities.geojson", Cities);
    const QString depots =
        Write(dir, "depots.geojson",
              "{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", "
              "\"properties\": {\"depot\": \"Lyon\", \"cost\": 75}, \"geometry\": {\"type\": "
              "\"Point\", \"coordinates\": [4.8357, 45.764]}}]}");
    // The depot is written to a shapefile reprojected to EPSG:32631, so its coordinates differ
    // from the demand layer's.
    const QString utm = dir.filePath("depots.shp");
    QVERIFY(Translate(depots, utm, {"-f", "ESRI Shapefile", "-t_srs", "EPSG:32631"}));
    // Great-circle distances over the longitude and latitude of the demand layer.
    form_->MetricItem(1)->click();
    dialogs_.openFiles.push_back(cities);
    form_->ImportDemandLayer->click();
    dialogs_.openFiles.push_back(utm);
    GisFieldChoice sites;
    sites.fields.fixedCost = "cost";
    sites.fields.name = "depot";
    dialogs_.fieldChoices.push_back(sites);
    form_->ImportSitesLayer->click();
    QCOMPARE(form_->ExtraFileLabel->text(), QString("File to Read = depots.shp"));
    QCOMPARE(form_->ExtraCountLabel->text(), QString("1 Nodes in file with names"));
    Load();
    // Three demand nodes and then the one candidate site, which becomes node 4.
    QCOMPARE(int(model_.Numbnodes), 4);
    QCOMPARE(int(model_.NumDemandNodes), 3);
    // Node 4 is back at the depot's original longitude and latitude within 1e-7, so the sites
    // layer was brought into the demand layer's system.
    QVERIFY(std::fabs(model_.Node(4).XCoord - 4.8357) < 1e-7);
    QVERIFY(std::fabs(model_.Node(4).YCoord - 45.764) < 1e-7);
    QCOMPARE(model_.Node(4).NodeName, std::string("Lyon"));
    QCOMPARE(double(model_.Node(4).FixedCost), 75.0);
    QVERIFY(model_.NamesPresent);
  }

  void CsvOfLongitudesAndLatitudesIsProposedAsSuch() {
    QTemporaryDir dir;
    const QString lonlat =
        Write(dir, "towns.csv", "town,lon,lat,population\nA,7.42,43.73,10\nB,7.43,43.74,20\n");
    // 500000 and 4000000 cannot be a longitude and a latitude.
    const QString far = Write(dir, "grid.csv", "town,lon,lat\nA,500000,4000000\n");
    form_->MetricItem(0)->click();
    // Assignment replaces whatever file answers were queued.
    dialogs_.openFiles = {lonlat};
    form_->ImportDemandLayer->click();
    QCOMPARE(dialogs_.proposals[0].fields.x, std::string("lon"));
    QCOMPARE(dialogs_.proposals[0].fields.y, std::string("lat"));
    QCOMPARE(dialogs_.proposals[0].fields.demand, std::string("population"));
    // Columns whose values fit longitudes and latitudes get EPSG:4326 proposed, and the load
    // follows with great-circle distances ('G').
    QCOMPARE(dialogs_.proposals[0].crs, std::string("EPSG:4326"));
    QCOMPARE(model_.MetricCode, 'G');
    // Values that cannot be longitudes and latitudes: no system proposed; read as plain coordinates.
    form_->FormShow();
    form_->MetricItem(0)->click();
    // Cleared so that Texts holds only the messages of the second import.
    dialogs_.shown.clear();
    dialogs_.openFiles = {far};
    form_->ImportDemandLayer->click();
    QCOMPARE(dialogs_.proposals[1].crs, std::string());
    QCOMPARE(Texts(dialogs_),
             QStringList{"W: Layer [" + far +
                         "] has no coordinate reference system: its coordinates are read as plain "
                         "Euclidean coordinates (state the system they are in to place them and to "
                         "measure distances in miles or kilometres)"});
    QCOMPARE(form_->DemandCrsLabel->text(), QString("Coordinate system = none: Euclidean distances"));
  }

  void RefusedLayersLoadNothing() {
    QTemporaryDir dir;
    const QString roads =
        Write(dir, "roads.geojson",
              "{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", "
              "\"properties\": {}, \"geometry\": {\"type\": \"LineString\", \"coordinates\": "
              "[[0, 0], [1, 1]]}}]}");
    form_->MetricItem(0)->click();
    dialogs_.openFiles.push_back(roads);
    form_->ImportDemandLayer->click();
    // The layer name comes from the file name; features are counted from 0, and the first line
    // feature ends the import with an error.
    QCOMPARE(Texts(dialogs_),
             QStringList{"E: File [" + roads +
                         "], layer [roads], feature 0: is a line (Line String); lines cannot be "
                         "nodes, a node needs a point or an area"});
    QVERIFY(!form_->ExtraSites->isEnabled());
    QVERIFY(!form_->ExitAndLoadData->isEnabled());
    QVERIFY(form_->ImportDemandLayer->isEnabled());  // the analyst may choose again
    // A cancelled mapping dialog chooses nothing.
    dialogs_.openFiles.push_back(Write(dir, "cities.geojson", Cities));
    // An empty choice stands for the cancelled mapping dialog.
    dialogs_.fieldChoices.push_back(std::nullopt);
    form_->ImportDemandLayer->click();
    QVERIFY(form_->DemandFileLabel->isHidden());
    QVERIFY(!form_->DistFileCreation->isEnabled());
    QCOMPARE(finished_->count(), 0);
  }

  void TooManyFeaturesReturnToTheMenu() {
    QTemporaryDir dir;
    QByteArray many = "x,y\n";
    // k runs from 0 to MaxNodes inclusive, so the file has MaxNodes + 1 rows, one more than
    // allowed (with MaxNodes 3, rows 0 to 3 give 4 nodes).
    for (int k = 0; k <= MaxNodes; ++k) many += QByteArray::number(k) + ",1\n";
    form_->MetricItem(0)->click();
    dialogs_.openFiles.push_back(Write(dir, "many.csv", many));
    form_->ImportDemandLayer->click();
    QCOMPARE(
        Texts(dialogs_).last(),
        QString("E: Too Many Nodes in the file ... Try a different file.\rYou will now be returned to the "
                "Main Menu"));
    QCOMPARE(finished_->count(), 1);
    // finished carries false: the form closes without loading and the analyst goes back to the
    // main menu.
    QCOMPARE(finished_->at(0).at(0).toBool(), false);
  }
};

// The moc output is included because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(LoadGisLayerTest)
#include "LoadGisLayerTest.moc"
