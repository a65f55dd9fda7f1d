/*
 * Builds the inventory/location reports from TolvanTotalCost: the two-panel cost summary and its
 * printout, the per-site column file and its save message, the parameter report, order frequency
 * and order size, and the plant-city lists. Each CostSummaryLine carries a screen label, a padded
 * print label and a value; printing joins the print label with ValueText. Both panels end with the
 * algorithm's total (RunUpperBound) and, for a run's own solution, a difference line. The
 * functions only read the model.
 */
#include "invloc/InvLocReports.h"

#include <cmath>

#include "solve/TextFormat.h"

namespace korvelan {

namespace {

const TolvanParameters& Inputs(const ModelState& m) { return m.InvLoc.Parameters; }

// The cost of the weight for distances beyond the coverage distance in the run's
// upper bound: the daily demand served from beyond it, times theta Y w R.
Extended UncoveredDemandCost(const ModelState& m) {
  // AssignedDistance is scaled by FixedPointScale to match CoverageDistance's units; the int64
  // cast keeps the product from overflowing int.
  const TolvanParameters& p = Inputs(m);
  Extended beyond = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i)
    if (static_cast<int64_t>(m.Node(i).AssignedDistance) * FixedPointScale > m.CoverageDistance)
      beyond += TolvanDailyDemand(m, i);
  return beyond * p.TransportWeight * p.DaysPerYear * m.AddedConstant * p.DeliveryRate;
}

// The difference line a panel ends with, when it has one: only for the solution of a
// Lagrangian run (a manual change is valued by the panels themselves).
void AddDifferenceLine(const ModelState& m, Extended panelTotal, std::vector<CostSummaryLine>& panel) {
  // No line for a manual solution, or when the panel is within 1e-4 of RunUpperBound in absolute
  // terms. With a coverage weight the line shows the uncovered-demand cost instead of the raw gap.
  if (m.SolutionClass != 2 || std::fabs(m.RunUpperBound - panelTotal) < 1e-4L) return;
  if (m.AddedConstant != 0)
    panel.push_back({"Cost Diff (Uncov Dem)", "Cost Diff (Uncov Dem)     ", UncoveredDemandCost(m)});
  else
    panel.push_back({"Cost Difference (Error)", "Cost Difference (Error)   ", m.RunUpperBound - panelTotal});
}

// Each line gives a screen label, then a print label padded so the values line up; indented print
// labels mark the four parts of the DC working inventory.
std::vector<CostSummaryLine> CategoryPanel(const ModelState& m, const TolvanCosts& c) {
  std::vector<CostSummaryLine> panel = {
      {"Fixed Cost", "Fixed Cost                ", c.fixed},
      {"Local Delivery Cost", "Local Delivery Cost       ", c.localDelivery},
      {"Safety Stock Cost", "Safety Stock Cost         ", c.safetyStock},
      {"Order Cost", "   Order Cost             ", c.order},
      {"Fixed Shipment Cost", "   Fixed Shipment Cost    ", c.fixedShipment},
      {"Variable Shipment Cost", "   Variable Shipment Cost ", c.variableShipment},
      {"Working Inventory Cost", "   Working Inventory Cost ", c.workingInventory},
      {"Total DC Working Inv Cost", "Total DC Working Inv Cost ", c.dcWorkingInventory},
      {"Total Cost", "TOTAL COST                ", c.total},
      {"Total Cost from Algorithm", "Total Cost from Algorithm ", m.RunUpperBound},
  };
  AddDifferenceLine(m, c.total, panel);
  return panel;
}

// termTotal equals the category total by construction, so a difference line here shows the same
// gap.
std::vector<CostSummaryLine> TermPanel(const ModelState& m, const TolvanCosts& c) {
  std::vector<CostSummaryLine> panel = {
      {"Fixed Cost", "Fixed Cost                ", c.fixed},
      {"Linear in Yij", "Linear in Yij             ", c.linearInAssignments},
      {"Prop to SQRT(mean)", "Proportional to Mean      ", c.proportionalToMean},
      {"Prop to SQRT(var)", "Proportional to Std Dev   ", c.proportionalToStdDev},
      {"Total Cost", "TOTAL COST                ", c.termTotal},
      {"Total Cost from Algorithm", "Total Cost from Algorithm ", m.RunUpperBound},
  };
  AddDifferenceLine(m, c.termTotal, panel);
  return panel;
}

std::string Number(Extended x, int precision, int decimals) { return FormatNumber(x, precision, decimals); }

// Twelve values in the file header's order after NODE, each as number 15/5, separated by two
// blanks.
std::string ColumnLine(const TolvanSiteCosts& s, const TolvanDerived& derived) {
  const Extended values[] = {s.total,         s.localDelivery,    s.fixed,
                             s.safetyStock,   s.order,            s.fixedShipment,
                             s.variableShipment, s.workingInventory, s.assignedDemand,
                             s.ordersPerYear, derived.ShipFixedCost[s.site], derived.ShipUnitCost[s.site]};
  std::string line = std::to_string(s.site) + "    ";
  for (size_t k = 0; k < std::size(values); ++k) line += (k == 0 ? "" : "  ") + Number(values[k], 15, 5);
  return line;
}

struct ParameterLine {
  const char* label;
  double TolvanParameters::*member;
  int decimals;
  bool mileage;  // shown only when plant cities are selected
};

// Mileage rows are hidden without plant cities, because ComputeTolvanDerivedData then ignores
// them.
const ParameterLine ParameterLines[] = {
    {"Demand per unit Population/day          = ", &TolvanParameters::DemandPerPopulation, 9, false},
    {"Lead Time (days)                        = ", &TolvanParameters::LeadTime, 4, false},
    {"Variance to Mean Ratio                  = ", &TolvanParameters::VarianceToMean, 4, false},
    {"Z-alpha                                 = ", &TolvanParameters::ZAlpha, 4, false},
    {"Holding cost per unit                   = ", &TolvanParameters::HoldingCost, 4, false},
    {"Order cost at DC                        = ", &TolvanParameters::OrderCost, 4, false},
    {"Dollars/(demand-mile) in local delivery = ", &TolvanParameters::DeliveryRate, 8, false},
    {"Transport cost weight                   = ", &TolvanParameters::TransportWeight, 8, false},
    {"Inventory cost weight                   = ", &TolvanParameters::InventoryWeight, 8, false},
    {"Constant in FIXED cost to DC            = ", &TolvanParameters::ShipConstant, 4, false},
    {"Mileage Coef. in FIXED cost to DC       = ", &TolvanParameters::ShipMileage, 4, true},
    {"Constant in UNIT demand cost to DC      = ", &TolvanParameters::UnitConstant, 4, false},
    {"Mileage Coef. in UNIT cost to DC        = ", &TolvanParameters::UnitMileage, 4, true},
    {"Days Per Year                           = ", &TolvanParameters::DaysPerYear, 4, false},
};

// A site's number and name, the name padded so that the numbers after it end under
// their heading.
std::string SiteColumns(const ModelState& m, int site, int nameWidth) {
  return IntRight(site, 4) + "   " + PadRight(ReportName(m, site), nameWidth) + "   ";
}

// A demand of the order-frequency report: daily demands are often below 1, so the
// decimals follow the size of the value: five significant digits from 1 up, four
// below (at most nine decimals).
std::string DemandText(Extended x, int precision, int width) {
  // Adds one decimal for each power of ten the value lies below, starting at 0.1. For 0.0042, both
  // 0.1 and 0.01 are above it, so it gets two decimals more than DecimalsFor gives, capped at
  // nine.
  int decimals = DecimalsFor(6, x);
  for (Extended digit = 0.1L; x != 0 && std::fabs(x) < digit && decimals < 9; digit /= 10) ++decimals;
  return PadLeft(Number(x, precision, decimals), width);
}

}  // namespace

