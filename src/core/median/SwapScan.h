#pragma once
#include <cstdint>
#include <vector>

#include "model/ModelState.h"

namespace korvelan {

// Incremental evaluation of additions and one-for-one replacements.
//
// Both scans walk each demand node's NearestOrder row only as far as the sites
// that are closer than its current (or second) site, so a full scan over every
// candidate costs little more than one pass over the demand nodes. Every site's
// value is summed over the demand nodes in ascending order, exactly as the
// direct formula sums it, so the results are bit-for-bit the direct values.
// Replacement savings with whole-number demands (and sums far inside 64 bits) are
// formed from short walks only, in 64-bit integers, as the saving of the opening
// alone, less the loss of the closing alone, plus what the closed site's nodes gain
// back from the new one: the same whole numbers at a fraction of the work.

// saving[i] = sum over demand nodes j of Demand(j) x max(0, AssignedDistance(j) - d(j, i)),
// for every site i = 1..Numbnodes (open sites included). saving is resized to Numbnodes + 1.
void AdditionSavings(const ModelState& m, std::vector<Extended>& saving);

// saving[i] = SwapSaving(o, i) for every closed site i: the decrease of the total
// weighted distance when open site o closes and i opens. Needs the second-closest
// data (SecondFacilityValid). Values at open sites are meaningless.
void ReplacementSavings(const ModelState& m, int o, std::vector<Extended>& saving);

// ReplacementSavings and AdditionSavings for a solution that changes step by
// step: the part every replacement shares (the saving of each opening alone, which
// is also the saving of each addition) is formed once and then follows the
// solution: a demand node whose assigned distance changed takes back its terms at
// the old distance and adds them at the new one (short walks), the same whole
// numbers as forming them again. SolutionChanged tells the scan that demands or
// distances may have left the whole-number case.
class ReplacementScan {
 public:
  explicit ReplacementScan(const ModelState& m);
  void Savings(int o, std::vector<Extended>& saving);
  void AdditionSavings(std::vector<Extended>& saving);
  void SolutionChanged();

 private:
  void FollowSolution();

  const ModelState& m_;
  bool whole_;
  std::vector<int64_t> gain_, extra_;
  std::vector<int32_t> limit_;  // the assigned distance of each demand node in gain_
};

// True when every demand is a whole number and the total demand times the largest
// distance a saving term can hold stays below 2^60: every sum of saving terms is
// then exact in 64-bit integers, in any order, and equal to the long double sums.
bool WholeNumberSums(const ModelState& m);

// The saving of moving the facility that serves `area` (demand nodes, ascending)
// to each site of `candidates`: saving[k] = sum over j of area of Demand(j) x
// (AssignedDistance(j) - d(j, candidates[k])), terms taken in area order as the
// direct sums take them (in 64-bit integers under WholeNumberSums), reading each
// node's distance row once instead of a matrix column per candidate.
// whole is WholeNumberSums(m), formed once by the caller.
std::vector<Extended> RelocationSavings(const ModelState& m, const std::vector<int>& area,
                                        const std::vector<int>& candidates, bool whole);

// The term of demand node j in SwapSaving(o, s) given d = d(j, s):
// AssignedDistance - min(d, SecondDistance) when j is served by o, else
// max(0, AssignedDistance - d).
inline int64_t SwapTerm(const NodeRecord& node, int o, int32_t d) {
  if (node.AssignedFacility == o) return int64_t{node.AssignedDistance} - std::min(d, node.SecondDistance);
  return d < node.AssignedDistance ? int64_t{node.AssignedDistance} - d : 0;
}

}  // namespace korvelan
