/*
 * A top-level window that lists the lines a heuristic reports during a run, under a pause check
 * box and an abort button taken from a shared row builder. ShowCleared starts a run by emptying
 * the list, zeroing the model's HeuristicAbort value and enabling abort. RunEnded, and
 * HideAfterUse through it, disable abort once the run is over. The solver side appends lines
 * through AddLines and asks PausesOnEachLine whether to wait after each one.
 */
#include "solve/TSHeuristicProgressForm.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "setup/FormStyle.h"
#include "solve/HeuristicRunRow.h"

namespace korvelan::app {

THeuristicProgressForm::THeuristicProgressForm(ModelState& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setObjectName("HeuristicProgressForm");
  setWindowTitle("Heuristic Progress Form");
  ProgressBox = new QListWidget(this);
  ProgressBox->setObjectName("ProgressBox");
  // A fixed-width font keeps text that is reported in columns aligned from one line to the next.
  ProgressBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const HeuristicRunRow row(
      this, model_, "Wait 100 ms after each line so that it can be read; clear it to run at full speed");
  PauseCheck = row.pause;
  AbortButton = row.abort;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBox);
  layout->addLayout(row.layout);
  resize(620, 420);
}

void THeuristicProgressForm::ShowCleared() {
  ProgressBox->clear();
  // HeuristicAbort is zeroed before each run, so a value left by an earlier run does not carry
  // over into this one.
  model_.HeuristicAbort = 0;
  AbortButton->setEnabled(true);
  show();
  raise();
}

void THeuristicProgressForm::RunEnded() { AbortButton->setEnabled(false); }

void THeuristicProgressForm::HideAfterUse() {
  RunEnded();
  hide();
}

void THeuristicProgressForm::AddLines(const std::vector<std::string>& lines) {
  AppendLines(ProgressBox, lines);
}

bool THeuristicProgressForm::PausesOnEachLine() const { return PauseCheck->isChecked(); }

void THeuristicProgressForm::showEvent(QShowEvent* event) {
  // A window restored by the window manager keeps its lines; showing it for a run clears them.
  if (!event->spontaneous()) ProgressBox->clear();
  QWidget::showEvent(event);
}

}  // namespace korvelan::app
