/*
 * Two table models feed the data editor's grids: one row per node with five columns for name,
 * longitude, latitude, demand and fixed cost, and a square grid of node-to-node distances. Both
 * derive from EditorGridModel, which counts rows from the model's node count, allows editing only
 * while in editable mode, and turns a rejected edit into a queued warning. View row and column r
 * stand for node r + 1, so every read and write goes through the one-based ModelState accessors
 * and the edit functions. CaptionedTable is a table view that puts a caption label over its header
 * corner.
 */
#include "data/EditorGrids.h"

#include <QHeaderView>
#include <QLabel>

#include "data/DataEdits.h"

namespace korvelan::app {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

const NodeField Columns[] = {NodeField::Name, NodeField::XCoord, NodeField::YCoord, NodeField::Demand,
                             NodeField::FixedCost};
const char* const ColumnCaptions[] = {"Node Name", "Longitude", "Latitude", "Demand", "Fixed Cost"};

// A node's name as the grid shows it: the stored name when it has one or names
// are shown, otherwise its number label.
QString NameCell(const ModelState& m, int node) {
  const std::string& name = m.Node(node).NodeName;
  return Text(name.empty() ? NodeLabel(m, node) : name);
}

}  // namespace

// ---- shared ----

EditorGridModel::EditorGridModel(ModelState& model, Warn warn, QObject* parent)
    : QAbstractTableModel(parent), model_(model), warn_(std::move(warn)) {}

// A reset tells every attached view to requery row and column counts and all cells, which is
// needed after the node count changes, for example after a node is removed.
void EditorGridModel::Reload() {
  beginResetModel();
  endResetModel();
}

// The table is flat, so any valid parent has no children; with Numbnodes = 4 the views show rows
// 0..3 for nodes 1..4.
int EditorGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : model_.Numbnodes; }

Qt::ItemFlags EditorGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Without this flag the views never open a cell editor, so the read-only mode needs no checks in
  // the views themselves.
  if (editable_) f |= Qt::ItemIsEditable;
  return f;
}

// An empty warning means the edit was taken and returns false; any text means the edit was refused
// and returns true.
bool EditorGridModel::Refuse(const std::string& warning) {
  if (warning.empty()) return false;
  // The cell's editor is still closing while its text is stored; the message
  // box waits until it has gone so the focus change it causes commits nothing.
  QMetaObject::invokeMethod(this, [this, text = Text(warning)] { warn_(text); }, Qt::QueuedConnection);
  return true;
}

// ---- node data ----

int NodeGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant NodeGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const NodeField field = Columns[index.column()];
  // Numeric columns are right-aligned; the name column keeps the default alignment.
  if (role == Qt::TextAlignmentRole && field != NodeField::Name) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int node = index.row() + 1;
  // Only the displayed name falls back to the number label; EditRole returns the stored text, so
  // an unnamed node opens its editor empty rather than on its label.
  if (field == NodeField::Name && role == Qt::DisplayRole) return NameCell(model_, node);
  return Text(NodeFieldText(model_, node, field));
}

bool NodeGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !Editable()) return false;
  const int node = index.row() + 1;
  const NodeField field = Columns[index.column()];
  const std::string text = value.toString().trimmed().toStdString();
  // An unchanged name, such as an empty editor left empty, is accepted without calling
  // EditNodeField, so it raises no warning and no nameChanged.
  if (field == NodeField::Name && text == NodeFieldText(model_, node, field)) return true;
  // On refusal the stored value stays as it was and the view keeps showing it; the warning appears
  // once the editor has closed.
  if (Refuse(EditNodeField(model_, node, field, text))) return false;
  emit dataChanged(index, index);
  // Only name edits emit nameChanged, so listeners that show node names are not refreshed for
  // numeric edits.
  if (field == NodeField::Name) emit nameChanged();
  return true;
}

QVariant NodeGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // The vertical header shows the one-based node number.
  if (orientation == Qt::Horizontal) return section >= 0 && section < 5 ? ColumnCaptions[section] : QVariant();
  return section + 1;
}

// ---- distances ----

int DistanceGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : model_.Numbnodes; }

QVariant DistanceGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  const int row = index.row() + 1, column = index.column() + 1;
  // The tooltip names the entry by its one-based row and column.
  if (role == Qt::ToolTipRole) return Text(DistanceEntryCaption(row, column));
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return QString::number(model_.DistanceMatrix.at(row, column));
}

bool DistanceGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !Editable()) return false;
  const int row = index.row() + 1, column = index.column() + 1;
  if (Refuse(EditDistance(model_, row, column, value.toString().toStdString()))) return false;
  emit dataChanged(index, index);
  return true;
}

QVariant DistanceGridModel::headerData(int section, Qt::Orientation, int role) const {
  // Both orientations share one label because the matrix is square: section 0 is node 1 along
  // either axis.
  const QString label = Text(DistanceHeaderLabel(model_, section + 1));
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return label;
  return {};
}

void DistanceGridModel::RefreshHeaders() {
  // With no nodes the range would be 0..-1, so no signal is sent.
  if (model_.Numbnodes == 0) return;
  emit headerDataChanged(Qt::Vertical, 0, model_.Numbnodes - 1);
  emit headerDataChanged(Qt::Horizontal, 0, model_.Numbnodes - 1);
}

// ---- the table with a corner caption ----

CaptionedTable::CaptionedTable(const QString& corner, QWidget* parent) : QTableView(parent) {
  // The label is a child of the view, so it is drawn over the corner area that the headers leave
  // free.
  corner_ = new QLabel(corner, this);
  corner_->setAlignment(Qt::AlignCenter);
  corner_->setAutoFillBackground(true);
  // Without this, a click on the corner would select the whole grid under the caption.
  setCornerButtonEnabled(false);
}

// The base call sizes the headers first; the label is then fitted to the new header width and
// height, and raised so the viewport and headers do not cover it.
void CaptionedTable::updateGeometries() {
  QTableView::updateGeometries();
  const int frame = frameWidth();
  corner_->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
  corner_->raise();
}

}  // namespace korvelan::app
