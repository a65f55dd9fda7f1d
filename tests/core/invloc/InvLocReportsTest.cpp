// Reports of the inventory/location model on a hand-computed solution: four towns on
// a line (x = 0, 10, 30, 35), centres at towns 1 and 3, daily demands 2, 6, 4, 4.
#include <gtest/gtest.h>

#include "InvLocTestModels.h"
#include "InvLocTestSolution.h"
#include "invloc/InvLocAssignments.h"
#include "invloc/InvLocModel.h"
#include "invloc/InvLocReports.h"
#include "reports/BasicResults.h"
#include "reports/MappingFile.h"
#include "setup/RunModels.h"
#include "solve/RunHost.h"

using namespace korvelan;
using korvelan::testing::SmallSolution;
using korvelan::testing::InvLocRecipe;
using korvelan::testing::LoadRandomInstance;

namespace {

std::vector<std::string> Lines(const std::vector<CostSummaryLine>& panel) {
  std::vector<std::string> lines;
  // Joins each label to its formatted value, so a whole panel compares as a list of strings.
  for (const CostSummaryLine& line : panel) lines.push_back(line.label + " = " + line.ValueText());
  return lines;
}

}  // namespace

TEST(InvLocCostSummary, SplitsTheHandComputedCostByCategoryAndByTerm) {
  const ModelState m = SmallSolution();
  const TolvanCostSummary s = BuildTolvanCostSummary(m);
  // Local delivery is 6 x 10 x 100 x 0.5 = 3,000 for Bexley plus 4 x 5 x 100 x 0.5 = 1,000 for
  // town 4. The DC working inventory line is 100 + 60 + 3,200 + 160 = 3,520, and 150 + 4,000 + 24
  // + 3,520 = 7,694.
  EXPECT_EQ(Lines(s.byCategory), (std::vector<std::string>{
                                     "Fixed Cost = $150.00",
                                     "Local Delivery Cost = $4,000.00",
                                     "Safety Stock Cost = $24.00",
                                     "Order Cost = $100.00",
                                     "Fixed Shipment Cost = $60.00",
                                     "Variable Shipment Cost = $3,200.00",
                                     "Working Inventory Cost = $160.00",
                                     "Total DC Working Inv Cost = $3,520.00",
                                     "Total Cost = $7,694.00",
                                     "Total Cost from Algorithm = $7,694.00",
                                 }));
  // The same total regrouped: linear 4,000 + 3,200 = 7,200, square root of the mean 100 + 60 + 160
  // = 320, and square root of the variance 24 (the safety stock).
  EXPECT_EQ(Lines(s.byTerm), (std::vector<std::string>{
                                 "Fixed Cost = $150.00",
                                 "Linear in Yij = $7,200.00",
                                 "Prop to SQRT(mean) = $320.00",
                                 "Prop to SQRT(var) = $24.00",
                                 "Total Cost = $7,694.00",
                                 "Total Cost from Algorithm = $7,694.00",
                             }));
  EXPECT_EQ(s.demandWarning, "");
  // The report values daily demands and leaves the model's demands as they were.
  EXPECT_EQ(m.Node(2).Demand, 12);
}

