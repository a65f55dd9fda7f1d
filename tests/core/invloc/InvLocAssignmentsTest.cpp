// Forced assignments of the inventory/location model: the lists of the form, the
// ".ass" file both ways, files with errors, and the nearest-facility command.
#include <gtest/gtest.h>

#include <algorithm>

#include "../data/DataTestSupport.h"
#include "InvLocTestSolution.h"
#include "invloc/InvLocAssignments.h"
#include "invloc/InvLocReports.h"
#include "reports/BasicResults.h"
#include "solve/RunHost.h"
#include "solve/TextFormat.h"

using namespace korvelan;
using korvelan::testing::SmallSolution;

namespace {

// Gives the facility serving each demand node, in node order (town 1 first), so whole assignments
// compare as one vector.
std::vector<int> Served(const ModelState& m) {
  std::vector<int> served;
  for (int i = 1; i <= m.NumDemandNodes; ++i) served.push_back(m.Node(i).AssignedFacility);
  return served;
}

}  // namespace

TEST(InvLocAssignments, ListsShowTheServingCentreFirstThenTheOthersByDistance) {
  ModelState m = SmallSolution();
  EXPECT_EQ(DemandNodeLines(m)[1], "   2 Bexley");
  // Town 4 is 5 from centre 3 and 35 from centre 1, so its own centre comes first, marked "ASS
  // TO", followed by the other in distance order.
  const FacilityList list = FacilityListOf(m, 4);
  EXPECT_EQ(list.sites, (std::vector<int>{3, 1}));
  EXPECT_EQ(list.lines, (std::vector<std::string>{" ASS TO:    3 Carden                    Dist = 5",
                                                  "            1 Ashford                   Dist = 35"}));
  m.NamesPresent = 0;
  // With names switched off the name column disappears and the distance follows the number
  // directly.
  EXPECT_EQ(FacilityListOf(m, 4).lines[1], "            1 Dist = 35");
  EXPECT_EQ(AssignmentInstruction(m),
            "Click on Facility in Facility List to ASSIGN it to the demand node highlighted in the Demand Node List");
  m.ReportProblemCode = 'M';
  // Objective code 'M' makes the lists read-only, and the instruction text changes with it.
  EXPECT_FALSE(AssignmentsEditable(m));
  EXPECT_EQ(AssignmentInstruction(m),
            "Panels below show current assignments.  They cannot be changed with this objective function.  SORRY.");
}

TEST(InvLocAssignments, ChoosingTheServingCentreAgainChangesNothing) {
  ModelState m = SmallSolution();
  // Town 2 is already served by centre 1, so the call succeeds but leaves the solution class at 2.
  EXPECT_TRUE(AssignDemandNode(m, 2, 1));
  EXPECT_EQ(m.SolutionClass, 2);
  EXPECT_FALSE(AssignDemandNode(m, 2, 2));  // not located
  // Moving town 2 to centre 3 (20 miles away) makes the solution manual, class 1.
  EXPECT_TRUE(AssignDemandNode(m, 2, 3));
  EXPECT_EQ(m.SolutionClass, 1);
  EXPECT_EQ(m.Node(2).AssignedDistance, 20);
  EXPECT_EQ(ApproachLabel(m), "Brask LOC/INV - MANUAL");
}

TEST(InvLocAssignments, FileRoundTripRestoresTheAssignment) {
  TempFolder folder;
  const ModelState saved = SmallSolution();
  // Each line names a facility followed by the towns it serves, and each number is followed by a
  // space.
  EXPECT_EQ(AssignmentFileText(saved), "1 1 2 \n3 3 4 \n");
  const std::string name = folder.Write("towns.ass", AssignmentFileText(saved));
  ModelState m = SmallSolution();
  // These two moves make the starting point differ from the saved file, so the read has something
  // to restore.
  AssignDemandNode(m, 1, 3);
  AssignDemandNode(m, 4, 1);
  HeadlessRunHost host;
  ASSERT_TRUE(ReadAssignmentFile(m, host, name, AssignmentReadMode::SameLocations));
  EXPECT_EQ(Served(m), Served(saved));
  // Town 4 goes back to centre 3, and its stored distance is refreshed to 5 rather than kept at
  // 35.
  EXPECT_EQ(m.Node(4).AssignedDistance, 5);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "File read and nodes reassigned ok ... ");
  // A successful read marks the solution manual even though it restores the original assignment.
  EXPECT_EQ(m.SolutionClass, 1);
  EXPECT_EQ(ApproachLabel(m), "Brask LOC/INV - MANUAL");
}

