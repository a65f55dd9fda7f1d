/*
 * Checks the entry rules of the run and parameter forms, then whole runs through a headless host.
 * Each Enter function takes typed text, stores it into the model only when it converts and lies in
 * range, and returns whether it was accepted, a message and the text the field should then show. A
 * refusal leaves the earlier stored value in place. ConfirmParameters checks the loaded data
 * before a run. ExecuteRun reports how the run ended and posts its messages to the host.
 */
#include <gtest/gtest.h>

#include "../covering/CoveringTestModels.h"
#include "model/Totals.h"
#include "setup/ParameterRules.h"
#include "setup/RunModels.h"
#include "setup/RunRules.h"

using namespace korvelan;

namespace {

// 40 nodes: 2 required, 1 initial, 5 excluded.
ModelState FortyNodes(char problem, uint8_t solutionClass, char fixedAlgorithm = 'A') {
  ModelState m;
  SetNodeCount(m, 40);
  m.NumDemandNodes = m.Numbnodes;
  // Nodes 1 and 2 required, node 3 initial, nodes 10 to 14 excluded; the locate bounds 3 and 35
  // expected below agree with 2 + 1 and 40 - 5.
  m.Node(1).SiteStatus = m.Node(2).SiteStatus = StatusRequired;
  m.Node(3).InInitialSolution = 1;
  for (int j = 10; j < 15; ++j) m.Node(j).SiteStatus = StatusExcluded;
  m.ProblemCode = problem;
  m.SolutionClass = solutionClass;
  m.FixedAlgorithm = fixedAlgorithm;
  return m;
}

// One locate case: the model's problem, solution class and fixed algorithm, the typed text,
// whether it is accepted, the value the problem's own field then holds, and the expected message.
struct LocateCase {
  char problem;
  uint8_t solutionClass;
  char fixedAlgorithm;
  const char* text;
  bool accepted;
  int stored;
  const char* message;
};

}  // namespace

TEST(RunRules, NumberToLocateLimits) {
  // For 'M' with class 0 the range is 3 to 35, and class 2 lets 2 through; 'F' also takes -1 but
  // not 0, and with fixed algorithm 'D' takes 2; a refusal keeps 3 stored and shows it in the
  // field.
  const LocateCase cases[] = {
      {'M', 0, 'A', "3", true, 3, ""},
      {'M', 0, 'A', "35", true, 35, ""},
      {'M', 0, 'A', "2", false, 3, "Invalid number of facilities to locate.  Must have 3 <= X <= 35"},
      {'M', 0, 'A', "36", false, 3, "Invalid number of facilities to locate.  Must have 3 <= X <= 35"},
      {'M', 2, 'A', "2", true, 2, ""},
      {'M', 0, 'A', "-1", false, 3, "Invalid number of facilities to locate.  Must have 3 <= X <= 35"},
      {'M', 0, 'A', "2x", false, 3, "Invalid numeric input"},
      {'F', 0, 'A', "-1", true, -1, ""},
      {'F', 0, 'A', "0", false, 3, "Invalid number of facilities to locate.  Must have -1 or 3 <= X <= 35"},
      {'F', 0, 'D', "2", true, 2, ""},
      {'V', 2, 'L', "-1", true, -1, ""},
  };
  for (const LocateCase& c : cases) {
    ModelState m = FortyNodes(c.problem, c.solutionClass, c.fixedAlgorithm);
    const FieldResult r = EnterNumberToLocate(m, c.text);
    EXPECT_EQ(r.accepted, c.accepted) << c.problem << " " << c.text;
    EXPECT_EQ(r.message, c.message) << c.problem << " " << c.text;
    // 'F' and 'V' store into FixedNumberToLocate, the other problems into NumberToLocate.
    const int stored = (c.problem == 'F' || c.problem == 'V') ? m.FixedNumberToLocate : m.NumberToLocate;
    EXPECT_EQ(stored, c.stored) << c.problem << " " << c.text;
    EXPECT_EQ(r.fieldText, std::to_string(c.stored));
  }
  ModelState m = FortyNodes('M', 0);
  m.NumberToLocate = 7;
  // Empty text is refused and the earlier 7 is kept.
  EXPECT_FALSE(EnterNumberToLocate(m, "").accepted);
  EXPECT_EQ(m.NumberToLocate, 7);
}

