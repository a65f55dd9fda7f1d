/*
 * The editor window for the loaded model, with a demand page holding the node table and a distance
 * page holding the distance matrix, the matrix transform panel and the save buttons. Two grid
 * models over the same ModelState feed the tables, and the node combo boxes both scroll the grids
 * and take their labels from the model. Transform fields are read into Transform when one loses
 * the focus, or before a command or the close box acts; typing disables Exit until the field is
 * read. Open sets the mode, then FormShow resets lists, transform values and focus, and Exit hides
 * the window and emits finished.
 */
#include "data/EditForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/DataEdits.h"
#include "data/Distances.h"
#include "data/EditorFiles.h"
#include "data/EditorGrids.h"
#include "data/TransformFields.h"
#include "setup/FieldFocus.h"
#include "setup/FormStyle.h"
#include "setup/KeyFilter.h"
#include "shell/Dialogs.h"

namespace korvelan::app {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Edit1..Edit12 by transform row and column (constant, coefficient, exponent).
QString TransformFieldName(int row, int column) {
  // Maps transform row r and column c to a field number; for example, row 1, column 1 gives Edit7.
  // The constants are Edit1, Edit4, Edit5 and Edit6. The table has four rows, one per transform
  // row.
  static const int numbers[TransformRows][3] = {{1, 2, 3}, {4, 7, 10}, {5, 8, 11}, {6, 9, 12}};
  return QString("Edit%1").arg(numbers[row][column]);
}

// The placeholder shows while no item is chosen (index -1), which FillNodeLists and NodesChanged
// rely on.
QComboBox* MakeNodeList(const QString& name, const QString& placeholder) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setPlaceholderText(placeholder);
  box->setMaxVisibleItems(20);
  box->setMinimumContentsLength(24);
  return box;
}

QLabel* BuddyLabel(const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption);
  label->setBuddy(buddy);
  return label;
}

// Scrolling per item makes a scroll bar's value the zero-based index of the top row or left
// column. The scroll handlers add 1 to that value to get node numbers.
void SetupGrid(QTableView* grid, int columnWidth) {
  grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(24);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // AnyKeyPressed lets typing start editing a cell; StartInFirstCell gives the grid the focus so
  // typed keys reach it.
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
}

}  // namespace

// Both grid models report their problems through the dialogs' warning. The form starts read-only
// until Open sets its mode.
TEditorForm::TEditorForm(ModelState& model, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), model_(model), dialogs_(dialogs) {
  setWindowTitle("Edit Form");
  setObjectName("TEditorForm");
  const auto warn = [this](const QString& text) { dialogs_.Warning(text); };
  nodeGrid_ = new NodeGridModel(model_, warn, this);
  distanceGrid_ = new DistanceGridModel(model_, warn, this);
  Pages = new QTabWidget;
  Pages->addTab(BuildDemandPage(), "Demand &Info");
  Pages->addTab(BuildDistancePage(), "&Distances");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  layout->addWidget(BuildButtons());
  // Renaming a node changes the combo labels and the distance headers, so both are refilled.
  connect(nodeGrid_, &NodeGridModel::nameChanged, this, [this] {
    FillNodeLists();
    distanceGrid_->RefreshHeaders();
  });
  SetEditable(false);
  LeaveFieldsOnBackgroundClick(this);
  resize(960, 720);
}

// The fields lose the focus as the window goes: nothing is read then.
TEditorForm::~TEditorForm() {
  // Runs before Qt deletes the child fields, so the watchers are already gone when those fields
  // lose the focus.
  for (QObject* watcher : leaveWatchers_) delete watcher;
}

// ---- building the window ----

