// Runs the batch program as a user would and checks exit statuses, the JSON
// summary and the report.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CliTestSupport.h"

using namespace clitest;

namespace {

// The six nodes of line6.euc: x coordinates and demands (y = 0 for all).
const double kX[] = {0, 10, 20, 40, 50, 80};
// The demands add up to 140, the total_demand checked below.
const double kDemand[] = {10, 20, 30, 40, 25, 15};

// Sums the demand of each node within coverage of at least one of the 1-based sites. Example:
// sites {2, 4} at coverage 10 cover 10 + 20 + 30 from site 2 at x = 10 and 40 + 25 from site 4 at
// x = 40, for 125. The 15 at x = 80 stays uncovered.
double CoveredByCoordinates(const std::vector<int>& sites, double coverage) {
  double covered = 0;
  for (int i = 0; i < 6; ++i)
    for (int j : sites)
      if (std::fabs(kX[i] - kX[j - 1]) <= coverage) {
        covered += kDemand[i];
        // A node near two open sites is counted only once.
        break;
      }
  return covered;
}

}  // namespace

TEST(Cli, CompletedRunPrintsReportAndJsonAgreeingWithTheData) {
  TestFolder folder;
  const std::string json = folder.Path("run.json");
  const CliResult r = RunCli(folder, kBase + "--problem max-covering --algorithm greedy-substitution --locate 2 --json " + json);
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("BASIC RESULTS SUMMARY FORM\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nSolution Approach   COVERING - HEURISTIC   EACH ITERATION\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nNumber of Nodes   6 / 6\n"), std::string::npos);
  EXPECT_EQ(r.err, "korvelan-cli: information: Execution Completed Satisfactorily\n");
  const std::string summary = ReadText(json);
  // The summary names the max-covering problem by the code "C".
  EXPECT_EQ(JsonField(summary, "problem"), "\"C\"");
  EXPECT_EQ(JsonField(summary, "algorithm"), "\"greedy-substitution\"");
  EXPECT_EQ(JsonField(summary, "status"), "\"completed\"");
  EXPECT_EQ(JsonField(summary, "nodes"), "6");
  EXPECT_EQ(JsonField(summary, "demand_nodes"), "6");
  EXPECT_EQ(JsonField(summary, "total_demand"), "140");
  EXPECT_EQ(JsonField(summary, "coverage_distance"), "10");
  EXPECT_EQ(JsonField(summary, "num_located"), "2");
  const std::vector<int> located = JsonList(JsonField(summary, "located"));
  ASSERT_EQ(located.size(), 2u);
  // Located sites come in increasing order.
  EXPECT_LT(located[0], located[1]);
  // Two facilities can cover at most 125 of the 140 (sites 2 and 4).
  EXPECT_EQ(CoveredByCoordinates(located, 10), 125);
  EXPECT_EQ(JsonField(summary, "covered_demand"), "125");
  // These fields are checked only for being present; "<missing>" is what JsonField gives for an
  // absent key.
  for (const char* key : {"weighted_distance", "average_distance", "max_assigned_distance", "fixed_cost", "total_cost",
                          "upper_bound", "lower_bound", "iterations", "branch_nodes", "seconds", "cost_per_mile"})
    EXPECT_NE(JsonField(summary, key), "<missing>") << key;
}

TEST(Cli, SolutionFileAndInitialSolutionWithoutExcludedSites) {
  TestFolder folder;
  const std::string solution = folder.Path("run.SOL");
  const CliResult r =
      RunCli(folder, kBase + "--problem max-covering --algorithm greedy --locate 2 --status " +
                         Fixture("exclude2.FOR") + " --initial " + Fixture("initial26.SOL") + " --report " +
                         folder.Path("report.txt") + " --json - --solution " + solution);
  ASSERT_EQ(r.exit, 0) << r.err;
  // The expected warning shows that the initial solution named site 2, which the status file
  // excludes. Site 2 is left out, and the run ends on sites 4 and 6.
  EXPECT_NE(r.err.find("korvelan-cli: warning: Excluded sites are never opened. These sites of the initial solution "
                       "are EXCLUDED and were left out: 2\n"),
            std::string::npos);
  EXPECT_EQ(JsonField(r.out, "located"), "[4, 6]");
  const std::string text = ReadText(solution);
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  // One count line, then one line per node of line6.euc, 6 + 1 = 7.
  ASSERT_EQ(lines.size(), 7u);
  // The node count, right-aligned in ten columns.
  EXPECT_EQ(lines[0], "         6");
  EXPECT_EQ(lines[4], "         1         4         0");  // node 4 serves itself
  EXPECT_EQ(lines[2], "         0         4        30");  // node 2 goes to site 4 at 30
}

