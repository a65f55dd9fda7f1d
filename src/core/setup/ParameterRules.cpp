/*
 * Checks typed parameter values for coverage distance and cost per mile, formats them back as
 * text, and confirms the parameters before a run. The Enter functions store the value and set its
 * Set flag only on success, returning an empty string; on failure they return a message and leave
 * the model unchanged. ConfirmParameters first checks that there is demand, then builds the
 * coverage lists, and sets FatalError only when building the lists fails.
 */
#include "setup/ParameterRules.h"

#include <cmath>

#include "model/CoverageLists.h"
#include "model/Totals.h"
#include "setup/NumberText.h"
#include "solve/TextFormat.h"

namespace korvelan {

std::string ConversionMessage(EntryForm form) {
  return form == EntryForm::Parameters ? "Error converting data." : "Invalid numeric input";
}

std::optional<int64_t> ParseCoverageDistance(const std::string& text) {
  const std::optional<Extended> value = ParseRealNumber(text);
  // Text that is not a number, a negative value and a value above LargestCoverageUnits are all
  // rejected the same way here.
  if (!value || *value < 0 || *value > LargestCoverageUnits) return std::nullopt;
  // The distance is scaled to fixed-point units, with exact halves rounded to even.
  return RoundHalfEven(*value * FixedPointScale);
}

std::string EnterCoverageDistance(ModelState& m, const std::string& text) {
  const std::optional<int64_t> value = ParseCoverageDistance(text);
  // A value that parses as a number but fails the range check gets the range message; text that is
  // not a number gets the conversion message.
  if (!value && ParseRealNumber(text))  // a number, but not a distance
    return "Invalid Parameter Value.  Must have 0 <= X <= " +
           LimitText(static_cast<Extended>(LargestCoverageUnits));
  if (!value) return ConversionMessage(EntryForm::Parameters);
  m.CoverageDistance = *value;
  m.CoverageDistanceSet = 1;
  return {};
}

std::string EnterCostPerMile(ModelState& m, const std::string& text, EntryForm form) {
  const std::optional<Extended> value = ParseRealNumber(text);
  if (!value) return ConversionMessage(form);
  // The upper limit depends on the current model through LargestCostPerMile.
  const Extended largest = LargestCostPerMile(m);
  if (*value < 0 || *value > largest)
    return "Invalid Parameter Value.  Must have 0 <= X <= " + LimitText(largest);
  m.CostPerMile = *value;
  m.CostPerMileSet = 1;
  return {};
}

std::string CoverageDistanceText(int64_t coverageDistance) {
  const bool negative = coverageDistance < 0;
  // The magnitude is negated in unsigned arithmetic, which keeps the most negative int64 from
  // overflowing.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(coverageDistance) : coverageDistance;
  std::string text = std::to_string(magnitude / FixedPointScale);
  std::string fraction = std::to_string(magnitude % FixedPointScale);
  // The remainder is left-padded to four digits and stripped of trailing zeros, so a remainder of
  // 500 becomes "0500" and then "05".
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative ? "-" + text : text;
}

std::string CostPerMileText(Extended costPerMile) { return FormatNumber(costPerMile, 18, 13); }

std::string DemandProblem(const ModelState& m) {
  if (m.NumDemandNodes == 0) return "The data set has no demand nodes.\nThere is no demand for a facility to serve.";
  Extended total = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) total += m.Node(i).LoadedDemand;
  // The negated test also rejects a total that compares false with 0, such as NaN.
  if (!(total > 0))
    return "The total demand of the data set is " + FormatNumber(total, 18, 0) +
           ".\nThere is no demand for a facility to serve.";
  return {};
}

ConfirmResult ConfirmParameters(ModelState& m) {
  // The flag is cleared first so that a failure from an earlier call does not linger; a demand
  // problem returns without setting it.
  m.FatalError = 0;
  ConfirmResult result;
  result.message = DemandProblem(m);
  if (!result.message.empty()) return result;
  const std::string failure = BuildCoverageLists(m);
  if (!failure.empty()) {
    m.FatalError = 1;
    result.message = failure;
    return result;
  }
  // Set only after the coverage lists were built successfully.
  m.CoverStateChanged = 1;
  result.ok = true;
  result.message = "Cover List is " + std::to_string(m.CoverListLength) + " Items Long";
  return result;
}

}  // namespace korvelan
