/*
 * Builds the field-mapping dialog of a GIS import from a layer preview. The preview sets the
 * labels, the sample table and the choices in each field box, and the proposal preselects a field
 * in each box. Choice reads the controls back into a GisFieldChoice. The two demand boxes exist
 * only for the demand role and stay null for candidate sites, and FieldOf turns a null box or the
 * "(none)" entry into an empty field name.
 */
#include "data/GisFieldMap.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvelan::app {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Index 0 is the NoField entry and -1 means nothing is selected; both give an empty name, as does
// a box that was never built.
std::string FieldOf(const QComboBox* box) {
  return !box || box->currentIndex() <= 0 ? std::string() : box->currentText().toStdString();
}

QString CrsText(const gis::LayerPreview& preview) {
  return "Coordinate system of the layer: " + Text(preview.crs.Description());
}

}  // namespace

TGisFieldMapForm::TGisFieldMapForm(const gis::LayerPreview& preview, GisLayerRole role,
                                   const GisFieldChoice& proposal, QWidget* parent)
    : QDialog(parent) {
  // The role sets the window title and decides whether the two demand boxes are built.
  const bool demand = role == GisLayerRole::Demand;
  setWindowTitle(demand ? "Import GIS Layer - Demand Nodes" : "Import GIS Layer - Candidate Sites");
  LayerLabel = new QLabel("Layer " + Text(preview.layerName) + ": " + QString::number(preview.featureCount) +
                          " features (" + Text(preview.geometryType) + ")");
  LayerLabel->setObjectName("LayerLabel");
  CrsLabel = new QLabel(CrsText(preview));
  CrsLabel->setObjectName("CrsLabel");
  BuildRows(preview);

  QStringList fields;
  for (const std::string& field : preview.fields) fields << Text(field);
  auto* form = new QFormLayout;
  // They are set to null explicitly so that Choice and the focus step below can tell whether the
  // boxes exist.
  DemandField = Demand2Field = nullptr;
  if (demand) {
    DemandField = FieldBox(fields, proposal.fields.demand);
    form->addRow("&Demand (1 when none)", DemandField);
    Demand2Field = FieldBox(fields, proposal.fields.demand2);
    form->addRow("Demand &2 (mixed by the weight W)", Demand2Field);
  }
  FixedCostField = FieldBox(fields, proposal.fields.fixedCost);
  form->addRow("Fixed Co&st (0 when none)", FixedCostField);
  NameField = FieldBox(fields, proposal.fields.name);
  form->addRow("&Name", NameField);
  XField = FieldBox(fields, proposal.fields.x);
  form->addRow("&X field (instead of the geometry)", XField);
  YField = FieldBox(fields, proposal.fields.y);
  form->addRow("&Y field", YField);
  CrsBox = new QLineEdit(Text(proposal.crs));
  CrsBox->setObjectName("CrsBox");
  // The hint depends on whether the layer states its own system; an empty box keeps that system.
  CrsBox->setPlaceholderText(preview.crs.empty() ? "none: plain coordinates (e.g. EPSG:4326 for lon/lat)"
                                                 : "the layer's own");
  form->addRow("Coordinate &Reference System", CrsBox);

  auto* buttons = new QDialogButtonBox;
  ImportButton = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
  ImportButton->setObjectName("ImportButton");
  ImportButton->setDefault(true);
  CancelButton = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  CancelButton->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayerLabel);
  layout->addWidget(CrsLabel);
  // The stretch factor of 1 gives the sample table all spare height, so the form rows keep their
  // natural size.
  layout->addWidget(FirstRows, 1);
  layout->addLayout(form);
  layout->addWidget(buttons);
  resize(720, 520);
  // Focus starts on the first mapping box the role has: Demand for demand nodes, Fixed Cost for
  // sites.
  if (DemandField)
    DemandField->setFocus(Qt::OtherFocusReason);
  else
    FixedCostField->setFocus(Qt::OtherFocusReason);
}

QComboBox* TGisFieldMapForm::FieldBox(const QStringList& fields, const std::string& chosen) {
  auto* box = new QComboBox;
  box->addItem(NoField);
  box->addItems(fields);
  // MatchFixedString compares without regard to case, so a proposed "POP" selects a field named
  // "pop"; a name that is not in the list gives -1.
  const int index = box->findText(Text(chosen), Qt::MatchFixedString);
  box->setCurrentIndex(chosen.empty() || index < 0 ? 0 : index);
  return box;
}

void TGisFieldMapForm::BuildRows(const gis::LayerPreview& preview) {
  // The table is sized to the preview's rows and fields, and a row with fewer values than fields
  // leaves its last cells blank.
  FirstRows =
      new QTableWidget(static_cast<int>(preview.rows.size()), static_cast<int>(preview.fields.size()));
  FirstRows->setObjectName("FirstRows");
  // The sample is for reading only; with no focus, Tab moves only among the mapping controls.
  FirstRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FirstRows->setFocusPolicy(Qt::NoFocus);
  for (int c = 0; c < static_cast<int>(preview.fields.size()); ++c)
    FirstRows->setHorizontalHeaderItem(c, new QTableWidgetItem(Text(preview.fields[c])));
  for (int r = 0; r < static_cast<int>(preview.rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(preview.rows[r].size()); ++c)
      FirstRows->setItem(r, c, new QTableWidgetItem(Text(preview.rows[r][c])));
  FirstRows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

GisFieldChoice TGisFieldMapForm::Choice() const {
  GisFieldChoice choice;
  choice.fields.demand = FieldOf(DemandField);
  choice.fields.demand2 = FieldOf(Demand2Field);
  choice.fields.fixedCost = FieldOf(FixedCostField);
  choice.fields.name = FieldOf(NameField);
  choice.fields.x = FieldOf(XField);
  choice.fields.y = FieldOf(YField);
  // Trimming turns a box holding only spaces into an empty text, which means the layer's own
  // system.
  choice.crs = CrsBox->text().trimmed().toStdString();
  return choice;
}

}  // namespace korvelan::app