// A file with errors is told by its own warning and then by the warning that the
// solution will not agree with the file; the assignments the file gives stand, every
// demand node it leaves without a facility goes to its nearest located site, and the
// solution is manual. A facility that is not located refuses the file as a whole.
TEST(InvLocAssignments, FilesWithErrorsAreCompletedByNearestCentres) {
  const std::string unable = "UNABLE TO ASSIGN DEMANDS TO FACILITIES IN FILE";
  const std::string demands = "Some Demand Nodes not assigned ... \nOr Invalid Demand Node numbers read ... \n" + unable;
  const std::string notAFacility = "\nBut it is not a facility ... \n" + unable;
  const std::string errors =
      "Errors detected in assigning demands or in locating facilities.\n"
      "Solution returned will NOT agree with that stored in the file.\n"
      "Some assignments will be based only on distance to nearest facility.";
  // The node text is quoted as it appears in the file, so a negative entry shows with its minus
  // sign.
  const auto notLocated = [&](const char* node) {
    return "Node " + std::string(node) + " used as a facility in file towns.ass" + notAFacility;
  };
  const std::string notANode =
      "Node 9 used as a facility in file towns.ass\nBut it is not a valid facility number ... \n" + unable;
  const auto same = AssignmentReadMode::SameLocations;
  const auto force = AssignmentReadMode::ForceFacilities;
  struct Case {
    const char* text;
    AssignmentReadMode mode;
    std::string message;
    std::vector<int> located;  // sites 1..4
    std::vector<int> served;   // demand nodes 1..4
  };
  // Before each read centres 1 and 3 are open and town 4 is served from 1 (35 away).
  const Case cases[] = {
      {"2 1 2\n3 3 4\n", same, notLocated("2"), {1, 0, 1, 0}, {1, 1, 3, 1}},
      {"1 1 2\n-3 3 4\n", same, notLocated("-3"), {1, 0, 1, 0}, {1, 1, 3, 1}},
      // Forcing locates the valid facilities; every town goes to the nearest of them.
      {"1 1 2\n9 3 4\n", force, notANode, {1, 0, 0, 0}, {1, 1, 1, 1}},
      // Town 4 left out: its own centre 3.
      {"1 1 2\n3 3\n", same, demands, {1, 0, 1, 0}, {1, 1, 3, 3}},
      {"2 1 2\n4 3\n", force, demands, {0, 1, 0, 1}, {2, 2, 4, 4}},
      // Town 2 named twice: its nearest centre, not the first line's.
      {"3 3 4 2\n1 1 2\n", same, demands, {1, 0, 1, 0}, {1, 1, 3, 3}},
      // Town 5 does not exist, nor town 0.
      {"1 2 5\n3 3 4 1\n", same, demands, {1, 0, 1, 0}, {3, 1, 3, 3}},
      {"1 1 2 0\n3 3 4\n", same, demands, {1, 0, 1, 0}, {1, 1, 3, 3}},
      {"", same, demands, {1, 0, 1, 0}, {1, 1, 3, 3}},
      // No facility: town 1 is located.
      {"", force, demands, {1, 0, 0, 0}, {1, 1, 1, 1}},
  };
  // In every case the read reports failure, gives exactly two warnings and leaves a manual
  // solution whose distances match the centres finally used.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ModelState m = SmallSolution();
    // Town 4 is moved to centre 1 and the class is reset to 2, so a read that refuses the file
    // shows the moved town unchanged, and the switch to class 1 is visible.
    AssignDemandNode(m, 4, 1);
    m.SolutionClass = 2;
    HeadlessRunHost host;
    EXPECT_FALSE(ReadAssignmentText(m, host, "towns.ass", c.text, c.mode));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].kind, 'W');
    EXPECT_EQ(host.messages[0].text, c.message);
    EXPECT_EQ(host.messages[1].kind, 'W');
    EXPECT_EQ(host.messages[1].text, errors);
    EXPECT_EQ(Served(m), c.served);
    // Distances must follow the final centre even for towns filled in by the nearest-centre pass.
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(m.Node(i).AssignedDistance, m.DistanceMatrix.at(i, c.served[i - 1]));
    std::vector<int> located;
    for (int n = 1; n <= 4; ++n) located.push_back(m.Node(n).Located);
    EXPECT_EQ(located, c.located);
    EXPECT_EQ(static_cast<long>(m.NumLocated), std::count(c.located.begin(), c.located.end(), 1));
    // Forcing marks every located site Required and every other site Allowed, replacing what the
    // model held before.
    if (c.mode == force) {
      for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(m.Node(n).SiteStatus, c.located[n - 1] ? StatusRequired : StatusAllowed);
    }
    EXPECT_EQ(m.SolutionClass, 1);
    EXPECT_EQ(ApproachLabel(m), "Brask LOC/INV - MANUAL");
  }
}

