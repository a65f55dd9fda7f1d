#pragma once
#include <string>
#include <vector>

#include "model/ModelState.h"

namespace korvelan {

// The largest total of demand x distance, of fixed costs and of cost the program
// solves. The exact methods keep 1e30 as "no value yet" (an incumbent not found,
// a bound not proved), so every total a solution can have must stay well below
// it, and so must sums of per-node values each within it (multipliers, relaxed
// objectives): 1e26 leaves room for 10,000 of them. Data and parameters whose totals could
// pass this bound are refused before any run, naming it.
inline constexpr Extended LargestTotal = 1e26L;

// A limit in a message: six significant digits, rounded toward zero so that the
// text shown is itself within the limit ("3.59538e+302").
std::string LimitText(Extended limit);

// Why demands, fixed costs and the largest distance of a data set would give
// totals beyond LargestTotal; empty when every total stays within it.
std::string DataTotalsProblem(Extended totalDemand, Extended fixedCostMagnitude, int32_t largestDistance);

// The largest cost per mile whose total cost (fixed costs plus cost per mile x
// demand x distance) stays within LargestTotal for the loaded data; LargestTotal
// when demand or distances are all 0.
Extended LargestCostPerMile(const ModelState& m);

}  // namespace korvelan
