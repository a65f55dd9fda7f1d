/*
 * Resolves solver settings by name and converts, range-checks and stores typed texts for them,
 * singly or as a batch. Each SettingDef supplies get, set and bounds. A text is converted for the
 * def's kind, checked against the bounds widened to what the range message prints, written through
 * set and read back through get. Settings() builds the one registry on first use. Find searches
 * the given families in order, then every def in registration order.
 */
#include "setup/SettingsRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "setup/NumberText.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool SameName(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// A real bound prints with the table's decimals, or with as many more as it needs
// to read as itself: a lower bound of 1e-8 shows as 0.00000001, never as 0.00,
// which the range itself refuses.
std::string BoundText(const SettingDef& def, Extended value) {
  if (def.kind != SettingKind::Real) return std::to_string(static_cast<long long>(value));
  constexpr int MostDecimals = 18;
  std::string text = FormatFixed(value, def.boundPrecision, def.boundDecimals);
  const auto readsAsValue = [value](const std::string& shown) {
    return std::fabs(std::strtold(shown.c_str(), nullptr) - value) <= std::fabs(value) * 1e-12L;
  };
  // Adds one decimal at a time, up to 18, until the text reads back within a relative 1e-12. E.g.
  // 0.125 at 2 decimals is off by about 0.005, so 3 decimals are tried and give 0.125.
  for (int decimals = def.boundDecimals + 1; decimals <= MostDecimals && !readsAsValue(text); ++decimals)
    text = FormatFixed(value, std::max(def.boundPrecision, decimals + 1), decimals);
  return text;
}

SettingBounds BoundsOf(const ModelState& m, const SettingDef& def) {
  if (def.kind == SettingKind::Flag) return {0, 1};
  // A def without a bounds function gets {0, 0}, so only 0 passes.
  return def.bounds ? def.bounds(m) : SettingBounds{0, 0};
}

// The range as the message shows it: a value typed as the bound shown is inside,
// even when the bound itself has more digits than are shown.
SettingBounds ShownBounds(const ModelState& m, const SettingDef& def) {
  const SettingBounds range = BoundsOf(m, def);
  if (def.kind != SettingKind::Real) return range;
  const auto shown = [&def](Extended bound) { return std::strtold(BoundText(def, bound).c_str(), nullptr); };
  // min and max only widen the range. A lower bound of 1/3 prints as a run of 3s just below 1/3,
  // and taking the smaller value lets exactly that typed text through.
  return {std::min(range.lo, shown(range.lo)), std::max(range.hi, shown(range.hi))};
}

bool InRange(const ModelState& m, const SettingDef& def, Extended value) {
  if (def.kind == SettingKind::Choice) return true;  // the letter was checked when it was read
  const SettingBounds range = ShownBounds(m, def);
  return value >= range.lo && value <= range.hi;
}

const char* const kNotConverted = "Specified value did not convert correctly... Warning\nDefault value used and shown";

// A text read as the setting's kind, before its range is checked.
struct Conversion {
  bool ok = false;
  Extended value = 0;
  bool rewritten = false;  // an integer text that reads differently from its value ("007")
  std::string message;     // why the text did not convert
};

Conversion Converted(Extended value, bool rewritten = false) { return {true, value, rewritten, {}}; }
Conversion NotConverted(std::string message) { return {false, 0, false, std::move(message)}; }

Conversion ConvertInteger(const std::string& text) {
  const std::optional<long long> parsed = ParseWholeNumber(text);
  if (!parsed) return NotConverted(kNotConverted);
  // Only the text std::to_string gives back for the parsed value counts as unchanged.
  return Converted(static_cast<Extended>(*parsed), std::to_string(*parsed) != text);
}

Conversion ConvertFlag(const ModelState& m, const SettingDef& def, const std::string& text) {
  const std::string word = Lower(text);
  if (word == "1" || word == "on" || word == "true" || word == "yes") return Converted(1);
  if (word == "0" || word == "off" || word == "false" || word == "no") return Converted(0);
  // Other words get the range message, which for a flag reads "Must have 0 <= X <= 1" because
  // BoundsOf fixes flags to 0..1.
  return NotConverted(RangeMessage(m, def));
}

Conversion ConvertChoice(const ModelState& m, const SettingDef& def, const std::string& text) {
  if (text.size() == 1) {
    // Upper-cased first, so "l" picks 'L'; texts longer than one character never match.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (def.choices.find(letter) != std::string::npos) return Converted(letter);
  }
  return NotConverted(RangeMessage(m, def));
}

Conversion ConvertReal(const std::string& text) {
  const std::optional<Extended> parsed = ParseRealNumber(text);
  if (!parsed) return NotConverted("Conversion Error");
  return Converted(*parsed);
}

Conversion Convert(const ModelState& m, const SettingDef& def, const std::string& text) {
  switch (def.kind) {
    case SettingKind::Integer:
      return ConvertInteger(text);
    case SettingKind::Flag:
      return ConvertFlag(m, def, text);
    case SettingKind::Choice:
      return ConvertChoice(m, def, text);
    case SettingKind::Real:
      // Real leaves the switch, so ConvertReal also takes any other kind value.
      break;
  }
  return ConvertReal(text);
}

SettingOutcome Refused(const ModelState& m, const SettingDef& def, std::string message, bool converted) {
  SettingOutcome out;
  out.converted = converted;
  // value is what the setting still holds; converted tells a range failure (true) from a
  // conversion failure (false).
  out.value = def.get(m);
  out.message = std::move(message);
  return out;
}

