/*
 * Builds every step form of the program as members and wires them together. One MenuLink
 * forwarding to the main menu is shared by all of them. The run form gets hooks into the solve
 * windows, the results form gets hooks to the settings reports and the inventory forms, and closed
 * signals bring the calling form back. Report windows owned here are registered with the results
 * form's navigator under their ReportPage, so the results form can open them. AddSteps gives the
 * main menu its three entry points.
 */
#include "setup/StepForms.h"

#include "reports/BasicResultsForm.h"
#include "reports/ReportNavigator.h"
#include "shell/Dialogs.h"
#include "shell/Printing.h"
#include "solve/SolveWindows.h"

namespace korvelan::app {

namespace {

// The lambdas capture the main menu by reference, so the link is usable only while that window
// exists.
MenuLink LinkTo(TKorvelanMain& menu) {
  MenuLink link;
  link.apply = [&menu](MenuEvent event, char code) { menu.Apply(event, code); };
  link.showMenu = [&menu] { menu.ShowMenu(); };
  // enabled reads the menu's current button state each time it is asked.
  link.enabled = [&menu](MenuButton b) { return menu.State()[b]; };
  return link;
}

PrintSinkFactory PrinterOf(Dialogs& dialogs) {
  // The factory opens nothing by itself; each call starts a new print job titled "KORVELAN".
  return [&dialogs]() -> std::unique_ptr<PrintSink> { return OpenPrintJob(dialogs, "KORVELAN"); };
}

}  // namespace

StepForms::StepForms(ModelState& model, Dialogs& dialogs, TKorvelanMain& menu, SolveWindows& solve)
    : link(LinkTo(menu)),
      parameters(model, dialogs, link),
      forceNodes(model, dialogs, solve.host, link),
      initialSolution(model, dialogs, solve.host, link),
      forcedNodes(model, PrinterOf(dialogs)),
      run(model, dialogs, solve.host, link, RunLinks(solve)),
      results(model, dialogs, solve.host, link, PrinterOf(dialogs), ResultLinks()),
      coveringSettingsReport(model, dialogs),
      medianSettingsReport(model, dialogs),
      fixedSettingsReport(model, dialogs),
      geneticSettings(model, dialogs),
      geneticReport(model, PrinterOf(dialogs)),
      invLocParameters(model, dialogs),
      invLocCostReport(model, dialogs, solve.host, PrinterOf(dialogs)),
      invLocParameterReport(model, "Parameters for Brask Inventory Location Model",
                            [](const ModelState& m, int) { return TolvanParameterReport(m); }, PrinterOf(dialogs)),
      invLocOrderFrequency(model, "Order Frequency From Plant(s)",
                           [](const ModelState& m, int) { return TolvanOrderFrequency(m); }, PrinterOf(dialogs)),
      invLocSettingsReport(model, dialogs),
      forceAssignments(model, dialogs, solve.host),
      model_(model),
      dialogs_(dialogs) {
  // Wiring runs after every member is built, because the connections take the members' addresses.
  LinkForms();
}

RunFormLinks StepForms::RunLinks(SolveWindows& solve) {
  RunFormLinks links;
  links.setLagCaption = [&solve](const QString& caption) { solve.lagrangian.setWindowTitle(caption); };
  links.showRunningNotice = [&solve](bool visible) { solve.running.setVisible(visible); };
  links.prepareHeuristicProgress = [&solve](bool used) {
    // A used heuristic window is shown cleared; an unused one is hidden.
    if (used)
      solve.heuristic.ShowCleared();
    else
      solve.heuristic.hide();  // no lines of an earlier run beside this one
  };
  links.runEnded = [&solve] { solve.CloseRunWindows(); };
  // The hooks capture this, so they are valid only while StepForms lives.
  links.openLagSettings = [this](char family) { OpenLagSettings(family); };
  links.openGeneticSettings = [this] {
    geneticSettings.show();
    geneticSettings.raise();
    geneticSettings.activateWindow();
  };
  links.openInvLocParameters = [this] { invLocParameters.Open(); };
  return links;
}

ResultsLinks StepForms::ResultLinks() {
  ResultsLinks links;
  links.settingsReport = [this](const QString& family) { OpenSettingsReport(family); };
  links.requireAssignments = [this] {
    // Results is hidden while assignments are forced; the closed connection in LinkInvLocForms
    // reopens it.
    results.hide();
    forceAssignments.Open();
  };
  links.inventoryInputs = [this] {
    // The inventory parameter page is opened by the navigator, and the callback reopens the
    // results form afterwards.
    results.Navigator().OpenOutside(ReportPage::InvLocParameters, [this] { results.Open(); });
  };
  return links;
}

void StepForms::SetLagSettings(std::function<void(char family)> open) { lagSettings_ = std::move(open); }

void StepForms::OpenLagSettings(char family) {
  // The run form stays open with its choices while the settings are edited.
  if (lagSettings_) lagSettings_(family);
}

void StepForms::OpenSettingsReport(const QString& family) {
  const auto report = settingsReports_.find(family);
  // Only the families registered in settingsReports_ ("covering", "median", "fixed", and "invloc"
  // from LinkInvLocForms) have a report; any other gets the warning.
  if (report == settingsReports_.end()) {
    dialogs_.Warning("The Lagrangian settings report of this model is not available in this version.");
    return;
  }
  // The basic results window hides while the report is up; each report's returnToBasic signal
  // shows it again.
  results.BasicResults()->hide();
  report->second->show();
  report->second->raise();
}

void StepForms::LinkForms() {
  // Each pair of connections is a round trip: the parameter form hides and opens the other form,
  // and that form's closed signal shows the parameter form again.
  QObject::connect(&parameters, &TParameterForm::forceNodesRequested, &forceNodes, &TForceNodesMenu::Open);
  QObject::connect(&forceNodes, &TForceNodesMenu::closed, &parameters, &QWidget::show);
  QObject::connect(&parameters, &TParameterForm::initializeNodesRequested, &initialSolution,
                   &TInitialSolutionForm::Open);
  QObject::connect(&initialSolution, &TInitialSolutionForm::closed, &parameters, &QWidget::show);
  results.Navigator().Add(ReportPage::ForcedNodes, &forcedNodes);
  results.Navigator().Add(ReportPage::GeneticParameters, &geneticReport);
  QObject::connect(&geneticSettings, &TGAForm::closed, &run, [this] {
    run.show();
    run.raise();
  });
  // Assigning the map replaces its contents, so the "invloc" entry added in LinkInvLocForms
  // survives only because that call comes after this line.
  settingsReports_ = {{"covering", &coveringSettingsReport},
                      {"median", &medianSettingsReport},
                      {"fixed", &fixedSettingsReport}};
  QObject::connect(&coveringSettingsReport, &TShowLagCovSettings::returnToBasic, results.BasicResults(),
                   &QWidget::show);
  for (LagSettingsReport* report : {static_cast<LagSettingsReport*>(&medianSettingsReport),
                                    static_cast<LagSettingsReport*>(&fixedSettingsReport)})
    QObject::connect(report, &LagSettingsReport::returnToBasic, results.BasicResults(), &QWidget::show);
  LinkInvLocForms();
  QObject::connect(&initialSolution, &TInitialSolutionForm::showStatusRequested, &forcedNodes, [this] {
    results.Navigator().OpenOutside(ReportPage::ForcedNodes, [this] { initialSolution.show(); });
  });
}

void StepForms::LinkInvLocForms() {
  results.Navigator().Add(ReportPage::InvLocCostSummary, &invLocCostReport);
  results.Navigator().Add(ReportPage::InvLocParameters, &invLocParameterReport);
  results.Navigator().Add(ReportPage::InvLocOrderFrequency, &invLocOrderFrequency);
  // The order-frequency sections are stacked vertically instead of side by side.
  invLocOrderFrequency.StackSections();
  invLocParameterReport.resize(1100, 520);
  settingsReports_["invloc"] = &invLocSettingsReport;
  QObject::connect(&invLocSettingsReport, &LagSettingsReport::returnToBasic, results.BasicResults(), &QWidget::show);
  // Closing the forced-assignment form reopens results, completing the round trip begun in
  // ResultLinks.
  QObject::connect(&forceAssignments, &TForceAssignments::closed, &results, &TShowResultsForm::Open);
  // The parameter form returns to the run form; with no run form left to run the
  // model (it was cancelled meanwhile), the demands go back to their loaded values.
  QObject::connect(&invLocParameters, &TTolvParamForm::closed, &run, [this] {
    if (run.isVisible()) {
      run.raise();
      run.activateWindow();
    } else {
      RestoreDemands(model_);
    }
  });
}

void StepForms::AddSteps(TKorvelanMain::Steps& steps) {
  // The main menu reaches the forms only through these three hooks.
  steps.setParameters = [this] { parameters.Open(); };
  steps.runModels = [this] { run.Open(); };
  steps.displayResults = [this] { results.Open(); };
}


}  // namespace korvelan::app