// A Lagrangian solution whose panel totals miss the run's objective ends each panel
// with the difference; a manual change does not (its panels value it themselves).
TEST(InvLocCostSummary, ShowsTheDifferenceForLagrangianSolutionsOnly) {
  ModelState m = SmallSolution();
  // An objective 6 above the panels' 7,694 makes the last line of each panel the difference.
  m.RunUpperBound = 7700;
  const TolvanCostSummary lagrangian = BuildTolvanCostSummary(m);
  for (const std::vector<CostSummaryLine>* panel : {&lagrangian.byCategory, &lagrangian.byTerm}) {
    EXPECT_EQ(panel->back().label, "Cost Difference (Error)");
    // The print label is padded with spaces so the printed values line up.
    EXPECT_EQ(panel->back().printLabel, "Cost Difference (Error)   ");
    EXPECT_EQ(panel->back().ValueText(), "$6.00");
  }
  // With a weight for distances beyond the coverage distance the line prices it.
  m.AddedConstant = 3;
  m.CoverageDistance = 8 * FixedPointScale;  // Bexley (10) is beyond it: 6 x 1 x 100 x 3 x 0.5
  const TolvanCostSummary weighted = BuildTolvanCostSummary(m);
  // With a positive weight, the last category line prices the uncovered demand instead of showing
  // the difference.
  EXPECT_EQ(weighted.byCategory.back().label, "Cost Diff (Uncov Dem)");
  EXPECT_EQ(weighted.byCategory.back().ValueText(), "$900.00");

  m = SmallSolution();
  // Moving Bexley to Carden makes the solution manual.
  ASSERT_TRUE(AssignDemandNode(m, 2, 3));  // Bexley served from Carden, 20 miles away
  EXPECT_EQ(m.SolutionClass, 1);
  EXPECT_EQ(ApproachLabel(m), "Brask LOC/INV - MANUAL");
  for (const Extended weight : {0.0L, 3.0L}) {
    m.AddedConstant = weight;
    const TolvanCostSummary manual = BuildTolvanCostSummary(m);
    // Local delivery 6 x 100 x 20 x 0.5 + 4 x 100 x 5 x 0.5; D = 2 and 14.
    EXPECT_EQ(manual.byCategory[1].ValueText(), "$7,000.00");
    // A manual solution ends each panel with the algorithm's total of 7,694 whatever the weight,
    // and shows no difference line.
    EXPECT_EQ(manual.byCategory.back().label, "Total Cost from Algorithm");
    EXPECT_EQ(manual.byCategory.back().ValueText(), "$7,694.00");
    EXPECT_EQ(manual.byTerm.back().label, "Total Cost from Algorithm");
  }
}

TEST(InvLocCostSummary, PrintsBothPanelsWithTheirLabels) {
  RecordingPrintSink sink;
  PrintTolvanCostSummary(sink, BuildTolvanCostSummary(SmallSolution()));
  std::vector<std::string> printed;
  for (const auto& item : sink.items) printed.push_back(std::to_string(item.font.pointSize) + " " + item.text);
  // Title lines are printed at 18 points and body lines at 10. The parts of the DC working
  // inventory are indented three spaces, a rule of equals signs separates the two panels, and the
  // print labels differ from the panel labels.
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "18 Tolvan LOCATION INVENTORY COST SUMMARY",
                         "10 ",
                         "10 ",
                         "10 Fixed Cost                $150.00",
                         "10 Local Delivery Cost       $4,000.00",
                         "10 Safety Stock Cost         $24.00",
                         "10    Order Cost             $100.00",
                         "10    Fixed Shipment Cost    $60.00",
                         "10    Variable Shipment Cost $3,200.00",
                         "10    Working Inventory Cost $160.00",
                         "10 Total DC Working Inv Cost $3,520.00",
                         "10 TOTAL COST                $7,694.00",
                         "10 Total Cost from Algorithm $7,694.00",
                         "10 ",
                         "10 ==============================================",
                         "10 ",
                         "10 Fixed Cost                $150.00",
                         "10 Linear in Yij             $7,200.00",
                         "10 Proportional to Mean      $320.00",
                         "10 Proportional to Std Dev   $24.00",
                         "10 TOTAL COST                $7,694.00",
                         "10 Total Cost from Algorithm $7,694.00",
                     }));
}

TEST(InvLocCostSummary, ColumnFileHasOneLinePerCentreAndTheParameters) {
  const ModelState m = SmallSolution();
  const TolvanCostSummary s = BuildTolvanCostSummary(m);
  // Site 1 totals 3,000 + 100 + 12 + 50 + 30 + 1,600 + 80 = 4,872 and site 3 totals 2,822, which
  // together make 7,694. Each centre holds daily demand 8 and makes 10 orders a year. The
  // parameter block follows a blank line.
  EXPECT_EQ(ColumnFileText(m, s.costs),
            "NODE   TotalCost  LocalDeliveryCost   FixedCost   SafetyStockCost   OrderCost   FixedShipCost   "
            "VariableShipCost  WorkInvCost   AssignedDemand    annual_orders   tolvGj_term    tolvAj_term\n"
            "1    4,872.00000  3,000.00000  100.00000  12.00000  50.00000  30.00000  1,600.00000  80.00000  "
            "8.00000  10.00000  3.00000  2.00000\n"
            "3    2,822.00000  1,000.00000  50.00000  12.00000  50.00000  30.00000  1,600.00000  80.00000  "
            "8.00000  10.00000  3.00000  2.00000\n"
            "\n"
            "tolvTransWeight = 1.00000\n"
            "tolvDaysPerYear = 100.00000\n"
            "tolvDollar      = 0.50000\n"
            "TolvInvWeight   = 1.00000\n"
            "Tolvholding     = 2.00000\n"
            "tolvOrder       = 5.00000\n"
            "tolvAlpha       = 1.50000\n"
            "tolvLeadTime    = 2.00000\n"
            "tolvVar2Mean    = 1.00000\n");
  // The message compares the column total with the algorithm's total, and the assigned demand with
  // the total demand.
  EXPECT_EQ(SaveColumnsMessage(m, s),
            "Total Column Cost = $7,694.00\nTotal Algorithm Cost = $7,694.00\n\n"
            "Total Assigned Demand = 16.00\nTotal Demand = 16.00");
}

