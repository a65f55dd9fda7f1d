#include "solve/SolveWindows.h"

#include <QCheckBox>

namespace korvelan::app {

SolveWindows::SolveWindows(ModelState& model, Dialogs& dialogs)
    : heuristic(model),
      lagrangian(model),
      genetic(model),
      host({&heuristic, &lagrangian, &messages, &errors, &genetic, &swap}, dialogs) {
  // "Pause on each line" is one choice, offered by both windows that list a
  // heuristic's lines: a genetic run writes to both.
  QObject::connect(heuristic.PauseCheck, &QCheckBox::toggled, genetic.PauseCheck, &QCheckBox::setChecked);
  QObject::connect(genetic.PauseCheck, &QCheckBox::toggled, heuristic.PauseCheck, &QCheckBox::setChecked);
}

void SolveWindows::CloseRunWindows() {
  heuristic.HideAfterUse();
  genetic.hide();
  lagrangian.hide();
  swap.hide();
  running.hide();
  messages.hide();
  errors.hide();
}

}  // namespace korvelan::app
