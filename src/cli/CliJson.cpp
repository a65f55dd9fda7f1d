#include "CliJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <cstdlib>

#include "invloc/InvLocModel.h"
#include "reports/BasicResults.h"
#include "solve/Evaluation.h"
#include "solve/JsonText.h"

namespace korvelan::cli {

std::string Quoted(const std::string& text) { return JsonQuoted(text); }
std::string Real(Extended value) { return JsonReal(value); }

namespace {

// An object, one field a line, indented by its depth (a nested object ends without
// a newline, the outermost with one).
class ObjectWriter {
 public:
  explicit ObjectWriter(int depth = 0) : indent_(2 * depth, ' ') {}
  void Field(const std::string& key, const std::string& rawValue) {
    text_ += (text_.empty() ? "{\n" : ",\n") + indent_ + "  " + Quoted(key) + ": " + rawValue;
  }
  std::string Finish() { return text_ + "\n" + indent_ + "}" + (indent_.empty() ? "\n" : ""); }

 private:
  std::string indent_;
  std::string text_;
};

// The inventory/location model's objective and its cost summary, one field per row.
// The costs are in daily demand (the run leaves the loaded demands in place).
std::string InventoryObject(const ModelState& m) {
  const TolvanCosts c = TolvanTotalCost(m, "korvelan-cli");
  ObjectWriter w(1);
  w.Field("z", Real(m.RunUpperBound));
  w.Field("fixed_cost", Real(c.fixed));
  w.Field("local_delivery_cost", Real(c.localDelivery));
  w.Field("safety_stock_cost", Real(c.safetyStock));
  w.Field("order_cost", Real(c.order));
  w.Field("fixed_shipment_cost", Real(c.fixedShipment));
  w.Field("variable_shipment_cost", Real(c.variableShipment));
  w.Field("working_inventory_cost", Real(c.workingInventory));
  w.Field("total_dc_working_inv_cost", Real(c.dcWorkingInventory));
  w.Field("total_cost", Real(c.total));
  w.Field("linear_in_yij", Real(c.linearInAssignments));
  w.Field("prop_to_sqrt_mean", Real(c.proportionalToMean));
  w.Field("prop_to_sqrt_var", Real(c.proportionalToStdDev));
  return w.Finish();
}

struct SolutionMeasures {
  std::vector<int> located;
  int32_t maxAssigned = 0;
};

SolutionMeasures Measure(const ModelState& m) {
  SolutionMeasures s;
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located) s.located.push_back(j);
  for (int i = 1; i <= m.NumDemandNodes; ++i) s.maxAssigned = std::max(s.maxAssigned, m.Node(i).AssignedDistance);
  return s;
}

std::string List(const std::vector<int>& values) {
  std::string text = "[";
  for (size_t k = 0; k < values.size(); ++k) text += (k ? ", " : "") + std::to_string(values[k]);
  return text + "]";
}

// A JSON number, or null when there is none.
std::string RealOrNull(const std::optional<Extended>& value) { return value ? Real(*value) : "null"; }

// The total cost of the solution: for the inventory/location model its objective
// (the cost summary's "Total Cost"), otherwise fixed cost + weighted distance x cost
// per mile.
Extended TotalCost(const ModelState& m, Extended fixed) {
  if (m.ProblemCode == 'V') return TolvanTotalCost(m, "korvelan-cli").total;
  return fixed + m.DemandWeightedDistance * m.CostPerMile;
}

std::string DroppedList(const std::vector<DroppedNode>& nodes) {
  std::string text = "[";
  for (size_t k = 0; k < nodes.size(); ++k) {
    ObjectWriter w(2);
    w.Field("node", std::to_string(nodes[k].number));
    w.Field("name", Quoted(nodes[k].name));
    w.Field("reason", Quoted(nodes[k].reason));
    text += (k ? ", " : "") + w.Finish();
  }
  return text + "]";
}

}  // namespace

std::string RunSummaryJson(const ModelState& m, const RunFacts& facts) {
  const SolutionMeasures s = Measure(m);
  const Extended weighted = m.DemandWeightedDistance;
  const Extended fixed = LocatedFixedCost(m);
  // A run without a solution has no measures and no bounds.
  const bool solved = facts.status != "fatal";
  const auto measure = [solved](const std::string& value) { return solved ? value : std::string("null"); };
  const RunBounds bounds = solved ? ReportedRunBounds(m) : RunBounds{};
  ObjectWriter w;
  w.Field("problem", Quoted(std::string(1, m.ProblemCode)));
  w.Field("algorithm", Quoted(facts.algorithm));
  w.Field("status", Quoted(facts.status));
  w.Field("nodes", std::to_string(m.Numbnodes));
  w.Field("demand_nodes", std::to_string(m.NumDemandNodes));
  w.Field("total_demand", Real(m.TotalDemand));
  w.Field("coverage_distance", Real(static_cast<Extended>(m.CoverageDistance) / FixedPointScale));
  w.Field("cost_per_mile", Real(m.CostPerMile));
  w.Field("num_located", std::to_string(s.located.size()));
  w.Field("located", List(s.located));
  w.Field("covered_demand", measure(Real(CoveredDemand(m))));
  w.Field("weighted_distance", measure(Real(weighted)));
  w.Field("average_distance", measure(Real(m.TotalDemand != 0 ? weighted / m.TotalDemand : 0)));
  w.Field("max_assigned_distance", measure(std::to_string(s.maxAssigned)));
  w.Field("fixed_cost", measure(Real(fixed)));
  w.Field("total_cost", measure(Real(solved ? TotalCost(m, fixed) : 0)));
  w.Field("upper_bound", RealOrNull(bounds.upper));
  w.Field("lower_bound", RealOrNull(bounds.lower));
  w.Field("iterations", std::to_string(m.RunIterations));
  w.Field("branch_nodes", std::to_string(m.RunBranchNodes));
  w.Field("seconds", Real(facts.seconds));
  if (facts.dropped) w.Field("dropped_nodes", DroppedList(*facts.dropped));
  if (m.ProblemCode == 'V' && solved) w.Field("inventory", InventoryObject(m));
  return w.Finish();
}

}  // namespace korvelan::cli
