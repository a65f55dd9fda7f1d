// The inventory/location model from the batch program.
#include <cmath>
#include <fstream>

#include "../core/invloc/InvLocTestModels.h"
#include "CliTestSupport.h"
#include "data/DataLoad.h"

namespace clitest {
namespace {

const std::string kInventory = kBase + "--problem inventory --plant 6,1 --set tolvDemPerPopEdit=0.1 "
                                       "--set tolvDollarEdit=2 --set FixedDistanceEdit=0.5 --set UnitDistanceEdit=0.01 ";

double Number(const std::string& json, const std::string& key) { return std::stod(JsonField(json, key)); }

// The same data and parameters as kInventory, for the exhaustive optimum.
korvelan::Extended Optimum(int count) {
  using namespace korvelan;
  ModelState m;
  LoadRequest request;
  request.DemandFileName = Fixture("line6.euc");
  EXPECT_EQ(LoadDataSet(m, request), "");
  TolvanParameters& p = m.InvLoc.Parameters;
  p.DemandPerPopulation = 0.1;
  p.DeliveryRate = 2;
  p.ShipMileage = 0.5;
  p.UnitMileage = 0.01;
  m.InvLoc.PlantCity[6] = m.InvLoc.PlantCity[1] = 1;
  ComputeTolvanDerivedData(m);
  return korvelan::testing::ExhaustiveInvLocOptimum(m, count);
}

// The JSON holds z and the cost summary's rows; the rows add up to z, which is the
// exhaustive optimum, for the number optimised and for a fixed number.
TEST(CliInventory, JsonHoldsTheCostSummaryRows) {
  TestFolder folder;
  for (const int count : {-1, 2}) {
    const CliResult r = RunCli(folder, kInventory + "--locate " + std::to_string(count) + " --json -" +
                                           " --report " + folder.Path("report.txt"));
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string& json = r.out;
    EXPECT_EQ(JsonField(json, "problem"), "\"V\"");
    EXPECT_EQ(JsonField(json, "status"), "\"completed\"");
    const double z = Number(json, "z");
    EXPECT_EQ(z, Number(json, "upper_bound"));
    EXPECT_NEAR(z, static_cast<double>(Optimum(count)), 1e-6 * z) << count;
    const double categories = Number(json, "fixed_cost") + Number(json, "local_delivery_cost") +
                              Number(json, "safety_stock_cost") + Number(json, "total_dc_working_inv_cost");
    const double dc = Number(json, "order_cost") + Number(json, "fixed_shipment_cost") +
                      Number(json, "variable_shipment_cost") + Number(json, "working_inventory_cost");
    EXPECT_NEAR(dc, Number(json, "total_dc_working_inv_cost"), 1e-9 * z);
    EXPECT_NEAR(categories, z, 1e-4 * z);
    const double terms = Number(json, "fixed_cost") + Number(json, "linear_in_yij") +
                         Number(json, "prop_to_sqrt_mean") + Number(json, "prop_to_sqrt_var");
    EXPECT_NEAR(terms, z, 1e-4 * z);
    if (count > 0) {
      EXPECT_EQ(JsonField(json, "num_located"), "2");
    }
    EXPECT_NE(ReadText(folder.Path("report.txt")).find("Brask LOC/INV - LAGRANGIAN"), std::string::npos);
  }
}

TEST(CliInventory, PlantListAndParametersAreChecked) {
  TestFolder folder;
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {kBase + "--problem inventory --locate -1 --plant 2,x",
       "korvelan-cli: --plant 2,x: \"x\" is not a node number\n"},
      {kBase + "--problem inventory --locate -1 --plant 7",
       "korvelan-cli: --plant 7: node 7 is not a demand node (1 to 6)\n"},
      {kBase + "--problem inventory --locate -1 --set LeadTimeEdit=121",
       "korvelan-cli: --set LeadTimeEdit=121: Invalid Parameter Value.  Must have 0.0000 <= X <= 120.0000\n"},
      {kBase + "--problem p-median --algorithm myopic --locate 2 --plant 1 --report " + folder.Path("r.txt"),
       "korvelan-cli: warning: --plant does not apply to --problem p-median; it is ignored\n"
       "korvelan-cli: information: Execution Completed Satisfactorily\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, c.arguments);
    EXPECT_EQ(r.err, c.err) << c.arguments;
  }
}

// Costs the exact method could not tell from its "no value" mark are refused
// before the run, naming the limit; the same data with smaller rates are solved.
TEST(CliInventory, CostsBeyondTheLimitAreRefusedBeforeTheRun) {
  TestFolder folder;
  const std::string towns = folder.Write("heavy.euc", "1 0 0 1e20 1e20 100\n2 10 0 1e20 1e20 150\n3 20 0 1e20 1e20 90\n");
  const std::string run = "solve --demand " + towns + " --coverage 5 --cost-per-mile 1 --problem inventory --locate -1 "
                          "--plant 2 --report " + folder.Path("r.txt") + " ";
  const CliResult refused = RunCli(folder, run + "--set tolvDemPerPopEdit=100 --set TransCostEdit=10000 "
                                                 "--set tolvDollarEdit=100 --json " + folder.Path("no.json"));
  EXPECT_EQ(refused.exit, 2);
  EXPECT_EQ(refused.err,
            "korvelan-cli: The inventory/location costs are too large: the total cost these data and parameters "
            "could give must stay below 1e+26\n");
  EXPECT_FALSE(std::ifstream(folder.Path("no.json")).good());
  const CliResult solved = RunCli(folder, run + "--set tolvDemPerPopEdit=1 --json -");
  ASSERT_EQ(solved.exit, 0) << solved.err;
  EXPECT_EQ(JsonField(solved.out, "status"), "\"completed\"");
  EXPECT_LT(Number(solved.out, "z"), 1e26);
}

// --progress ends a Lagrangian run with one line of the values it ended with.
TEST(CliInventory, ProgressEndsWithTheFinalValues) {
  TestFolder folder;
  const CliResult r = RunCli(folder, kInventory + "--locate -1 --progress --report " + folder.Path("r.txt"));
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.err);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "korvelan-cli: information: Execution Completed Satisfactorily");
  const std::string& last = lines[lines.size() - 2];
  EXPECT_EQ(last.rfind("Locations ", 0), 0u) << last;
  EXPECT_NE(last.find(" | Upper Bound "), std::string::npos) << last;
  EXPECT_NE(last.find(" | B+B Nodes "), std::string::npos) << last;
}

