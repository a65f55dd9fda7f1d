/*
 * Assembles the command-line help from fixed text sections, with the option tables of solve and
 * tradeoff formatted between them. HelpText joins them as head, solve options, tradeoff text,
 * tradeoff options, GIS layers, stopping a run, then JSON summary, exit status and examples. Each
 * section after the head begins with a newline, leaving a blank line after what comes before it.
 * The head and the tradeoff text each end with their options heading, so a table follows directly
 * under it.
 */
#include "CliHelp.h"

#include "CliOptions.h"
#include "CliProblems.h"

namespace korvelan::cli {
namespace {

// Wraps text to the given width, every line indented.
std::string Wrapped(const std::string& text, size_t indent, size_t width) {
  // Words are split at single spaces and rejoined with one space. Each output line carries the
  // indent.
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // A word that would push the line past the width starts a new line. At indent 8 and width 79,
    // a 70-character line plus a 2-character word needs 81, so the line is flushed first.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    // A word longer than the width still goes whole on its own line, never broken.
    line += (line.empty() ? "" : " ") + word;
    // Moving one past the space ends the loop after the last word, since end then points at the
    // text's end.
    start = end + 1;
  }
  // The last partial line is written; empty text gives empty output.
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  return out;
}

std::string OptionsSection(const std::vector<CliOption>& table) {
  std::string out;
  for (const CliOption& option : table) {
    // The option name, then its value placeholder after one space when it has one.
    out += "  " + option.name + (option.value.empty() ? "" : " " + option.value) + "\n";
    // Help text is indented 8 under its option and wrapped at 79 columns.
    out += Wrapped(option.help, 8, 79);
  }
  return out;
}

// Raw strings keep their line breaks and indentation as printed. This head ends with the OPTIONS
// heading that the solve table fills.
const char* const kHead = R"(NAME
  korvelan-cli - solve facility-location models from the command line

SYNOPSIS
  korvelan-cli solve --demand FILE[:LAYER]
      [--sites FILE[:LAYER] | --circle-points]
      [--metric euclidean|great-circle|manhattan|network] [--km]
      [--distances FILE] [--weight W] [GIS FIELD OPTIONS]
      --coverage D --cost-per-mile C
      [--status FILE.FOR] [--initial FILE.SOL] --problem NAME
      [--algorithm NAME] [--locate N] [--timing every|last]
      [--add-first|--drop-first] [--no-dominated-exclusion]
      [--cover-fraction F | --cover-nodes N] [--upper-estimate D]
      [--lower-estimate D] [--weighted] [--set NAME=VALUE ...]
      [--report FILE|-] [--solution FILE.SOL] [--json FILE|-]
      [--geojson FILE|-] [--export FILE ...] [--progress]
  korvelan-cli tradeoff --demand FILE ... --coverage D --cost-per-mile C
      --problem max-covering|p-median|fixed-charge|covering-median
      [--algorithm NAME] [--locate N] [--timing every|last]
      [--no-dominated-exclusion] [--set NAME=VALUE ...] [--csv FILE|-]
      [--json FILE|-] [--report-file FILE] [--save-distances FILE]
      [--progress]
  korvelan-cli --help
  korvelan-cli --version

DESCRIPTION
  Loads a data set, sets the coverage distance and the cost per mile, applies
  the site statuses and the initial solution, solves one model and reports the
  result, exactly as the desktop program KORVELAN does through its forms, with
  the same checks and messages. It never waits for anyone: messages the
  desktop program shows in boxes are printed on standard error, and every
  question is answered with the choice that changes nothing.

  The results report (the basic results and the location summary) goes to
  standard output unless --report names a file. Outputs are written all or
  none: each file first goes whole to a temporary file in its folder, then
  standard output, pipes and devices are written, and only when every write
  succeeded are the files renamed over their targets; every write, standard
  output included, is checked. A symbolic link stays a link (the file it
  leads to is written), and a device or a pipe (/dev/null, /dev/stdout) is
  written straight through. Before anything is read, every output's folder
  must accept its temporary file, no two outputs may name the same file, no
  output may name an input file, and at most one output may go to standard
  output (the report does unless --report names a file, so --json - needs
  --report FILE). No option takes an empty value.

  An option that does not apply to the chosen model is ignored with a warning;
  an option given twice with different values, or two options that contradict
  each other, are bad usage.

OPTIONS
)";

// Ends with the TRADEOFF OPTIONS heading, which the tradeoff option table follows.
const char* const kTradeoff = R"(
TRADEOFF CURVES
  "tradeoff" loads the data and the parameters as "solve" does and traces the
  curve of "&Tradeoff Curves": covered demand (max-covering), average distance
  (p-median) or total cost (fixed-charge) with 1, 2, ... facilities up to every
  site that is not excluded, or, for a fixed number of facilities (--locate),
  the supported combinations of average distance and covered demand
  (covering-median) with the curve measures ICP and IPF. The curve goes to
  standard output as CSV unless --csv, --json or --report-file name outputs.
  JSON: one object with problem (code letter), algorithm, status and points in
  curve order: {"facilities": k, "value": v} for the first three curves, and
  {"weighted_distance", "average_distance", "covered_demand", "weight",
  "located"} for covering-median, whose object also holds icp,
  icp_normalized, ipf, ipf_normalized and weighted_median_runs. The CSV has the
  same columns (located: the sites separated by blanks). Ctrl-C stops a
  heuristic curve between facility counts (its points so far are written, exit
  status 4) and a covering-median curve's Lagrangian run in progress.

