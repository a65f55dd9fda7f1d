// The fixed family's settings table for the settings registry: the settings the
// fixed-charge Lagrangian form edits, by their component names.
#include "median/LagrangianTableRows.h"

namespace korvelan {
namespace {

// Binds a setting to a member of the Fixed block of ModelState under the "fixed" family. The auto
// member pointer lets Real, Integer and Flag members share this one helper.
SettingDef Own(const char* name, SettingKind kind, auto FixedSettings::*member, Extended def) {
  return RecordSetting("fixed", name, kind, &ModelState::Fixed, member, def);
}

// Failure limits run from 1 to one more than NoIter. They are computed from the model on each
// call, so they follow whatever NoIter holds when a value is checked.
SettingBounds FailureBounds(const ModelState& m) { return {1, Extended(m.Fixed.NoIter) + 1}; }

}  // namespace

// Each Add pairs a setting with its default, and most also with bounds. RootNodeValue takes the
// same bounds as NoIter, and Failures and RootFail both use FailureBounds. The entries with no
// WithBounds are flags and the terminal choice.
void RegisterFixedSettings(SettingsRegistry& registry) {
  using K = SettingKind;
  registry.Add(WithBounds(Own("PctDiff", K::Real, &FixedSettings::PctDiff, 0), FixedBounds(0, 10)));
  registry.Add(WithBounds(Own("NoIter", K::Integer, &FixedSettings::NoIter, 400), IterationBounds));
  registry.Add(WithBounds(Own("RootNodeValue", K::Integer, &FixedSettings::RootNodeValue, 400), IterationBounds));
  registry.Add(WithBounds(Own("MinAlpha", K::Real, &FixedSettings::MinAlpha, 1e-8L), FixedBounds(1e-8L, 0.5L)));
  registry.Add(WithBounds(Own("Failures", K::Integer, &FixedSettings::Failures, 12), FailureBounds));
  registry.Add(WithBounds(Own("RootFail", K::Integer, &FixedSettings::RootFail, 12), FailureBounds));
  registry.Add(WithBounds(Own("DampingTerm", K::Real, &FixedSettings::DampingTerm, 0.3L), FixedBounds(0, 1)));
  registry.Add(WithBounds(Own("Constant", K::Real, &FixedSettings::Constant, 0), ConstantBounds));
  registry.Add(WithBounds(Own("Slope", K::Real, &FixedSettings::Slope, 0), FixedBounds(0, 10)));
  registry.Add(WithBounds(Own("Average", K::Real, &FixedSettings::Average, 10), FixedBounds(0, 100)));
  registry.Add(WithBounds(Own("Demand", K::Real, &FixedSettings::Demand, 0), FixedBounds(0, 10000)));
  registry.Add(WithBounds(Own("Fixed", K::Real, &FixedSettings::Fixed, 10), FixedBounds(0, 10000)));
  registry.Add(WithBounds(Own("DepthVar", K::Integer, &FixedSettings::DepthVar, -1), DepthBounds));
  // CovDistWeight, MultiplyBox, BranchAndBound and ShowProgress live in ModelState members rather
  // than in FixedSettings, so they go through MemberSetting instead of Own. CovDistWeight is
  // stored in AddedConstant.
  registry.Add(WithBounds(MemberSetting("fixed", "CovDistWeight", K::Real, &ModelState::AddedConstant, 0),
                          FixedBounds(0, 100000000)));
  registry.Add(MemberSetting("fixed", "MultiplyBox", K::Flag, &ModelState::AddedConstantMultiplied, 0));
  registry.Add(MemberSetting("fixed", "BranchAndBound", K::Flag, &ModelState::BranchAndBoundOn, 1));
  registry.Add(Own("FailureCount", K::Flag, &FixedSettings::FailureCount, 1));
  registry.Add(Own("ExchangeSearch", K::Flag, &FixedSettings::ExchangeSearch, 1));
  // The terminal choice has no member pointer: it reads m.Fixed.TerminalSubstitution and writes
  // through SetFixedTerminalChoice.
  registry.Add(TerminalSetting(
      "fixed", [](const ModelState& m) { return m.Fixed.TerminalSubstitution; }, SetFixedTerminalChoice));
  registry.Add(MemberSetting("fixed", "ShowProgress", K::Flag, &ModelState::ShowLagProgress, 1));
  registry.Add(Own("RootNodeBox", K::Flag, &FixedSettings::RootNodeBox, 1));
  // Attaches FixedQuitRule to the family, after all of its settings are added.
  registry.SetQuitRule("fixed", FixedQuitRule);
}

}  // namespace korvelan
