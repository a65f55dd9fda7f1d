// The median and fixed-charge heuristics on data sets above 300 nodes make the
// same choices, in the same order, as the procedures computed directly: every
// saving summed over every demand node from the distances of the open sites, with
// no walks of the nearest order, no kept gains and no second-closest bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "HeuristicModels.h"
#include "fixed/FixedRun.h"
#include "median/MedianGA.h"
#include "median/MedianHeuristics.h"
#include "median/MedianRun.h"
#include "median/MedianServices.h"
#include "solve/Evaluation.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

// n points of a 1,000 x 1,000 square, rounded Euclidean distances, demands 1..9,
// fixed costs in [minFixed, maxFixed].
void FillPlane(ModelState& m, unsigned seed, int n, int minFixed, int maxFixed) {
  std::mt19937 rng(seed);
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  SetNodeCount(m, n);
  m.NumDemandNodes = static_cast<uint16_t>(n);
  std::vector<int> x(PerNode(m)), y(PerNode(m));
  for (int i = 1; i <= n; ++i) {
    x[i] = uniform(0, 1000);
    y[i] = uniform(0, 1000);
    m.Node(i).Demand = m.Node(i).LoadedDemand = uniform(1, 9);
    m.Node(i).FixedCost = uniform(minFixed, maxFixed);
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      m.DistanceMatrix.at(i, j) =
          static_cast<int32_t>(std::llrint(std::hypot(double(x[i] - x[j]), double(y[i] - y[j]))));
  FinishModel(m);
}

int64_t D(const ModelState& m, int j, int i) { return m.DistanceMatrix.at(j, i); }
int64_t W(const ModelState& m, int j) { return static_cast<int64_t>(m.Node(j).Demand); }

// A solution as the procedures keep it: the facility list in list order and every
// demand node's facility and distance (a node keeps its facility on ties).
struct Plain {
  std::vector<int> list;  // list[0] unused
  std::vector<int> facility;
  std::vector<int64_t> distance;
  std::vector<std::string> events;  // the progress lines the run must show

  bool Open(int i) const { return std::find(list.begin() + 1, list.end(), i) != list.end(); }
};

Plain Unassigned(const ModelState& m) {
  Plain p;
  p.list = {0};
  p.facility.assign(PerNode(m), 0);
  p.distance.assign(PerNode(m), int64_t{1} << 40);
  return p;
}

// Distance from j to its second-nearest open site (the nearest when two tie).
int64_t SecondDistance(const ModelState& m, const Plain& p, int j) {
  int64_t first = INT64_MAX, second = INT64_MAX;
  for (size_t q = 1; q < p.list.size(); ++q) {
    const int64_t d = D(m, j, p.list[q]);
    if (d < first) {
      second = first;
      first = d;
    } else if (d < second) {
      second = d;
    }
  }
  return second == INT64_MAX ? INT32_MAX : second;  // no second site: the largest 32-bit distance
}

bool Allowed(const ModelState& m, const Plain& p, int i) {
  return !p.Open(i) && m.Node(i).SiteStatus == StatusAllowed;
}

// Greedy adding: the site of largest decrease, the lowest number on ties; the
// first site is always placed.
int DirectBestAddition(const ModelState& m, const Plain& p, Extended costPerMile = 0) {
  int best = 0;
  Extended bestValue = 0;
  for (int i = 1; i <= m.Numbnodes; ++i) {
    if (!Allowed(m, p, i)) continue;
    int64_t saving = 0;
    for (int j = 1; j <= m.NumDemandNodes; ++j) saving += W(m, j) * std::max<int64_t>(0, p.distance[j] - D(m, j, i));
    const Extended value = costPerMile > 0 ? costPerMile * saving - m.Node(i).FixedCost : Extended(saving);
    if ((p.list.size() == 1 && best == 0) || value > bestValue) best = i, bestValue = value;
  }
  return best;
}

void Attach(const ModelState& m, Plain& p, int s) {
  p.list.push_back(s);
  for (int j = 1; j <= m.NumDemandNodes; ++j)
    if (p.facility[j] == 0 || D(m, j, s) < p.distance[j]) p.facility[j] = s, p.distance[j] = D(m, j, s);
}

void Ascending(Plain& p) { std::sort(p.list.begin() + 1, p.list.end()); }

// Decrease of the total weighted distance when o closes and s opens.
int64_t DirectSwapSaving(const ModelState& m, const Plain& p, int o, int s) {
  int64_t saving = 0;
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    const int64_t d = D(m, j, s);
    const int64_t g = p.facility[j] == o ? p.distance[j] - std::min(d, SecondDistance(m, p, j))
                                         : std::max<int64_t>(0, p.distance[j] - d);
    saving += W(m, j) * g;
  }
  return saving;
}

