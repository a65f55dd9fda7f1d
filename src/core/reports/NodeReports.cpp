/*
 * Builds the per-node list reports: one node's cover lists, one site's utilization, the
 * demand-to-site assignment table, the fixed cost table and the node-to-facility name listing.
 * Each public function only reads the ModelState and returns a ListReport begun by NamedReport,
 * filled with sections of fixed-width lines and closing messages; several also attach
 * CoverageWarning. The anonymous helpers supply row pieces and orderings. SortedSites and
 * SortedDemandNodes fill 1-based key arrays, sort a 1-based index with QuickSortIndex or
 * ShellSortIndex, and return it without slot 0. Demand nodes run 1..NumDemandNodes and sites
 * 1..Numbnodes, so slot 0 of every node array is unused.
 */
#include "reports/NodeReports.h"

#include <algorithm>
#include <cmath>

#include "solve/QuickSortIndex.h"
#include "solve/TextFormat.h"

namespace korvelan {
namespace {

// The threshold comparison itself, including how equal distances count, is left to WithinCoverage.
bool Covers(const ModelState& m, int32_t distance) { return WithinCoverage(m.CoverageDistance, distance); }

// Lines "site (4)   distance" of a coverage list, or the word for an empty one.
ReportSection CoverSection(const ModelState& m, std::string heading, const std::vector<uint16_t>& list,
                           bool listedAreSites, int node, const char* empty) {
  ReportSection section{std::move(heading), {}};
  for (uint16_t other : list) {
    // The matrix is read with the demand node as row and the site as column in both directions:
    // from this node to a listed site, or from a listed demand node to this node as facility.
    const int32_t d = listedAreSites ? m.DistanceMatrix.at(node, other) : m.DistanceMatrix.at(other, node);
    section.lines.push_back(IntRight(other, 4) + "   " + FormatNumber(d, 15, 2));
  }
  // A section is never left blank; an empty list prints the given word instead.
  if (section.lines.empty()) section.lines.push_back(empty);
  return section;
}

// Covered test of the assignment report; the weighted partial p-center compares
// demand x distance.
std::string CoveredFlag(const ModelState& m, const NodeRecord& node) {
  // The assigned distance is scaled by FixedPointScale into the fixed-point units that
  // CoverageDistance is stored in, so that the two can be compared.
  Extended reach = static_cast<Extended>(node.AssignedDistance) * FixedPointScale;
  // Under problem code '%' with weighting, the tested value is demand times scaled distance, so a
  // node of demand 3 at distance 2 is tested as 6 times the scale.
  if (m.ReportProblemCode == '%' && m.DoWeightedFlag) reach *= node.Demand;
  const Extended coverage = static_cast<Extended>(m.CoverageDistance);
  // All three results are 11 characters wide, which keeps the column aligned; an exact tie is
  // marked with "+".
  if (coverage == reach) return " +      YES";
  return coverage > reach ? "        YES" : "         NO";
}

// "YES", or the strictly nearer located site when the assigned one is not the nearest.
std::string ClosestFlag(const ModelState& m, int i, int& notClosest) {
  const NodeRecord& node = m.Node(i);
  // Zero means that no located site is strictly nearer than the assigned one, so a tie with the
  // assigned distance still reads "YES".
  int nearest = 0;
  int32_t best = node.AssignedDistance;
  // Only strictly smaller distances replace the best, so on equal distances the lowest-numbered
  // nearer site is the one reported.
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located && m.DistanceMatrix.at(i, j) < best) {
      best = m.DistanceMatrix.at(i, j);
      nearest = j;
    }
  if (nearest == 0) return "YES";
  // The counter belongs to the caller, and AssignmentReport prints it as its closing message.
  ++notClosest;
  return " NO (" + IntRight(nearest, 4) + " d= " + FormatNumber(best, 8, 0) + ")";
}

// Decimals of the fixed cost column: the smallest DecimalsFor(10) over all fixed costs, at most 10.
int FixedCostDecimals(const ModelState& m) {
  // Starting at 10 caps the result, and each site can only lower it, so every row shares one
  // precision and the decimal points line up.
  int decimals = 10;
  for (int j = 1; j <= m.Numbnodes; ++j) decimals = std::min(decimals, DecimalsFor(10, m.Node(j).FixedCost));
  return decimals;
}

// Returns the Numbnodes site numbers in the order the chosen FixedCostOrder asks for.
std::vector<int> SortedSites(const ModelState& m, FixedCostOrder order) {
  const int n = m.Numbnodes;
  std::vector<Extended> keys(PerNode(m), 0);
  for (int j = 1; j <= n; ++j) {
    const NodeRecord& site = m.Node(j);
    if (order == FixedCostOrder::AscendingCost) keys[j] = site.FixedCost;
    // The demand is negated so that a sort on rising keys puts the largest demand first.
    if (order == FixedCostOrder::DescendingDemand) keys[j] = -site.Demand;
    // Located sites get key 0 and the rest get 1, which lists the facilities before the other
    // sites.
    if (order == FixedCostOrder::FacilitiesFirst) keys[j] = site.Located ? 0 : 1;
  }
  std::vector<int> index(PerNode(m), 0);
  // Input order, or an empty site set, takes the identity index, so QuickSortIndex is never called
  // on an empty range.
  if (order == FixedCostOrder::Input || n < 1) {
    for (int j = 1; j <= n; ++j) index[j] = j;
  } else {
    QuickSortIndex(1, n, keys.data(), index.data());
  }
  // Slot 0 is dropped, leaving exactly n site numbers.
  return std::vector<int>(index.begin() + 1, index.begin() + 1 + n);
}

std::vector<int> SortedDemandNodes(const ModelState& m, NodeFacilityOrder order) {
  const int n = m.NumDemandNodes;
  std::vector<int> index(PerNode(m), 0);
  // Population keys are the raw demand, not negated as in the DescendingDemand order of
  // SortedSites.
  if (order == NodeFacilityOrder::Population) {
    std::vector<Extended> keys(PerNode(m), 0);
    for (int i = 1; i <= n; ++i) keys[i] = m.Node(i).Demand;
    if (n >= 1) QuickSortIndex(1, n, keys.data(), index.data());
  } else if (order == NodeFacilityOrder::Input) {
    for (int i = 1; i <= n; ++i) index[i] = i;
  } else {
    // Names compare by their first 12 characters.
    std::vector<std::string> keys(PerNode(m));
    for (int i = 1; i <= n; ++i) {
      // For any name order other than DemandAreaName, the key is the name of the node's assigned
      // facility, so demand nodes group by the name of the site that serves them.
      const int named = order == NodeFacilityOrder::DemandAreaName ? i : m.Node(i).AssignedFacility;
      // substr copes with names shorter than 12 characters, so a short name is used whole.
      keys[i] = m.Node(named).NodeName.substr(0, 12);
    }
    if (n >= 1) ShellSortIndex(1, n, keys.data(), index.data());
  }
  return std::vector<int>(index.begin() + 1, index.begin() + 1 + n);
}

}  // namespace