SettingOutcome Stored(const ModelState& m, const SettingDef& def, bool rewritten) {
  SettingOutcome out;
  out.stored = true;
  out.rewritten = rewritten;
  // Read back through get, so value shows what set actually kept (the member setters cast to the
  // member type); a rewritten text is stored yet still carries kNotConverted.
  out.value = def.get(m);
  if (rewritten) out.message = kNotConverted;
  return out;
}

}  // namespace

std::vector<std::string> FamiliesOfProblem(char problemCode) {
  switch (problemCode) {
    case 'C': case 'S': case '&': case 'P': case '%': return {"covering"};
    case 'M': return {"median", "genetic"};
    case 'F': return {"fixed"};
    case 'V': return {"invloc", "invparams", "fixed"};
    case 'D': return {"median", "covering"};  // the covering-median tradeoff curve
    default: return {};
  }
}

void SettingsRegistry::Add(SettingDef def) { defs_.push_back(std::move(def)); }

// Returns a pointer into defs_, which a later Add may move; the registry from Settings() is const,
// so its pointers stay valid.
const SettingDef* SettingsRegistry::Find(const std::string& name, const std::vector<std::string>& families) const {
  const size_t dot = name.find('.');
  if (dot != std::string::npos) {
    const std::string family = name.substr(0, dot), plain = name.substr(dot + 1);
    for (const SettingDef& def : defs_)
      if (SameName(def.family, family) && SameName(def.name, plain)) return &def;
    return nullptr;
  }
  for (const std::string& family : families)
    for (const SettingDef& def : defs_)
      if (SameName(def.family, family) && SameName(def.name, name)) return &def;
  // A name shared by several families resolves here to the one registered first.
  for (const SettingDef& def : defs_)
    if (SameName(def.name, name)) return &def;
  return nullptr;
}

void SettingsRegistry::RestoreDefaults(ModelState& m, const std::string& family) const {
  for (const SettingDef& def : defs_)
    if (SameName(def.family, family)) def.set(m, def.defaultValue);
}

void SettingsRegistry::SetQuitRule(const std::string& family, void (*rule)(ModelState&)) {
  quitRules_.emplace_back(family, rule);
}

void SettingsRegistry::ApplyQuitRule(ModelState& m, const std::string& family) const {
  for (const auto& [owner, rule] : quitRules_)
    if (SameName(owner, family)) rule(m);
}

const SettingsRegistry& Settings() {
  // The static is initialised once, even with concurrent first calls; this call order is the order
  // Find's last search uses.
  static const SettingsRegistry registry = [] {
    SettingsRegistry r;
    RegisterCoveringSettings(r);
    RegisterMedianSettings(r);
    RegisterGeneticSettings(r);
    RegisterFixedSettings(r);
    RegisterInvLocSettings(r);
    return r;
  }();
  return registry;
}

SettingOutcome ApplySettingText(ModelState& m, const SettingDef& def, const std::string& text) {
  const Conversion c = Convert(m, def, text);
  if (!c.ok) return Refused(m, def, c.message, false);
  // set runs only after both checks pass, so a refusal leaves the state untouched.
  if (!InRange(m, def, c.value)) return Refused(m, def, RangeMessage(m, def), true);
  def.set(m, c.value);
  return Stored(m, def, c.rewritten);
}

SettingsOutcome ApplySettingTexts(ModelState& m, const std::vector<SettingEntry>& entries) {
  std::vector<Extended> before;
  // All old values are captured before anything is set, so entries naming the same setting each
  // save its original value.
  for (const SettingEntry& e : entries) before.push_back(e.def->get(m));
  const auto refuse = [&](size_t k, std::string message) {
    for (size_t j = entries.size(); j-- > 0;) entries[j].def->set(m, before[j]);
    SettingsOutcome out;
    out.refused = k;
    out.message = std::move(message);
    return out;
  };
  std::vector<Conversion> read;
  for (size_t k = 0; k < entries.size(); ++k) {
    // Each def is dereferenced without a null check.
    read.push_back(Convert(m, *entries[k].def, entries[k].text));
    if (!read[k].ok) return refuse(k, read[k].message);
    entries[k].def->set(m, read[k].value);
  }
  SettingsOutcome out;
  for (size_t k = 0; k < entries.size(); ++k) {
    const SettingDef& def = *entries[k].def;
    // A range failure at entry k undoes every entry, also those already checked and those after k.
    if (!InRange(m, def, read[k].value)) return refuse(k, RangeMessage(m, def));
    out.outcomes.push_back(Stored(m, def, read[k].rewritten));
  }
  return out;
}

std::string RangeMessage(const ModelState& m, const SettingDef& def) {
  if (def.kind == SettingKind::Choice) return "Invalid Parameter Value.  Must be one of " + def.choices;
  const SettingBounds range = BoundsOf(m, def);
  // Prints the raw bounds, while InRange uses ShownBounds, so a value typed exactly as printed is
  // accepted.
  return "Invalid Parameter Value.  Must have " + BoundText(def, range.lo) + " <= X <= " + BoundText(def, range.hi);
}

std::string SettingValueText(const ModelState& m, const SettingDef& def) {
  const Extended value = def.get(m);
  switch (def.kind) {
    case SettingKind::Choice:
      // A choice holds its letter's character code, which turns straight back into the letter.
      return std::string(1, static_cast<char>(value));
    case SettingKind::Real:
      return ShortestRealText(value);
    default:
      return std::to_string(static_cast<long long>(value));
  }
}

}  // namespace korvelan
