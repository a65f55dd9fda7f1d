#pragma once
#include <memory>
#include <string>

#include "data/DistanceSource.h"
#include "data/NodeSource.h"
#include "model/ModelState.h"

namespace korvelan {

// Everything the load form collects before "E&xit and Load Data".
struct LoadRequest {
  char MetricCode = 'E';           // 'E', 'G', 'M' or 'N'
  std::string DemandFileName;      // required
  std::string ExtraSitesFileName;  // optional candidate-site file
  std::string DistanceFileName;    // read when ComputeDistances is false
  double DemandWeight = 1.0;       // W, weight on demand set 1
  bool CircleSites = false;        // generate circle points as extra sites
  bool ComputeDistances = true;    // network distances are always read
  bool UseKilometers = false;      // great-circle (and projected GIS) distances in kilometres
  // Nodes from a GIS layer instead of a text file: the file name fields then
  // hold the source's Name().
  std::shared_ptr<const NodeSource> DemandSource;
  std::shared_ptr<const NodeSource> SitesSource;
  // Metres per coordinate unit of projected GIS coordinates, whose Euclidean and
  // Manhattan distances are then given in miles (or kilometres); 0 when the
  // coordinates carry no unit (text files, layers without a system): distances
  // are then in coordinate units, as always.
  double CoordinateMetres = 0;
  // The coordinate reference system of the coordinates (WKT), empty when unknown.
  std::string CrsDefinition;
  // Distances from a source outside the core (a road network) instead of
  // computed or read ones; the metric is then 'N'. Nodes the source cannot
  // join to every other are dropped when DropUnplaced is set, otherwise the
  // load is refused with their list.
  std::shared_ptr<const DistanceSource> RoadDistances;
  bool DropUnplaced = false;
  DistanceProgress* Progress = nullptr;
};

// What a load did besides loading: the nodes a distance source could not
// place (dropped, or the reason of the refusal), with their numbers and names
// as the files gave them, and whether it was stopped.
struct DroppedNode {
  int number = 0;  // 1-based, demand nodes first, as in the files
  std::string name;
  std::string reason;
};
struct LoadOutcome {
  std::vector<DroppedNode> unplaced;
  bool dropped = false;  // the unplaced nodes were dropped and the rest loaded
  bool mayDrop = false;  // refused for unplaced nodes; dropping them would leave demand nodes
  bool stopped = false;
};

// Loads a whole data set: the demand nodes, the circle points or candidate
// sites, the distance matrix (computed or read), NearestOrder and MaxDistance.
// Files that break the load form's rules (too many lines, circle points not
// offered, a distance file for another node count) are refused, never cut.
// Everything is read and checked first; only a complete data set replaces the
// model (through ResetModel), which then has DataLoaded set and the two
// parameter flags cleared. On failure the model keeps its nodes and data, only
// FatalError is raised, and the returned message names the file, the line and
// the fault. An empty result means success.
std::string LoadDataSet(ModelState& m, const LoadRequest& request);
std::string LoadDataSet(ModelState& m, const LoadRequest& request, LoadOutcome& outcome);

// The refusal listing nodes that cannot be placed on a road network.
std::string UnplacedNodesMessage(const std::string& sourceName, const std::vector<DroppedNode>& nodes);

// The number of nodes the request's files announce: demand lines (at most
// MaxNodes), plus the circle points or the candidate-site lines that still fit.
// The load form checks a chosen distance file against it.
int AnnouncedNodeCount(const LoadRequest& request);

// The load form's refusals, word for word.
inline constexpr const char* TooManyNodesMessage = "Too Many Nodes in the file ... Try a different file.";
inline constexpr const char* TooManyTotalNodesMessage = "Too Many Total Nodes ... Extra Sites Ignored.";

// Distance units per coordinate unit for the request's Euclidean and Manhattan data.
double CoordinateScaleFor(const LoadRequest& request);
// True when the request's distances may be in kilometres: great-circle data, and
// projected GIS coordinates.
bool KilometresApply(const LoadRequest& request);

// Why a demand file of this many lines cannot be used: "" when it can, the
// "holds no nodes" text when empty, TooManyNodesMessage above MaxNodes lines.
std::string DemandLinesProblem(const std::string& fileName, int lines);
// Why a candidate-site file cannot join the demand nodes (it is then ignored):
// "" when it can, a "holds no nodes ... Extra Sites Ignored." text when empty,
// TooManyTotalNodesMessage when the two files hold more than MaxNodes lines.
std::string CandidateSitesProblem(const std::string& fileName, int demandLines, int siteLines);

// The rules the load form applies step by step, applied at once to a request
// made in one piece (the batch program). An error refuses the request; a notice
// says that the candidate-site file was dropped as the form drops it (the
// request no longer names it) and how many nodes are used.
struct LoadRulesOutcome {
  std::string error;
  std::string notice;
};
LoadRulesOutcome ApplyLoadFormRules(LoadRequest& request);

// True when the first line of the file holds a name field.
bool FileHasNames(const std::string& path);

}  // namespace korvelan