QWidget* TEditorForm::BuildDemandPage() {
  NameBox = MakeNodeList("NameBox", "Select Desired First Node");
  DeleteNodeBox = MakeNodeList("DeleteNodeBox", "Select Node to DELETE");
  RemoveNodeButton = MakeButton("&Remove Node", "");
  RemoveNodeButton->setObjectName("RemoveNodeButton");
  DemandGrid = new QTableView;
  DemandGrid->setObjectName("DemandGrid");
  DemandGrid->setModel(nodeGrid_);
  SetupGrid(DemandGrid, 120);
  DemandGrid->setColumnWidth(0, 260);
  DemandGrid->horizontalHeader()->setStretchLastSection(true);
  auto* warning = new QLabel(
      "WARNING:  Changing Longitude (X) or Latitude (Y) does NOT change distances automatically.\n"
      "Save Demand Data and reload data to recompute distances.");
  warning->setStyleSheet("color: #a00000;");
  auto* choices = new QGridLayout;
  choices->addWidget(BuddyLabel("Select &First Node To Show", NameBox), 0, 0);
  choices->addWidget(NameBox, 1, 0);
  choices->addWidget(BuddyLabel("Select Node to Remo&Ve", DeleteNodeBox), 0, 1);
  choices->addWidget(DeleteNodeBox, 1, 1);
  choices->addWidget(RemoveNodeButton, 1, 2);
  choices->setColumnStretch(3, 1);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(choices);
  layout->addWidget(DemandGrid, 1);
  layout->addWidget(warning);

  connect(NameBox, qOverload<int>(&QComboBox::activated), this, &TEditorForm::NameBoxChange);
  connect(DeleteNodeBox, qOverload<int>(&QComboBox::activated), this, &TEditorForm::DeleteNodeBoxChange);
  connect(RemoveNodeButton, &QPushButton::clicked, this, &TEditorForm::RemoveNodeButtonClick);
  // The scroll bar value is the zero-based top row, so the first shown node is that value + 1.
  connect(DemandGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int top) { FirstShownNode = top + 1; });
  return page;
}

QWidget* TEditorForm::BuildDistancePage() {
  RowCombo = MakeNodeList("RowCombo", "Demand (To) Node");
  ColCombo = MakeNodeList("ColCombo", "Facility (From) Node");
  DistGrid = new CaptionedTable("To  \\  From");
  DistGrid->setObjectName("DistGrid");
  DistGrid->setModel(distanceGrid_);
  SetupGrid(DistGrid, 96);
  DistGrid->verticalHeader()->setMaximumWidth(180);
  auto* navigation = new QHBoxLayout;
  navigation->addWidget(RowCombo);
  navigation->addWidget(ColCombo);
  navigation->addStretch();
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(navigation);
  layout->addWidget(DistGrid, 1);
  layout->addWidget(BuildTransformPanel());

  connect(RowCombo, qOverload<int>(&QComboBox::activated), this, &TEditorForm::RowComboChange);
  connect(ColCombo, qOverload<int>(&QComboBox::activated), this, &TEditorForm::ColComboChange);
  // Rows are demand (To) nodes and columns are facility (From) nodes, tracked separately as
  // 1-based numbers.
  connect(DistGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) { FirstShownRow = top + 1; });
  connect(DistGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int left) { FirstShownColumn = left + 1; });
  return page;
}

QLineEdit* TEditorForm::MakeField(const QString& name) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setAlignment(Qt::AlignRight);
  field->setMinimumWidth(130);
  // Typing goes through a KeyFilter given Digits plus point and minus, with FieldTyped as its
  // callback. Leaving the field calls FieldLeft through a watcher that the destructor deletes.
  new KeyFilter(field, [] { return Digits + ".-"; }, [this] { FieldTyped(); });
  leaveWatchers_.push_back(WatchField(field, [this, field] { FieldLeft(field); }));
  return field;
}

