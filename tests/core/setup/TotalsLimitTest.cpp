// Totals must stay within the limit the exact methods solve (1e26, far below their
// "no value" mark of 1e30): the cost per mile and the data that would pass it are
// refused, naming it.
#include <gtest/gtest.h>

#include "model/Totals.h"
#include "setup/ParameterRules.h"

using namespace korvelan;

namespace {

// Two demand nodes 1000 apart with demands 2 and 3 and fixed costs 5 and 7.
void FillPair(ModelState& m) {
  SetNodeCount(m, 2);
  m.NumDemandNodes = m.Numbnodes;
  m.Node(1).Demand = m.Node(1).LoadedDemand = 2;
  m.Node(2).Demand = m.Node(2).LoadedDemand = 3;
  m.Node(1).FixedCost = 5;
  m.Node(2).FixedCost = 7;
  m.DistanceMatrix.at(1, 2) = m.DistanceMatrix.at(2, 1) = 1000;
  m.MaxDistance = 1000;
  m.TotalDemand = 5;
}

}  // namespace

TEST(TotalsLimit, CostPerMileIsRefusedWhenTotalsCouldPassTheLimit) {
  ModelState m;
  FillPair(m);
  m.Node(1).FixedCost = 4e25L;
  // (1e26 - 4e25 - 7) / (5 x 1000) = 1.2e22 (the 7 is below the precision)
  EXPECT_EQ(LimitText(LargestCostPerMile(m)), "1.2e+22");
  m.CostPerMile = 1;
  for (const EntryForm form : {EntryForm::Parameters, EntryForm::RunModels}) {
    EXPECT_EQ(EnterCostPerMile(m, "1e27", form), "Invalid Parameter Value.  Must have 0 <= X <= 1.2e+22");
    EXPECT_EQ(EnterCostPerMile(m, "1.20001e22", form), "Invalid Parameter Value.  Must have 0 <= X <= 1.2e+22");
    EXPECT_EQ(m.CostPerMile, 1);
  }
  // The value the message names is accepted.
  EXPECT_EQ(EnterCostPerMile(m, "1.2e22", EntryForm::Parameters), "");
  EXPECT_EQ(m.CostPerMile, 1.2e22L);
  EXPECT_LE(m.CostPerMile * 5 * 1000 + 4e25L + 7, LargestTotal);
}

TEST(TotalsLimit, WithoutDemandOrDistanceAnyNumberIsAccepted) {
  ModelState m;
  FillPair(m);
  m.MaxDistance = 0;
  EXPECT_EQ(LargestCostPerMile(m), LargestTotal);
  EXPECT_EQ(EnterCostPerMile(m, "1e26", EntryForm::Parameters), "");
  EXPECT_EQ(EnterCostPerMile(m, "1e27", EntryForm::Parameters), "Invalid Parameter Value.  Must have 0 <= X <= 1e+26");
}

TEST(TotalsLimit, DataWhoseTotalsCannotBeSolvedAreDescribed) {
  EXPECT_EQ(DataTotalsProblem(1e22L, 0, 1000), "");
  EXPECT_EQ(DataTotalsProblem(1e24L, 0, 1000),
            "The demands are too large for the distances: the total demand times the largest distance must stay "
            "below 1e+26");
  EXPECT_EQ(DataTotalsProblem(1e26L, 0, 0), "");  // no distance: the total demand alone counts
  EXPECT_EQ(DataTotalsProblem(1e27L, 0, 0),
            "The demands are too large for the distances: the total demand times the largest distance must stay "
            "below 1e+26");
  EXPECT_EQ(DataTotalsProblem(1, 1e26L, 1), "");
  EXPECT_EQ(DataTotalsProblem(1, 1.797e308L, 1), "The fixed costs are too large: their total must stay below 1e+26");
  EXPECT_EQ(LimitText(0), "0");
  EXPECT_EQ(LimitText(12345678), "1.23456e+07");
}