// Every node to its nearest open site (ties: the site listed first).
void NearestAssignment(const ModelState& m, Plain& p) {
  for (int j = 1; j <= m.NumDemandNodes; ++j) {
    p.distance[j] = INT64_MAX;
    for (size_t q = 1; q < p.list.size(); ++q)
      if (D(m, j, p.list[q]) < p.distance[j]) p.distance[j] = D(m, j, p.list[q]), p.facility[j] = p.list[q];
  }
}

void Replace(const ModelState& m, Plain& p, int o, int s) {
  std::replace(p.list.begin() + 1, p.list.end(), o, s);
  NearestAssignment(m, p);
}

// The lines of a facility that left `from` for `to`.
void Relocated(Plain& p, int from, int to) {
  p.events.push_back("Node " + std::to_string(from) + " removed");
  p.events.push_back("Node " + std::to_string(to) + " replaces it");
}

// The exchange: passes over the listed positions, each facility replaced by the
// site of largest positive saving, until a pass replaces none.
void DirectExchange(const ModelState& m, Plain& p) {
  Ascending(p);
  for (bool replaced = true; replaced;) {
    replaced = false;
    for (size_t q = 1; q < p.list.size(); ++q) {
      const int o = p.list[q];
      int best = 0;
      int64_t bestSaving = 0;
      for (int i = 1; i <= m.Numbnodes; ++i)
        if (Allowed(m, p, i))
          if (const int64_t saving = DirectSwapSaving(m, p, o, i); saving > bestSaving) best = i, bestSaving = saving;
      if (best == 0) continue;
      Replace(m, p, o, best);
      Relocated(p, o, best);
      replaced = true;
    }
  }
}

// The neighbourhood search: each facility moves to the node of its service area
// of largest positive value (moveValue(b, i, distance saving)); after a pass that
// moved one, every node goes to a listed site strictly closer, in list order.
template <typename MoveValue>
void DirectNeighbourhood(const ModelState& m, Plain& p, MoveValue moveValue, Extended threshold) {
  Ascending(p);
  for (bool moved = true; moved;) {
    moved = false;
    for (size_t q = 1; q < p.list.size(); ++q) {
      const int b = p.list[q];
      int best = 0;
      Extended bestValue = threshold;
      for (int i = 1; i <= m.NumDemandNodes; ++i) {
        if (p.facility[i] != b || i == b || !Allowed(m, p, i)) continue;
        int64_t saving = 0;
        for (int j = 1; j <= m.NumDemandNodes; ++j)
          if (p.facility[j] == b) saving += W(m, j) * (p.distance[j] - D(m, j, i));
        if (const Extended value = moveValue(b, i, saving); value > bestValue) best = i, bestValue = value;
      }
      if (best == 0) continue;
      p.list[q] = best;
      for (int j = 1; j <= m.NumDemandNodes; ++j)
        if (p.facility[j] == b) p.facility[j] = best, p.distance[j] = D(m, j, best);
      Relocated(p, b, best);
      moved = true;
    }
    if (!moved) break;
    moved = false;
    for (size_t q = 1; q < p.list.size(); ++q)
      for (int j = 1; j <= m.NumDemandNodes; ++j)
        if (D(m, j, p.list[q]) < p.distance[j]) p.facility[j] = p.list[q], p.distance[j] = D(m, j, p.list[q]), moved = true;
  }
}

Extended MedianMove(int, int, int64_t saving) { return static_cast<Extended>(saving); }

void DirectImprove(const ModelState& m, Plain& p, char algorithm) {
  if (algorithm == 'E')
    DirectExchange(m, p);
  else
    DirectNeighbourhood(m, p, MedianMove, 0);
}

void AddDirect(const ModelState& m, Plain& p, const char* word) {
  const int s = DirectBestAddition(m, p);
  Attach(m, p, s);
  p.events.push_back(std::string(word) + " " + std::to_string(p.list.size() - 1) + " located at node " + std::to_string(s));
}

Plain DirectMedianRun(const ModelState& m, char algorithm, char timing, int P) {
  Plain p = Unassigned(m);
  if (algorithm == 'M' || timing == 'L') {
    while (static_cast<int>(p.list.size()) - 1 < P) AddDirect(m, p, "Median");
    if (algorithm != 'M') DirectImprove(m, p, algorithm);
    return p;
  }
  AddDirect(m, p, "Median");
  DirectImprove(m, p, algorithm);
  while (static_cast<int>(p.list.size()) - 1 < P) {
    AddDirect(m, p, "Median");
    DirectImprove(m, p, algorithm);
  }
  return p;
}

// The first open site of j's NearestOrder row other than its own.
int SecondSite(const ModelState& m, const Plain& p, int j) {
  for (int k = 1; k <= m.Numbnodes; ++k)
    if (const int site = m.NearestOrder.at(j, k); site != p.facility[j] && p.Open(site)) return site;
  return 0;
}