TRADEOFF OPTIONS
)";

// Defined before the GIS text but printed after it, as HelpText orders them.
const char* const kStopping = R"(
STOPPING A RUN
  Ctrl-C (SIGINT) during a run does what the abort button of the Lagrangian
  progress window does: the search stops at its next look at the flag, its
  best solution is installed and reported, and the exit status is 4. Set
  covering, p-center and their partial forms end the whole run there: the
  answer is the last count or distance that succeeded, reported as heuristic
  (status "stopped"; no bound is claimed). A request
  made before the Lagrangian search begins is cleared when it begins, as the
  abort button is; heuristics run to their end. A second Ctrl-C, half a
  second or more after the first, ends the program at once. Two signals
  within half a second are one request: timeout(1) sends its signal to the
  command and again to the command's process group, so "timeout -s INT"
  stops a run once and its results are still written.

  With --progress, a Lagrangian run prints the values of the Lagrangian
  progress window (locations, iterations, tree nodes and level, bounds, gap,
  step) as one line on standard error at each of the window's refreshes (every
  2 seconds) and once more when the search ends.
)";

// Describes reading GIS layers and --export. It is printed right after the tradeoff option table.
const char* const kGis = R"(
GIS LAYERS
  --demand and --sites read the program's text files as always (.euc, .grt,
  .man, .net), or any vector layer GDAL opens: GeoPackage, Shapefile, GeoJSON,
  FlatGeobuf, KML, CSV or TSV (coordinates from --x-field and --y-field, or a
  WKT column), OpenStreetMap points. Points are nodes; polygons give a point
  inside them (the point on surface); lines are refused. The fields give the
  demand (1 without --demand-field), the fixed cost (0 without one) and the
  name; a null, non-numeric, negative or non-finite value is refused with the
  file, layer, feature and field named. The layer's coordinate reference
  system (or --crs) decides the distances: longitude/latitude gives great
  circle distances in miles (or --km); a projected system gives Euclidean (or
  --metric manhattan) distances in its unit converted to miles (or --km); a
  layer without one is read as plain coordinates, with a warning. Candidate
  sites are reprojected into the demand layer's system. The node limits and
  messages are those of the text files.

  --export writes the solution as the layers demand_nodes, candidate_sites,
  facilities, assignments (no line for a node that is its own facility) and,
  for the inventory model, plant_links, in the data's system (GeoJSON:
  longitude/latitude). Read back as --demand FILE_demand_nodes.shp
  --demand-field demand --fixed-cost-field fixed_cost --name-field name (and
  the candidate_sites layer as --sites), they give the same nodes again.
)";

// The last section: the JSON summary fields, the exit statuses and worked command lines.
const char* const kTail = R"(
JSON SUMMARY
  One object with: problem (the model's code letter), algorithm (the one that
  ran), status ("completed", "stopped" or "fatal"), nodes, demand_nodes,
  total_demand, coverage_distance (for the center models the distance found),
  cost_per_mile, num_located, located (ascending node numbers), covered_demand,
  weighted_distance, average_distance, max_assigned_distance, fixed_cost,
  total_cost (inventory: the model's own total, z; otherwise fixed cost +
  weighted distance x cost per mile), upper_bound, lower_bound, iterations,
  branch_nodes and seconds (wall time of the solve alone). A bound is null when
  the run has none (a heuristic, or a bound not proved); after a fatal run the
  measures of the solution are null too. Inventory adds an object inventory
  with z and the rows of its cost summary.

EXIT STATUS
  0  the run completed
  2  bad usage or bad input (the message names the option, or the file and the
     line); nothing was solved. Also when an output could not be written:
     the message names the cause and which outputs were written.
  3  "Fatal Error in execution of algorithm." (no usable solution)
  4  the solver stopped before it finished (Ctrl-C); its best solution is
     reported

EXAMPLES
  korvelan-cli solve --demand cities.grt --coverage 150 --cost-per-mile 1 \
      --problem max-covering --algorithm greedy-substitution --locate 5
  korvelan-cli solve --demand plants.euc --sites depots.euc --coverage 20 \
      --cost-per-mile 0.5 --problem fixed-charge --algorithm add --locate -1 \
      --json - --report /dev/null
  korvelan-cli solve --demand cities.grt --coverage 150 --cost-per-mile 1 \
      --problem inventory --locate -1 --plant 1,3 --set FixedDistanceEdit=0.5 \
      --json - --report inventory.txt
  korvelan-cli solve --demand towns.csv --x-field lon --y-field lat \
      --crs EPSG:4326 --demand-field population --name-field town \
      --coverage 20 --cost-per-mile 1 --problem p-median --algorithm exchange \
      --locate 3 --export solution.gpkg
)";

}  // namespace

// The concatenation order here, not the order of definition, decides the section order; the
// stopping text follows the GIS text.
std::string HelpText() {
  return kHead + OptionsSection(SolveOptions()) + kTradeoff + OptionsSection(TradeoffOptions()) + kGis +
         kStopping + kTail;
}

}  // namespace korvelan::cli
