/*
 * Edits a loaded model in place from the text typed into the editor's grids. NodeFieldText formats
 * a field for display, while EditNodeField and EditDistance parse and check typed text before
 * anything is stored, so a refused edit leaves the model exactly as it was. Numeric edits are
 * checked against DataTotalsProblem by TotalsProblemWith, with the new value substituted for the
 * old one. A changed coordinate or distance drops the cached RoadWays, and SetDistance keeps the
 * edited row's NearestOrder and MaxDistance current. RemoveNode shifts records and matrix rows
 * down, closes the column, then rebuilds every derived list and marks the coverage lists stale.
 */
#include "data/DataEdits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "data/Distances.h"
#include "data/NodeDataFile.h"
#include "data/TextEncoding.h"
#include "data/TextLines.h"
#include "model/Totals.h"
#include "setup/NumberText.h"
#include "solve/Evaluation.h"

namespace korvelan {

namespace {

// Name, and any value not listed, falls through to the "Node Name" return after the switch.
const char* FieldCaption(NodeField field) {
  switch (field) {
    case NodeField::XCoord: return "Longitude";
    case NodeField::YCoord: return "Latitude";
    case NodeField::Demand: return "Demand";
    case NodeField::FixedCost: return "Fixed Cost";
    case NodeField::Name: break;
  }
  return "Node Name";
}

// Name maps to Demand here, but EditNodeField returns before calling this for a name, so only the
// four numeric fields reach it.
NodeValue ValueRole(NodeField field) {
  switch (field) {
    case NodeField::XCoord: return NodeValue::XCoord;
    case NodeField::YCoord: return NodeValue::YCoord;
    case NodeField::FixedCost: return NodeValue::FixedCost;
    default: return NodeValue::Demand;
  }
}

// For Demand of node 3 with problem "p" this gives "Demand of node 3: p.\rThe previous value is
// kept."
std::string RefusedValue(NodeField field, int node, const std::string& problem) {
  return std::string(FieldCaption(field)) + " of node " + std::to_string(node) + ": " + problem +
         ".\rThe previous value is kept.";
}

// Only spaces and tabs are removed, and blank text gives an empty string: "  12\t" becomes "12".
std::string TrimmedText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The data's totals checked by the load's rule, with `value` in place of the
// field's value of `node` (a demand or fixed cost; other fields change no total)
// and `largestDistance` as the largest distance.
std::string TotalsProblemWith(const ModelState& m, int node, NodeField field, Extended value,
                              int32_t largestDistance) {
  // Demand is summed only over the first NumDemandNodes nodes, while fixed costs count for every
  // node by absolute value; the substituted value is added as given, without fabs.
  Extended demand = 0;
  Extended fixed = 0;
  for (int k = 1; k <= m.Numbnodes; ++k) {
    const NodeRecord& record = m.Node(k);
    if (k <= m.NumDemandNodes) demand += field == NodeField::Demand && k == node ? value : record.Demand;
    fixed += field == NodeField::FixedCost && k == node ? value : std::fabs(record.FixedCost);
  }
  return DataTotalsProblem(demand, fixed, largestDistance);
}

// Coordinates are doubles: the shortest text that reads back as the same double.
std::string ShortestDoubleText(double value) {
  // Without a format argument, to_chars writes the shortest text that reads back to the same
  // double, so 0.1 gives "0.1".
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Row `row` of NearestOrder sorted again by the row's current distances.
void RebuildNearestRow(ModelState& m, int row) {
  // NearestOrder row i is sorted from distance row i alone, so a change to one entry can reorder
  // only that row.
  SortNearestRow(m.DistanceMatrix.row(row), m.Numbnodes, m.NearestOrder.row(row));
}

// All Nodes()+1 entries of the row (indices 0..Nodes()) are copied, so row `from` becomes row
// from-1 whole; the record is moved, and the last slot is released afterwards by RemoveNode.
void MoveNodeDown(ModelState& m, int from) {
  m.NodeTable[from - 1] = std::move(m.NodeTable[from]);
  std::copy_n(m.DistanceMatrix.row(from), m.DistanceMatrix.Nodes() + 1, m.DistanceMatrix.row(from - 1));
}

// Entries of columns node+1..n move one column left in every remaining row.
void CloseMatrixColumn(ModelState& m, int node, int n) {
  // Rows have already moved down, so only rows 1..n-1 remain; for n=5 and node=2, entries 3..5
  // move to 2..4 and entry 5 is zeroed.
  for (int i = 1; i < n; ++i) {
    int32_t* row = m.DistanceMatrix.row(i);
    std::copy(row + node + 1, row + n + 1, row + node);
    row[n] = 0;
  }
}

}  // namespace

std::string NodeFieldText(const ModelState& m, int node, NodeField field) {
  const NodeRecord& record = m.Node(node);
  switch (field) {
    case NodeField::Name: return record.NodeName;
    case NodeField::XCoord: return ShortestDoubleText(record.XCoord);
    case NodeField::YCoord: return ShortestDoubleText(record.YCoord);
    case NodeField::Demand: return ShortestRealText(record.Demand);
    case NodeField::FixedCost: return ShortestRealText(record.FixedCost);
  }
  return {};
}

std::string EditNodeField(ModelState& m, int node, NodeField field, const std::string& text) {
  NodeRecord& record = m.Node(node);
  if (field == NodeField::Name) {
    // A name is never refused: its bytes are converted to UTF-8 and cut to MaxNameCharacters.
    record.NodeName = FirstCharacters(Utf8FromFileBytes(text), MaxNameCharacters);
    return {};
  }
  const std::string token = TrimmedText(text);
  long double value = 0;
  // The field's own rule is checked first; the totals rule runs only on a value that rule
  // accepted.
  std::string problem = NodeValueProblem(ValueRole(field), token, m.MetricCode, value);
  if (problem.empty()) problem = TotalsProblemWith(m, node, field, value, m.MaxDistance);
  if (!problem.empty()) return RefusedValue(field, node, problem);
  const double coordinate = static_cast<double>(value);
  // RoadWays is dropped only when the stored double actually changes, so retyping the same
  // coordinate keeps the road ways.
  if ((field == NodeField::XCoord && coordinate != record.XCoord) ||
      (field == NodeField::YCoord && coordinate != record.YCoord))
    m.RoadWays.reset();
  switch (field) {
    case NodeField::XCoord: record.XCoord = coordinate; break;
    case NodeField::YCoord: record.YCoord = coordinate; break;
    case NodeField::Demand: record.Demand = value; break;
    case NodeField::FixedCost: record.FixedCost = value; break;
    case NodeField::Name: break;
  }
  return {};
}

void SetDistance(ModelState& m, int row, int column, int32_t value) {
  // The previous value is read before the overwrite because the MaxDistance update below depends
  // on it.
  const int32_t previous = m.DistanceMatrix.at(row, column);
  m.DistanceMatrix.at(row, column) = value;
  if (value != previous) m.RoadWays.reset();
  RebuildNearestRow(m, row);
  // The whole matrix is searched again only when the largest entry may have fallen.
  if (value >= m.MaxDistance)
    m.MaxDistance = value;
  else if (previous >= m.MaxDistance)
    m.MaxDistance = LargestDistance(m.DistanceMatrix, m.Numbnodes);
}

std::string DistanceEntryCaption(int row, int column) {
  return "Distance from node " + std::to_string(column) + " to node " + std::to_string(row);
}

std::string EditDistance(ModelState& m, int row, int column, const std::string& text) {
  // Text that does not parse, is negative, or exceeds the int32_t range is refused before the
  // model is touched.
  const std::optional<long long> value = ParseWholeNumber(text);
  if (!value || *value < 0 || *value > std::numeric_limits<int32_t>::max())
    return DistanceEntryCaption(row, column) + ": [" + text +
           "] is not a whole number from 0 to 2147483647.\rThe previous value is kept.";
  // The totals are checked only when the new value exceeds MaxDistance, since only then can the
  // largest distance rise; node 0 with field Name substitutes nothing, so just the distance
  // changes.
  const std::string problem =
      *value > m.MaxDistance ? TotalsProblemWith(m, 0, NodeField::Name, 0, static_cast<int32_t>(*value)) : "";
  if (!problem.empty()) return DistanceEntryCaption(row, column) + ": " + problem + ".\rThe previous value is kept.";
  // An unchanged value skips SetDistance, so RoadWays and NearestOrder stay as they are.
  if (*value != m.DistanceMatrix.at(row, column)) SetDistance(m, row, column, static_cast<int32_t>(*value));
  return {};
}

void RemoveNode(ModelState& m, int node) {
  const int n = m.Numbnodes;
  // A node number outside 1..Numbnodes is ignored.
  if (node < 1 || node > n) return;
  for (int k = node + 1; k <= n; ++k) MoveNodeDown(m, k);
  ReleaseNode(m, n);
  CloseMatrixColumn(m, node, n);
  m.Numbnodes = static_cast<uint16_t>(n - 1);
  // Demand nodes are numbered first, so removing a node at or below NumDemandNodes removes a
  // demand node.
  if (node <= m.NumDemandNodes) m.NumDemandNodes = static_cast<uint16_t>(m.NumDemandNodes - 1);
  BuildNearestOrder(m);
  m.MaxDistance = LargestDistance(m.DistanceMatrix, m.Numbnodes);
  CountStatuses(m);
  RebuildLocatedList(m);
  // The flags mark the second-facility data and the coverage lists as stale after renumbering.
  m.SecondFacilityValid = 0;
  m.CoverListsBuilt = 0;
  m.CoverStateChanged = 1;
}

// Labels use the node's current number, so after RemoveNode the later nodes are labelled one
// lower.
std::string NodeLabel(const ModelState& m, int node) {
  if (ShowsName(m, node)) return m.Node(node).NodeName;
  return (node <= m.NumDemandNodes ? "Node " : "Extra ") + std::to_string(node);
}

std::string DistanceHeaderLabel(const ModelState& m, int node) {
  return ShowsName(m, node) ? m.Node(node).NodeName : "Node " + std::to_string(node);
}

}  // namespace korvelan
