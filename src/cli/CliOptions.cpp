/*
 * Builds the option tables of the "solve" and "tradeoff" commands and parses an argument list
 * against either one. Each CliOption row pairs a name, a value placeholder (empty for a switch), a
 * Store callback that writes into SolveArgs, and help text; the small factories below make those
 * callbacks from member pointers. The solve table is built once on first use, with the GIS
 * layer-field rows spliced in before --coverage; the tradeoff table copies its shared rows out of
 * the solve table by name and adds its own. ParseArgs turns each argument into a row and a value,
 * stores it, checks repeats, and finally rejects contradictory pairs, returning an error text
 * (empty on success) and collecting warnings.
 */
#include "CliOptions.h"

#include <algorithm>
#include <map>
#include <utility>

namespace korvelan::cli {
namespace {

using Store = std::function<void(SolveArgs&, const std::string&)>;

// The value text is assigned to the member as given, with no conversion, so numeric options stay
// text here and are checked wherever SolveArgs is read.
template <typename Field>
Store Into(Field SolveArgs::*field) {
  // Captures the member pointer by value, so the same lambda works for any SolveArgs object passed
  // in.
  return [field](SolveArgs& a, const std::string& v) { a.*field = v; };
}

// The value argument is ignored; ParseArgs hands switches an empty string because their
// placeholder is empty.
Store Switch(bool SolveArgs::*field) {
  return [field](SolveArgs& a, const std::string&) { a.*field = true; };
}

// Writes a constant instead of the argument, so two options can set one member to different words:
// --add-first and --drop-first both write firstStep ("add" or "drop").
Store Fixed(std::string SolveArgs::*field, std::string value) {
  return [field, value](SolveArgs& a, const std::string&) { a.*field = value; };
}

// Two member pointers: the first picks demandLayer or sitesLayer, the second a field inside that
// LayerOptions, so one helper serves both layers' mappings.
Store Layer(LayerOptions SolveArgs::*layer, std::string LayerOptions::*field) {
  return [layer, field](SolveArgs& a, const std::string& v) { (a.*layer).*field = v; };
}

// The options of a GIS layer's field mapping, for --demand ("") or --sites ("site-").
void AddLayerOptions(std::vector<CliOption>& table, bool sites) {
  // The demand rows fill demandLayer under plain names; the site rows fill sitesLayer under a
  // "--site-" prefix, e.g. --x-field against --site-x-field.
  LayerOptions SolveArgs::*layer = sites ? &SolveArgs::sitesLayer : &SolveArgs::demandLayer;
  const std::string prefix = sites ? "--site-" : "--";
  const std::string whose = sites ? "GIS candidate sites: " : "GIS demand layer: ";
  // Only the demand layer has demand fields, so it gets seven rows and the sites layer five.
  if (!sites) {
    table.push_back({"--demand-field", "NAME", Layer(layer, &LayerOptions::demandField),
                     whose + "the field of the demand (without it every demand is 1)."});
    table.push_back({"--demand2-field", "NAME", Layer(layer, &LayerOptions::demand2Field),
                     whose + "a second demand field, mixed with the first by --weight: d1 x W + d2 x (1 - W)."});
  }
  table.push_back({prefix + "fixed-cost-field", "NAME", Layer(layer, &LayerOptions::fixedCostField),
                   whose + "the field of the fixed cost (without it every fixed cost is 0)."});
  table.push_back(
      {prefix + "name-field", "NAME", Layer(layer, &LayerOptions::nameField), whose + "the field of the name."});
  table.push_back({prefix + "x-field", "NAME", Layer(layer, &LayerOptions::xField),
                   whose + "the field of the first coordinate (a CSV's lon or x column), in place of the geometry."});
  table.push_back({prefix + "y-field", "NAME", Layer(layer, &LayerOptions::yField),
                   whose + "the field of the second coordinate (lat or y), with the x field."});
  table.push_back({prefix + "crs", "EPSG:n", Layer(layer, &LayerOptions::crs),
                   whose + "the coordinate reference system the coordinates are in, stated for a layer without "
                           "one (a CSV) or overriding the layer's own; EPSG:4326 is longitude/latitude."});
}

// Built only through SolveOptions, which keeps the result in a static, so this runs once per
// process.
std::vector<CliOption> BuildTable() {
  std::vector<CliOption> table = {
      // --- data ---
      {"--demand", "FILE[:LAYER]", Into(&SolveArgs::demandFile),
       "Demand file (one node per line: label x y d1 d2 fixedcost [name]). Its extension .euc, .grt, .man or .net "
       "chooses the metric unless --metric is given. Or a GIS layer (GeoPackage, Shapefile, GeoJSON, FlatGeobuf, "
       "KML, CSV, OpenStreetMap, ...), known by its extension or by GDAL; FILE:LAYER names one layer of several. "
       "Its coordinate reference system chooses the distances: great circle for longitude/latitude, Euclidean "
       "(or --metric manhattan) in miles or kilometres for a projected system."},
      {"--sites", "FILE[:LAYER]", Into(&SolveArgs::sitesFile),
       "Candidate-site file in the same format (candidate sites only), or a GIS layer, reprojected into the "
       "demand layer's system."},
      {"--circle-points", "", Switch(&SolveArgs::circlePoints),
       "Generate circle points (centres of circles through two or three demand nodes) as extra candidate sites."},
      {"--metric", "NAME", Into(&SolveArgs::metric), "euclidean, great-circle, manhattan or network."},
      {"--km", "", Switch(&SolveArgs::kilometres), "Great-circle distances in kilometres instead of miles."},
      {"--distances", "FILE", Into(&SolveArgs::distancesFile),
       "Read the distance matrix from FILE (one whole number per line, column by column). Required for network data."},
      {"--weight", "W", Into(&SolveArgs::weight), "Weight W of demand column 1 (demand = d1 x W + d2 x (1 - W)); 1 by default."},
      {"--network", "FILE[:LAYER]", Into(&SolveArgs::network),
       "Distances along the roads of a line layer (GeoPackage, Shapefile, GeoJSON, or an OpenStreetMap .osm.pbf or "
       ".osm, whose layer lines is taken), placed in the demand nodes' system: shortest paths between the points "
       "where the nodes join the nearest road. The distances are then network distances."},
      {"--network-unit", "UNIT", Into(&SolveArgs::networkUnit),
       "The unit of the road distances: m, km, ft, mi (the default; km with --km), or travel time in min or s."},
      {"--oneway", "", Switch(&SolveArgs::oneway),
       "Follow one-way streets (the field or OpenStreetMap tag oneway: yes, true, 1 along the line, -1 against it); "
       "the distances then differ by direction."},
      {"--speed-field", "NAME", Into(&SolveArgs::speedField),
       "Travel times: the field of the road's speed in km/h (by default OpenStreetMap's maxspeed, else a speed by "
       "road class)."},
      {"--snap-tolerance", "METRES", Into(&SolveArgs::snapTolerance),
       "A node farther than this from the road network (500 by default) is listed, and the load refused unless "
       "--drop-unreachable is given."},
      {"--drop-unreachable", "", Switch(&SolveArgs::dropUnreachable),
       "Drop the nodes too far from the road network, or (with --oneway) that cannot reach or be reached from every "
       "other, instead of refusing the load; the JSON summary lists them."},
      {"--road-classes", "LIST", Into(&SolveArgs::roadClasses),
       "The highway values taken as roads, comma-separated (default: motorway, trunk, primary, secondary, tertiary "
       "and their links, unclassified, residential, living_street, service, road)."},
      {"--save-distances", "FILE", Into(&SolveArgs::saveDistances),
       "Write the distance matrix as a distance file (one whole number per line, column by column), as the desktop "
       "program saves distances."},
      // --- parameters ---
      {"--coverage", "D", Into(&SolveArgs::coverage), "Coverage distance (kept with four decimals). Required."},
      {"--cost-per-mile", "C", Into(&SolveArgs::costPerMile), "Cost per item per unit distance. Required."},
      {"--status", "FILE.FOR", Into(&SolveArgs::statusFile), "Node status file: required (1), allowed (0), excluded (-1) sites."},
      {"--initial", "FILE.SOL", Into(&SolveArgs::initialFile),
       "Initial solution: the located sites of a solution file. Excluded sites are left out of it."},
      // --- model and algorithm ---
      {"--problem", "NAME", Into(&SolveArgs::problem),
       "max-covering, p-median, fixed-charge, set-covering, p-center, partial-set-covering, partial-p-center or inventory. Required."},
      {"--algorithm", "NAME", Into(&SolveArgs::algorithm),
       "max-covering: greedy, greedy-substitution, lagrangian; p-median: myopic, exchange, neighborhood, lagrangian, "
       "genetic; fixed-charge: add, drop, exchange, neighborhood, lagrangian. The other models have one method."},
      {"--locate", "N", Into(&SolveArgs::locate),
       "Number of facilities to locate. For fixed-charge and inventory, -1 optimises the number."},
      {"--timing", "WHEN", Into(&SolveArgs::timing),
       "every or last: run the substitution / exchange / neighbourhood step after every added facility (default) or "
       "only after the last."},
      {"--add-first", "", Fixed(&SolveArgs::firstStep, "add"), "fixed-charge exchange and neighborhood: start by adding (default)."},
      {"--drop-first", "", Fixed(&SolveArgs::firstStep, "drop"), "fixed-charge exchange and neighborhood: start by dropping."},
      {"--no-dominated-exclusion", "", Switch(&SolveArgs::keepDominated),
       "max-covering heuristics: keep dominated sites as candidates."},
      {"--cover-fraction", "F", Into(&SolveArgs::coverFraction), "Partial models: fraction of the demand to cover, 0 < F <= 1."},
      {"--cover-nodes", "N", Into(&SolveArgs::coverNodes), "Partial models: number of demand nodes to cover."},
      {"--upper-estimate", "D", Into(&SolveArgs::upperEstimate), "Center models: upper estimate of the coverage distance (whole units)."},
      {"--lower-estimate", "D", Into(&SolveArgs::lowerEstimate), "Center models: lower estimate of the coverage distance (whole units)."},
      {"--weighted", "", Switch(&SolveArgs::weighted), "partial-p-center: weighted distances."},
      {"--plant", "N,N,...", Into(&SolveArgs::plants),
       "inventory: the demand nodes that are plant cities (DCs are supplied from the nearest). The model's "
       "parameters are --set names of its parameter form (tolvDemPerPopEdit, LeadTimeEdit, Var2MeanEdit, ZAlphaEdit, "
       "HoldingCostEdit, FixedCostEdit, TransCostEdit, InvCostEdit, tolvDollarEdit, DaysPerYearEdit, FixedShipEdit, "
       "FixedDistanceEdit, UnitFixedEdit, UnitDistanceEdit)."},
      {"--set", "NAME=VALUE", [](SolveArgs& a, const std::string& v) { a.settings.push_back(v); },
       "Change a solver setting by the name of its settings table (e.g. PctDiff, NoIter, DepthVar; family.Name picks "
       "a family). Checked against the same ranges as the settings forms, then ended as quitting the form ends "
       "them (a CovDistWeight other than 0 switches the improvement searches off). May be repeated."},
      {"--seed", "N", [](SolveArgs& a, const std::string& v) { a.settings.push_back("genetic.RandomNoSeed=" + v); },
       "p-median genetic algorithm: the random number seed (as --set RandomNoSeed=N); the same seed repeats a run."},
      // --- output ---
      {"--report", "FILE|-", Into(&SolveArgs::report), "Write the results report to FILE (a device such as /dev/null is written straight through); - or absent: standard output."},
      {"--solution", "FILE.SOL", Into(&SolveArgs::solutionFile), "Write the solution file."},
      {"--json", "FILE|-", Into(&SolveArgs::json), "Write a JSON summary of the run to FILE or standard output."},
      {"--geojson", "FILE|-", Into(&SolveArgs::geojson),
       "Write the solution as one GeoJSON FeatureCollection to FILE or standard output: demand nodes, candidate "
       "sites and facilities as points, assignments (and plant links) as lines, each feature naming its layer, in "
       "longitude and latitude. Data without a coordinate reference system cannot be written as GeoJSON."},
      {"--export", "FILE", [](SolveArgs& a, const std::string& v) { a.exports.push_back(v); },
       "Write the solution as GIS layers (demand_nodes, candidate_sites, facilities, assignments, plant_links); "
       "the extension picks the format: .gpkg (one file, every layer), .shp, .geojson or .csv (one file per "
       "layer, FILE's name + _layer). May be repeated."},
      {"--progress", "", Switch(&SolveArgs::progress), "Print the progress lines of the solver on standard error; for a Lagrangian run, the values of its progress window, one line every 2 seconds."},
  };
  // The GIS field mappings follow the data options.
  std::vector<CliOption> layerOptions;
  // Demand rows first, then site rows; LayerOptionNames builds them in the same order, so the
  // tradeoff table lists them alike.
  AddLayerOptions(layerOptions, false);
  AddLayerOptions(layerOptions, true);
  // The layer rows go in front of --coverage, the first parameter row, so they follow the data
  // rows in help output and in lookups.
  const auto afterData =
      std::find_if(table.begin(), table.end(), [](const CliOption& o) { return o.name == "--coverage"; });
  // vector::insert places the range before the iterator, keeping the layer rows' own order.
  table.insert(afterData, layerOptions.begin(), layerOptions.end());
  return table;
}

// The names of the GIS layer options, for the tables that share them.
std::vector<std::string> LayerOptionNames() {
  // The rows are rebuilt instead of read from the solve table; only their names are kept and the
  // callbacks made here are discarded.
  std::vector<CliOption> rows;
  AddLayerOptions(rows, false);
  AddLayerOptions(rows, true);
  std::vector<std::string> names;
  for (const CliOption& row : rows) names.push_back(row.name);
  return names;
}

// A linear scan that returns the first row with the name, or nullptr when there is none; ParseArgs
// reports that nullptr as an unknown option.
const CliOption* FindOption(const std::vector<CliOption>& table, const std::string& name) {
  for (const CliOption& option : table)
    if (option.name == name) return &option;
  return nullptr;
}

// The rows of "solve" that "tradeoff" shares, then its own.
std::vector<CliOption> BuildTradeoffTable() {
  // Shared rows are copied whole from the solve table, so their callbacks and help text are the
  // same; every name listed here has to exist in SolveOptions, since each lookup is dereferenced.
  std::vector<CliOption> table;
  for (const char* name : {"--demand", "--sites", "--circle-points", "--metric", "--km", "--distances", "--weight",
                           "--network", "--network-unit", "--oneway", "--speed-field", "--snap-tolerance",
                           "--drop-unreachable", "--road-classes"})
    table.push_back(*FindOption(SolveOptions(), name));
  // The first SolveOptions call builds the solve table, so building this table also builds that
  // one if it is not yet built.
  for (const std::string& name : LayerOptionNames()) table.push_back(*FindOption(SolveOptions(), name));
  for (const char* name : {"--coverage", "--cost-per-mile", "--status", "--initial"})
    table.push_back(*FindOption(SolveOptions(), name));
  // The tradeoff versions of --problem, --algorithm and --locate write the same SolveArgs members
  // as the solve rows, with help text for curves.
  table.push_back({"--problem", "NAME", Into(&SolveArgs::problem),
                   "max-covering, p-median, fixed-charge (objective against the number of facilities) or "
                   "covering-median (average distance against covered demand for a fixed number). Required."});
  table.push_back({"--algorithm", "NAME", Into(&SolveArgs::algorithm),
                   "max-covering: greedy, greedy-substitution; p-median: myopic, exchange, neighborhood; "
                   "fixed-charge: add, drop. Required for these; covering-median: lagrangian (its only method)."});
  table.push_back({"--locate", "N", Into(&SolveArgs::locate),
                   "covering-median: the number of facilities of every point of the curve. Required there."});
  for (const char* name : {"--timing", "--no-dominated-exclusion", "--set"})
    table.push_back(*FindOption(SolveOptions(), name));
  // --csv is only in this table; the help states that CSV on standard output is the default when
  // no output is named.
  table.push_back({"--csv", "FILE|-", Into(&SolveArgs::csv),
                   "Write the curve as CSV to FILE or standard output (the default when no output is named)."});
  // --json writes the same member as the solve option but describes the curve instead of a run
  // summary.
  table.push_back({"--json", "FILE|-", Into(&SolveArgs::json), "Write the curve as one JSON object to FILE or standard output."});
  table.push_back({"--report-file", "FILE", Into(&SolveArgs::tradeoffReportFile),
                   "Write the tradeoff-curve report (the desktop program's saved tradeoff curve: .COV, .MED, .FIX, .OMT)."});
  // These two close the table, so the tradeoff help ends with them.
  for (const char* name : {"--save-distances", "--progress"}) table.push_back(*FindOption(SolveOptions(), name));
  return table;
}

}  // namespace

// A function-local static, initialised on the first call (thread-safe since C++11); later calls
// return the same vector, so pointers from FindOption into it stay valid.
const std::vector<CliOption>& SolveOptions() {
  static const std::vector<CliOption> table = BuildTable();
  return table;
}

namespace {

// Options that contradict each other when given together.
const std::pair<const char*, const char*> kExclusive[] = {
    {"--sites", "--circle-points"},
    {"--add-first", "--drop-first"},
    {"--cover-fraction", "--cover-nodes"},
    {"--network", "--distances"},
};

// An option given again: the same value is only noted, another value contradicts.
std::string Repeated(const std::string& name, const std::string& before, const std::string& value,
                     std::vector<std::string>& warnings) {
  // An exact repeat such as "--km --km" (both values empty) only adds a warning and returns empty
  // text, which ParseArgs treats as no error.
  if (before == value) {
    warnings.push_back(name + " is given more than once");
    return {};
  }
  // E.g. "--locate 3 --locate 5" yields "--locate is given twice with different values (3 and 5)".
  return name + " is given twice with different values (" + before + " and " + value + ")";
}

// Looks only at which options were given, not at their values; pairs are tried in kExclusive order
// and the first clash found is the one reported.
std::string Contradiction(const std::map<std::string, std::string>& given) {
  for (const auto& [first, second] : kExclusive)
    if (given.count(first) && given.count(second))
      return "give either " + std::string(first) + " or " + second + ", not both";
  return {};
}

}  // namespace

namespace {

// Works on the arguments after the command word; returns the first error as text, so parsing stops
// there, possibly with some values already stored in out.
std::string ParseArgs(const std::vector<CliOption>& table, const std::vector<std::string>& args, SolveArgs& out,
                      std::vector<std::string>& warnings) {
  std::map<std::string, std::string> given;  // option -> value, for repeats and contradictions
  for (size_t k = 0; k < args.size(); ++k) {
    // Only an argument starting with "--" is split, at its first '=': "--set=PctDiff=1" gives name
    // --set and value "PctDiff=1", the same as "--set PctDiff=1".
    std::string name = args[k], value;
    const size_t equals = name.find('=');
    // rfind with position 0 tests only whether the text begins with "--".
    const bool inlineValue = name.rfind("--", 0) == 0 && equals != std::string::npos;
    if (inlineValue) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const CliOption* option = FindOption(table, name);
    // Arguments without a leading "--" are looked up whole as well, so a stray positional word
    // also ends here.
    if (!option) return "unknown option " + name + " (see korvelan-cli --help)";
    // A switch rejects an inline value, so "--km=1" is an error and not true.
    if (option->value.empty()) {
      if (inlineValue) return name + " takes no value";
    } else if (!inlineValue) {
      // The next argument is taken as the value whatever it looks like: "--report --json" stores
      // "--json" as the report file name.
      if (k + 1 >= args.size()) return name + " needs a value (" + option->value + ")";
      value = args[++k];
    }
    // No option takes an empty text: an empty file name is not standard output,
    // and an empty number is no number.
    if (!option->value.empty() && value.empty())
      return name + " needs a value (" + option->value + "), not an empty text";
    // --set and --export feed vectors, so repeating them is expected and is not compared.
    const auto before = given.find(name);
    if (before != given.end() && name != "--set" && name != "--export") {
      const std::string error = Repeated(name, before->second, value, warnings);
      if (!error.empty()) return error;
    }
    // emplace does not overwrite an existing key, so later repeats are compared with the first
    // value given; "--km --km --km" gives two warnings.
    given.emplace(name, value);
    // Stores even an exact repeat, which rewrites the same value, so the last write and the first
    // agree.
    option->store(out, value);
  }
  // Contradictions are checked only once every argument has been read, so the order of the two
  // options does not matter.
  return Contradiction(given);
}

}  // namespace

// The solve command's arguments, parsed against the solve table.
std::string ParseSolveArgs(const std::vector<std::string>& args, SolveArgs& out, std::vector<std::string>& warnings) {
  return ParseArgs(SolveOptions(), args, out, warnings);
}

// Built once on first call like SolveOptions; building it calls SolveOptions for the shared rows.
const std::vector<CliOption>& TradeoffOptions() {
  static const std::vector<CliOption> table = BuildTradeoffTable();
  return table;
}

// The tradeoff command's arguments, parsed against the tradeoff table; SolveArgs receives both
// commands' values.
std::string ParseTradeoffArgs(const std::vector<std::string>& args, SolveArgs& out, std::vector<std::string>& warnings) {
  return ParseArgs(TradeoffOptions(), args, out, warnings);
}

}  // namespace korvelan::cli