QWidget* TEditorForm::BuildTransformPanel() {
  auto* box = new QGroupBox("Matrix Update");
  auto* grid = new QGridLayout(box);
  const char* headings[3] = {"New Dist = ", "+", "* Old Dist ^"};
  for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(headings[c]), 0, c + 1);
  for (int r = 0; r < TransformRows; ++r) {
    grid->addWidget(new QLabel(TransformRowCaptions[r]), r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      TransformEdits[r][c] = MakeField(TransformFieldName(r, c));
      grid->addWidget(TransformEdits[r][c], r + 1, c + 1);
    }
  }
  // These two fields share the reading path of the transform fields; FieldLeft tells them apart by
  // pointer.
  CritDistEdit = MakeField("CritDistEdit");
  ScaleDist = MakeField("ScaleDist");
  ScaleDistCheckBox = new QCheckBox("C&Heck to scale dist");
  ScaleDistCheckBox->setObjectName("ScaleDistCheckBox");
  ScaleDistCheckBox->setToolTip("Check if you want to scale distances");
  MatrixUpdateButton = MakeButton("&Matrix Update", "");
  MatrixUpdateButton->setObjectName("MatrixUpdateButton");
  grid->addWidget(BuddyLabel("&Critical Distance", CritDistEdit), 0, 4);
  grid->addWidget(CritDistEdit, 1, 4);
  grid->addWidget(BuddyLabel("Max. Scale Dis&Tance", ScaleDist), 2, 4);
  grid->addWidget(ScaleDist, 3, 4);
  grid->addWidget(ScaleDistCheckBox, 4, 4);
  grid->addWidget(MatrixUpdateButton, 4, 5);
  grid->setColumnStretch(6, 1);
  connect(ScaleDistCheckBox, &QCheckBox::toggled, this, &TEditorForm::ScaleDistCheckBoxClick);
  connect(MatrixUpdateButton, &QPushButton::clicked, this, &TEditorForm::MatrixUpdateButtonClick);
  return box;
}

QWidget* TEditorForm::BuildButtons() {
  SaveButton = MakeButton("&Save Demand Data", "");
  SaveButton->setObjectName("SaveButton");
  SaveDistButton = MakeButton("Save Distances to Dis&K", "");
  SaveDistButton->setObjectName("SaveDistButton");
  CloseButton = MakeButton("E&Xit", "");
  CloseButton->setObjectName("CloseButton");
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SaveButton);
  layout->addWidget(SaveDistButton);
  layout->addStretch();
  layout->addWidget(CloseButton);
  connect(SaveButton, &QPushButton::clicked, this, &TEditorForm::SaveButtonClick);
  connect(SaveDistButton, &QPushButton::clicked, this, &TEditorForm::SaveDistButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TEditorForm::CloseButtonClick);
  return row;
}

// ---- modes and showing ----

void TEditorForm::SetEditable(bool editable) {
  editable_ = editable;
  // Only these widgets and the transform fields follow the mode. NameBox, RowCombo, ColCombo and
  // Exit stay usable in read-only mode, and the remove button is handled by UpdateRemoveButton.
  for (QWidget* w : std::initializer_list<QWidget*>{SaveDistButton, SaveButton, MatrixUpdateButton, DeleteNodeBox,
                                                    CritDistEdit, ScaleDist, ScaleDistCheckBox})
    w->setEnabled(editable);
  for (auto& row : TransformEdits)
    for (QLineEdit* field : row) field->setEnabled(editable);
  nodeGrid_->SetEditable(editable);
  distanceGrid_->SetEditable(editable);
  setWindowTitle(editable ? "Edit Form" : "Edit Form (read-only)");
  UpdateRemoveButton();
}

void TEditorForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only shows started in code reset the form; a show from the window system, such as restoring a
  // minimised window, keeps the state.
  if (!event->spontaneous()) FormShow();
}

void TEditorForm::closeEvent(QCloseEvent* event) {
  // The window is only ever hidden, so its state survives. The focused field is read first, which
  // re-enables Exit; then CloseButtonClick hides the window and emits finished.
  event->ignore();
  ReadFocusedField();
  CloseButtonClick();
}

void TEditorForm::Open(bool editable) {
  SetEditable(editable);
  // A window already shown gets no new showEvent, so FormShow is called directly to reset it.
  if (isVisible())
    FormShow();
  else
    show();
  raise();
  activateWindow();
}

