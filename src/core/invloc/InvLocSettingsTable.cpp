// The invloc family's settings tables for the settings registry:
//   "invloc"    every control of the model's Lagrangian settings form. Those it shares
//               with the fixed-charge form edit the same member, so a change on either
//               form shows on both;
//   "invparams" the fourteen model parameters by the parameter form's edit boxes.
#include "invloc/InvLocModel.h"
#include "invloc/InvLocSettingsRules.h"
#include "median/LagrangianTableRows.h"

namespace korvelan {
namespace {

// Builds an "invloc" row that reads and writes a member of the model's own record, m.InvLoc; def
// is the row's default value in the registry.
SettingDef Own(const char* name, SettingKind kind, auto InvLocSettings::*member, Extended def) {
  return RecordSetting("invloc", name, kind, &ModelState::InvLoc, member, def);
}

// Builds an "invloc" row bound to a member of m.Fixed, the record the fixed-charge form also
// edits, so the two forms share the value.
SettingDef Shared(const char* name, SettingKind kind, auto FixedSettings::*member, Extended def) {
  return RecordSetting("invloc", name, kind, &ModelState::Fixed, member, def);
}

// The upper limit is read from the current root iteration limit whenever the bounds are asked for,
// so it moves with RootNodeValue; with RootNodeValue 1200 a failure count may be 1 to 1201.
SettingBounds FailureBounds(const ModelState& m) { return {1, Extended(m.InvLoc.TolvanRootNodeValue) + 1}; }

void RegisterLagrangianRows(SettingsRegistry& registry) {
  using K = SettingKind;
  using F = FixedSettings;
  using I = InvLocSettings;
  registry.Add(WithBounds(Shared("PctDiff", K::Real, &F::PctDiff, 0), FixedBounds(0, 10)));
  // NoIter and RootNodeValue edit this model's own iteration limits, unlike the other numeric
  // rows, which edit fixed-charge members.
  registry.Add(WithBounds(Own("NoIter", K::Integer, &I::TolvanNoIter, 400), IterationBounds));
  registry.Add(WithBounds(Own("RootNodeValue", K::Integer, &I::TolvanRootNodeValue, 1200), IterationBounds));
  registry.Add(WithBounds(Shared("MinAlpha", K::Real, &F::MinAlpha, 1e-8L), FixedBounds(1e-8L, 0.5L)));
  registry.Add(WithBounds(Own("Failures", K::Integer, &I::TolvanFailures, 12), FailureBounds));
  registry.Add(WithBounds(Own("RootFail", K::Integer, &I::TolvanRootFail, 36), FailureBounds));
  registry.Add(WithBounds(Shared("DampingTerm", K::Real, &F::DampingTerm, 0.3L), FixedBounds(0, 1)));
  registry.Add(WithBounds(Shared("Constant", K::Real, &F::Constant, 0), ConstantBounds));
  registry.Add(WithBounds(Shared("Slope", K::Real, &F::Slope, 0), FixedBounds(0, 10)));
  registry.Add(WithBounds(Shared("Average", K::Real, &F::Average, 10), FixedBounds(0, 100)));
  registry.Add(WithBounds(Shared("Demand", K::Real, &F::Demand, 0), FixedBounds(0, 10000)));
  registry.Add(WithBounds(Shared("Fixed", K::Real, &F::Fixed, 10), FixedBounds(0, 10000)));
  registry.Add(WithBounds(Shared("DepthVar", K::Integer, &F::DepthVar, -1), DepthBounds));
  // CovDistWeight is stored in ModelState::AddedConstant itself, not in either settings record,
  // and may range from 0 to 100000000.
  registry.Add(WithBounds(MemberSetting("invloc", "CovDistWeight", K::Real, &ModelState::AddedConstant, 0),
                          FixedBounds(0, 100000000)));
  registry.Add(MemberSetting("invloc", "BranchAndBound", K::Flag, &ModelState::BranchAndBoundOn, 1));
  registry.Add(Shared("FailureCount", K::Flag, &F::FailureCount, 1));
  registry.Add(Shared("ExchangeSearch", K::Flag, &F::ExchangeSearch, 1));
  // The terminal choice is read from m.Fixed.TerminalSubstitution and written through
  // SetFixedTerminalChoice, so it is shared with the fixed-charge form.
  registry.Add(TerminalSetting(
      "invloc", [](const ModelState& m) { return m.Fixed.TerminalSubstitution; }, SetFixedTerminalChoice));
  registry.Add(MemberSetting("invloc", "ShowProgress", K::Flag, &ModelState::ShowLagProgress, 1));
  // The row named RootNodeForcing edits RootNodeBox, which TolvanLagrangian tests before the
  // reduced-cost site fixing at the root.
  registry.Add(Shared("RootNodeForcing", K::Flag, &F::RootNodeBox, 1));
  registry.Add(Own("ShowExchangeProgress", K::Flag, &I::ShowExchangeProgress, 0));
  registry.Add(Own("DoBoundingBox", K::Flag, &I::DoBoundingBox, 1));
}

// The parameter form reports a range with both limits in fixed style, 12 digits, 4 decimals.
void RegisterParameterRows(SettingsRegistry& registry) {
  // One Real row per entry of TolvanParameterTable, named by its edit box, with that entry's
  // default and range.
  for (const TolvanParameterDef& row : TolvanParameterTable()) {
    SettingDef def;
    def.family = "invparams";
    def.name = row.editName;
    def.kind = SettingKind::Real;
    // The member pointer is copied into both lambdas so that they do not refer to the loop's row;
    // set narrows the registry's Extended to the double the parameter record holds.
    const auto member = row.member;
    def.defaultValue = row.defaultValue;
    def.get = [member](const ModelState& m) { return Extended(m.InvLoc.Parameters.*member); };
    def.set = [member](ModelState& m, Extended v) { m.InvLoc.Parameters.*member = static_cast<double>(v); };
    def.bounds = FixedBounds(row.lo, row.hi);
    def.boundPrecision = 12;
    def.boundDecimals = 4;
    registry.Add(std::move(def));
  }
}

}  // namespace

// Registers both tables and the quit rule of the "invloc" family.
void RegisterInvLocSettings(SettingsRegistry& registry) {
  RegisterLagrangianRows(registry);
  RegisterParameterRows(registry);
  registry.SetQuitRule("invloc", TolvanQuitRule);
}

}  // namespace korvelan
