/*
 * Builds the load-data window out of separate steps: distance metric, demand nodes, candidate
 * sites, distance source and road network, with a box of sample file lines and the exit buttons
 * below them. Each step's controls are created in its Build method and wired to the form's click
 * slots. Radio choices are kept in two QButtonGroups whose ids are the order in which the buttons
 * were added, and MetricItem and DistanceItem look buttons up by that index. The form returns to
 * the menu by hiding and emitting finished, with true only when data was loaded.
 */
#include "data/LoadData.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data/CirclePoints.h"
#include "data/Distances.h"
#include "data/LoadDataTexts.h"
#include "data/NodeDataFile.h"
#include "data/TextLines.h"
#include "shell/Dialogs.h"

namespace korvelan::app {

using namespace loaddata;

namespace {

// Labels show only the file's base name, not its full path.
QString BaseNameText(const QString& path) { return Text(BaseName(path.toStdString())); }

// Keeps a button enabled exactly when its leader is: each "Import GIS &Layer…"
// follows the file button of its step through every rule of the form.
class EnabledMirror : public QObject {
 public:
  // Making the leader the parent deletes the mirror together with its button, so the caller keeps
  // no pointer to it.
  EnabledMirror(QWidget* leader, QWidget* follower) : QObject(leader), follower_(follower) {
    leader->installEventFilter(this);
    // No EnabledChange arrives until the leader changes, so the follower is brought into step now.
    follower_->setEnabled(leader->isEnabled());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      follower_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    // Returning false lets the leader still handle its own event.
    return false;
  }

 private:
  QWidget* follower_;
};

QPushButton* ImportButton(const char* objectName) {
  // The ampersand makes L the button's mnemonic, and the caption ends with an ellipsis character.
  auto* button = new QPushButton(QString::fromUtf8("Import GIS &Layer\u2026"));
  button->setObjectName(objectName);
  return button;
}

}  // namespace

TLoadDataForm::TLoadDataForm(ModelState& model, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), model_(model), dialogs_(dialogs) {
  setWindowTitle("Load Data");
  BuildWindow();
  resize(640, 540);
}

// ---- building the window ----

void TLoadDataForm::BuildWindow() {
  auto* steps = new QGridLayout;
  steps->addWidget(BuildMetricStep(), 0, 0);
  steps->addWidget(BuildDemandStep(), 0, 1);
  steps->addWidget(BuildExtraStep(), 1, 0);
  steps->addWidget(BuildDistanceStep(), 1, 1);
  // The road network's options take the whole width when they show, so that
  // neither column is squeezed.
  steps->addWidget(BuildRoadStep(), 2, 0, 1, 2);
  // Equal stretch keeps the left and right steps the same width.
  steps->setColumnStretch(0, 1);
  steps->setColumnStretch(1, 1);
  // The sample box shows the first line of each chosen file; the height cap keeps it small, and no
  // wrap keeps each file to one line.
  SampleDemandData = new QPlainTextEdit;
  SampleDemandData->setObjectName("SampleDemandData");
  SampleDemandData->setReadOnly(true);
  SampleDemandData->setMaximumHeight(70);
  SampleDemandData->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(steps);
  layout->addWidget(SampleDemandData);
  layout->addWidget(BuildButtons());
}

static QRadioButton* AddItem(QButtonGroup* group, QVBoxLayout* layout, const char* caption) {
  auto* item = new QRadioButton(caption);
  // The id is the number of buttons already in the group, so ids run 0, 1, 2… in the order added;
  // idClicked passes this index, for example 1 for "&Great Circle".
  group->addButton(item, group->buttons().size());
  layout->addWidget(item);
  return item;
}

QWidget* TLoadDataForm::BuildMetricStep() {
  DistanceMetric = new QGroupBox("Specify Distance Metric");
  DistanceMetric->setObjectName("DistanceMetric");
  // A QButtonGroup is not a widget, so it is parented to the form to tie its lifetime to the
  // window.
  metricGroup_ = new QButtonGroup(this);
  auto* layout = new QVBoxLayout(DistanceMetric);
  for (const char* caption : {"&Euclidean", "&Great Circle", "&Manhattan", "&Network"})
    AddItem(metricGroup_, layout, caption);
  connect(metricGroup_, &QButtonGroup::idClicked, this, &TLoadDataForm::DistanceMetricClick);
  return DistanceMetric;
}

static QLabel* InfoLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setMinimumWidth(260);
  return label;
}

