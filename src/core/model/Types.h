#pragma once
#include <cstdint>

namespace korvelan {

// Demands, costs, objectives and multipliers are held in 80-bit extended precision.
using Extended = long double;

// The most nodes a data set may hold (demand nodes, candidate sites and circle
// points together). Storage is sized by the nodes loaded (NodeArray, BasicNodeMatrix),
// never by this limit.
inline constexpr int MaxNodes = 10000;

// The coverage distance is fixed point with four decimals.
inline constexpr int64_t FixedPointScale = 10000;
// The largest coverage distance and distance estimate, in whole units: its fixed
// point (and twice that, as the distance search doubles) stays within 64 bits.
inline constexpr int64_t LargestCoverageUnits = 100000000000000;  // 1e14

// Site statuses.
inline constexpr uint8_t StatusAllowed = 0;
inline constexpr uint8_t StatusRequired = 1;
inline constexpr uint8_t StatusExcluded = 255;

}  // namespace korvelan