void TEditorForm::FormShow() {
  NodesChanged();
  // Each opening resets the transform rows to their defaults, the critical distance to 10 and the
  // maximum scale distance to 1000000000. ScaleDistances keeps its last value, which the check box
  // then shows.
  Transform.rows = DistanceTransform{}.rows;
  Transform.CriticalDistance = 10;
  Transform.MaxScaleDistance = 1000000000;
  ScaleDistCheckBox->setChecked(Transform.ScaleDistances);
  CloseButton->setEnabled(true);
  ShowTransformFields();
  StartInFirstCell();
}

// The keys go into the grid of the page shown, at its first cell (the tab bar
// would take them otherwise and switch pages on a typed digit).
void TEditorForm::StartInFirstCell() {
  // Index 1 is the Distances tab, the second page added.
  QTableView* grid = Pages->currentIndex() == 1 ? static_cast<QTableView*>(DistGrid) : DemandGrid;
  grid->setFocus(Qt::OtherFocusReason);
}

// The node table changed or the form opens: lists, grids at node 1, nothing chosen to remove.
void TEditorForm::NodesChanged() {
  nodeGrid_->Reload();
  distanceGrid_->Reload();
  FillNodeLists();
  // Node numbers are 1-based, so 1 puts node 1 at the top and left.
  FirstShownNode = FirstShownRow = FirstShownColumn = 1;
  NodeToRemove = 0;
  // Index -1 shows the placeholder, matching NodeToRemove 0.
  DeleteNodeBox->setCurrentIndex(-1);
  ScrollDemandGrid();
  ScrollDistGrid();
  UpdateRemoveButton();
}

void TEditorForm::FillNodeLists() {
  QStringList labels;
  for (int k = 1; k <= model_.Numbnodes; ++k) labels << Text(NodeLabel(model_, k));
  for (QComboBox* box : {NameBox, DeleteNodeBox, RowCombo, ColCombo}) {
    // Only DeleteNodeBox keeps its choice across the refill, at index NodeToRemove - 1, which is
    // -1 (the placeholder) when NodeToRemove is 0. The other boxes return to their placeholders.
    const int chosen = box == DeleteNodeBox ? NodeToRemove - 1 : -1;
    box->clear();
    box->addItems(labels);
    box->setCurrentIndex(chosen);
  }
}

void TEditorForm::UpdateRemoveButton() {
  // Removal needs editable mode, a chosen node, at least two nodes and a metric other than 'N'.
  RemoveNodeButton->setEnabled(editable_ && NodeToRemove > 0 && model_.Numbnodes >= 2 && model_.MetricCode != 'N');
}

// ---- navigation ----

void TEditorForm::ScrollDemandGrid() {
  // With no nodes there is no row to index or scroll to.
  if (model_.Numbnodes == 0) return;
  const QModelIndex first = nodeGrid_->index(FirstShownNode - 1, 0);
  DemandGrid->scrollTo(first, QAbstractItemView::PositionAtTop);
  DemandGrid->setCurrentIndex(first);
  // Near the end of the table the scroll bar can stop short of the requested row. Reading its
  // value back keeps FirstShownNode equal to the real top row.
  FirstShownNode = DemandGrid->verticalScrollBar()->value() + 1;
}

void TEditorForm::ScrollDistGrid() {
  if (model_.Numbnodes == 0) return;
  const int row = FirstShownRow, column = FirstShownColumn;
  DistGrid->verticalScrollBar()->setValue(row - 1);
  DistGrid->horizontalScrollBar()->setValue(column - 1);
  DistGrid->setCurrentIndex(distanceGrid_->index(row - 1, column - 1));
  // Both values are read back because the scroll bars may stop short of the requested row and
  // column.
  FirstShownRow = DistGrid->verticalScrollBar()->value() + 1;
  FirstShownColumn = DistGrid->horizontalScrollBar()->value() + 1;
}