QWidget* TLoadDataForm::BuildDemandStep() {
  auto* box = new QGroupBox("Demand Nodes");
  auto* layout = new QVBoxLayout(box);
  SpecifyDemand = new QPushButton("Specify &Demand File");
  SpecifyDemand->setObjectName("SpecifyDemand");
  connect(SpecifyDemand, &QPushButton::clicked, this, &TLoadDataForm::SpecifyDemandClick);
  ImportDemandLayer = ImportButton("ImportDemandLayer");
  connect(ImportDemandLayer, &QPushButton::clicked, this, &TLoadDataForm::ImportDemandLayerClick);
  // The mirror keeps the import button's enabled state equal to the demand file button's, with no
  // extra code in the enabling rules.
  new EnabledMirror(SpecifyDemand, ImportDemandLayer);
  DemandFileLabel = InfoLabel("DemandFileLabel");
  DemandCountLabel = InfoLabel("DemandCountLabel");
  DemandCrsLabel = InfoLabel("DemandCrsLabel");
  ScrollBarLabel = InfoLabel("ScrollBarLabel");
  PercentDem1 = new QScrollBar(Qt::Horizontal);
  PercentDem1->setObjectName("PercentDem1");
  // The scroll bar runs from 0 to 100, and every change reaches PercentDem1Change.
  PercentDem1->setRange(0, 100);
  connect(PercentDem1, &QScrollBar::valueChanged, this, &TLoadDataForm::PercentDem1Change);
  for (QWidget* w : {static_cast<QWidget*>(SpecifyDemand), static_cast<QWidget*>(ImportDemandLayer),
                     static_cast<QWidget*>(DemandFileLabel), static_cast<QWidget*>(DemandCountLabel),
                     static_cast<QWidget*>(DemandCrsLabel), static_cast<QWidget*>(ScrollBarLabel),
                     static_cast<QWidget*>(PercentDem1)})
    layout->addWidget(w);
  // The stretch keeps the controls packed at the top of the box when the other column is taller.
  layout->addStretch();
  return box;
}

QWidget* TLoadDataForm::BuildExtraStep() {
  auto* box = new QGroupBox("Candidate Sites");
  auto* layout = new QVBoxLayout(box);
  ExtraSites = new QPushButton("Specify Candidate &Sites");
  ExtraSites->setObjectName("ExtraSites");
  connect(ExtraSites, &QPushButton::clicked, this, &TLoadDataForm::ExtraSitesClick);
  ImportSitesLayer = ImportButton("ImportSitesLayer");
  connect(ImportSitesLayer, &QPushButton::clicked, this, &TLoadDataForm::ImportSitesLayerClick);
  new EnabledMirror(ExtraSites, ImportSitesLayer);
  CycloneButton = new QCheckBox("Generate Circle &Points as Extras");
  CycloneButton->setObjectName("CycloneButton");
  connect(CycloneButton, &QCheckBox::clicked, this, &TLoadDataForm::CycloneButtonClick);
  ExtraFileLabel = InfoLabel("ExtraFileLabel");
  ExtraCountLabel = InfoLabel("ExtraCountLabel");
  for (QWidget* w : {static_cast<QWidget*>(ExtraSites), static_cast<QWidget*>(ImportSitesLayer),
                     static_cast<QWidget*>(ExtraFileLabel), static_cast<QWidget*>(ExtraCountLabel),
                     static_cast<QWidget*>(CycloneButton)})
    layout->addWidget(w);
  layout->addStretch();
  return box;
}

QWidget* TLoadDataForm::BuildDistanceStep() {
  DistFileCreation = new QGroupBox("Dist. File Creation");
  DistFileCreation->setObjectName("DistFileCreation");
  distanceGroup_ = new QButtonGroup(this);
  auto* choices = new QVBoxLayout(DistFileCreation);
  // Ids follow the order of adding: 0 compute, 1 read a file, 2 road network.
  AddItem(distanceGroup_, choices, "C&ompute Distances");
  AddItem(distanceGroup_, choices, "&Read Distance File");
  AddItem(distanceGroup_, choices, "Road &Network");
  connect(distanceGroup_, &QButtonGroup::idClicked, this, &TLoadDataForm::DistFileCreationClick);

  auto* box = new QGroupBox("Distances");
  auto* layout = new QVBoxLayout(box);
  KMBox = new QCheckBox("Check to Use &Kilometers");
  KMBox->setObjectName("KMBox");
  connect(KMBox, &QCheckBox::clicked, this, &TLoadDataForm::KMBoxClick);
  SpecifyDistanceFile = new QPushButton("Specify D&istance File");
  SpecifyDistanceFile->setObjectName("SpecifyDistanceFile");
  connect(SpecifyDistanceFile, &QPushButton::clicked, this, &TLoadDataForm::SpecifyDistanceFileClick);
  DistanceFileLabel = InfoLabel("DistanceFileLabel");
  MaxDistLabel = InfoLabel("MaxDistLabel");
  // The radio group box sits inside the Distances box, above the kilometre check box and the file
  // button.
  for (QWidget* w : {static_cast<QWidget*>(DistFileCreation), static_cast<QWidget*>(KMBox),
                     static_cast<QWidget*>(SpecifyDistanceFile), static_cast<QWidget*>(DistanceFileLabel),
                     static_cast<QWidget*>(MaxDistLabel)})
    layout->addWidget(w);
  layout->addStretch();
  return box;
}

