/*
 * Works out the main menu's button state after each event, the work-area line that state implies,
 * and the weighting-constant warning text. NextMenuState starts from a copy of the current state
 * and changes only the buttons an event names, so every other button keeps its value;
 * ProgramStarted alone rebuilds the state from scratch. MenuStatusText reads only that state, so
 * its lines stay in step with whatever the rules enable.
 */
#include "shell/MenuStates.h"

#include <initializer_list>

#include "solve/TextFormat.h"

namespace korvelan::app {

namespace {

using B = MenuButton;

// Writes the same value to each listed button; a button listed twice simply gets it twice.
void Set(MenuState& s, std::initializer_list<B> buttons, bool on) {
  for (B b : buttons) s.enabled[static_cast<int>(b)] = on;
}

// Results are the three buttons that act on a solution; RunsAndResults adds the two run buttons,
// for events after which the parameters must be set again.
constexpr std::initializer_list<B> Results = {B::DisplayResults, B::MapResults, B::ExchangeSites};
constexpr std::initializer_list<B> RunsAndResults = {B::RunModels, B::TradeoffCurves, B::DisplayResults,
                                                     B::MapResults, B::ExchangeSites};

// Solutions of these models cannot be changed by hand.
bool ExchangeAllowedAfterRun(char code) {
  // After RunCompleted, ExchangeSites stays off for these five codes; any other code, the default
  // ' ' included, enables it.
  for (char c : {'S', 'P', '%', '&', 'V'})
    if (code == c) return false;
  return true;
}

// Only load, exit, about, hint and print setup start enabled; every other entry is false from the
// value-initialised array.
MenuState StartState() {
  MenuState s;
  Set(s, {B::LoadData, B::ExitKorvelan, B::AboutButton, B::HintShow, B::PrintSetter}, true);
  s.backgroundVisible = true;
  return s;
}

}  // namespace

MenuState NextMenuState(const MenuState& state, MenuEvent event, char problemCode) {
  // For example, DataLoaded never names LoadData, so LoadData stays enabled from the start state.
  MenuState s = state;
  switch (event) {
    case MenuEvent::ProgramStarted:
      return StartState();
    case MenuEvent::LoadFormOpened:
      s.backgroundVisible = true;
      Set(s, {B::ViewData, B::EditButton}, false);
      break;
    case MenuEvent::LoadCancelled:
      Set(s, {B::SetParameters}, false);
      Set(s, RunsAndResults, false);
      break;
    case MenuEvent::DataLoaded:
      Set(s, {B::SetParameters, B::EditButton, B::ViewData}, true);
      Set(s, RunsAndResults, false);
      break;
    case MenuEvent::EditorOpenedEditable:
      Set(s, {B::SetParameters}, true);
      Set(s, RunsAndResults, false);
      break;
    case MenuEvent::ParametersCancelledAfterChange:
      Set(s, RunsAndResults, false);
      break;
    case MenuEvent::ParametersDone:
      Set(s, {B::RunModels, B::TradeoffCurves}, true);
      Set(s, Results, false);
      // The background goes away so the work area can show the status line and the last run's
      // notes.
      s.backgroundVisible = false;
      break;
    case MenuEvent::ForcedStatusesChanged:
    case MenuEvent::InitialSolutionChanged:
    case MenuEvent::RunCancelled:
    case MenuEvent::RunFailed:
    case MenuEvent::TradeoffCancelled:
      // These events leave RunModels and TradeoffCurves as they are and turn off only the result
      // buttons.
      Set(s, Results, false);
      break;
    case MenuEvent::RunCompleted:
      Set(s, {B::DisplayResults, B::MapResults}, true);
      Set(s, {B::ExchangeSites}, ExchangeAllowedAfterRun(problemCode));
      break;
    case MenuEvent::LagRunStopped:
      Set(s, {B::ExchangeSites}, false);
      break;
    case MenuEvent::TradeoffTraced:
      Set(s, {B::DisplayResults, B::MapResults}, true);
      // Unlike RunCompleted, the tradeoff rule turns ExchangeSites off for 'D' alone.
      Set(s, {B::ExchangeSites}, problemCode != 'D');
      break;
  }
  return s;
}

std::string MenuStatusText(const MenuState& state) {
  // Checked from the most advanced state down: after ParametersDone, DisplayResults is false, so
  // the second line is chosen; after RunCompleted both are true, so the first.
  if (state[B::RunModels] && state[B::DisplayResults])
    return "Results are ready. Display or map them, or run another model.";
  if (state[B::RunModels]) return "Parameters are set. Run a model or trace tradeoff curves.";
  if (state[B::SetParameters]) return "Set the parameters to run a model or trace tradeoff curves.";
  return "Load a data set to begin.";
}

std::string WeightingConstantQuestion(long double addedConstant) {
  return "WARNING ... WARNING\r\rConstant multiplier for distances > coverage distance is not equal to 0\r"
         "Current constant = " +
         FormatFixed(addedConstant, 15, 3) + "\r" +
         "Do you want to reset the weighting constant for distances greater than the coverage distance?" +
         "\r\r" + "WARNING ... WARNING";
}

}  // namespace korvelan::app