// The summary names the method that ran when --algorithm is left out, and its
// total_cost is the model's own total (the cost summary's "Total Cost" = z).
TEST(CliInventory, SummaryNamesTheMethodAndGivesTheModelsTotal) {
  TestFolder folder;
  const CliResult r =
      RunCli(folder, kInventory + "--locate -1 --json - --report " + folder.Path("report.txt"));
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(JsonField(r.out, "algorithm"), "\"lagrangian\"");
  EXPECT_EQ(JsonField(r.out, "total_cost"), JsonField(r.out, "z"));
  const double fixed = Number(r.out, "fixed_cost"), weighted = Number(r.out, "weighted_distance");
  EXPECT_NE(Number(r.out, "total_cost"), fixed + weighted);
  const CliResult cover =
      RunCli(folder, kBase + "--problem set-covering --json - --report " + folder.Path("cover.txt"));
  ASSERT_EQ(cover.exit, 0) << cover.err;
  EXPECT_EQ(JsonField(cover.out, "algorithm"), "\"lagrangian\"");
}

// With every site excluded nothing can be located: the run is refused before it
// starts, and no summary with "no bound yet" values is ever written.
TEST(CliInventory, RunWithEverySiteExcludedIsRefused) {
  TestFolder folder;
  const std::string status = folder.Write("none.FOR",
                                          "         6\n        -1\n        -1\n        -1\n"
                                          "        -1\n        -1\n        -1\n");
  const CliResult r = RunCli(
      folder, kInventory + "--locate -1 --status " + status + " --json - --report " + folder.Path("r.txt"));
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "korvelan-cli: All candidate sites are excluded.\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("r.txt")));
}

// Only a run with bounds gives them: a heuristic's are null, a Lagrangian run's are
// the bounds of its report.
TEST(CliInventory, BoundsOnlyWhereTheRunHasThem) {
  TestFolder folder;
  const CliResult greedy =
      RunCli(folder, kBase + "--problem max-covering --algorithm greedy --locate 2 --json -" + " --report " +
                         folder.Path("g.txt"));
  ASSERT_EQ(greedy.exit, 0) << greedy.err;
  EXPECT_EQ(JsonField(greedy.out, "upper_bound"), "null");
  EXPECT_EQ(JsonField(greedy.out, "lower_bound"), "null");
  EXPECT_NE(ReadText(folder.Path("g.txt")).find("\nUpper Bound   N/A\nLower Bound   N/A\n"),
            std::string::npos);
  const CliResult exact = RunCli(folder, kInventory + "--locate 2 --json - --report " + folder.Path("e.txt"));
  ASSERT_EQ(exact.exit, 0) << exact.err;
  EXPECT_EQ(Number(exact.out, "upper_bound"), Number(exact.out, "z"));
  EXPECT_LE(Number(exact.out, "lower_bound"), Number(exact.out, "upper_bound"));
}

// A CovDistWeight other than 0 given with --set switches the improvement searches
// off as quitting the model's settings form does: the run is the one with those
// searches switched off by name. (The coverage distance covers every city, so the
// weight itself costs nothing.)
TEST(CliInventory, CovDistWeightSwitchesTheSearchesOffAsTheSettingsFormDoes) {
  TestFolder folder;
  const std::string cities =
      "solve --demand " + std::string(KORVELAN_SAMPLES) + "/us_cities.grt --coverage 5000 --cost-per-mile 1 ";
  struct Case {
    std::string model;
    std::string searchesOff;
  };
  const Case cases[] = {
      {"--problem inventory --set tolvDollarEdit=0.2 --locate 3", "--set ExchangeSearch=0"},
      {"--problem fixed-charge --algorithm lagrangian --locate 3",
       "--set ExchangeSearch=0 --set TerminalSubstitution=N"},
      {"--problem p-median --algorithm lagrangian --locate 3",
       "--set ExchangeSearch=0 --set DoSubstitution=0"},
  };
  const auto summary = [&](const std::string& arguments) {
    const CliResult r = RunCli(folder, cities + arguments + " --json - --report " + folder.Path("r.txt"));
    EXPECT_EQ(r.exit, 0) << r.err;
    return r.out.substr(0, r.out.find("\"seconds\""));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const std::string weighted = summary(c.model + " --set CovDistWeight=5");
    EXPECT_EQ(weighted, summary(c.model + " --set CovDistWeight=5 " + c.searchesOff));
    EXPECT_NE(JsonField(weighted, "iterations"), JsonField(summary(c.model), "iterations"));
  }
}

}  // namespace
}  // namespace clitest