TEST(Cli, BadInputExitsWithTwoAndOneLineNamingTheProblem) {
  TestFolder folder;
  struct Case {
    std::string arguments;
    std::string message;
  };
  // Each case fails in a different stage: reading a field, checking total demand, the locate
  // range, converting a number, naming a setting, a setting's range, the algorithm for the
  // problem, and an unknown option.
  const Case cases[] = {
      {"solve --demand " + Fixture("badline.euc") + " --coverage 10 --cost-per-mile 1 --problem max-covering "
       "--algorithm greedy --locate 2",
       "korvelan-cli: File [" + Fixture("badline.euc") +
           "], line 3: field 3 (second coordinate) \"x\" is not a number\n"},
      {"solve --demand " + Fixture("nodemand.euc") + " --coverage 10 --cost-per-mile 1 --problem max-covering "
       "--algorithm greedy --locate 2",
       "korvelan-cli: The total demand of the data set is 0. There is no demand for a facility to serve.\n"},
      {kBase + "--problem max-covering --algorithm greedy --locate 7",
       "korvelan-cli: --locate 7: Invalid number of facilities to locate.  Must have 1 <= X <= 6\n"},
      {"solve --demand " + Fixture("line6.euc") +
           " --coverage 1.2.3 --cost-per-mile 1 --problem max-covering --algorithm greedy --locate 2",
       "korvelan-cli: --coverage 1.2.3: Error converting data.\n"},
      {kBase + "--problem max-covering --algorithm greedy --locate 2 --set Nothing=1",
       "korvelan-cli: --set Nothing=1: no setting is called Nothing\n"},
      {kBase + "--problem max-covering --algorithm greedy --locate 2 --set ExcludeDominatedNodes=2",
       "korvelan-cli: --set ExcludeDominatedNodes=2: Invalid Parameter Value.  Must have 0 <= X <= 1\n"},
      {kBase + "--problem max-covering --algorithm myopic --locate 2",
       "korvelan-cli: --algorithm myopic is not offered for --problem max-covering (greedy, greedy-substitution, "
       "lagrangian)\n"},
      {kBase + "--frobnicate", "korvelan-cli: unknown option --frobnicate (see korvelan-cli --help)\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, c.arguments);
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, c.message) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// Sites 1-3 required, 4-6 excluded: nodes 4-6 (at 40, 50 and 80) lie beyond 10 of every allowed site.
TEST(Cli, RunWithoutASolutionExitsWithThree) {
  // Six sites: 1-3 at status 1, 4-6 at -1.
  TestFolder folder;
  const std::string status = folder.Write("half.FOR", "         6\n         1\n         1\n         1\n"
                                                      "        -1\n        -1\n        -1\n");
  const CliResult r = RunCli(folder, kBase + "--problem set-covering --status " + status +
                                         " --json - --report " + folder.Path("report.txt"));
  // Exit 3 marks a run that finds no solution, apart from the 2 of bad input.
  EXPECT_EQ(r.exit, 3) << r.err;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("report.txt")));  // no solution, no report
  EXPECT_EQ(r.err,
            "korvelan-cli: information: <<< IMPOSSIBLE TO COVER ALL DEMAND WITH ALLOWABLE CANDIDATE SITES >>>\n"
            "korvelan-cli: warning: Fatal Error in execution of algorithm.\n");
  // The JSON is still written, with status "fatal".
  EXPECT_EQ(JsonField(r.out, "status"), "\"fatal\"");
}