void TEditorForm::NameBoxChange(int position) {
  // Positions outside the node table, such as -1 with nothing chosen, are ignored.
  if (position < 0 || position >= model_.Numbnodes) return;
  FirstShownNode = position + 1;
  ScrollDemandGrid();
}

void TEditorForm::DeleteNodeBoxChange(int position) {
  if (position < 0 || position >= model_.Numbnodes) return;
  NodeToRemove = position + 1;
  UpdateRemoveButton();
}

void TEditorForm::RowComboChange(int position) {
  if (position < 0 || position >= model_.Numbnodes) return;
  FirstShownRow = position + 1;
  ScrollDistGrid();
}

void TEditorForm::ColComboChange(int position) {
  if (position < 0 || position >= model_.Numbnodes) return;
  FirstShownColumn = position + 1;
  ScrollDistGrid();
}

// ---- the transform fields ----

void TEditorForm::ShowTransformFields() {
  for (int r = 0; r < TransformRows; ++r) {
    const TransformRow& row = Transform.rows[r];
    TransformEdits[r][0]->setText(Text(ConstantFieldText(row.TransformConstant)));
    TransformEdits[r][1]->setText(Text(ConstantFieldText(row.TransformCoefficient)));
    TransformEdits[r][2]->setText(Text(ExponentFieldText(row.TransformExponent)));
  }
  CritDistEdit->setText(QString::number(Transform.CriticalDistance));
  ScaleDist->setText(QString::number(Transform.MaxScaleDistance));
}

// Exit stays disabled while a field holds typed text that is not yet read.
void TEditorForm::FieldTyped() { CloseButton->setEnabled(false); }

void TEditorForm::FieldLeft(QLineEdit* field) {
  // Fields of the read-only mode are not read, and Exit is left as it is.
  if (!field->isEnabled()) return;
  CloseButton->setEnabled(true);
  if (field == ScaleDist)
    ReadScaleDistance();
  else if (field == CritDistEdit)
    ReadCriticalDistance();
  else
    ReadTransformField(field);
  // Every field is rewritten from Transform, so a refused or corrected entry shows the value
  // actually kept.
  ShowTransformFields();
}

void TEditorForm::ReadTransformField(QLineEdit* field) {
  for (int r = 0; r < TransformRows; ++r)
    for (int c = 0; c < 3; ++c) {
      if (TransformEdits[r][c] != field) continue;
      TransformRow& row = Transform.rows[r];
      // Column 0 is the constant, 1 the coefficient and 2 the exponent. The exponent has its own
      // range, and the reading's value replaces the current one.
      double& value = c == 0 ? row.TransformConstant : c == 1 ? row.TransformCoefficient : row.TransformExponent;
      const FieldReading<double> reading =
          c == 2 ? ReadRealField(field->text().toStdString(), value, TransformExponentLow, TransformExponentHigh)
                 : ReadRealField(field->text().toStdString(), value, TransformFactorLow, TransformFactorHigh);
      value = reading.value;
      TellReading(reading.beep, reading.warning);
    }
}

void TEditorForm::ReadScaleDistance() {
  const FieldReading<int32_t> reading =
      ReadIntegerField(ScaleDist->text().toStdString(), Transform.MaxScaleDistance, ScaleDistanceLow, ScaleDistanceHigh);
  Transform.MaxScaleDistance = reading.value;
  TellReading(reading.beep, reading.warning);
}

void TEditorForm::ReadCriticalDistance() {
  const std::string text = CritDistEdit->text().toStdString();
  const FieldReading<int32_t> reading = ReadCriticalDistanceField(text, Transform.CriticalDistance);
  Transform.CriticalDistance = reading.value;
  // Any non-empty entry marks the coverage distance as set in the model, whatever the reading
  // returned.
  if (!text.empty()) model_.CoverageDistanceSet = 1;
  TellReading(reading.beep, reading.warning);
}

void TEditorForm::TellReading(bool beep, const std::string& warning) {
  // Beep() returns a callable, which is invoked here.
  if (beep) KeyFilter::Beep()();
  if (!warning.empty()) dialogs_.Warning(Text(warning));
}