// The tolerance is relative to the total alone, so with a total of 0 any nonzero assigned demand
// warns.
std::string DemandMismatchWarning(const std::string& caption, Extended assigned, Extended total, Extended tolerance) {
  if (std::fabs(assigned - total) <= tolerance * std::fabs(total)) return {};
  return "In " + caption + "\nTemp_total = " + Number(assigned, 10, 2) + "\nTotal Assigned Demand = " +
         Number(total, 10, 2);
}

std::string CostSummaryLine::ValueText() const { return FormatCurrency(value, 15, 2); }

// totalDemand is the daily total, so this summary's check, at 1e-9, is stricter than
// TolvanTotalCost's own 1e-4 warning.
TolvanCostSummary BuildTolvanCostSummary(const ModelState& m) {
  TolvanCostSummary s;
  s.costs = TolvanTotalCost(m, "TolvCostReport");
  s.totalDemand = s.costs.dailyTotal;
  s.byCategory = CategoryPanel(m, s.costs);
  s.byTerm = TermPanel(m, s.costs);
  s.demandWarning = DemandMismatchWarning("TolvCostReport", s.costs.assignedDemand, s.totalDemand, 1e-9L);
  return s;
}

// Category panel, a separator, then the term panel, in the order BuildTolvanCostSummary filled
// them.
void PrintTolvanCostSummary(PrintSink& sink, const TolvanCostSummary& summary) {
  const PrintFont title{PrintFontFamily, 18, false};
  const PrintFont body{};
  sink.Line("Tolvan LOCATION INVENTORY COST SUMMARY", title);
  sink.Line("", body);
  sink.Line("", body);
  for (const CostSummaryLine& line : summary.byCategory) sink.Line(line.printLabel + line.ValueText(), body);
  sink.Line("", body);
  sink.Line("==============================================", body);
  sink.Line("", body);
  for (const CostSummaryLine& line : summary.byTerm) sink.Line(line.printLabel + line.ValueText(), body);
}