TEST(RunRules, CoverAmount) {
  struct Case {
    char type;
    const char* text;
    bool accepted;
    const char* message;
  };
  // 'F' takes a fraction with 0 < X <= 1; 'N' takes a whole count from 1 to NumDemandNodes, here
  // 12, so '1.5' fails as input rather than as a range.
  const Case cases[] = {
      {'F', "1.5", false, "Invalid fraction.  Must have 0 < X <= 1"},
      {'F', "0", false, "Invalid fraction.  Must have 0 < X <= 1"},
      {'F', "1", true, ""},
      {'F', "0.25", true, ""},
      {'F', "x", false, "Invalid numeric input"},
      {'N', "12", true, ""},
      {'N', "13", false, "Invalid number of nodes to cover.  Must have 1 <= X <= 12"},
      {'N', "1.5", false, "Invalid numeric input"},
  };
  for (const Case& c : cases) {
    ModelState m;
    SetNodeCount(m, 12);
    m.NumDemandNodes = m.Numbnodes;
    ChooseCoverType(m, c.type);
    const FieldResult r = EnterCoverAmount(m, c.text);
    EXPECT_EQ(r.accepted, c.accepted) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    if (c.type == 'N') {
      // A refusal leaves the value ChooseCoverType set: 12 nodes, or a fraction of 1.
      EXPECT_EQ(m.NodesToCover, c.accepted ? std::stoi(c.text) : 12);
    } else {
      EXPECT_EQ(m.CoverFraction, c.accepted ? std::stod(c.text) : 1.0);
    }
  }
}

TEST(RunRules, DistanceEstimates) {
  ModelState m;
  EstimateEntries e;
  // The upper estimate alone does not complete the pair; the lower must then be strictly below it
  // (49 for an upper of 50), and a refused lower is not marked as entered.
  EXPECT_TRUE(EnterUpperEstimate(m, e, "50").accepted);
  EXPECT_FALSE(EstimatesComplete(m, e));
  EXPECT_EQ(EnterLowerEstimate(m, e, "50").message, "Invalid Distance.  Must be <= 49");
  EXPECT_FALSE(e.lowerEntered);
  EXPECT_TRUE(EnterLowerEstimate(m, e, "49").accepted);
  EXPECT_TRUE(EstimatesComplete(m, e));
  // Both estimates are stored scaled by FixedPointScale.
  EXPECT_EQ(m.LowerDistanceEstimate, 49 * FixedPointScale);
  EXPECT_EQ(m.UpperDistanceEstimate, 50 * FixedPointScale);

  ModelState n;
  EstimateEntries f;
  EXPECT_TRUE(EnterLowerEstimate(n, f, "10").accepted);
  // With the lower at 10 the upper must be at least 11, and the refused upper keeps
  // DefaultUpperEstimate.
  EXPECT_EQ(EnterUpperEstimate(n, f, "10").message, "Invalid Distance.  Must be >= 11");
  EXPECT_EQ(n.UpperDistanceEstimate, DefaultUpperEstimate);
  const FieldResult bad = EnterLowerEstimate(n, f, "ten");
  EXPECT_EQ(bad.message, "Invalid numeric input");
  // After non-numeric text the lower estimate reads 0 and the field shows 0.
  EXPECT_EQ(bad.fieldText, "0");
  EXPECT_EQ(n.LowerDistanceEstimate, 0);
}

