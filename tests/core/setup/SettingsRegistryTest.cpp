/*
 * Checks how settings turn typed text into ModelState values. Each setting is defined by family,
 * name, kind, the member it reads and writes, a default, and optional bounds or choice letters.
 * ApplySettingText converts the text, checks kind and range, and reports whether the value was
 * stored, the value held afterwards and a message. Find looks names up without regard to case,
 * within a list of families or by 'family.name'. ApplySettingTexts checks several entries against
 * the state they make together and puts every value back when one is refused.
 */
#include <gtest/gtest.h>

#include "setup/SettingsRegistry.h"

using namespace korvelan;

namespace {

// A private table so that the rules are tested independently of the families' tables.
SettingsRegistry SampleRegistry() {
  // With 40 nodes the bounds of Iterations, which depend on Numbnodes, run from -1 to 40.
  SettingsRegistry r;
  SettingDef iterations = MemberSetting("sample", "Iterations", SettingKind::Integer, &ModelState::RefreshPause, 100);
  iterations.bounds = [](const ModelState& m) { return SettingBounds{-1, static_cast<Extended>(m.Numbnodes)}; };
  r.Add(iterations);
  SettingDef ratio = MemberSetting("sample", "Ratio", SettingKind::Real, &ModelState::AddedConstant, 0);
  ratio.bounds = FixedBounds(0, 0.5L);
  r.Add(ratio);
  SettingDef tiny = MemberSetting("sample", "Tiny", SettingKind::Real, &ModelState::BestValue, 0.25L);
  tiny.bounds = FixedBounds(1e-8L, 0.5L);
  r.Add(tiny);
  // A bound held as a double: the message shows 0.00000001, which as typed is a
  // little below the double nearest to 1e-8.
  SettingDef small = MemberSetting("sample", "Small", SettingKind::Real, &ModelState::LagGap, 0.25L);
  small.bounds = FixedBounds(static_cast<double>(1e-8), 100);
  // The upper bound shows four decimals, but a lower bound that would show as 0.0000 is shown in
  // full.
  small.boundDecimals = 4;
  r.Add(small);
  r.Add(MemberSetting("sample", "Flag", SettingKind::Flag, &ModelState::BranchAndBoundOn, 1));
  SettingDef letter = MemberSetting("sample", "Timing", SettingKind::Choice, &ModelState::MedianTiming, 'E');
  letter.choices = "EL";
  r.Add(letter);
  // A second Flag in family 'other' lets lookup by family be tested.
  r.Add(MemberSetting("other", "Flag", SettingKind::Flag, &ModelState::ShowLagProgress, 1));
  return r;
}

// Expected result of one typed text: whether it was stored, the value then returned and held by
// the member, and the message.
struct TextCase {
  const char* setting;
  const char* text;
  bool stored;
  long double value;
  const char* message;
};

}  // namespace

TEST(SettingsRegistry, ConversionAndRangeRulesWithTheFormsMessages) {
  const SettingsRegistry r = SampleRegistry();
  // Integer text that does not convert is not stored and 100 stays; '007' is stored as 7 yet still
  // warns, since its text differs from the value's; malformed Real text gives 'Conversion Error'.
  const TextCase cases[] = {
      {"Iterations", "12", true, 12, ""},
      {"Iterations", "-1", true, -1, ""},
      {"Iterations", "41", false, 100, "Invalid Parameter Value.  Must have -1 <= X <= 40"},
      {"Iterations", "12.5", false, 100,
       "Specified value did not convert correctly... Warning\nDefault value used and shown"},
      {"Iterations", "abc", false, 100,
       "Specified value did not convert correctly... Warning\nDefault value used and shown"},
      {"Iterations", "007", true, 7,
       "Specified value did not convert correctly... Warning\nDefault value used and shown"},
      {"Ratio", "0.25", true, 0.25L, ""},
      {"Ratio", "0.75", false, 0, "Invalid Parameter Value.  Must have 0.00 <= X <= 0.50"},
      {"Ratio", "1.2.3", false, 0, "Conversion Error"},
      // A bound that two decimals would show as 0.00 is shown in full.
      {"Tiny", "0", false, 1e30L, "Invalid Parameter Value.  Must have 0.00000001 <= X <= 0.50"},
      // The bounds as shown are inside the range.
      {"Small", "0.00000001", true, 0.00000001L, ""},
      {"Small", "100.0000", true, 100, ""},
      {"Small", "0.000000009", false, 0, "Invalid Parameter Value.  Must have 0.00000001 <= X <= 100.0000"},
      {"Flag", "0", true, 0, ""},
      {"Flag", "2", false, 1, "Invalid Parameter Value.  Must have 0 <= X <= 1"},
      {"Timing", "l", true, 'L', ""},
      {"Timing", "X", false, 'E', "Invalid Parameter Value.  Must be one of EL"},
  };
  for (const TextCase& c : cases) {
    // Each case starts from a fresh model; a refused Tiny keeps the member's 1e30 rather than the
    // setting's 0.25 default.
    ModelState m;
    SetNodeCount(m, 40);
    const SettingDef* def = r.Find(c.setting, {"sample"});
    ASSERT_NE(def, nullptr);
    const SettingOutcome out = ApplySettingText(m, *def, c.text);
    EXPECT_EQ(out.stored, c.stored) << c.setting << "=" << c.text;
    EXPECT_EQ(out.value, c.value) << c.setting << "=" << c.text;
    EXPECT_EQ(def->get(m), c.value) << c.setting << "=" << c.text;
    EXPECT_EQ(out.message, c.message) << c.setting << "=" << c.text;
  }
}