std::string SaveColumnsMessage(const ModelState& m, const TolvanCostSummary& summary) {
  Extended columns = 0;
  // The site totals add up to the category total, so the message compares the column sum with the
  // algorithm's total.
  for (const TolvanSiteCosts& site : summary.costs.sites) columns += site.total;
  return "Total Column Cost = " + FormatCurrency(columns, 15, 2) + "\nTotal Algorithm Cost = " +
         FormatCurrency(m.RunUpperBound, 15, 2) + "\n\nTotal Assigned Demand = " +
         Number(summary.costs.assignedDemand, 15, 2) + "\nTotal Demand = " + Number(summary.totalDemand, 15, 2);
}

// A header, one line per located site, a blank line, then nine parameters as number 15/5.
std::string ColumnFileText(const ModelState& m, const TolvanCosts& costs) {
  std::string text =
      "NODE   TotalCost  LocalDeliveryCost   FixedCost   SafetyStockCost   OrderCost   FixedShipCost   "
      "VariableShipCost  WorkInvCost   AssignedDemand    annual_orders   tolvGj_term    tolvAj_term\n";
  for (const TolvanSiteCosts& site : costs.sites) text += ColumnLine(site, m.InvLoc.Derived) + "\n";
  text += "\n";
  const TolvanParameters& p = Inputs(m);
  const std::pair<const char*, double> parameters[] = {
      {"tolvTransWeight = ", p.TransportWeight}, {"tolvDaysPerYear = ", p.DaysPerYear},
      {"tolvDollar      = ", p.DeliveryRate},    {"TolvInvWeight   = ", p.InventoryWeight},
      {"Tolvholding     = ", p.HoldingCost},     {"tolvOrder       = ", p.OrderCost},
      {"tolvAlpha       = ", p.ZAlpha},          {"tolvLeadTime    = ", p.LeadTime},
      {"tolvVar2Mean    = ", p.VarianceToMean},
  };
  for (const auto& [label, value] : parameters) text += label + Number(value, 15, 5) + "\n";
  return text;
}

