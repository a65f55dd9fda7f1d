/*
 * Shows a report that a builder function computes from the model, as one column per section (a
 * heading and a list), plus a messages label and a red coverage warning. Refresh fills the
 * optional node selector with 1..Numbnodes and picks the starting node. It then calls Show, which
 * runs the builder with that choice and lays out the result. The node selector and the sort
 * buttons change nothing except the integer choice passed back into Show. The last choice is kept
 * in choice_ so that PrintTo rebuilds the same report for the printer.
 */
#include "reports/TextReportForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/ReportPrinting.h"
#include "setup/FormStyle.h"

namespace korvelan::app {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Message lines become one newline-separated text for the single messages label; an empty vector
// gives an empty string, and Show then hides the label.
QString JoinLines(const std::vector<std::string>& lines) {
  QStringList joined;
  for (const std::string& line : lines) joined << Text(line);
  return joined.join('\n');
}

}  // namespace

TextReportForm::TextReportForm(ModelState& model, const QString& caption, Builder builder, PrintSinkFactory printer,
                               QWidget* parent)
    : ReportWindow(caption, std::move(printer), parent), model_(model), builder_(std::move(builder)) {
  // The sections area starts as a left-to-right row, and EnsureSections appends one column to it
  // per section; StackSections can later turn the same row into a top-to-bottom stack.
  sectionsArea_ = new QWidget;
  auto* sections = new QHBoxLayout(sectionsArea_);
  sections->setContentsMargins(0, 0, 0, 0);
  messages_ = new QLabel;
  messages_->setFont(FixedPitchFont());
  messages_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  warning_ = new QLabel;
  warning_->setStyleSheet("color: red; font-weight: bold;");
  // Stretch 1 gives the section columns all spare height, while the messages and warning labels
  // keep their natural size underneath.
  Body()->addWidget(sectionsArea_, 1);
  Body()->addWidget(messages_);
  Body()->addWidget(warning_);
  resize(760, 520);
}

void TextReportForm::AddNodeSelector(const QString& caption, std::function<int(const ModelState&)> initial) {
  selector_ = new QComboBox;
  selector_->setMinimumWidth(90);
  initialNode_ = std::move(initial);
  auto* label = new QLabel(caption);
  label->setBuddy(selector_);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(selector_);
  row->addStretch(1);
  // Inserting at index 0 puts the selector row above everything already in the body; a command row
  // added later by AddSortCommand would go above it in turn.
  Body()->insertLayout(0, row);
  // Item k is node k + 1.
  connect(selector_, &QComboBox::activated, this, [this](int index) { Show(index + 1); });
}

QPushButton* TextReportForm::AddSortCommand(const QString& caption, int order) {
  // The command row is created on the first sort command only and holds just a trailing stretch at
  // first.
  if (!commands_) {
    commands_ = new QWidget;
    auto* row = new QHBoxLayout(commands_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    Body()->insertWidget(0, commands_);
  }
  QPushButton* button = MakeButton(caption, "");
  auto* row = static_cast<QHBoxLayout*>(commands_->layout());
  // Inserting before the last item, the stretch, keeps the buttons left-aligned in the order they
  // were added: the first goes in at 0, the second at 1, and so on.
  row->insertWidget(row->count() - 1, button);
  // The button's order value is passed as the choice, so for a sorted report the builder reads the
  // choice as the sort order, not as a node.
  connect(button, &QPushButton::clicked, this, [this, order] { Show(order); });
  return button;
}

void TextReportForm::StackSections() {
  static_cast<QBoxLayout*>(sectionsArea_->layout())->setDirection(QBoxLayout::TopToBottom);
}

void TextReportForm::Refresh() {
  // Without a node selector the builder always gets choice 0.
  int choice = 0;
  if (selector_) {
    QStringList numbers;
    numbers.reserve(model_.Numbnodes);
    for (int n = 1; n <= model_.Numbnodes; ++n) numbers << QString::number(n);
    selector_->clear();
    selector_->addItems(numbers);  // one insertion: 10,000 nodes fill the list at once
    choice = initialNode_ ? initialNode_(model_) : 1;
    // An initial node outside 1..Numbnodes leaves no item selected, yet Show still gets that
    // value; with 5 nodes and a hook returning 7, the index is -1 and Show(7) runs.
    selector_->setCurrentIndex(choice >= 1 && choice <= model_.Numbnodes ? choice - 1 : -1);
  }
  Show(choice);
}

void TextReportForm::Show(int choice) {
  choice_ = choice;
  report_ = builder_(model_, choice);
  setWindowTitle(Text(report_.caption));
  // Columns are only ever added. When a report has fewer sections than an earlier one, the loop
  // below runs over every existing column and hides the extras.
  EnsureSections(report_.sections.size());
  for (size_t s = 0; s < lists_.size(); ++s) {
    const bool used = s < report_.sections.size();
    // A used section with an empty heading keeps its list visible but hides its heading label.
    headings_[s]->setVisible(used && !report_.sections[s].heading.empty());
    lists_[s]->setVisible(used);
    if (!used) continue;
    headings_[s]->setText(Text(report_.sections[s].heading));
    FillList(lists_[s], report_.sections[s].lines);
  }
  messages_->setText(JoinLines(report_.messages));
  messages_->setVisible(!report_.messages.empty());
  warning_->setText(Text(report_.coverageWarning));
  warning_->setVisible(!report_.coverageWarning.empty());
}

void TextReportForm::EnsureSections(size_t count) {
  while (lists_.size() < count) {
    auto* column = new QVBoxLayout;
    auto* heading = new QLabel;
    QFont bold = FixedPitchFont();
    bold.setBold(true);
    heading->setFont(bold);
    auto* list = new QListWidget;
    list->setFont(FixedPitchFont());
    column->addWidget(heading);
    column->addWidget(list, 1);
    static_cast<QHBoxLayout*>(sectionsArea_->layout())->addLayout(column, 1);
    headings_.push_back(heading);
    lists_.push_back(list);
  }
}

void TextReportForm::PrintTo(PrintSink& sink) {
  // The report is rebuilt from the current model for the last shown choice, so the printout
  // reflects the model as it is now; the widgets are not refilled.
  report_ = builder_(model_, choice_);
  PrintListReport(sink, report_);
}

}  // namespace korvelan::app