// Daily demands are often below 1: the demand columns keep their decimals, by the
// size of the value.
TEST(InvLocOrderFrequency, UsesDailyDemandsWithTheirDecimalsAndShowsNotApplicableWithoutOrders) {
  ModelState m = SmallSolution();
  const ListReport r = TolvanOrderFrequency(m);
  EXPECT_EQ(r.caption, "Order Frequency From Plant(s)");
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[0].heading, "DC #   Distribution Center Name         Order Frequency   Assigned Demand");
  EXPECT_EQ(r.sections[0].lines,
            (std::vector<std::string>{
                "   1   Ashford                                    10.00           8.0000",
                "   3   Carden                                     10.00           8.0000",
            }));
  EXPECT_EQ(r.sections[1].heading,
            "DC #   Distribution Center Name           Order Size   Assigned Demand/Yr");
  // Order size is yearly demand over orders: 8 x 100 = 800 a year in 10 orders, so 80 per order.
  EXPECT_EQ(r.sections[1].lines[0], "   1   Ashford                                80.000           800.00");
  struct Case {
    double demandPerPopulation, orderCost, shipConstant;
    std::string frequency, size;
  };
  const Case cases[] = {
      // Both centres serve 16 loaded units, 0.139 a day: n = sqrt(2 x 0.139 x 100 / 16) = 1.318.
      {0.0086875, 5, 3, "   1   Ashford                                     1.32           0.1390",
       "   1   Ashford                                10.545           13.900"},
      // Below 0.1 a day the decimals go on: four significant digits (0.03456 a day).
      {0.00216, 5, 3, "   1   Ashford                                     0.66          0.03456",
       "   1   Ashford                                5.2581           3.4560"},
      // No cost per order (F = 0 and no fixed shipment cost): no orders, no order size.
      {0.0086875, 0, 0, "   1   Ashford                                     0.00           0.1390",
       "   1   Ashford                                  N/A            13.900"},
  };
  for (const Case& c : cases) {
    TolvanParameters& p = m.InvLoc.Parameters;
    p.DemandPerPopulation = c.demandPerPopulation;
    p.OrderCost = c.orderCost;
    p.ShipConstant = c.shipConstant;
    // Computing the derived data converts the demands to daily values, and restoring them
    // afterwards leaves the loaded demands in place, as after a run. The report must still value
    // them as daily.
    ComputeTolvanDerivedData(m);
    RestoreDemands(m);
    const ListReport report = TolvanOrderFrequency(m);
    EXPECT_EQ(report.sections[0].lines[0], c.frequency);
    // Second case: 16 x 0.00216 = 0.03456 a day, or 3.456 a year, in about 0.66 orders, giving
    // 5.2581 per order.
    EXPECT_EQ(report.sections[1].lines[0], c.size);
  }
}