// Builds both views of one node: the sites that cover it as a demand point, and the nodes it
// covers as a facility; the total printed is the node's CoverableDemand.
ListReport CoverLists(const ModelState& m, int node) {
  ListReport r = NamedReport("Cover Lists", "COVER LIST REPORT");
  const NodeRecord& record = m.Node(node);
  r.sections.push_back(CoverSection(m, "Demand Node " + std::to_string(node) + " Covered By", record.CoveredByList,
                                    true, node, "NOT COVERED BY ANY NODE"));
  r.sections.push_back(CoverSection(m, "Facility " + std::to_string(node) + " Covers Nodes", record.CoversList, false,
                                    node, "DOES NOT COVER ANY NODE"));
  r.messages = {"TOTAL COVERED DEMAND = " + ReportNumberDec(record.CoverableDemand, 15, 12)};
  r.coverageWarning = CoverageWarning(m);
  return r;
}

ListReport UtilizationReport(const ModelState& m, int site) {
  ListReport r = NamedReport("Utilization Report", "UTILIZATION REPORT");
  ReportSection section{"Demand Assigned to Facility Site " + std::to_string(site), {}};
  Extended assigned = 0, assignedCovered = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const NodeRecord& node = m.Node(i);
    if (node.AssignedFacility != site) continue;
    // The distance is read again from the matrix for this site and is not taken from
    // AssignedDistance.
    const int32_t d = m.DistanceMatrix.at(i, site);
    const bool covered = Covers(m, d);
    assigned += node.Demand;
    if (covered) assignedCovered += node.Demand;
    section.lines.push_back(IntRight(i, 4) + std::string(6, ' ') + ReportNumber(d, 10, 2, 10) + std::string(4, ' ') +
                            ReportNumber(node.Demand, 10, 0, 10) + (covered ? "     YES" : "      NO"));
  }
  // The rows are built before the site is checked; an unselected site drops them all for "NOT
  // SELECTED" and gets no totals.
  if (!m.Node(site).Located) {
    section.lines = {"NOT SELECTED"};
  } else if (section.lines.empty()) {
    section.lines = {"NOT ASSIGNED ANY DEMANDS"};
  }
  r.sections.push_back(section);
  if (m.Node(site).Located)
    r.messages = {"TOTAL ASSIGNED and COVERED DEMAND = " + ReportNumberDec(assignedCovered, 14, 11),
                  "TOTAL ASSIGNED DEMAND             = " + ReportNumberDec(assigned, 14, 11),
                  "TOTAL COVERED DEMAND              = " + ReportNumberDec(m.Node(site).CoverableDemand, 14, 11)};
  r.coverageWarning = CoverageWarning(m);
  return r;
}