TEST(Cli, HelpDescribesEveryOption) {
  TestFolder folder;
  const CliResult r = RunCli(folder, "--help");
  EXPECT_EQ(r.exit, 0);
  for (const char* text : {"SYNOPSIS", "EXIT STATUS", "--demand FILE", "--set NAME=VALUE", "--json FILE|-",
                           "--no-dominated-exclusion", "--cover-fraction F"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(Cli, BenchmarkRunAgreesWithTheDistanceFile) {
  TestFolder folder;
  const std::string data = std::string(KORVELAN_BENCHMARKS) + "/data/";
  std::ifstream distances(data + "pmed1.ned");
  // The test skips when the benchmark files are not where the build says.
  if (!distances) GTEST_SKIP() << "benchmarks not found";
  // 100 x 100 whole numbers, column by column: entry (i, j) at position j * 100 + i.
  std::vector<int> d(100 * 100);
  // Entries are read in file order, so d[k] holds entry (k % 100, k / 100).
  for (int k = 0; k < 100 * 100; ++k) distances >> d[k];
  const CliResult r = RunCli(folder, "solve --demand " + data + "pmed1.net --distances " + data +
                             "pmed1.ned --coverage 40 --cost-per-mile 1 --problem max-covering --algorithm "
                             "greedy-substitution --locate 5 --report " + folder.Path("report.txt") + " --json -");
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::vector<int> located = JsonList(JsonField(r.out, "located"));
  ASSERT_EQ(located.size(), 5u);
  int covered = 0, weighted = 0;
  for (int i = 0; i < 100; ++i) {
    // 1 << 30 is larger than any distance in the file, so the first min always replaces it.
    int nearest = 1 << 30;
    // d[(j - 1) * 100 + i] is the distance between node i + 1 and site j.
    for (int j : located) nearest = std::min(nearest, d[(j - 1) * 100 + i]);
    // Counts 1 per node whose nearest open site is within 40. The test expects this count to equal
    // covered_demand.
    covered += nearest <= 40;
    weighted += nearest;
  }
  EXPECT_EQ(JsonField(r.out, "covered_demand"), std::to_string(covered));
  EXPECT_EQ(JsonField(r.out, "weighted_distance"), std::to_string(weighted));
}

TEST(Cli, ProgressLinesOnRequest) {
  TestFolder folder;
  const CliResult r = RunCli(folder, kBase + "--problem max-covering --algorithm greedy --locate 2 --progress --report " + folder.Path("report.txt"));
  ASSERT_EQ(r.exit, 0);
  // The first greedy site covers 40 + 25 = 65 of 140, which is 46.4286 percent. The second adds 10
  // + 20 + 30 for 125 of 140, which is 89.2857 percent.
  EXPECT_EQ(r.err,
            "***** NOW WORKING ON LOCATION 1 *****\n"
            "46.4286 PERCENT OF DEMANDS ARE COVERED\n"
            "***** NOW WORKING ON LOCATION 2 *****\n"
            "89.2857 PERCENT OF DEMANDS ARE COVERED\n"
            "korvelan-cli: information: Execution Completed Satisfactorily\n");
}

TEST(Cli, ExactCoveringModelsReportTheirOptimaInJson) {
  TestFolder folder;
  struct Case {
    std::string arguments;
    std::string field;
    std::string value;
  };
  // line6 at coverage 10: nodes at 0, 10, 20 | 40, 50 | 80 form three groups.
  const Case cases[] = {
      {"--problem set-covering", "num_located", "3"},
      {"--problem partial-set-covering --cover-nodes 4", "num_located", "2"},
      {"--problem max-covering --algorithm lagrangian --locate 2 --set PctDiff=0.5", "covered_demand", "125"},
      {"--problem p-center --locate 2 --upper-estimate 5", "coverage_distance", "30"},
      {"--problem partial-p-center --locate 1 --cover-nodes 3 --upper-estimate 5", "coverage_distance", "10"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, kBase + c.arguments + " --json - --report " + folder.Path("report.txt"));
    EXPECT_EQ(r.exit, 0) << c.arguments << "\n" << r.err;
    EXPECT_EQ(JsonField(r.out, c.field), c.value) << c.arguments;
    EXPECT_EQ(JsonField(r.out, "status"), "\"completed\"") << c.arguments;
  }
  // PctDiff is allowed 0-10, so 11 is refused before any model runs.
  const CliResult bad = RunCli(folder, kBase + "--problem set-covering --set PctDiff=11");
  EXPECT_EQ(bad.exit, 2);
  EXPECT_EQ(bad.err, "korvelan-cli: --set PctDiff=11: Invalid Parameter Value.  Must have 0.00 <= X <= 10.00\n");
}

// The least demand-weighted distance of line6.euc with `count` open sites, by trying every set.
double BestWeightedDistance(int count) {
  // Tries every mask of six bits with count bits set. Bit j stands for the site at kX[j], and each
  // node takes its nearest open site. For count 2 that is 15 of the 63 masks.
  double best = 1e300;
  for (int mask = 1; mask < 64; ++mask) {
    // __builtin_popcount is a GCC and Clang builtin that counts set bits.
    if (__builtin_popcount(mask) != count) continue;
    double total = 0;
    for (int i = 0; i < 6; ++i) {
      double nearest = 1e300;
      for (int j = 0; j < 6; ++j)
        if (mask >> j & 1) nearest = std::min(nearest, std::fabs(kX[i] - kX[j]));
      total += kDemand[i] * nearest;
    }
    best = std::min(best, total);
  }
  return best;
}

// The median and fixed-charge Lagrangian runs reach the exhaustive optimum, with the
// fixed charge free to choose the number of sites (--locate -1).
TEST(Cli, MedianAndFixedChargeLagrangianReachTheOptimum) {
  TestFolder folder;
  const std::string report = " --report " + folder.Path("report.txt");
  const CliResult median =
      RunCli(folder, kBase + "--problem p-median --algorithm lagrangian --locate 2 --json -" + report);
  ASSERT_EQ(median.exit, 0) << median.err;
  EXPECT_EQ(JsonField(median.out, "status"), "\"completed\"");
  EXPECT_EQ(JsonField(median.out, "num_located"), "2");
  EXPECT_EQ(std::stod(JsonField(median.out, "weighted_distance")), BestWeightedDistance(2));
  EXPECT_NE(ReadText(folder.Path("report.txt")).find("\nSolution Approach   MEDIAN - LAGRANGIAN"),
            std::string::npos);

  const CliResult fixedTwo =
      RunCli(folder, kBase + "--problem fixed-charge --algorithm lagrangian --locate 2 --json -" + report);
  ASSERT_EQ(fixedTwo.exit, 0) << fixedTwo.err;
  // The test expects the fixed-charge total for two sites to equal the best weighted distance.
  // Fixed costs therefore add nothing on line6.
  EXPECT_EQ(std::stod(JsonField(fixedTwo.out, "total_cost")), BestWeightedDistance(2));
  EXPECT_EQ(JsonField(fixedTwo.out, "num_located"), "2");

  // Without fixed costs the cheapest solution opens every site.
  const CliResult fixedFree =
      RunCli(folder, kBase + "--problem fixed-charge --algorithm lagrangian --locate -1 --json -" + report);
  ASSERT_EQ(fixedFree.exit, 0) << fixedFree.err;
  // With every site open, each node serves itself at distance 0.
  EXPECT_EQ(JsonField(fixedFree.out, "total_cost"), "0");
  EXPECT_EQ(JsonField(fixedFree.out, "num_located"), "6");
}

TEST(Cli, LagrangianSettingsAreCheckedByTheirTables) {
  TestFolder folder;
  const std::string report = " --report " + folder.Path("report.txt");
  const CliResult r = RunCli(
      folder, kBase +
                  "--problem fixed-charge --algorithm lagrangian --locate -1 --set fixed.NoIter=5 --json -" +
                  report);
  EXPECT_EQ(r.exit, 2);
  // The "fixed." prefix picks the fixed-charge Lagrangian's table, whose NoIter range starts at
  // 10.
  EXPECT_EQ(r.err, "korvelan-cli: --set fixed.NoIter=5: Invalid Parameter Value.  Must have 10 <= X <= 64000\n");
  const CliResult ok =
      RunCli(folder, kBase +
                         "--problem p-median --algorithm lagrangian --locate 3 --set Failures=5 "
                         "--set TerminalSubstitution=H --set UseBestUBBox=0 --json -" +
                         report);
  ASSERT_EQ(ok.exit, 0) << ok.err;
  // These settings are accepted, and the run still reaches the exhaustive optimum for three sites.
  EXPECT_EQ(std::stod(JsonField(ok.out, "weighted_distance")), BestWeightedDistance(3));
}

TEST(Cli, GeneticAlgorithmRepeatsARunFromItsSeedAndChecksItsSettings) {
  TestFolder folder;
  const std::string settings = kBase +
                               "--problem p-median --algorithm genetic --locate 2 --set Generations=4 "
                               "--progress --json - --report " +
                               folder.Path("report.txt") + " ";
  const std::string genetic = settings + "--set PopSize=20 ";
  // --seed 77 and --seed=77 must give the same stderr and sites, so both spellings carry the seed
  // and the run repeats from it.
  const CliResult first = RunCli(folder, genetic + "--seed 77"), again = RunCli(folder, genetic + "--seed=77");
  ASSERT_EQ(first.exit, 0) << first.err;
  // The first stderr line echoes the seed.
  EXPECT_EQ(first.err.rfind("RandSeed: 77\n", 0), 0u) << first.err;
  EXPECT_EQ(first.err, again.err);
  EXPECT_EQ(JsonField(first.out, "located"), JsonField(again.out, "located"));
  EXPECT_EQ(std::stod(JsonField(first.out, "weighted_distance")), BestWeightedDistance(2));
  EXPECT_NE(ReadText(folder.Path("report.txt")).find("\nSolution Approach   MEDIAN - GENETIC"),
            std::string::npos);
  // A negative seed is accepted and echoed as given.
  const CliResult other = RunCli(folder, genetic + "--seed -5");
  ASSERT_EQ(other.exit, 0) << other.err;
  EXPECT_EQ(other.err.rfind("RandSeed: -5\n", 0), 0u) << other.err;

  // settings has no PopSize=20, so 10 is checked against the 20-250 range.
  const CliResult small = RunCli(folder, settings + "--set PopSize=10");
  EXPECT_EQ(small.exit, 2);
  EXPECT_EQ(small.err, "korvelan-cli: --set PopSize=10: Invalid Parameter Value.  Must have 20 <= X <= 250\n");
  const CliResult badSeed = RunCli(folder, genetic + "--seed x");
  EXPECT_EQ(badSeed.exit, 2);
  // The message names genetic.RandomNoSeed, the setting that --seed writes.
  EXPECT_EQ(
      badSeed.err,
      "korvelan-cli: --set genetic.RandomNoSeed=x: Specified value did not convert correctly (a whole number "
      "is needed)\n");
}
