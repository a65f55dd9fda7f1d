// The run-models form's commands: the Lagrangian settings, the run and cancel.
#include <QPushButton>

#include "setup/RunModelsForm.h"
#include "shell/Dialogs.h"
#include "solve/RunHost.h"
#include "solve/SolveModel.h"

namespace korvelan::app {

namespace {

// The family whose Lagrangian settings a model uses.
char LagSettingsFamily(char problemCode) {
  // Every code other than 'M', 'F' and 'V' ('C', 'S', 'P', '&', '%' and any unknown code) uses the
  // covering family's settings.
  switch (problemCode) {
    case 'M': return 'M';
    case 'F': return 'F';
    case 'V': return 'V';
    default: return 'C';
  }
}

}  // namespace

void TRunModelsForm::ViewLagClick() {
  if (links_.openLagSettings) links_.openLagSettings(LagSettingsFamily(model_.ProblemCode));
}

void TRunModelsForm::ReturnButtonClick() {
  if (links_.openInvLocParameters) links_.openInvLocParameters();
}

void TRunModelsForm::ExecuteClick() {
  if (links_.setLagCaption)
    links_.setLagCaption("Lagrangian Progress Form " + QString::fromStdString(ProblemPhrase(model_.ProblemCode)));
  // The fatal flag is cleared before the run so that a value left over from an earlier run is not
  // read as this run's failure.
  model_.FatalError = 0;
  hide();
  // The running notice is used only when the Lagrangian progress display is off and a hook exists;
  // the same flag closes it after the run.
  const bool notice = model_.ShowLagProgress == 0 && links_.showRunningNotice;
  if (notice) {
    links_.showRunningNotice(true);
    host_.Delay(0, 100);
  }
  // The heuristic window is cleared for the run unless SolutionClass is 2, in which case it is
  // hidden.
  if (links_.prepareHeuristicProgress) links_.prepareHeuristicProgress(model_.SolutionClass != 2);
  const RunEnd end = ExecuteRun(model_, host_);
  if (notice) links_.showRunningNotice(false);
  if (links_.runEnded) links_.runEnded();
  menu_.Report(EndEvent(end), model_.ProblemCode);
  menu_.showMenu();
}

MenuEvent TRunModelsForm::EndEvent(RunEnd end) {
  switch (end) {
    case RunEnd::Fatal: return MenuEvent::RunFailed;
    case RunEnd::Stopped: return MenuEvent::LagRunStopped;
    // Completed falls through to the return below, as does any value outside the three listed.
    case RunEnd::Completed: break;
  }
  return MenuEvent::RunCompleted;
}

void TRunModelsForm::CloseButtonClick() {
  hide();
  // Cancelling the run puts the demands back to their loaded values before the menu is told.
  RestoreDemands(model_);
  menu_.showMenu();
  menu_.Report(MenuEvent::RunCancelled);
}

}  // namespace korvelan::app