ListReport AssignmentReport(const ModelState& m) {
  ListReport r = NamedReport("Assignment of Demands to Sites", "ASSIGNMENT OF DEMAND TO SITES");
  // Only code 'V' adds the "Closest?" column and the count of demands not served by their nearest
  // facility.
  const bool integrated = m.ReportProblemCode == 'V';
  ReportSection section{std::string(" Area       Site      Distance    Covered?    Demand        Dem*dist") +
                            (integrated ? "    Closest?" : ""),
                        {}};
  Extended weighted = 0;
  int32_t maximum = 0;
  int notClosest = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const NodeRecord& node = m.Node(i);
    // The product is formed in Extended, and it feeds both the row and the weighted total.
    const Extended product = node.Demand * node.AssignedDistance;
    weighted += product;
    maximum = std::max(maximum, node.AssignedDistance);
    std::string line = IntRight(i, 4) + "    " + IntRight(node.AssignedFacility, 6) + "    " +
                       ReportNumber(node.AssignedDistance, 7, 1, 10) + CoveredFlag(m, node) + " " +
                       ReportNumber(node.Demand, 12, 0, 12) + " " + ReportNumber(product, 15, 0, 15);
    if (integrated) line += "    " + ClosestFlag(m, i, notClosest);
    section.lines.push_back(line);
  }
  r.sections.push_back(section);
  // Only the coverage distance is divided back out of fixed-point units; the weighted total and
  // the maximum stay in raw distance units.
  r.messages = {"COVERAGE DISTANCE = " + FormatNumber(static_cast<Extended>(m.CoverageDistance) / FixedPointScale, 10, 2),
                "Total demand weighted distance = " + FormatNumber(weighted, 20, 2),
                "MAXIMUM DISTANCE = " + FormatNumber(maximum, 10, 2)};
  if (integrated) r.messages.push_back(std::to_string(notClosest) + " demands assigned to non-closest facility");
  return r;
}

ListReport FixedCostReport(const ModelState& m, FixedCostOrder order) {
  ListReport r = NamedReport("Fixed Cost Form", "FIXED COST REPORT");
  ReportSection section;
  // Without fixed costs the report holds that one line and no total message, and no site rows are
  // built.
  if (!HasFixedCosts(m)) {
    section.lines = {"NO FIXED COSTS AVAILABLE IN THIS DATASET"};
    r.sections.push_back(section);
    return r;
  }
  const int decimals = FixedCostDecimals(m);
  Extended located = 0;
  for (int j : SortedSites(m, order)) {
    const NodeRecord& site = m.Node(j);
    // The total sums the located sites only, while every site is listed in the chosen order.
    if (site.Located) located += site.FixedCost;
    section.lines.push_back(IntRight(j, 5) + "   " + PadLeft(FormatCurrency(site.FixedCost, 15, decimals), 15) +
                            (site.Located ? "  YES" : "   NO"));
  }
  r.sections.push_back(section);
  r.messages = {"TOTAL FIXED COST = " + FormatCurrency(located, 16, 2)};
  return r;
}

bool NodeToFacilityAvailable(const ModelState& m) {
  // Names are required; when a secondary sites file is set, its names must be loaded as well,
  // because the report prints the name of each assigned facility.
  return m.NamesPresent && (m.ExtraSitesFileName.empty() || m.ExtraNamesPresent);
}

ListReport NodeToFacilityReport(const ModelState& m, NodeFacilityOrder order) {
  ListReport r = NamedReport("Node to Facility Report", "ASSIGNMENT OF DEMANDS TO FACILITY SITES");
  ReportSection section{"Demand Area                  (   Population   ) --> Facility            ", {}};
  for (int i : SortedDemandNodes(m, order)) {
    const NodeRecord& node = m.Node(i);
    section.lines.push_back(IntRight(i, 4) + " " + PadRight(node.NodeName, 20) + "   (" + ReportNumber(node.Demand, 15, 0, 15) +
                            " ) --> " + IntRight(node.AssignedFacility, 4) + " " +
                            PadRight(m.Node(node.AssignedFacility).NodeName, 20));
  }
  r.sections.push_back(section);
  return r;
}

}  // namespace korvelan
