// The field-mapping dialog of a GIS import, used with the keyboard and the mouse.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "GisPreview.h"
#include "SetupTestSupport.h"
#include "data/GisFieldMap.h"

using namespace korvelan;
using namespace korvelan::app;

namespace {

// Writes the text into the temporary folder through the shared test helper and returns the file's
// path, which stays usable only while dir exists.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  return testing::WriteTestFile(dir.path(), name, text);
}

// Builds a preview from the path alone, with the second member of the request left empty.
gis::LayerPreview Preview(const QString& path) { return gis::PreviewLayer({path.toStdString(), {}}); }

}  // namespace

class GisFieldMapTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheFirstRowsAndTheSystem() {
    QTemporaryDir dir;
    QByteArray csv = "name,lon,lat,pop,cost\n";
    // Row k reads name Tk, lon 7.4k, lat 43.7, pop 1k and cost 5; for k = 3 that is
    // T3,7.43,43.7,13,5, giving eight features under the five-column header.
    for (int k = 1; k <= 8; ++k)
      csv += "T" + QByteArray::number(k) + ",7.4" + QByteArray::number(k) + ",43.7,1" +
             QByteArray::number(k) + ",5\n";
    const gis::LayerPreview preview = Preview(Write(dir, "towns.csv", csv));
    TGisFieldMapForm form(preview, GisLayerRole::Demand, {preview.guessed, preview.proposedCrs});
    // Only five of the eight rows reach the table, while the layer label below still counts all
    // eight features.
    QCOMPARE(form.FirstRows->rowCount(), 5);
    QCOMPARE(form.FirstRows->columnCount(), 5);
    QCOMPARE(form.FirstRows->horizontalHeaderItem(3)->text(), QString("pop"));
    QCOMPARE(form.FirstRows->item(4, 0)->text(), QString("T5"));
    QCOMPARE(form.LayerLabel->text(), QString("Layer towns: 8 features (None)"));
    QCOMPARE(form.CrsLabel->text(), QString("Coordinate system of the layer: none"));
    QCOMPARE(form.DemandField->currentText(), QString("pop"));
    // No column was guessed for the second demand, so its box starts on NoField.
    QCOMPARE(form.Demand2Field->currentText(), NoField);
    QCOMPARE(form.FixedCostField->currentText(), QString("cost"));
    QCOMPARE(form.NameField->currentText(), QString("name"));
    QCOMPARE(form.XField->currentText(), QString("lon"));
    QCOMPARE(form.YField->currentText(), QString("lat"));
    // The box holds the proposed system even though the label reports that the layer itself
    // declares none.
    QCOMPARE(form.CrsBox->text(), QString("EPSG:4326"));
  }

  void KeyboardOnly() {
    QTemporaryDir dir;
    const gis::LayerPreview preview = Preview(Write(dir, "t.csv", "name,x,y,pop,jobs\nA,1,2,3,4\n"));
    // An empty proposed system leaves the box blank, so the text typed later becomes its whole
    // value.
    TGisFieldMapForm form(preview, GisLayerRole::Demand, {preview.guessed, ""});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(QApplication::focusWidget(), form.DemandField);  // the first choice has the focus
    // Demand 2 by its mnemonic, then the last field of the list.
    QTest::keyClick(&form, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form.Demand2Field);
    // End picks the last column of the list, jobs, as the choice checked below shows.
    QTest::keyClick(form.Demand2Field, Qt::Key_End);
    // The coordinate system box by its mnemonic.
    QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form.CrsBox);
    QTest::keyClicks(form.CrsBox, "EPSG:32632");
    QSignalSpy accepted(&form, &QDialog::accepted);
    // Return in the box presses the default button, which accepts the dialog.
    QTest::keyClick(form.CrsBox, Qt::Key_Return);  // the default button imports
    QCOMPARE(accepted.count(), 1);
    const GisFieldChoice choice = form.Choice();
    QCOMPARE(choice.fields.demand, std::string("pop"));
    QCOMPARE(choice.fields.demand2, std::string("jobs"));
    QCOMPARE(choice.fields.x, std::string("x"));
    QCOMPARE(choice.fields.y, std::string("y"));
    QCOMPARE(choice.crs, std::string("EPSG:32632"));
  }

  void MouseOnlyAndCancel() {
    QTemporaryDir dir;
    const gis::LayerPreview preview =
        Preview(Write(dir, "sites.geojson",
                      "{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", "
                      "\"properties\": {\"label\": \"S\", "
                      "\"price\": 9}, \"geometry\": {\"type\": \"Point\", \"coordinates\": [1, 2]}}]}"));
    // Sites role with an empty starting choice.
    TGisFieldMapForm form(preview, GisLayerRole::Sites, {});
    QCOMPARE(form.DemandField, nullptr);  // candidate sites carry no demand
    QCOMPARE(form.CrsLabel->text(), QString("Coordinate system of the layer: WGS 84 (EPSG:4326)"));
    QCOMPARE(form.CrsBox->placeholderText(), QString("the layer's own"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.FixedCostField->setCurrentIndex(
        form.FixedCostField->findText("price"));  // as a click in the list does
    form.NameField->setCurrentIndex(form.NameField->findText("label"));
    QSignalSpy rejected(&form, &QDialog::rejected);
    // Cancelling only rejects; the picks made above survive, since after showing the dialog again
    // and importing, Choice still carries them.
    QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    QSignalSpy accepted(&form, &QDialog::accepted);
    form.show();
    QTest::mouseClick(form.ImportButton, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(form.Choice().fields.fixedCost, std::string("price"));
    QCOMPARE(form.Choice().fields.name, std::string("label"));
    // With no demand box the demand field stays an empty string.
    QCOMPARE(form.Choice().fields.demand, std::string());
    // The coordinate box was left blank, so the choice carries an empty system, for which the
    // placeholder names the layer's own.
    QCOMPARE(form.Choice().crs, std::string());
  }
};

QTEST_MAIN(GisFieldMapTest)
#include "GisFieldMapTest.moc"