// Dropping: every site open, then the site whose closing lowers the total cost
// most (its fixed cost less what its nodes pay more at their second sites) while
// one does; its nodes move to their second sites.
void DirectDrop(const ModelState& m, Plain& p) {
  for (int s = 1; s <= m.Numbnodes; ++s) {
    Attach(m, p, s);
    p.events.push_back("Facility " + std::to_string(s) + " located at node " + std::to_string(s));
  }
  for (int count = m.Numbnodes; count > 1; --count) {
    int best = 0;
    Extended bestGain = 0;
    for (size_t q = 1; q < p.list.size(); ++q) {
      const int s = p.list[q];
      int64_t extra = 0;
      for (int j = 1; j <= m.NumDemandNodes; ++j)
        if (p.facility[j] == s) extra += W(m, j) * (D(m, j, SecondSite(m, p, j)) - p.distance[j]);
      const Extended gain = m.Node(s).FixedCost - m.CostPerMile * extra;
      if (gain > bestGain) best = s, bestGain = gain;
    }
    if (best == 0) break;
    for (int j = 1; j <= m.NumDemandNodes; ++j)
      if (p.facility[j] == best) {
        const int second = SecondSite(m, p, j);
        p.facility[j] = second;
        p.distance[j] = D(m, j, second);
      }
    p.list.erase(std::find(p.list.begin() + 1, p.list.end(), best));
    p.events.push_back("Facility " + std::to_string(count) + " removed from node " + std::to_string(best));
  }
}

// Fixed charge: adding (sites while one lowers the total cost) or dropping, then
// the exchange (best pair over all, repeated) or the neighbourhood search.
Plain DirectFixedRun(const ModelState& m, char algorithm, char first) {
  Plain p = Unassigned(m);
  const Extended c = m.CostPerMile;
  while (first == 'A') {
    const int s = DirectBestAddition(m, p, c);
    if (s == 0) break;
    Attach(m, p, s);
    p.events.push_back("Facility " + std::to_string(p.list.size() - 1) + " located at node " + std::to_string(s));
  }
  if (first == 'D') DirectDrop(m, p);
  if (algorithm == 'N') {
    DirectNeighbourhood(
        m, p,
        [&m, c](int b, int i, int64_t saving) { return c * saving + m.Node(b).FixedCost - m.Node(i).FixedCost; },
        1e-9L);
    return p;
  }
  Ascending(p);
  for (;;) {
    int out = 0, in = 0;
    Extended best = 1e-9L;
    std::vector<int> open(p.list.begin() + 1, p.list.end());
    std::sort(open.begin(), open.end());
    for (int r : open)
      for (int s = 1; s <= m.Numbnodes; ++s) {
        if (!Allowed(m, p, s)) continue;
        const Extended v = c * DirectSwapSaving(m, p, r, s) + m.Node(r).FixedCost - m.Node(s).FixedCost;
        if (v > best) best = v, out = r, in = s;
      }
    if (out == 0) break;
    Replace(m, p, out, in);
    p.events.push_back("Removing node " + std::to_string(out) + " and ");
    p.events.push_back("  Replacing it with node " + std::to_string(in));
  }
  return p;
}

// The progress lines that name a choice: additions and replacements.
std::vector<std::string> Choices(const HeadlessRunHost& host) {
  std::vector<std::string> choices;
  for (const std::string& line : host.progressLines)
    if (line.find(" located at node ") != std::string::npos || line.rfind("Node ", 0) == 0 ||
        line.find(" removed from node ") != std::string::npos ||
        line.rfind("Removing node ", 0) == 0 || line.rfind("  Replacing it with node ", 0) == 0)
      choices.push_back(line);
  return choices;
}

std::set<int> SetOf(const Plain& p) { return {p.list.begin() + 1, p.list.end()}; }

}  // namespace

TEST(DirectForms, MedianHeuristicsAboveThreeHundredNodesChooseAsTheDirectSums) {
  struct Case {
    unsigned seed;
    int nodes;
    char algorithm;
    char timing;
    int P;
  };
  const Case cases[] = {
      {71, 420, 'M', 'E', 8}, {72, 380, 'E', 'L', 7}, {73, 350, 'E', 'E', 5},
      {74, 460, 'N', 'L', 9}, {75, 400, 'N', 'E', 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + " scheme " + c.algorithm + c.timing);
    ModelState m;
    FillPlane(m, c.seed, c.nodes, 0, 0);
    m.ProblemCode = 'M';
    m.MedianAlgorithm = c.algorithm;
    m.MedianTiming = c.timing;
    m.NumberToLocate = m.NumLocated = static_cast<uint16_t>(c.P);
    ClearSolution(m);
    HeadlessRunHost host;
    ASSERT_TRUE(RunMedianHeuristic(m, host, c.P));
    const Plain truth = DirectMedianRun(m, c.algorithm, c.timing, c.P);
    // Every improving scheme replaces or moves some facility on these data.
    EXPECT_GE(truth.events.size(), static_cast<size_t>(c.P + (c.algorithm == 'M' ? 0 : 2)));
    EXPECT_EQ(Choices(host), truth.events);
    EXPECT_EQ(OpenSet(m), SetOf(truth));
  }
}

