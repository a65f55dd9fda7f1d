/*
 * Checks and stores the run-models form's fields: the number to locate, the cover amount and the
 * two distance estimates. Each Enter function parses the text and stores a valid value in the
 * ModelState. It returns a FieldResult with the warning and the field's new text, and most
 * refusals also store a fallback. The estimates check each other through EstimateEntries flags the
 * caller keeps between calls.
 */
#include "setup/RunRules.h"

#include <algorithm>
#include <optional>

#include "setup/NumberText.h"

namespace korvelan {
namespace {

const char* const kInvalidNumeric = "Invalid numeric input";

bool IsFixedFamily(char code) { return code == 'F' || code == 'V'; }

long long WholeUnits(int64_t fixedPoint) { return fixedPoint / FixedPointScale; }

// A distance estimate in whole units; nothing for text that is not one (or is too
// large for the fixed point).
std::optional<long long> ParseEstimate(const std::string& text) {
  const std::optional<long long> value = ParseWholeNumber(text);
  // The LargestCoverageUnits cap keeps the later multiplication by FixedPointScale in range.
  if (!value || *value < 0 || *value > LargestCoverageUnits) return std::nullopt;
  return value;
}

struct SiteCounts {
  int required = 0;  // R
  int preset = 0;    // Q: required or in the initial solution
  int excluded = 0;  // X
};

SiteCounts CountSites(const ModelState& m) {
  SiteCounts c;
  for (int j = 1; j <= m.Numbnodes; ++j) {
    const NodeRecord& site = m.Node(j);
    c.required += site.SiteStatus == StatusRequired;
    c.excluded += site.SiteStatus == StatusExcluded;
    c.preset += site.SiteStatus == StatusRequired || site.InInitialSolution == 1;
  }
  return c;
}

// NumberToLocate is narrowed to uint16_t; -1 only ever arrives for 'F' and 'V', whose limits allow
// it.
void StoreNumberToLocate(ModelState& m, int value) {
  if (IsFixedFamily(m.ProblemCode))
    m.FixedNumberToLocate = value;
  else
    m.NumberToLocate = static_cast<uint16_t>(value);
}

FieldResult Refuse(std::string message, std::string fieldText = {}) {
  FieldResult r;
  r.message = std::move(message);
  r.fieldText = std::move(fieldText);
  return r;
}

FieldResult Accept(const std::string& fieldText) {
  FieldResult r;
  r.accepted = true;
  r.fieldText = fieldText;
  return r;
}

FieldResult EnterCoverFraction(ModelState& m, const std::string& text) {
  const std::optional<Extended> value = ParseRealNumber(text);
  if (!value) return Refuse(kInvalidNumeric);
  // The negated test also refuses NaN; an out-of-range number resets CoverFraction to 1, while
  // unparsable text leaves it unchanged.
  if (!(*value > 0 && *value <= 1)) {
    m.CoverFraction = 1.0;
    return Refuse("Invalid fraction.  Must have 0 < X <= 1");
  }
  m.CoverFraction = static_cast<double>(*value);
  return Accept(text);
}

FieldResult EnterNodesToCover(ModelState& m, const std::string& text) {
  const std::optional<long long> value = ParseWholeNumber(text);
  // Any failure resets NodesToCover to every demand node; e.g. with 40 demand nodes "41" warns "1
  // <= X <= 40" and leaves 40.
  if (!value || *value < 1 || *value > m.NumDemandNodes) {
    m.NodesToCover = m.NumDemandNodes;
    if (!value) return Refuse(kInvalidNumeric);
    return Refuse("Invalid number of nodes to cover.  Must have 1 <= X <= " + std::to_string(m.NumDemandNodes));
  }
  m.NodesToCover = static_cast<int32_t>(*value);
  return Accept(text);
}

}  // namespace

LocateLimits NumberToLocateLimits(const ModelState& m) {
  const SiteCounts c = CountSites(m);
  // The Add method for 'F' and 'V', and SolutionClass 0 for other models, must keep the initial
  // sites too. E.g. 10 nodes, 2 required, 1 more initial, 3 excluded, class 0: lo 3, hi 7.
  int floor;
  if (IsFixedFamily(m.ProblemCode))
    floor = m.FixedAlgorithm == 'A' ? c.preset : c.required;
  else
    floor = m.SolutionClass == 0 ? c.preset : c.required;
  LocateLimits limits;
  limits.lo = std::max(1, floor);
  limits.hi = m.Numbnodes - c.excluded;
  limits.minusOne = IsFixedFamily(m.ProblemCode);
  return limits;
}

std::string AllSitesExcludedRefusal(const ModelState& m) {
  // The Numbnodes > 0 test stops an empty data set, where 0 excluded equals 0 nodes, from being
  // reported.
  return m.Numbnodes > 0 && CountSites(m).excluded == m.Numbnodes ? "All candidate sites are excluded." : "";
}

std::string LocateLimitsMessage(const LocateLimits& limits) {
  return std::string("Invalid number of facilities to locate.  Must have ") + (limits.minusOne ? "-1 or " : "") +
         std::to_string(limits.lo) + " <= X <= " + std::to_string(limits.hi);
}

FieldResult EnterNumberToLocate(ModelState& m, const std::string& text) {
  // An emptied field gets no warning, stays empty and leaves the stored count as it was.
  if (text.empty()) return Refuse("", "");
  const LocateLimits limits = NumberToLocateLimits(m);
  const std::optional<long long> value = ParseWholeNumber(text);
  const bool valid =
      value && ((*value >= limits.lo && *value <= limits.hi) || (limits.minusOne && *value == -1));
  if (!valid) {
    StoreNumberToLocate(m, limits.lo);
    // E.g. with -1 or 3..7 allowed, "9" stores 3, shows "3" and warns "Must have -1 or 3 <= X <=
    // 7".
    return Refuse(value ? LocateLimitsMessage(limits) : kInvalidNumeric, std::to_string(limits.lo));
  }
  StoreNumberToLocate(m, static_cast<int>(*value));
  return Accept(std::to_string(*value));
}

FieldResult EnterCoverAmount(ModelState& m, const std::string& text) {
  return m.CoverTypeCode == 'N' ? EnterNodesToCover(m, text) : EnterCoverFraction(m, text);
}

FieldResult EnterUpperEstimate(ModelState& m, EstimateEntries& entries, const std::string& text) {
  // Flag and default are reset before parsing, so every refusal leaves the upper estimate at 10000
  // units and not entered.
  entries.upperEntered = false;
  m.UpperDistanceEstimate = DefaultUpperEstimate;
  if (text.empty()) return Refuse("");
  const std::optional<long long> value = ParseEstimate(text);
  if (!value) return Refuse(kInvalidNumeric);
  // Only checked once lower is entered; e.g. lower 5 refuses "5" with "Must be >= 6".
  if (entries.lowerEntered && *value * FixedPointScale <= m.LowerDistanceEstimate)
    return Refuse("Invalid Distance.  Must be >= " + std::to_string(WholeUnits(m.LowerDistanceEstimate) + 1));
  m.UpperDistanceEstimate = *value * FixedPointScale;
  entries.upperEntered = true;
  return Accept(text);
}

FieldResult EnterLowerEstimate(ModelState& m, EstimateEntries& entries, const std::string& text) {
  entries.lowerEntered = false;
  m.LowerDistanceEstimate = 0;
  if (text.empty()) return Refuse("");
  const std::optional<long long> value = ParseEstimate(text);
  if (!value) return Refuse(kInvalidNumeric, "0");
  if (entries.upperEntered && *value * FixedPointScale >= m.UpperDistanceEstimate)
    return Refuse("Invalid Distance.  Must be <= " + std::to_string(WholeUnits(m.UpperDistanceEstimate) - 1));
  m.LowerDistanceEstimate = *value * FixedPointScale;
  entries.lowerEntered = true;
  return Accept(text);
}

bool EstimatesComplete(const ModelState& m, const EstimateEntries& entries) {
  // A refused entry clears its own flag, so this stays false until both fields last held accepted
  // values.
  return entries.upperEntered && entries.lowerEntered && m.LowerDistanceEstimate < m.UpperDistanceEstimate;
}

}  // namespace korvelan