QWidget* TLoadDataForm::BuildButtons() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  ExitAndLoadData = new QPushButton("E&xit and Load Data");
  ExitAndLoadData->setObjectName("ExitAndLoadData");
  connect(ExitAndLoadData, &QPushButton::clicked, this, &TLoadDataForm::ExitAndLoadDataClick);
  CancelButton = new QPushButton("&Cancel");
  CancelButton->setObjectName("CancelButton");
  connect(CancelButton, &QPushButton::clicked, this, &TLoadDataForm::CancelButtonClick);
  layout->addStretch();
  layout->addWidget(ExitAndLoadData);
  layout->addWidget(CancelButton);
  return row;
}

QRadioButton* TLoadDataForm::MetricItem(int index) const {
  // Every button in these groups is made by AddItem as a QRadioButton, so the cast holds for any
  // index that exists.
  return static_cast<QRadioButton*>(metricGroup_->button(index));
}

QRadioButton* TLoadDataForm::DistanceItem(int index) const {
  return static_cast<QRadioButton*>(distanceGroup_->button(index));
}

// ---- helpers ----

// A "Description|*.ext|..." filter in the file dialog's form, with the entry of
// the chosen metric first so that the dialog preselects it.
QString TLoadDataForm::FileDialogFilter(const char* pipeFilter) const {
  const QStringList parts = QString(pipeFilter).split('|');
  QStringList entries;
  // Pairs are taken two by two and a lone trailing part is dropped: "Text|*.txt|CSV|*.csv" becomes
  // "Text (*.txt)" and "CSV (*.csv)".
  for (int k = 0; k + 1 < parts.size(); k += 2) entries << parts[k] + " (" + parts[k + 1] + ")";
  const int preselected = MetricIndex(Metric());
  // The entry is moved only when it is not the last one: with three entries, index 1 gives the
  // order 1, 0, 2, while index 2 leaves the list as it was.
  if (preselected < entries.size() - 1) entries.move(preselected, 0);
  // Qt file dialogs separate filters with ";;".
  return entries.join(";;");
}

void TLoadDataForm::ClearChoice(QButtonGroup* group) {
  // An exclusive group does not allow every button to be unchecked, so exclusivity is turned off
  // while the buttons are cleared.
  group->setExclusive(false);
  for (QAbstractButton* item : group->buttons()) item->setChecked(false);
  group->setExclusive(true);
}

void TLoadDataForm::ShowSample() {
  QStringList lines;
  // Only the files that have a sample are listed, giving zero, one or two lines.
  if (demandSample_) lines << "Line 1 (Dem. Node File) = " + *demandSample_;
  if (extraSample_) lines << "Line 1 (Cand Site File) = " + *extraSample_;
  SampleDemandData->setPlainText(lines.join('\n'));
}

void TLoadDataForm::ShowFileLabels(QLabel* file, QLabel* count, const QString& name, int lines, bool names) {
  file->setText("File to Read = " + BaseNameText(name));
  // For example, 12 lines with names read "12 Nodes in file with names".
  count->setText(QString::number(lines) + " Nodes in file" + (names ? " with names" : " without names"));
  file->show();
  count->show();
}

void TLoadDataForm::ReturnToMenu(bool dataLoaded) {
  // The form hides before the signal, so handlers of finished already see it closed.
  hide();
  emit finished(dataLoaded);
}

void TLoadDataForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimized window;
  // only a show() from the program runs FormShow, so restoring the window keeps its state.
  if (!event->spontaneous()) FormShow();
}

void TLoadDataForm::closeEvent(QCloseEvent* event) {
  // Closing with the window's close box counts as leaving without loading, and the accepted close
  // hides the form.
  event->accept();
  emit finished(false);
}

}  // namespace korvelan::app