TEST(ParameterRules, CoverageDistanceAndCostPerMile) {
  ModelState m;
  // Coverage distance keeps four decimals: 12.34567 becomes 123457 and prints back as 12.3457, and
  // trailing zeros are dropped, so 100000 prints as 10.
  EXPECT_EQ(EnterCoverageDistance(m, "12.34567"), "");
  EXPECT_EQ(m.CoverageDistance, 123457);
  EXPECT_EQ(CoverageDistanceText(m.CoverageDistance), "12.3457");
  EXPECT_EQ(CoverageDistanceText(100000), "10");
  EXPECT_EQ(EnterCoverageDistance(m, "0.00005"), "");  // 0.5 in fixed point goes to the even 0
  EXPECT_EQ(m.CoverageDistance, 0);
  // 0.00015 is 1.5 in fixed point and goes to 2, while 0.5 went to 0, so halves round to the even
  // value.
  EXPECT_EQ(EnterCoverageDistance(m, "0.00015"), "");
  EXPECT_EQ(m.CoverageDistance, 2);
  // Malformed text is refused and the stored 2 stays.
  EXPECT_EQ(EnterCoverageDistance(m, "1.2.3"), "Error converting data.");
  EXPECT_EQ(m.CoverageDistance, 2);
  m.CostPerMile = 3;
  // The same malformed cost text gets a different message on each form and leaves the stored 3; an
  // accepted cost prints with thousands separators and thirteen decimals.
  EXPECT_EQ(EnterCostPerMile(m, "1.2.3", EntryForm::RunModels), "Invalid numeric input");
  EXPECT_EQ(EnterCostPerMile(m, "1.2.3", EntryForm::Parameters), "Error converting data.");
  EXPECT_EQ(m.CostPerMile, 3);
  EXPECT_EQ(EnterCostPerMile(m, "1234.5", EntryForm::Parameters), "");
  EXPECT_EQ(CostPerMileText(m.CostPerMile), "1,234.5000000000000");
}

// A number outside the range is named by the range, not as text that did not convert.
TEST(ParameterRules, NumbersOutsideTheRangeShowTheRange) {
  ModelState m;
  korvelan::testing::LoadMatrix(m, {{0, 1}, {1, 0}}, {1, 2});
  ASSERT_EQ(EnterCoverageDistance(m, "3"), "");
  ASSERT_EQ(EnterCostPerMile(m, "2", EntryForm::Parameters), "");
  // Negative or too large distances report the range 0 to 1e+14 and keep the stored 3.
  EXPECT_EQ(EnterCoverageDistance(m, "-1"), "Invalid Parameter Value.  Must have 0 <= X <= 1e+14");
  EXPECT_EQ(EnterCoverageDistance(m, "2e14"), "Invalid Parameter Value.  Must have 0 <= X <= 1e+14");
  EXPECT_EQ(m.CoverageDistance, 3 * FixedPointScale);
  // The cost range's upper end comes from LargestCostPerMile of the loaded data; a negative number
  // gets this range message on both forms, unlike malformed text.
  const std::string costRange =
      "Invalid Parameter Value.  Must have 0 <= X <= " + LimitText(LargestCostPerMile(m));
  EXPECT_EQ(EnterCostPerMile(m, "-1", EntryForm::Parameters), costRange);
  EXPECT_EQ(EnterCostPerMile(m, "-0.5", EntryForm::RunModels), costRange);
  EXPECT_EQ(m.CostPerMile, 2);
}

TEST(ParameterRules, DataWithoutDemandIsRefused) {
  ModelState m;
  korvelan::testing::LoadMatrix(m, {{0, 1}, {1, 0}}, {0, 0});
  // Demands of 0 give a total of 0 and are refused; setting NumDemandNodes to 0 gives the other
  // message.
  ConfirmResult r = ConfirmParameters(m);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "The total demand of the data set is 0.\nThere is no demand for a facility to serve.");
  m.NumDemandNodes = 0;
  EXPECT_EQ(ConfirmParameters(m).message, "The data set has no demand nodes.\nThere is no demand for a facility to serve.");
  // With demands 1 and 2 and coverage 1, all four entries of the 2 by 2 matrix lie within the
  // distance, and the cover list is 4 items long.
  korvelan::testing::LoadMatrix(m, {{0, 1}, {1, 0}}, {1, 2});
  m.CoverageDistance = FixedPointScale;
  r = ConfirmParameters(m);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.message, "Cover List is 4 Items Long");
}