TEST(InvLocAssignments, TextThatIsNoListOfNumbersShowsTheReadError) {
  ModelState m = SmallSolution();
  HeadlessRunHost host;
  // A token that is not a number stops the read with one serious-error message naming the line.
  // The model is left alone, so the class stays 2.
  EXPECT_FALSE(ReadAssignmentText(m, host, "towns.ass", "1 1 2\n3 x 4\n", AssignmentReadMode::SameLocations));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("SERIOUS ERROR READING FILE [towns.ass]"), std::string::npos);
  EXPECT_NE(host.messages[0].text.find("Line 2: \"x\" is not a node number"), std::string::npos);
  EXPECT_EQ(m.SolutionClass, 2);
}

TEST(InvLocAssignments, ForcingLocatesEachFacilityOnceAndRequiresIt) {
  ModelState m = SmallSolution();
  HeadlessRunHost host;
  // Town 2 heads two lines (once negative): it is one facility.
  ASSERT_TRUE(ReadAssignmentText(m, host, "towns.ass", "2 1 2\n-2 3\n4 4\n", AssignmentReadMode::ForceFacilities));
  EXPECT_EQ(m.NumLocated, 2);
  EXPECT_EQ(m.LocatedList[1], 2);
  // LocatedList holds the forced sites in order from index 1, and ForcedCount counts town 2 once.
  EXPECT_EQ(m.LocatedList[2], 4);
  EXPECT_EQ((std::vector<int>{m.Node(1).Located, m.Node(2).Located, m.Node(3).Located, m.Node(4).Located}),
            (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(m.Node(2).SiteStatus, StatusRequired);
  EXPECT_EQ(m.Node(1).SiteStatus, StatusAllowed);
  EXPECT_EQ(m.ForcedCount, 2);
  EXPECT_EQ(Served(m), (std::vector<int>{2, 2, 2, 4}));
  EXPECT_EQ(m.Node(3).AssignedDistance, 20);
  EXPECT_EQ(m.SolutionClass, 1);
}

TEST(InvLocAssignments, ClosestAssignmentOfANearestSolutionChangesNothing) {
  ModelState m = SmallSolution();
  HeadlessRunHost host;
  host.defaultAnswer = true;
  // The solution is already nearest-assigned, so the difference is 0. The host is still asked the
  // 'C' question, but even a yes returns false and keeps class 2.
  EXPECT_FALSE(ForceClosestAssignments(m, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, 'C');
  EXPECT_EQ(host.messages[0].text,
            "Current TOTAL Cost = 7,694.00\nClosest TOTAL Cost = 7,694.00\n\nCost Difference    = 0.00\n\n"
            "Percent Difference = 0.000000\n\nDo you want to make the change?");
  EXPECT_EQ(m.SolutionClass, 2);
}

TEST(InvLocAssignments, ClosestAssignmentIsKeptOnYesAndUndoneOnNo) {
  for (const bool yes : {true, false}) {
    ModelState m = SmallSolution();
    // Moving town 2 to centre 3 makes the closest assignment differ, so there is a real change to
    // accept or undo.
    AssignDemandNode(m, 2, 3);
    m.SolutionClass = 2;
    const std::vector<int> before = Served(m);
    const Extended moved = BuildTolvanCostSummary(m).costs.total;
    HeadlessRunHost host;
    host.defaultAnswer = yes;
    EXPECT_EQ(ForceClosestAssignments(m, host), yes);
    ASSERT_EQ(host.messages.size(), 1u);
    // The expected text is built with the same number formatting the message uses, because the
    // moved total is not a round figure.
    const std::string difference = FormatNumber(7694 - moved, 15, 2);
    EXPECT_EQ(host.messages[0].text.substr(0, host.messages[0].text.find("Percent")),
              "Current TOTAL Cost = " + FormatNumber(moved, 15, 2) +
                  "\nClosest TOTAL Cost = 7,694.00\n\nCost Difference    = " + difference + "\n\n");
    // A no answer must restore every assignment as it was, class 2 and town 2's distance of 20
    // included.
    EXPECT_EQ(Served(m), yes ? (std::vector<int>{1, 1, 3, 3}) : before);
    EXPECT_EQ(m.SolutionClass, yes ? 1 : 2);
    EXPECT_EQ(m.Node(2).AssignedDistance, yes ? 10 : 20);
  }
}
