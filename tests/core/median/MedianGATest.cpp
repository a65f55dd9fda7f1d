/*
 * Tests the median genetic algorithm against evaluations made from scratch. The program's
 * generator is checked against HandGenerator, a hand-written copy of the same arithmetic. Date
 * compatibility and crossover are checked on fixed chromosomes. Full runs on random models from
 * FillRandomModel are then compared with several references: ReplayPool, which uses HandGenerator
 * to predict the initial pool; BruteForceOptimum, which tries every P-subset; and GenerationAudit,
 * which RunMedianGA calls once per generation with a GenerationView.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

#include "HeuristicModels.h"
#include "median/MedianGA.h"
#include "median/ProgramRandom.h"
#include "solve/SolveModel.h"
#include "solve/TextFormat.h"

using namespace korvelan;
using namespace korvelan::testing;

namespace {

// The generator written out afresh: state x 134775813 + 1 mod 2^32, the draws
// taken from the new state.
struct HandGenerator {
  // The last value produced; Next and Random both advance it, so a draw sequence depends on the
  // order of calls.
  uint32_t state;
  // The product is formed in 64 bits and masked to the low 32 bits, which is the same as wrapping
  // modulo 2^32.
  uint32_t Next() { return state = static_cast<uint32_t>((uint64_t{state} * 134775813u + 1u) & 0xFFFFFFFFu); }
  // Takes the high 32 bits of state × n, so the result lies in [0, n) for n ≥ 1. For example,
  // state 521035578 and n = 100 give 12.
  uint32_t Random(uint32_t n) { return static_cast<uint32_t>((uint64_t{Next()} * n) >> 32); }
};

// Fills slots 1..size and leaves slot 0 unused. Nothing is sorted here, so callers pass ascending
// lists.
MedianChromosome Chromosome(std::vector<int> sites) {
  MedianChromosome c(static_cast<int>(sites.size()));
  for (size_t k = 0; k < sites.size(); ++k) c.Sites[k + 1] = static_cast<uint16_t>(sites[k]);
  return c;
}

// Copies slots 1..P, skipping the unused slot 0.
std::vector<int> SitesOf(const MedianChromosome& c, int P) { return {c.Sites.begin() + 1, c.Sites.begin() + 1 + P}; }

// Small GA settings so that the runs stay quick.
ModelState GeneticModel(unsigned seed, int nodes, int P) {
  ModelState m;
  // Both counts equal nodes, so every node carries demand. The matrix is symmetric and every fixed
  // cost is zero.
  FillRandomModel(m, seed, {nodes, nodes});
  m.DataLoaded = 1;
  m.ProblemCode = 'M';
  m.MedianAlgorithm = 'T';
  m.NumberToLocate = static_cast<uint16_t>(P);
  m.Genetic.PopSize = 20;
  m.Genetic.InitPopSize = 40;
  m.Genetic.Generations = 40;
  m.Genetic.Dates = 4;
  return m;
}

// The best chromosome of the initial pool, replayed in the draw order of a run:
// the required sites, then draws among the allowed sites until P are distinct.
struct Pool {
  // Ties are kept because the run may install any one of several equally fit pool members; the
  // tests only check membership.
  std::set<std::set<int>> best;  // every pool member of the best fitness
  Extended bestFitness = 1e30L;
  // Counts every draw, including draws that repeat a site already in the set.
  long long calls = 0;
  // Kept signed because the progress lines print the state that way: state 3459367971 shows as
  // -835599325.
  int32_t stateAfter = 0;
};
Pool ReplayPool(const ModelState& m, int P) {
  std::vector<int> allowed, required;
  for (int j = 1; j <= m.Numbnodes; ++j) {
    if (m.Node(j).SiteStatus == StatusAllowed) allowed.push_back(j);
    if (m.Node(j).SiteStatus == StatusRequired) required.push_back(j);
  }
  // The seed's 32 bits are reused unchanged, as ProgramRandom does for negative seeds.
  HandGenerator g{static_cast<uint32_t>(m.Genetic.RandomNoSeed)};
  Pool pool;
  for (int k = 0; k < m.Genetic.InitPopSize; ++k) {
    // Required sites come first, then allowed sites are drawn until P are distinct. The loop ends
    // only if required plus allowed sites number at least P.
    std::set<int> sites(required.begin(), required.end());
    while (static_cast<int>(sites.size()) < P) {
      sites.insert(allowed[g.Random(static_cast<uint32_t>(allowed.size()))]);
      ++pool.calls;
    }
    const Extended fitness = NearestWeightedDistance(m, sites);
    // A strictly better fitness discards the earlier ties; an equal one joins them.
    if (fitness < pool.bestFitness) pool.best.clear();
    if (fitness <= pool.bestFitness) {
      pool.bestFitness = fitness;
      pool.best.insert(sites);
    }
  }
  pool.stateAfter = static_cast<int32_t>(g.state);
  return pool;
}

// Every p-subset of the sites: the smallest weighted distance.
Extended BruteForceOptimum(const ModelState& m, int P) {
  // The first P flags are set, so std::prev_permutation walks down from 1..10..0 through every
  // arrangement with exactly P flags and stops when it wraps. With 4 nodes and P = 2 that gives
  // 1100, 1010, 1001, 0110, 0101, 0011, which is six subsets.
  std::vector<bool> pick(m.Numbnodes, false);
  std::fill(pick.begin(), pick.begin() + P, true);
  Extended best = 1e30L;
  do {
    std::set<int> open;
    for (int j = 0; j < m.Numbnodes; ++j)
      if (pick[j]) open.insert(j + 1);
    best = std::min(best, NearestWeightedDistance(m, open));
  } while (std::prev_permutation(pick.begin(), pick.end()));
  return best;
}

// Checks every generation of a run: sites ascending, allowed, the required ones
// present, fitness as computed from scratch, members distinct once bred, and the
// best never worse than before.
struct GenerationAudit {
  GenerationAudit(const ModelState& model, int p) : m(model), P(p) {}
  const ModelState& m;
  int P;
  int generations = 0;
  Extended best = 1e30L;
  std::vector<std::string> faults;

  void operator()(const GenerationView& view) {
    generations = view.generation;
    for (int k = 1; k <= view.count; ++k) CheckMember(view.members[k], view.generation, k);
    // The initial pool is drawn independently and may repeat itself; only bred generations must
    // hold distinct members.
    if (view.generation > 1)
      for (int a = 1; a <= view.count; ++a)
        for (int b = a + 1; b <= view.count; ++b)
          if (SitesOf(view.members[a], P) == SitesOf(view.members[b], P))
            faults.push_back("generation " + std::to_string(view.generation) + " repeats a member");
    // order[1] indexes the fittest member. Its fitness may stay equal between generations but must
    // not rise.
    const Extended now = view.members[view.order[1]].Fitness;
    if (now > best) faults.push_back("best got worse in generation " + std::to_string(view.generation));
    best = now;
  }
  void CheckMember(const MedianChromosome& c, int generation, int k) {
    const std::vector<int> sites = SitesOf(c, P);
    const std::string who = "generation " + std::to_string(generation) + " member " + std::to_string(k);
    // The greater_equal test also flags equal neighbours, so lists must be strictly ascending,
    // with no repeated site.
    if (std::adjacent_find(sites.begin(), sites.end(), std::greater_equal<int>()) != sites.end())
      faults.push_back(who + " is not ascending");
    for (int s : sites)
      if (s < 1 || s > m.Numbnodes || m.Node(s).SiteStatus == StatusExcluded) faults.push_back(who + " holds a bad site");
    for (int j = 1; j <= m.Numbnodes; ++j)
      if (m.Node(j).SiteStatus == StatusRequired && !std::count(sites.begin(), sites.end(), j))
        faults.push_back(who + " lacks a required site");
    // Exact equality is required: the run's fitness must match the nearest-site sum recomputed
    // here.
    if (c.Fitness != NearestWeightedDistance(m, std::set<int>(sites.begin(), sites.end())))
      faults.push_back(who + " has a wrong fitness");
  }
};

}  // namespace

TEST(MedianGA, GeneratorDrawsFromTheSeedAsComputedByHand) {
  // By hand: 9873573 x 134775813 + 1 = 1330718828289850 = 309832 x 2^32 + 521035578.
  ProgramRandom random(9873573);
  // The hand product's remainder 521035578 becomes the new state, and the draw is its scaled high
  // part.
  EXPECT_EQ(random.Random(100), 12u);  // 521035578 x 100 / 2^32 = 12.13
  EXPECT_EQ(random.State(), 521035578);
  // 3459367971 × 300 / 2^32 = 241.6, which truncates to 241.
  EXPECT_EQ(random.Random(300), 241u);  // state 3459367971
  // The state reads as signed: 3459367971 − 2^32 = −835599325.
  EXPECT_EQ(random.State(), -835599325);
  // RandExt advances the state and divides it by 2^32, so it lies in [0, 1).
  EXPECT_DOUBLE_EQ(random.RandExt(), 3912425648.0 / 4294967296.0);
  EXPECT_EQ(random.Random(1), 0u);

  ProgramRandom again(9873573);
  HandGenerator hand{9873573u};
  // These values include the extremes n = 1 and n = 2^32 − 1, where the 64-bit product matters.
  for (uint32_t n : {1u, 2u, 7u, 100u, 300u, 2147483647u, 4294967295u}) {
    EXPECT_EQ(again.Random(n), hand.Random(n)) << n;
    EXPECT_EQ(again.RandExt(), static_cast<double>(hand.Next()) / 4294967296.0);
  }
  ProgramRandom negative(-1);  // the state is the seed's 32 bits
  // The expression is evaluated in 32-bit unsigned arithmetic, so it wraps exactly as the
  // generator's mask does.
  EXPECT_EQ(negative.Random(300), static_cast<uint32_t>((uint64_t{0xFFFFFFFFu * 134775813u + 1u} * 300) >> 32));
}

TEST(MedianGA, DateCompatibilityIsTheStretchOverWhichBothListsPassedAsManySites) {
  // A = 2 5 9, B = 3 5 8: both lists have passed one site on [3, 5) and two on [5, 8).
  EXPECT_EQ(DateCompatibility(Chromosome({2, 5, 9}), Chromosome({3, 5, 8}), 3), 5);
  // A passes 1 and 2 before B passes any site, and B passes both only at 20. By then A has passed
  // 2 = P, and P no longer counts.
  EXPECT_EQ(DateCompatibility(Chromosome({1, 2}), Chromosome({10, 20}), 2), 0);
  // Identical lists agree on 4..8, where each has passed one site; from 9 on both have passed P.
  EXPECT_EQ(DateCompatibility(Chromosome({4, 9}), Chromosome({4, 9}), 2), 5);
  // Against the definition, unit by unit, on random lists.
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    const int P = 2 + round % 6;
    std::vector<int> all(40);
    std::iota(all.begin(), all.end(), 1);
    std::vector<int> a(P), b(P);
    std::shuffle(all.begin(), all.end(), rng);
    std::copy_n(all.begin(), P, a.begin());
    std::shuffle(all.begin(), all.end(), rng);
    std::copy_n(all.begin(), P, b.begin());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    int expected = 0;
    // Sites are drawn from 1..40, so x up to 40 covers every position where the counts can differ.
    for (int x = 1; x <= 40; ++x) {
      const auto passed = [x](const std::vector<int>& v) { return std::count_if(v.begin(), v.end(), [x](int s) { return s <= x; }); };
      // Only stretches where 1 to P − 1 sites have been passed count, so the stretches before the
      // first site and after the last site are ignored.
      if (passed(a) == passed(b) && passed(a) >= 1 && passed(a) < P) ++expected;
    }
    EXPECT_EQ(DateCompatibility(Chromosome(a), Chromosome(b), P), expected) << round;
  }
}

TEST(MedianGA, CrossoverCutsWhereTheGapsReachTheThreshold) {
  const MedianChromosome A = Chromosome({2, 5, 9, 14}), B = Chromosome({3, 4, 11, 12});
  // Gaps: k=2: min(5,4)-max(2,3) = 1; k=3: min(9,11)-max(5,4) = 4; k=4: min(14,12)-max(9,11) = 1.
  struct Case { int threshold; std::vector<int> c1, c2; };
  // The running sums of the gaps are 1, 5 and 6, and each child switches parent at the first k
  // whose running sum reaches the threshold. Threshold 1 cuts at k = 2; thresholds 2 and 5 cut at
  // k = 3; threshold 6 cuts at k = 4; threshold 7 is never reached, so the parents are returned
  // unchanged.
  const Case cases[] = {
      {1, {2, 4, 11, 12}, {3, 5, 9, 14}},
      {2, {2, 5, 11, 12}, {3, 4, 9, 14}},
      {5, {2, 5, 11, 12}, {3, 4, 9, 14}},
      {6, {2, 5, 9, 12}, {3, 4, 11, 14}},
      {7, {2, 5, 9, 14}, {3, 4, 11, 12}},
  };
  for (const Case& c : cases) {
    const auto [c1, c2] = CrossoverChildren(A, B, 4, c.threshold);
    EXPECT_EQ(SitesOf(c1, 4), c.c1) << c.threshold;
    EXPECT_EQ(SitesOf(c2, 4), c.c2) << c.threshold;
  }
}

TEST(MedianGA, OneGenerationInstallsTheBestOfTheInitialPool) {
  for (unsigned seed : {1u, 2u, 3u}) {
    ModelState m = GeneticModel(seed, 25, 4);
    m.Genetic.Generations = 1;
    // The seed is scaled so that each case replays a different draw sequence.
    m.Genetic.RandomNoSeed = static_cast<int32_t>(seed * 1000003u);
    const Pool pool = ReplayPool(m, 4);
    HeadlessRunHost host;
    SolveModel(m, host);
    ASSERT_EQ(m.FatalError, 0);
    // The installed set may be any of the tied best pool members.
    EXPECT_TRUE(pool.best.count(OpenSet(m))) << seed;
    EXPECT_EQ(m.DemandWeightedDistance, pool.bestFitness);
    EXPECT_EQ(NotNearestFault(m), "");
    EXPECT_EQ(m.GeneticRun.GAGeneration, 1);
    std::string sites = "   Sites: ";
    for (int s : OpenSet(m)) sites += std::to_string(s) + " ";
    // The sites line lists them ascending because std::set iterates in order.
    const std::vector<std::string> expected = {"RandSeed: " + std::to_string(m.Genetic.RandomNoSeed),
                                               "Calls:  " + std::to_string(pool.calls),
                                               "RandSeed: " + std::to_string(pool.stateAfter),
                                               "GA Iter: 1 Fitness: " + FormatNumber(pool.bestFitness, 15, 1),
                                               sites, "--------------------------"};
    EXPECT_EQ(host.progressLines, expected);
    EXPECT_EQ(host.geneticShown, 1);
    EXPECT_TRUE(host.geneticLines.empty());
  }
}

TEST(MedianGA, SameSeedGivesTheSameRunAndAnotherSeedAnotherRun) {
  auto run = [](int32_t seed) {
    ModelState m = GeneticModel(11, 30, 5);
    m.Genetic.RandomNoSeed = seed;
    m.Genetic.ImproveNumber = 2;
    HeadlessRunHost host;
    SolveModel(m, host);
    return std::make_pair(host.progressLines, OpenSites(m));
  };
  // The negative seed also checks that the first progress line prints the seed signed.
  const auto first = run(9873573), second = run(9873573), other = run(-12345);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_NE(first.first, other.first);
  EXPECT_EQ(other.first[0], "RandSeed: -12345");
}

TEST(MedianGA, EveryGenerationIsDistinctSoundAndNeverWorseAtTheTop) {
  struct Case { unsigned seed; int P; int required; int excluded; int improve; char impType; char rule; };
  // The cases mix required and excluded sites, improvement settings and the selection codes, so
  // the audit runs under each combination.
  const Case cases[] = {{21, 4, 0, 0, 0, 'N', 'F'}, {22, 5, 2, 6, 0, 'N', 'R'},
                        {23, 6, 1, 4, 3, 'N', 'F'}, {24, 3, 1, 10, 2, 'E', 'R'}};
  for (const Case& c : cases) {
    ModelState m = GeneticModel(c.seed, 30, c.P);
    // Required sites are 3, 6, …, and excluded sites 4, 7, …, so the two sets never overlap.
    for (int r = 1; r <= c.required; ++r) m.Node(3 * r).SiteStatus = StatusRequired;
    // Only nodes of the model: a 30-node model has no node 31.
    for (int x = 1; x <= c.excluded && 3 * x + 1 <= m.Numbnodes; ++x) m.Node(3 * x + 1).SiteStatus = StatusExcluded;
    m.Genetic.ImproveNumber = c.improve;
    m.Genetic.ImpType = c.impType;
    m.Genetic.FatherSelection = m.Genetic.DateSelection = c.rule;
    HeadlessRunHost host;
    GenerationAudit audit(m, c.P);
    ASSERT_TRUE(RunMedianGA(m, host, c.P, std::ref(audit)));
    EXPECT_EQ(audit.faults, std::vector<std::string>{}) << c.seed;
    EXPECT_GT(audit.generations, 2) << c.seed;
    EXPECT_EQ(audit.generations, m.GeneticRun.GAGeneration);
    const std::set<int> open = OpenSet(m);
    EXPECT_EQ(static_cast<int>(open.size()), c.P);
    for (int j = 1; j <= m.Numbnodes; ++j) {
      if (m.Node(j).SiteStatus == StatusRequired) {
        EXPECT_TRUE(open.count(j)) << c.seed << " site " << j;
      }
      if (m.Node(j).SiteStatus == StatusExcluded) {
        EXPECT_FALSE(open.count(j)) << c.seed << " site " << j;
      }
    }
    // The installed set must cost exactly what the last generation's top member cost.
    EXPECT_EQ(NearestWeightedDistance(m, open), audit.best);
    EXPECT_EQ(static_cast<int>(std::count(host.progressLines.begin(), host.progressLines.end(), "--------------------------")),
              m.GeneticRun.GAGeneration);
    // Three genetic lines are expected for each bred generation; the initial generation adds none.
    EXPECT_EQ(host.geneticLines.size(), 3u * (m.GeneticRun.GAGeneration - 1));
  }
}

TEST(MedianGA, ImprovementLinesNameTheMembersImproved) {
  ModelState m = GeneticModel(31, 20, 3);
  m.Genetic.ImproveNumber = 2;
  m.Genetic.GenNoImp = 0;
  HeadlessRunHost host;
  SolveModel(m, host);
  int improving = 0;
  for (const std::string& line : host.progressLines)
    if (line.rfind("Improving solution ", 0) == 0) {
      // 19 is the length of "Improving solution ", so the rest of the line is the member's number.
      const int v = std::stoi(line.substr(19));
      EXPECT_TRUE(v >= 1 && v <= m.Genetic.PopSize) << line;
      ++improving;
    }
  // With GenNoImp 0 the run lasts two generations, as the stop-rule case below shows, and
  // ImproveNumber 2 gives two improvement lines here.
  EXPECT_EQ(improving, 2);
}

TEST(MedianGA, StopRulesEndTheRunWhereTheyShould) {
  struct Case { const char* what; int generations; int genNoImp; bool useTarget; Extended target; int expected; };
  // A target of 1e20 is met by the first generation's best. The gauge percent follows expected
  // over generations: 2/200 rounds to 1 and 3/3 gives 100.
  const Case cases[] = {
      {"no improvement allowed", 200, 0, false, 0, 2},
      {"target reached at once", 200, 50, true, 1e20L, 2},
      {"generation limit", 3, 50, false, 0, 3},
  };
  for (const Case& c : cases) {
    ModelState m = GeneticModel(41, 25, 4);
    m.Genetic.Generations = c.generations;
    m.Genetic.GenNoImp = c.genNoImp;
    m.Genetic.GAUseTarget = c.useTarget;
    m.Genetic.TargetEdit = c.target;
    HeadlessRunHost host;
    int observed = 0;
    ASSERT_TRUE(RunMedianGA(m, host, 4, [&observed](const GenerationView&) { ++observed; }));
    EXPECT_EQ(m.GeneticRun.GAGeneration, c.expected) << c.what;
    EXPECT_EQ(observed, c.expected) << c.what;
    EXPECT_EQ(host.geneticPercent, static_cast<int>(std::lround(100.0 * c.expected / c.generations))) << c.what;
  }
}

// The analyst's abort, raised during the pause after generation 3, ends the run
// there with the best member bred so far installed and a line that says so; each
// generation's pause goes through the host, which may skip it.
TEST(MedianGA, AbortDuringAPauseKeepsTheBestMemberSoFar) {
  ModelState m = GeneticModel(41, 25, 4);
  m.Genetic.Generations = 200;
  m.Genetic.GenNoImp = 200;
  HeadlessRunHost host;
  std::set<int> bestSites;
  Extended bestFitness = 0;
  int observed = 0;
  host.onPause = [&] {
    if (observed == 2) m.HeuristicAbort = 1;  // during generation 3's lines and pause
  };
  ASSERT_TRUE(RunMedianGA(m, host, 4, [&](const GenerationView& view) {
    ++observed;
    const MedianChromosome& best = view.members[view.order[1]];
    // With P = 4 the member's sites are slots 1..4.
    bestSites = std::set<int>(best.Sites.begin() + 1, best.Sites.begin() + 5);
    bestFitness = best.Fitness;
  }));
  EXPECT_EQ(m.GeneticRun.GAGeneration, 3);
  EXPECT_EQ(observed, 3);
  EXPECT_EQ(OpenSet(m), bestSites);
  EXPECT_EQ(NotNearestFault(m), "");
  Extended installed = 0;
  // Rebuilt from the stored assignment rather than from DemandWeightedDistance, so the installed
  // nodes themselves are checked.
  for (int i = 1; i <= m.NumDemandNodes; ++i) installed += m.Node(i).Demand * m.Node(i).AssignedDistance;
  EXPECT_EQ(installed, bestFitness);
  EXPECT_EQ(host.progressLines.back(), "Stopped at user request after generation 3");
  EXPECT_EQ(host.geneticLines.back(), "Stopped at user request after generation 3");
  EXPECT_EQ(host.geneticEnded, 1);
}

TEST(MedianGA, FindsTheOptimumOfSmallInstances) {
  for (unsigned seed : {51u, 52u, 53u}) {
    ModelState m = GeneticModel(seed, 14, 3);
    HeadlessRunHost host;
    SolveModel(m, host);
    // With 14 nodes and P = 3 the brute force tries 364 subsets.
    EXPECT_EQ(m.DemandWeightedDistance, BruteForceOptimum(m, 3)) << seed;
    // The best value is shown 10 wide with 3 decimals.
    EXPECT_EQ(host.geneticBest, FormatNumber(m.DemandWeightedDistance, 10, 3));
  }
}

TEST(MedianGA, AsManyFacilitiesAsAllowedSitesEndsWithEverySiteOpen) {
  // Of 12 nodes, 3 are excluded, which leaves exactly 9 sites that may open. The only feasible set
  // opens all of them, so no child can differ from its parents.
  ModelState m = GeneticModel(61, 12, 9);
  m.Node(2).SiteStatus = StatusExcluded;
  m.Node(5).SiteStatus = StatusExcluded;
  m.Node(7).SiteStatus = StatusExcluded;
  m.Node(4).SiteStatus = StatusRequired;
  m.Genetic.MutationProb = 0.5L;
  m.Genetic.GenNoImp = 10;
  HeadlessRunHost host;
  SolveModel(m, host);
  ASSERT_EQ(m.FatalError, 0);
  EXPECT_EQ(OpenSet(m), (std::set<int>{1, 3, 4, 6, 8, 9, 10, 11, 12}));
  EXPECT_EQ(m.GeneticRun.GAGeneration, 11);
  const auto has = [&host](const std::string& line) {
    return std::count(host.progressLines.begin(), host.progressLines.end(), line) > 0;
  };
  EXPECT_TRUE(has("Breeding stopped at 1 of 20 members: no new distinct child found"));
  EXPECT_TRUE(has("All members have the same fitness: fathers and dates drawn evenly"));
}

TEST(MedianGA, EquallyFitMembersAreDrawnEvenly) {
  ModelState m = GeneticModel(71, 20, 3);
  // Zero demand makes every fitness 0, so every member ties and selection has to draw evenly.
  for (int j = 1; j <= m.Numbnodes; ++j) m.Node(j).Demand = 0;
  m.TotalDemand = 0;
  m.Genetic.GenNoImp = 3;
  HeadlessRunHost host;
  GenerationAudit audit(m, 3);
  ASSERT_TRUE(RunMedianGA(m, host, 3, std::ref(audit)));
  EXPECT_EQ(audit.faults, std::vector<std::string>{});
  EXPECT_EQ(m.GeneticRun.GAGeneration, 4);
  // One such line is expected for each of the three bred generations.
  EXPECT_EQ(std::count(host.geneticLines.begin(), host.geneticLines.end(),
                       "All members have the same fitness: fathers and dates drawn evenly"),
            3);
}

TEST(MedianGA, ImpossibleNumberOfFacilitiesIsRefused) {
  // Three excluded sites leave 7 that may open, fewer than the 8 asked for.
  ModelState m = GeneticModel(81, 10, 8);
  for (int j = 1; j <= 3; ++j) m.Node(j).SiteStatus = StatusExcluded;
  HeadlessRunHost host;
  SolveModel(m, host);
  EXPECT_EQ(m.FatalError, 1);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text,
            "The genetic algorithm cannot locate 8 facilities: 0 sites are required and 7 may be open.");
}

TEST(MedianGA, DispatcherInstallsTheSolutionAsAHeuristicRun) {
  ModelState m = GeneticModel(91, 20, 3);
  // Set beforehand so the test can see the run clear it.
  m.TradeoffExists = 1;
  m.Genetic.ImproveNumber = 1;
  HeadlessRunHost host;
  SolveModel(m, host);
  ASSERT_EQ(m.FatalError, 0);
  EXPECT_EQ(m.MedianAlgorithm, 'T');
  EXPECT_EQ(m.NumLocated, 3);
  EXPECT_EQ(m.TradeoffExists, 0);
  EXPECT_EQ(NotNearestFault(m), "");
  EXPECT_EQ(m.DemandWeightedDistance, NearestWeightedDistance(m, OpenSet(m)));
  EXPECT_GE(m.GeneticRun.GAEndTime, m.GeneticRun.GAStartTime);
  for (int j = 1; j <= m.Numbnodes; ++j) EXPECT_EQ(m.Node(j).NTIMES, 0);  // no coverage lists built
}
