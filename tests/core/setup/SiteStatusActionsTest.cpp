/*
 * Tests the site-status actions on a five-node model: the listing lines and status counts, each of
 * Force, Unforce, Exclude and Allow applied to all five nodes at once, a request that is wholly
 * ignored, and the whole-model disallow and permit pair. Every test case builds a fresh model from
 * FiveNodes, so one action's changes never reach another case. Results are read back as signed
 * statuses, where the expectations show 1 for required, -1 for excluded and 0 for every other
 * node.
 */
#include <gtest/gtest.h>

#include "setup/SiteStatusActions.h"

using namespace korvelan;

namespace {

// Five nodes: 1 allowed, 2 required, 3 excluded, 4 in the initial solution, 5 allowed.
ModelState FiveNodes() {
  ModelState m;
  SetNodeCount(m, 5);
  // Five nodes but only four demand nodes, so node 5 is a node without being a demand node.
  m.NumDemandNodes = 4;
  for (int n = 1; n <= 5; ++n) m.Node(n).NodeName = "Town" + std::to_string(n);
  m.Node(2).SiteStatus = StatusRequired;
  m.Node(3).SiteStatus = StatusExcluded;
  m.Node(4).InInitialSolution = 1;
  // Cleared so the tests can see an applied action set it to 1 and an ignored request leave it at
  // 0.
  m.CoverStateChanged = 0;
  return m;
}

std::vector<int> Statuses(const ModelState& m) {
  std::vector<int> s;
  // Read in node order 1..Numbnodes; the initial-solution node 4 reads 0 here like an allowed
  // node.
  for (int n = 1; n <= m.Numbnodes; ++n) s.push_back(m.Node(n).SignedStatus());
  return s;
}

}  // namespace

TEST(SiteStatusActions, ListLinesAndCounts) {
  const ModelState m = FiveNodes();
  const std::vector<std::string> expected = {
      "   1   ALLOWED    Town1", "   2   REQUIRED   Town2", "   3   EXCLUDED   Town3",
      "   4   INITIAL    Town4", "   5   ALLOWED    Town5"};
  // Node 4 is listed as INITIAL although its SiteStatus was never changed, so the initial-solution
  // mark wins in the listing.
  EXPECT_EQ(ForceNodesLines(m), expected);
  const std::vector<std::string> labels = {"3 Allowed Nodes", "1 Excluded Nodes", "1 Required Nodes",
                                           "1 Initialized Nodes"};
  // Nodes 1, 4 and 5 make the 3 allowed, so node 4 is counted both as allowed and as initialized.
  EXPECT_EQ(StatusCountLabels(CountListStatuses(m)), labels);
}

TEST(SiteStatusActions, EachActionOnEveryKindOfNode) {
  struct Case {
    SiteAction action;
    std::vector<int> statuses;
    std::vector<std::string> warnings;
  };
  // Force also turns excluded node 3 into required; Exclude skips initial node 4 with its own
  // warning but excludes required node 2; Allow frees only node 3.
  const std::vector<Case> cases = {
      {SiteAction::Force,
       {1, 1, 1, 1, 1},
       {"Node 2 already forced... Request Ignored"}},
      {SiteAction::Unforce,
       {0, 0, -1, 0, 0},
       {"Node 1 not forced... Request Ignored", "Node 3 not forced... Request Ignored",
        "Node 4 not forced... Request Ignored", "Node 5 not forced... Request Ignored"}},
      {SiteAction::Exclude,
       {-1, -1, -1, 0, -1},
       {"Node 3 already excluded... Request Ignored", "Node 4 is in INITIAL solution.  It cannot be exclued"}},
      {SiteAction::Allow,
       {0, 1, 0, 0, 0},
       {"Node 1 not excluded... Request Ignored", "Node 2 not excluded... Request Ignored",
        "Node 4 not excluded... Request Ignored", "Node 5 not excluded... Request Ignored"}},
  };
  for (const Case& c : cases) {
    ModelState m = FiveNodes();
    // The nodes are given as 5, 3, 1, 4, 2, yet each expected warning list runs in ascending node
    // order.
    const StatusChange change = ApplySiteAction(m, c.action, {5, 3, 1, 4, 2});
    EXPECT_EQ(Statuses(m), c.statuses);
    EXPECT_EQ(change.warnings, c.warnings);
    // Every case changes at least one node, so the change counts and sets the flag even though
    // some nodes were refused.
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(m.CoverStateChanged, 1);
  }
}

TEST(SiteStatusActions, IgnoredRequestChangesNothing) {
  ModelState m = FiveNodes();
  // Forcing only the already required node 2 changes nothing, so neither the result nor the flag
  // reports a change.
  const StatusChange change = ApplySiteAction(m, SiteAction::Force, {2});
  EXPECT_FALSE(change.changed);
  EXPECT_EQ(m.CoverStateChanged, 0);
  EXPECT_EQ(Statuses(m), (std::vector<int>{0, 1, -1, 0, 0}));
}

TEST(SiteStatusActions, DisallowAllSparesTheInitialSolutionAndPermitAllFreesAll) {
  ModelState m = FiveNodes();
  // Everything becomes excluded except node 4 of the initial solution, including required node 2;
  // PermitAllNodes then resets all five to 0.
  DisallowAllNodes(m);
  EXPECT_EQ(Statuses(m), (std::vector<int>{-1, -1, -1, 0, -1}));
  EXPECT_EQ(m.CoverStateChanged, 1);
  PermitAllNodes(m);
  EXPECT_EQ(Statuses(m), (std::vector<int>{0, 0, 0, 0, 0}));
}

