#pragma once
// Runs a model by its exact method (Lagrangian relaxation with branch and bound for
// the median and fixed-charge families, the feasibility search for the covering
// ones) with no window: the settings the truth tests share.
#include <algorithm>
#include <cstdint>

#include "solve/SolveModel.h"

namespace korvelan::testing {

// `coverFraction` is the part of the demand the partial models ('&', '%') cover.
inline void SolveExactly(ModelState& m, char problem, int locate, double coverFraction) {
  m.ProblemCode = problem;
  m.SolutionClass = 2;
  m.MedianAlgorithm = 'L';
  m.FixedAlgorithm = 'L';
  m.NumberToLocate = static_cast<uint16_t>(std::max(locate, 0));
  m.FixedNumberToLocate = locate;
  m.CoverTypeCode = problem == '&' || problem == '%' ? 'F' : ' ';
  m.CoverFraction = coverFraction;
  HeadlessRunHost host;
  SolveModel(m, host);
}

}  // namespace korvelan::testing
