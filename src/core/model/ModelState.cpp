/*
 * Keeps the model's storage and counts in step with the loaded nodes. SetNodeCount grows every
 * per-node table and both matrices for nodes 1..n. InitNodeRecord and ReleaseNode clear one node's
 * entries, and ResetModel returns every setting to its default and cuts storage to entry 0.
 * RestoreDemands and CountStatuses recompute totals from the node records over nodes 1..Numbnodes,
 * so the tables must already be sized for that count.
 */
#include "model/ModelState.h"

#include <algorithm>

namespace korvelan {

ModelState::ModelState() = default;

namespace {

// Room for nodes 1..n in a table that never shrinks here.
template <typename Table>
void Grow(Table& table, int n) {
  // The empty test gives a never-sized array its entry 0 when n is 0, where Nodes() already equals
  // n. Growth is one-way: for n below the current size nothing is freed.
  if (table.Nodes() < n || table.empty()) table.Resize(n);
}

template <typename T>
void Grow(BasicNodeMatrix<T>& matrix, int n) {
  // Overload ordering picks this version for matrices. It has no empty test, so an unsized matrix
  // stays unsized for n = 0.
  if (matrix.Nodes() < n) matrix.Resize(n);
}

}  // namespace

void SetNodeCount(ModelState& m, int n) {
  // After a deletion Numbnodes can fall below the tables' size, and the loops in this file are
  // bounded by Numbnodes, not by Nodes().
  m.Numbnodes = static_cast<uint16_t>(n);
  Grow(m.NodeTable, n);
  Grow(m.DistanceMatrix, n);
  Grow(m.NearestOrder, n);
  Grow(m.LocatedList, n);
  Grow(m.CostByCount, n);
  Grow(m.SavedStatus, n);
  Grow(m.BestLocated, n);
  Grow(m.SavedDemand, n);
  Grow(m.InvLoc.PlantCity, n);
  Grow(m.InvLoc.IncumbentAssignment, n);
  Grow(m.InvLoc.KeptLocated, n);
  TolvanDerived& derived = m.InvLoc.Derived;
  for (NodeArray<Extended>* values :
       {&derived.PlantDistance, &derived.ShipFixedCost, &derived.ShipUnitCost, &derived.CycleStockFactor})
    Grow(*values, n);
}

void InitNodeRecord(ModelState& m, int n) { m.NodeTable[n] = NodeRecord{}; }

void ReleaseNode(ModelState& m, int n) {
  m.NodeTable[n] = NodeRecord{};
  // Only row n is zeroed, across all Nodes() + 1 columns including column 0. Column n of the other
  // rows and all storage stay as they are.
  std::fill_n(m.DistanceMatrix.row(n), m.DistanceMatrix.Nodes() + 1, 0);
  std::fill_n(m.NearestOrder.row(n), m.NearestOrder.Nodes() + 1, 0);
}

void ResetModel(ModelState& m) {
  // The storage of the previous data set goes with it: the next one takes what it needs.
  m.NodeTable.Assign(0);
  m.DistanceMatrix.Assign(0);
  m.NearestOrder.Assign(0);
  for (NodeArray<uint16_t>* values : {&m.LocatedList, &m.BestLocated}) values->Assign(0);
  for (NodeArray<Extended>* values : {&m.CostByCount, &m.SavedDemand}) values->Assign(0);
  m.SavedStatus.Assign(0);
  m.Numbnodes = 0;
  m.NumDemandNodes = 0;
  m.NumberToLocate = 0;
  // This is -1.0 in fixed point, the "not set" value that CoverageDistanceSet and the reports test
  // against.
  m.CoverageDistance = -FixedPointScale;
  m.ForcedCount = 0;
  m.ExcludedCount = 0;
  m.FatalError = 0;
  m.CoverListsBuilt = 0;
  m.CoverStateChanged = 1;
  m.CoverListLength = 0;
  m.InitialSolutionFileName.clear();
  m.CoordinateScale = 1.0;
  m.CrsDefinition.clear();
  m.RoadLines.reset();
  m.RoadWays.reset();
  m.DoSubstitution = 1;
  m.ExchangeEveryIteration = 1;
  m.ExchangeSearch = 0;
  m.AddedConstant = 0;
  m.AddedConstantMultiplied = 0;
  m.MedianTiming = 'E';
  m.AddFirst = 'A';
  m.ShowLagProgress = 1;
  m.RefreshPause = 100;
  m.BranchAndBoundOn = 1;
  m.Covering = CoveringSettings{};
  m.Median = MedianSettings{};
  // The genetic algorithm's target value and its switch survive a new load.
  const MedianGASettings keptTarget = m.Genetic;
  m.Genetic = MedianGASettings{};
  m.Genetic.GAUseTarget = keptTarget.GAUseTarget;
  m.Genetic.TargetEdit = keptTarget.TargetEdit;
  m.Fixed = FixedSettings{};
  m.InvLoc = InvLocSettings{};
  m.Tradeoff = TradeoffSettings{};
  // After InvLoc is replaced by its defaults, this gives every per-node array at least its entry
  // 0, through Grow's empty test.
  SetNodeCount(m, 0);
}

void RestoreDemands(ModelState& m) {
  Extended total = 0;
  for (int n = 1; n <= m.Numbnodes; ++n) {
    NodeRecord& node = m.Node(n);
    // This overwrites any demand changed since the load. The total sums every node 1..Numbnodes,
    // not only the demand nodes.
    node.Demand = node.LoadedDemand;
    total += node.Demand;
  }
  m.TotalDemand = total;
}

bool ShowsName(const ModelState& m, int n) {
  // Nodes above NumDemandNodes follow the second flag. For example, with NumDemandNodes = 5, node
  // 7 shows its name only when ExtraNamesPresent is set.
  return (m.NamesPresent && n <= m.NumDemandNodes) || (m.ExtraNamesPresent && n > m.NumDemandNodes);
}

void CountStatuses(ModelState& m) {
  m.ForcedCount = m.ExcludedCount = m.InitialCount = m.PresetCount = 0;
  for (int n = 1; n <= m.Numbnodes; ++n) {
    const NodeRecord& node = m.Node(n);
    const bool required = node.SiteStatus == StatusRequired;
    const bool initial = node.InInitialSolution == 1;
    m.ForcedCount += required;
    m.ExcludedCount += node.SiteStatus == StatusExcluded;
    m.InitialCount += initial;
    // A node that is both required and initial adds 1 here, and 1 to each of ForcedCount and
    // InitialCount.
    m.PresetCount += (required || initial);
  }
}

}  // namespace korvelan