TEST(InvLocParameterReport, ListsTheParametersAndThePlantCities) {
  ModelState m = SmallSolution();
  ListReport r = TolvanParameterReport(m);
  EXPECT_EQ(r.printTitle, "Tolvan Parameter Report");
  // The single section has 12 lines.
  ASSERT_EQ(r.sections.size(), 1u);  // no plant city: no mileage terms, no city list
  EXPECT_EQ(r.sections[0].lines.size(), 12u);
  EXPECT_EQ(r.sections[0].lines[0], "Demand per unit Population/day          = 0.500000000");
  EXPECT_EQ(r.sections[0].lines[6], "Dollars/(demand-mile) in local delivery = 0.50000000");
  EXPECT_EQ(r.sections[0].lines[11], "Days Per Year                           = 100.0000");
  m.InvLoc.PlantCity[2] = 1;
  r = TolvanParameterReport(m);
  ASSERT_EQ(r.sections.size(), 2u);
  // Naming a plant city adds the mileage lines to the parameter section and a second section
  // listing the selected cities.
  EXPECT_EQ(r.sections[0].lines[10], "Mileage Coef. in FIXED cost to DC       = 0.0000");
  EXPECT_EQ(r.sections[1].heading, "Selected Cities Below:");
  EXPECT_EQ(r.sections[1].lines, std::vector<std::string>{"   2   Bexley"});
  EXPECT_EQ(PlantCityLines(m)[1], "   2       SELECTED    Bexley");
  EXPECT_EQ(PlantCityLines(m)[0], "   1   NOT SELECTED    Ashford");
  EXPECT_EQ(PlantCityCountLines(m),
            (std::vector<std::string>{"   4 Cities", "   1 SELECTED Cities", "   3 NOT Selected Cities"}));
  // The note counts the selected cities, 1 here.
  EXPECT_EQ(PlantCityNote(m), "Costs will be based on the nearest of 1 selected cities (shown below) to the DCs");
}

TEST(InvLocMapping, PlantLayerJoinsEveryCentreToItsNearestPlant) {
  ModelState m = SmallSolution();
  EXPECT_FALSE(HasPlantToDcLayer(m));
  m.InvLoc.PlantCity[2] = m.InvLoc.PlantCity[4] = 1;
  ASSERT_TRUE(HasPlantToDcLayer(m));
  // Centre 1 (x 0) joins town 2 (x 10), and centre 3 (x 30) joins town 4 (x 35), which is 5 away
  // against 20 to town 2. The x coordinates appear with their sign reversed in the text.
  EXPECT_EQ(PlantToDcMappingText(m),
            "   1,  2,      0.0000000,      0.0000000,    -10.0000000,      0.0000000\n"
            "   2,  2,    -30.0000000,      0.0000000,    -35.0000000,      0.0000000\n");
}

// After real runs the cost summary's components add up, in both panels, to the
// objective the solver reports, and no difference line is shown.
TEST(InvLocCostSummary, ComponentsAddUpToTheRunsObjective) {
  // Six random eight-town instances, each solved with no fixed count (-1) and with 3 facilities to
  // locate.
  for (unsigned seed = 1; seed <= 6; ++seed)
    for (const int count : {-1, 3}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " count " + std::to_string(count));
      ModelState m;
      InvLocRecipe recipe;
      recipe.seed = seed;
      recipe.nodes = recipe.demandNodes = 8;
      // seed % 3 gives 0, 1 or 2 plant cities, so instances with and without plant cities are both
      // covered.
      recipe.plants = static_cast<int>(seed % 3);
      LoadRandomInstance(m, recipe);
      OpenRunModels(m);
      ChooseProblem(m, 'V');
      m.FixedNumberToLocate = count;
      HeadlessRunHost host;
      ASSERT_EQ(ExecuteRun(m, host), RunEnd::Completed);
      ASSERT_EQ(m.SolutionClass, 2);
      const TolvanCostSummary s = BuildTolvanCostSummary(m);
      // Totals must agree with the objective to within one part in ten thousand of its size.
      EXPECT_LE(std::fabs(s.costs.total - m.RunUpperBound), 1e-4L * m.RunUpperBound);
      EXPECT_LE(std::fabs(s.costs.termTotal - m.RunUpperBound), 1e-4L * m.RunUpperBound);
      EXPECT_EQ(s.byCategory.back().label, "Total Cost from Algorithm");
      EXPECT_EQ(s.byTerm.back().label, "Total Cost from Algorithm");
      EXPECT_EQ(s.demandWarning, "");
      // After a run the model's demands are the loaded ones again, not the daily values the solver
      // worked with.
      for (int i = 1; i <= m.NumDemandNodes; ++i) EXPECT_EQ(m.Node(i).Demand, m.Node(i).LoadedDemand);
    }
}