TEST(DirectForms, FixedChargeHeuristicsAboveThreeHundredNodesChooseAsTheDirectSums) {
  struct Case {
    unsigned seed;
    char algorithm;
    char first;
  };
  for (const Case& c : {Case{81, 'E', 'A'}, Case{87, 'N', 'A'}, Case{83, 'E', 'D'}}) {
    SCOPED_TRACE(std::string("algorithm ") + c.algorithm + " first " + c.first);
    ModelState m;
    FillPlane(m, c.seed, 330, 5000, 60000);
    m.ProblemCode = 'F';
    m.FixedAlgorithm = c.algorithm;
    m.AddFirst = c.first;
    m.FixedNumberToLocate = -1;
    m.CostPerMile = 1;
    ClearSolution(m);
    HeadlessRunHost host;
    ASSERT_TRUE(RunFixedHeuristic(m, host).has_value());
    const Plain truth = DirectFixedRun(m, c.algorithm, c.first);
    EXPECT_GT(truth.list.size(), 4u);
    EXPECT_EQ(Choices(host), truth.events);
    EXPECT_EQ(OpenSet(m), SetOf(truth));
  }
}

TEST(DirectForms, SecondSitesKeptAcrossReplacementsAreThoseOfAFreshWalk) {
  // Many equal distances (a 21 x 21 grid of whole distances), so ties decide.
  ModelState m;
  FillRandomModel(m, 91, {360, 340});
  std::mt19937 rng(91);
  std::vector<int> sites(static_cast<size_t>(m.Numbnodes));
  std::iota(sites.begin(), sites.end(), 1);
  std::shuffle(sites.begin(), sites.end(), rng);
  for (int k = 0; k < 12; ++k) m.Node(sites[static_cast<size_t>(k)]).Located = 1;
  HeadlessRunHost host;
  AssignAllToNearest(m, host);
  ComputeSecondClosest(m);
  for (int step = 0; step < 40; ++step) {
    const std::vector<int> open = OpenSites(m);
    const int out = open[rng() % open.size()];
    int in = 0;
    while (in == 0 || m.Node(in).Located) in = 1 + static_cast<int>(rng() % static_cast<unsigned>(m.Numbnodes));
    ReplaceMedian(m, host, out, in, 12, 0);
    RefreshSecondClosest(m, out, in);
    for (int j = 1; j <= m.NumDemandNodes; ++j) {
      // The first open site of j's row other than its own.
      int second = 0;
      for (int k = 1; k <= m.Numbnodes && second == 0; ++k) {
        const int site = m.NearestOrder.at(j, k);
        if (m.Node(site).Located && site != m.Node(j).AssignedFacility) second = site;
      }
      ASSERT_EQ(m.Node(j).SecondFacility, second) << "step " << step << " node " << j;
      ASSERT_EQ(m.Node(j).SecondDistance, m.DistanceMatrix.at(j, second)) << "step " << step << " node " << j;
    }
  }
}

TEST(DirectForms, ChromosomeFitnessIsTheWeightedDistanceToTheNearestMember) {
  ModelState m;
  FillPlane(m, 93, 340, 0, 0);
  std::mt19937 rng(93);
  // Few members (their distances read along each row) and many (the nearest order walked).
  for (const int P : {1, 3, 18, 19, 40}) {
    std::vector<int> all(static_cast<size_t>(m.Numbnodes));
    std::iota(all.begin(), all.end(), 1);
    std::shuffle(all.begin(), all.end(), rng);
    std::vector<int> members(all.begin(), all.begin() + P);
    std::sort(members.begin(), members.end());
    MedianChromosome c(P);
    for (int k = 1; k <= P; ++k) c.Sites[static_cast<size_t>(k)] = static_cast<uint16_t>(members[static_cast<size_t>(k - 1)]);
    int64_t expected = 0;
    for (int i = 1; i <= m.NumDemandNodes; ++i) {
      int64_t nearest = INT64_MAX;
      for (int s : members) nearest = std::min(nearest, D(m, i, s));
      expected += W(m, i) * nearest;
    }
    EXPECT_EQ(ChromosomeFitness(m, c, P), static_cast<Extended>(expected)) << "P " << P;
  }
}