TEST(SettingsRegistry, FindsByFamilyFirstAndByQualifiedName) {
  const SettingsRegistry r = SampleRegistry();
  // Names match regardless of case, the family list picks between the two Flags, and a qualified
  // name needs no list.
  EXPECT_EQ(r.Find("flag", {"other"})->family, "other");
  EXPECT_EQ(r.Find("Flag", {"sample"})->family, "sample");
  EXPECT_EQ(r.Find("other.FLAG")->family, "other");
  EXPECT_EQ(r.Find("sample.Missing"), nullptr);
  EXPECT_EQ(r.Find("Missing"), nullptr);
  ModelState m;
  m.RefreshPause = 5;
  m.MedianTiming = 'L';
  // RestoreDefaults writes each sample setting's default back into its member.
  r.RestoreDefaults(m, "sample");
  EXPECT_EQ(m.RefreshPause, 100);
  EXPECT_EQ(m.MedianTiming, 'E');
  EXPECT_EQ(SettingValueText(m, *r.Find("Timing")), "E");
}

TEST(SettingsRegistry, EveryRegisteredDefaultIsTheResetValue) {
  ModelState m;
  ResetModel(m);
  // After ResetModel every registered setting reads its own default.
  for (const SettingDef& def : Settings().All()) EXPECT_EQ(def.get(m), def.defaultValue) << def.family << "." << def.name;
}

// The bound of Failures depends on NoIter: given together, the values are checked
// in the state they make, whatever their order, and a refusal puts both back.
TEST(SettingsRegistry, SettingsGivenTogetherAreCheckedTogether) {
  const SettingDef* failures = Settings().Find("median.Failures");
  const SettingDef* iterations = Settings().Find("median.NoIter");
  ASSERT_NE(failures, nullptr);
  ASSERT_NE(iterations, nullptr);
  // In either order, Failures 300 is refused because NoIter 10 limits it to 11, and both settings
  // keep their reset values of 36 and 400.
  const std::vector<std::vector<SettingEntry>> orders = {
      {{failures, "300"}, {iterations, "10"}},
      {{iterations, "10"}, {failures, "300"}},
  };
  for (const std::vector<SettingEntry>& entries : orders) {
    ModelState m;
    ResetModel(m);
    const SettingsOutcome out = ApplySettingTexts(m, entries);
    EXPECT_EQ(entries[out.refused].def, failures) << entries[0].def->name;
    EXPECT_EQ(out.message, "Invalid Parameter Value.  Must have 1 <= X <= 11") << entries[0].def->name;
    EXPECT_EQ(failures->get(m), 36);
    EXPECT_EQ(iterations->get(m), 400);
  }
  ModelState m;
  ResetModel(m);
  // With NoIter at 500, Failures 300 fits; '0500' is stored as 500 and flagged as rewritten.
  const SettingsOutcome out = ApplySettingTexts(m, {{failures, "300"}, {iterations, "0500"}});
  ASSERT_EQ(out.refused, SettingsOutcome::None) << out.message;
  EXPECT_EQ(failures->get(m), 300);
  EXPECT_EQ(iterations->get(m), 500);
  ASSERT_EQ(out.outcomes.size(), 2u);
  EXPECT_FALSE(out.outcomes[0].rewritten);
  EXPECT_TRUE(out.outcomes[1].rewritten);
  EXPECT_EQ(out.outcomes[1].value, 500);
  // A non-numeric entry refuses the whole set at index 1, so the 20 given for NoIter is not kept
  // either.
  const SettingsOutcome notANumber = ApplySettingTexts(m, {{iterations, "20"}, {failures, "x"}});
  EXPECT_EQ(notANumber.refused, 1u);
  EXPECT_EQ(iterations->get(m), 500);
}