TEST(RunModels, ExecuteReportsHowTheRunEnded) {
  ModelState m;
  korvelan::testing::RandomInstance(m, 4, 8, 8, 30);
  // Problem 'C' accepts algorithm 'S' but not 'T'; a completed run posts exactly one information
  // message and locates the 2 asked for.
  OpenRunModels(m);
  ChooseProblem(m, 'C');
  ASSERT_TRUE(ChooseAlgorithm(m, 'S'));
  EXPECT_FALSE(ChooseAlgorithm(m, 'T'));
  EXPECT_TRUE(EnterNumberToLocate(m, "2").accepted);
  HeadlessRunHost host;
  EXPECT_EQ(ExecuteRun(m, host), RunEnd::Completed);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, 'I');
  EXPECT_EQ(host.messages[0].text, "Execution Completed Satisfactorily");
  EXPECT_EQ(m.NumLocated, 2);

  ModelState f;
  korvelan::testing::RandomInstance(f, 4, 8, 8, 30);
  // Problem 'P' is run with no further setup; it posts at least two messages, the last of which
  // warns that the coverage distance may have changed.
  ChooseProblem(f, 'P');
  HeadlessRunHost failing;
  ExecuteRun(f, failing);
  ASSERT_GE(failing.messages.size(), 2u);
  EXPECT_EQ(failing.messages.back().text,
            "Note that the COVERAGE DISTANCE is likely to have changed.\nBe sure to change it back before running other models.");
}

// Three demand nodes that may not hold a facility and two candidate sites beyond
// the coverage distance: greedy adding finds nothing to cover and says so.
TEST(RunModels, GreedyAddingThatCanCoverNothingSaysSo) {
  for (const char algorithm : {'G', 'S'}) {
    ModelState m;
    // Nodes 1 to 3 carry demand; nodes 4 and 5 are at least 80 from each of them, far past the
    // coverage distance of 5.
    korvelan::testing::LoadMatrix(m,
                                  {{0, 10, 20, 100, 200},
                                   {10, 0, 10, 90, 190},
                                   {20, 10, 0, 80, 180},
                                   {100, 90, 80, 0, 100},
                                   {200, 190, 180, 100, 0}},
                                  {1, 1, 1});
    korvelan::testing::SetCoverage(m, 5);
    for (int j = 1; j <= 3; ++j) m.Node(j).SiteStatus = StatusExcluded;
    // Status counts are refreshed after the sites are excluded and before the run is set up.
    CountStatuses(m);
    OpenRunModels(m);
    ChooseProblem(m, 'C');
    ASSERT_TRUE(ChooseAlgorithm(m, algorithm));
    ASSERT_TRUE(EnterNumberToLocate(m, "2").accepted);
    HeadlessRunHost host;
    EXPECT_EQ(ExecuteRun(m, host), RunEnd::Completed);
    // Both greedy methods post a warning ahead of the completion note and locate nothing.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].kind, 'W');
    EXPECT_EQ(host.messages[0].text,
              "No candidate site covers any demand within the coverage distance: no facility is located.");
    EXPECT_EQ(host.messages[1].text, "Execution Completed Satisfactorily");
    EXPECT_EQ(m.NumLocated, 0);
  }
}

TEST(RunModels, EveryOfferedAlgorithmCanBeChosen) {
  // Every algorithm offered for every problem can be chosen, and only 'L' sets SolutionClass to 2.
  for (const ChoiceItem& problem : ProblemItems()) {
    for (const ChoiceItem& algorithm : AlgorithmItems(problem.code)) {
      ModelState m;
      ChooseProblem(m, problem.code);
      if (problem.code == 'V') continue;  // its one method is chosen with the model
      EXPECT_TRUE(ChooseAlgorithm(m, algorithm.code)) << problem.caption << " " << algorithm.caption;
      EXPECT_EQ(m.SolutionClass, algorithm.code == 'L' ? 2 : 0) << problem.caption << " " << algorithm.caption;
    }
  }
  EXPECT_EQ(ProblemItems().size(), 8u);
}