// A mnemonic or the close box can act while a field still has the focus: the
// field is read first, as leaving it would.
void TEditorForm::ReadFocusedField() {
  auto* field = qobject_cast<QLineEdit*>(focusWidget());
  // Only fields of the transform panel, which share MatrixUpdateButton's parent, are read; any
  // line edit with another parent is skipped.
  if (field && field->parentWidget() == MatrixUpdateButton->parentWidget()) FieldLeft(field);
}

void TEditorForm::ScaleDistCheckBoxClick(bool checked) { Transform.ScaleDistances = checked; }

// ---- commands ----

void TEditorForm::MatrixUpdateButtonClick() {
  if (!editable_) return;
  ReadFocusedField();
  // The update is planned first. Notices appear as information and a refusal as an error; the
  // outcome is then passed to ApplyMatrixUpdate and the grid is reloaded at the same cell.
  MatrixUpdateOutcome outcome = PlanMatrixUpdate(model_, Transform);
  for (const std::string& notice : outcome.notices) dialogs_.Information(Text(notice));
  if (!outcome.applied()) dialogs_.Error(Text(outcome.refusal));
  ApplyMatrixUpdate(model_, outcome);
  distanceGrid_->Reload();
  ScrollDistGrid();
}

void TEditorForm::RemoveNodeButtonClick() {
  // The button's enabled state already covers the mode, the chosen node, the node count and the
  // metric, so a mnemonic cannot bypass those checks.
  if (!RemoveNodeButton->isEnabled()) return;
  dialogs_.Information("Delete No = " + QString::number(NodeToRemove));
  RemoveNode(model_, NodeToRemove);
  // FormShow reloads the grids and lists for the shorter table, clears the chosen node and resets
  // the transform fields.
  FormShow();
  dialogs_.Information("Numbnodes = " + QString::number(model_.Numbnodes));
}

void TEditorForm::SaveFile(const char* title, const char* filter, const std::string& extension,
                           std::string (*save)(const ModelState&, const std::string&)) {
  // The pattern is "*." followed by the extension that the metric code gives.
  const QString path = dialogs_.SaveFile(title, filter, Text("*." + extension));
  // An empty path saves nothing.
  if (path.isEmpty()) return;
  const std::string error = save(model_, path.toStdString());
  if (!error.empty()) dialogs_.Error(Text(error));
}

void TEditorForm::SaveButtonClick() {
  if (!editable_) return;
  const std::string rounding = FractionalValuesWarning(model_);
  // When values would be rounded, saving goes ahead only once the user confirms.
  if (!rounding.empty() && !dialogs_.Confirm(Text(rounding))) return;
  SaveFile("Save the demand data", DemandDataFilter, NodeFileExtension(model_.MetricCode), &SaveDemandData);
}

void TEditorForm::SaveDistButtonClick() {
  if (!editable_) return;
  SaveFile("Save the distances", EditedDistanceFilter, DistanceFileExtension(model_.MetricCode), &SaveEditedDistances);
}

void TEditorForm::CloseButtonClick() {
  // While a field has unread typing, Exit is disabled and closing does nothing.
  if (!CloseButton->isEnabled()) return;
  hide();
  // AddDataEditor connects finished to the main menu's ShowMenu.
  emit finished();
}

void AddDataEditor(TEditorForm& editor, TKorvelanMain& menu, TKorvelanMain::Steps& steps) {
  QObject::connect(&editor, &TEditorForm::finished, &menu, &TKorvelanMain::ShowMenu);
  steps.showDataEditor = [&editor](bool editable) { editor.Open(editable); };
  // Without a load step there is nothing to wrap.
  if (!steps.loadData) return;
  // The editor is hidden before a load replaces the model it shows.
  steps.loadData = [&editor, load = steps.loadData] {
    editor.hide();
    load();
  };
}

}  // namespace korvelan::app
