#include "solve/Granularity.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace korvelan {
namespace {

// Terms up to 2^53 are whole numbers exactly in the extended type with room to spare.
constexpr Extended LargestExactTerm = 9007199254740992.0L;
// Tolerance, in grains, for the rounding error of a computed bound.
constexpr Extended RoundingAllowance = 1e-6L;

// Sentinels such as "no bound yet" (1e30) are far beyond any whole objective.
bool Roundable(Extended bound, Extended grain) {
  return grain > 0 && std::isfinite(bound) && std::fabs(bound) <= LargestExactTerm;
}

// The most grains a weighted objective may span: computed bounds stay within the
// rounding allowance of a grain.
constexpr Extended MostGrains = 1e9L;
constexpr int MostDemandDecimals = 6;
constexpr Extended LargestDenominator = 1e12L;

// p / q with q > 0.
struct Fraction {
  Extended numerator = 0;
  Extended denominator = 1;
};

// K as a fraction of whole numbers with a denominator of at most
// LargestDenominator (continued fractions), when K is such a fraction to within
// the rounding of its own computation.
std::optional<Fraction> AsFraction(Extended K) {
  if (!(K > 0) || !std::isfinite(K) || K > LargestExactTerm) return std::nullopt;
  Extended p0 = 0, q0 = 1, p1 = 1, q1 = 0;  // the last two convergents
  Extended rest = K;
  for (int step = 0; step < 64; ++step) {
    const Extended whole = std::floor(rest);
    const Extended p2 = whole * p1 + p0, q2 = whole * q1 + q0;
    if (q2 > LargestDenominator) return std::nullopt;
    if (std::fabs(p2 / q2 - K) <= 1e-17L * K) return Fraction{p2, q2};
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    const Extended fraction = rest - whole;
    if (fraction <= 0) return std::nullopt;
    rest = 1 / fraction;
  }
  return std::nullopt;
}

// 10^d for the fewest decimals d (at most MostDemandDecimals) that make every
// demand whole.
std::optional<Extended> DemandScale(const ModelState& m) {
  Extended scale = 1;
  for (int decimals = 0; decimals <= MostDemandDecimals; ++decimals, scale *= 10) {
    bool whole = true;
    for (int i = 1; i <= m.NumDemandNodes && whole; ++i) {
      const Extended scaled = std::fabs(m.Node(i).Demand) * scale;
      whole = scaled <= LargestExactTerm && std::fabs(scaled - std::rint(scaled)) <= 1e-9L * std::max<Extended>(1, scaled);
    }
    if (whole) return scale;
  }
  return std::nullopt;
}

// The largest whole number dividing every distance from demand node i.
int64_t DistanceDivisor(const ModelState& m, int i) {
  int64_t divisor = 0;
  for (int j = 1; j <= m.Numbnodes; ++j) divisor = std::gcd(divisor, std::abs(int64_t{m.DistanceMatrix.at(i, j)}));
  return divisor;
}

}  // namespace

void GrainFinder::Add(Extended term) {
  const Extended size = std::fabs(term);
  if (size == 0 || fractional_) return;
  // Rounding in the current (nearest) mode: no switch of the rounding mode per term,
  // which floor and a truncating conversion would need on the extended type.
  if (size > LargestExactTerm || std::rint(size) != size) {
    fractional_ = true;
    return;
  }
  grain_ = std::gcd(grain_, static_cast<int64_t>(std::llrint(size)));
}

Extended DemandGrain(const ModelState& m) {
  GrainFinder finder;
  for (int i = 1; i <= m.NumDemandNodes; ++i) finder.Add(m.Node(i).Demand);
  return finder.Grain();
}

Extended RoundUpToGrain(Extended lowerBound, Extended grain) {
  if (!Roundable(lowerBound, grain)) return lowerBound;
  return std::ceil(lowerBound / grain - RoundingAllowance) * grain;
}

Extended RoundDownToGrain(Extended upperBound, Extended grain) {
  if (!Roundable(upperBound, grain)) return upperBound;
  return std::floor(upperBound / grain + RoundingAllowance) * grain;
}

}  // namespace korvelan

namespace korvelan {

Extended WeightedMedianGrain(const ModelState& m, Extended K) {
  const std::optional<Fraction> k = AsFraction(K);
  const std::optional<Extended> scale = DemandScale(m);
  if (!k || !scale) return 0;
  // The objective times scale x denominator is a sum of whole terms:
  // demand x scale x distance x denominator, and demand x scale x numerator.
  GrainFinder finder;
  Extended largest = 0;
  int32_t farthest = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const Extended demand = std::rint(std::fabs(m.Node(i).Demand) * *scale);
    finder.Add(demand * static_cast<Extended>(DistanceDivisor(m, i)) * k->denominator);
    finder.Add(demand * k->numerator);
    for (int j = 1; j <= m.Numbnodes; ++j) farthest = std::max(farthest, m.DistanceMatrix.at(i, j));
    largest += std::fabs(m.Node(i).Demand);
  }
  const Extended grain = finder.Grain() / (*scale * k->denominator);
  if (grain <= 0 || largest * (farthest + K) > MostGrains * grain) return 0;
  return grain;
}

}  // namespace korvelan