ListReport TolvanParameterReport(const ModelState& m) {
  ListReport r = NamedReport("Parameters for Brask Inventory Location Model", "Tolvan Parameter Report");
  // The plant-city section and the mileage rows appear only when a plant city is marked.
  const bool plants = PlantCityCount(m) > 0;
  ReportSection parameters;
  for (const ParameterLine& line : ParameterLines)
    if (plants || !line.mileage)
      parameters.lines.push_back(line.label + Number(Inputs(m).*line.member, 15, line.decimals));
  r.sections.push_back(parameters);
  if (plants) r.sections.push_back({"Selected Cities Below:", SelectedPlantCityLines(m)});
  return r;
}

ListReport TolvanOrderFrequency(const ModelState& m) {
  ListReport r = NamedReport("Order Frequency From Plant(s)", "ORDER FREQUENCY SUMMARY");
  ReportSection frequency{"DC #   Distribution Center Name         Order Frequency   Assigned Demand", {}};
  ReportSection size{"DC #   Distribution Center Name           Order Size   Assigned Demand/Yr", {}};
  const Extended year = Inputs(m).DaysPerYear;
  // TolvanTotalCost values demand as mu(i), so this report is right whatever units Demand is in.
  for (const TolvanSiteCosts& site : TolvanTotalCost(m, "TolvOrderFrequency").sites) {
    const Extended demand = site.assignedDemand, orders = site.ordersPerYear;
    frequency.lines.push_back(SiteColumns(m, site.site, 33) + PadLeft(Number(orders, 12, 2), 12) + "   " +
                              DemandText(demand, 13, 14));
    // Order size is yearly demand divided by orders per year; N/A stands in when there are no
    // orders, avoiding division by zero.
    const std::string orderSize = orders == 0 ? "        N/A " : DemandText(demand * year / orders, 12, 12);
    size.lines.push_back(SiteColumns(m, site.site, 30) + orderSize + "   " +
                         DemandText(demand * year, 13, 14));
  }
  r.sections = {frequency, size};
  return r;
}

std::vector<std::string> PlantCityLines(const ModelState& m) {
  std::vector<std::string> lines;
  for (int i = 1; i <= m.NumDemandNodes; ++i)
    lines.push_back(IntRight(i, 4) + "   " + (m.InvLoc.PlantCity[i] ? "    SELECTED " : "NOT SELECTED ") + "   " +
                    m.Node(i).NodeName);
  return lines;
}

std::vector<std::string> PlantCityCountLines(const ModelState& m) {
  const int selected = PlantCityCount(m);
  return {IntRight(m.NumDemandNodes, 4) + " Cities", IntRight(selected, 4) + " SELECTED Cities",
          IntRight(m.NumDemandNodes - selected, 4) + " NOT Selected Cities"};
}

std::string PlantCityNote(const ModelState& m) {
  const int selected = PlantCityCount(m);
  // With none selected, the mileage coefficients have no effect, matching
  // ComputeTolvanDerivedData's use of the constants alone.
  if (selected == 0) return "No Cities Selected Yet... Mileage Related Costs above will be ignored... Warning";
  return "Costs will be based on the nearest of " + std::to_string(selected) +
         " selected cities (shown below) to the DCs";
}

std::vector<std::string> SelectedPlantCityLines(const ModelState& m) {
  std::vector<std::string> lines;
  for (int i = 1; i <= m.NumDemandNodes; ++i)
    if (m.InvLoc.PlantCity[i]) lines.push_back(IntRight(i, 4) + "   " + m.Node(i).NodeName);
  return lines;
}

}  // namespace korvelan
