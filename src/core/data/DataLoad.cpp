/*
 * Loads a data set into a ModelState in two phases. The staging functions fill a StagedData that
 * the model never sees, in order: demand nodes, then circle points or candidate sites, then
 * distances (from a road source, computed, or read from a file), then the totals check. Each stage
 * runs only if the previous one returned empty, and only then does Commit reset the model and move
 * the staged matrices and nodes in; any failure just raises FatalError. Nodes come from a
 * NodeSource when one is given, otherwise from a text file. ApplyLoadFormRules and
 * AnnouncedNodeCount apply the form's count rules to a whole request beforehand, dropping a
 * candidate-site input the form would ignore.
 */
#include "data/DataLoad.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/CirclePoints.h"
#include "data/Distances.h"
#include "data/NodeDataFile.h"
#include "data/TextLines.h"
#include "model/Totals.h"

namespace korvelan {

namespace {

// A data set read and checked, not yet part of the model.
struct StagedData {
  // Demand nodes come first, followed by circle points or candidate sites, so an index below
  // demandNodes is a demand node.
  std::vector<LoadedNode> nodes;
  int demandNodes = 0;
  bool demandNames = false;
  bool extraNames = false;
  NodeMatrix distances;
  NearestOrderMatrix nearest;
  std::shared_ptr<const NodeWays> ways;  // of a road network
};

// The slots left under MaxNodes; this caps how many candidate sites or circle points may be added.
int Remaining(const StagedData& staged) { return MaxNodes - static_cast<int>(staged.nodes.size()); }

// The demand-file rule with the facts a reader of a message needs; a GIS
// source counts features where a file counts lines.
std::string DemandFileError(const std::string& fileName, int lines, bool features) {
  // Only the too-many-nodes refusal gets the input's count and the MaxNodes limit appended; other
  // problems are returned unchanged.
  const std::string problem = DemandLinesProblem(fileName, lines);
  if (problem != TooManyNodesMessage) return problem;
  return problem + "\nFile [" + fileName + "] holds " + std::to_string(lines) +
         (features ? " features" : " lines") + "; at most " + std::to_string(MaxNodes) +
         " nodes can be loaded.";
}

// One node file read whole: its lines are counted by the rule first, then read.
struct WholeNodeFile {
  std::string error;
  std::string text;
  int lines = 0;
};

// The file is read once; its line count comes from SplitLines of the whole text, and the text is
// kept for parsing.
WholeNodeFile ReadNodeFileText(const std::string& path) {
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return {UnreadableFileMessage(path), {}, 0};
  const int lines = static_cast<int>(SplitLines(*text).size());
  return {{}, std::move(*text), lines};
}

// The nodes of a file or of a GIS source, read whole, with the facts the rules need.
struct NodeInput {
  std::string error;
  int count = 0;
  bool names = false;
  std::string text;  // the file's text; empty for a source
};

NodeInput InspectNodes(const std::string& fileName, const NodeSource* source) {
  // A source answers the count and the presence of names itself, and no file is read.
  if (source) return {{}, source->Count(), source->HasNames(), {}};
  const WholeNodeFile file = ReadNodeFileText(fileName);
  if (!file.error.empty()) return {file.error, 0, false, {}};
  // For a file, names are judged from its first line only.
  return {{}, file.lines, LineHasName(FirstLineOf(file.text)), file.text};
}

NodeFileResult ReadNodes(const std::string& fileName, const NodeSource* source, const NodeInput& input,
                         const NodeFileRequest& read) {
  // The text already read by InspectNodes is parsed here, so a file is not opened a second time.
  return source ? source->Read(read) : ReadNodeDataText(input.text, fileName, read);
}

std::string StageDemandNodes(const LoadRequest& request, StagedData& staged) {
  const NodeSource* source = request.DemandSource.get();
  const NodeInput input = InspectNodes(request.DemandFileName, source);
  if (!input.error.empty()) return input.error;
  // The count rule is applied before anything is parsed, so an oversized or empty input is refused
  // without reading its nodes.
  const std::string problem = DemandFileError(request.DemandFileName, input.count, source != nullptr);
  if (!problem.empty()) return problem;
  staged.demandNames = input.names;
  NodeFileRequest read{NodeFileKind::Demand, staged.demandNames, request.DemandWeight, MaxNodes,
                       request.MetricCode};
  NodeFileResult demand = ReadNodes(request.DemandFileName, source, input, read);
  if (!demand.ok()) return demand.error;
  staged.nodes = std::move(demand.nodes);
  // demandNodes is taken from the parsed nodes, not from the line count.
  staged.demandNodes = static_cast<int>(staged.nodes.size());
  return {};
}

std::string StageCandidateSites(const LoadRequest& request, StagedData& staged) {
  const NodeSource* source = request.SitesSource.get();
  const NodeInput input = InspectNodes(request.ExtraSitesFileName, source);
  if (!input.error.empty()) return input.error;
  const std::string problem =
      CandidateSitesProblem(request.ExtraSitesFileName, staged.demandNodes, input.count);
  if (!problem.empty()) return problem;
  staged.extraNames = input.names;
  // The read is capped at the remaining slots, and the sites are appended after the demand nodes.
  NodeFileRequest read{NodeFileKind::CandidateSites, staged.extraNames, 0, Remaining(staged), request.MetricCode};
  NodeFileResult sites = ReadNodes(request.ExtraSitesFileName, source, input, read);
  if (!sites.ok()) return sites.error;
  staged.nodes.insert(staged.nodes.end(), sites.nodes.begin(), sites.nodes.end());
  return {};
}

std::string StageExtraSites(const LoadRequest& request, StagedData& staged) {
  // Circle points take precedence: when requested, a candidate-site file is not read at all.
  if (request.CircleSites) {
    const std::string problem = CirclePointsProblem(request.MetricCode, staged.demandNodes);
    if (!problem.empty()) return problem;
    std::vector<LoadedNode> points = CirclePoints(staged.nodes, Remaining(staged));
    staged.nodes.insert(staged.nodes.end(), points.begin(), points.end());
    staged.extraNames = true;  // every circle point is named
    return {};
  }
  if (request.ExtraSitesFileName.empty()) return {};
  return StageCandidateSites(request, staged);
}

Extended EarthDiameterFor(const LoadRequest& request) {
  return request.UseKilometers ? EarthDiameterKilometres : EarthDiameterMiles;
}

bool Computes(const LoadRequest& request) {
  // Metric 'N' is never computed, and a road source replaces computing, so for example 'E' with a
  // road source is not computed.
  return request.ComputeDistances && request.MetricCode != 'N' && !request.RoadDistances;
}

// Whatever is neither computed nor from a road source is read from the distance file, for example
// metric 'N' without a road source.
bool ReadsDistanceFile(const LoadRequest& request) { return !Computes(request) && !request.RoadDistances; }

std::vector<DroppedNode> Described(const std::vector<UnplacedNode>& unplaced, const StagedData& staged) {
  std::vector<DroppedNode> nodes;
  for (const UnplacedNode& node : unplaced)
    nodes.push_back({node.index + 1, staged.nodes[node.index].NodeName, node.reason});
  return nodes;
}

// The order of the kept nodes is preserved; demandKept counts the survivors among the old first
// demandNodes, so demand nodes stay first.
void DropNodes(const std::vector<UnplacedNode>& unplaced, StagedData& staged) {
  std::vector<bool> drop(staged.nodes.size(), false);
  for (const UnplacedNode& node : unplaced) drop[node.index] = true;
  std::vector<LoadedNode> kept;
  int demandKept = 0;
  for (size_t k = 0; k < staged.nodes.size(); ++k) {
    if (drop[k]) continue;
    kept.push_back(std::move(staged.nodes[k]));
    if (static_cast<int>(k) < staged.demandNodes) ++demandKept;
  }
  staged.nodes = std::move(kept);
  staged.demandNodes = demandKept;
}

std::string StageRoadDistances(const LoadRequest& request, StagedData& staged, LoadOutcome& outcome) {
  const DistanceSource& source = *request.RoadDistances;
  const DistanceOutcome made =
      source.Fill(staged.nodes, request.DropUnplaced, staged.distances, request.Progress);
  // stopped is recorded before the error check, so a stopped fill reports it even when it also
  // fails.
  outcome.stopped = made.stopped;
  if (!made.error.empty()) return made.error;
  staged.ways = made.ways;
  outcome.unplaced = Described(made.unplaced, staged);
  // If no node can be placed, the load is refused whatever DropUnplaced says.
  if (made.unplaced.size() == staged.nodes.size())
    return "No node can be placed on the road network [" + source.Name() + "]:\n" +
           UnplacedNodesMessage(source.Name(), outcome.unplaced);
  if (made.unplaced.empty()) return {};
  DropNodes(made.unplaced, staged);
  // Without DropUnplaced the load is refused; mayDrop tells the caller whether a retry with
  // dropping would leave any demand nodes.
  if (!request.DropUnplaced) {
    outcome.mayDrop = staged.demandNodes > 0;
    return UnplacedNodesMessage(source.Name(), outcome.unplaced);
  }
  if (staged.demandNodes == 0)
    return "Every demand node of [" + request.DemandFileName + "] is off the road network [" + source.Name() +
           "]; nothing is left to load";
  outcome.dropped = true;
  return {};
}

std::string StageTotals(const StagedData& staged) {
  Extended demand = 0;
  Extended fixed = 0;
  for (const LoadedNode& node : staged.nodes) {
    demand += node.Demand;
    // Fixed costs count by absolute value; the largest distance comes from the staged matrix, so
    // this stage must run after StageDistances.
    fixed += std::fabs(node.FixedCost);
  }
  return DataTotalsProblem(demand, fixed, LargestDistance(staged.distances, static_cast<int>(staged.nodes.size())));
}

std::string StageDistances(const LoadRequest& request, StagedData& staged, LoadOutcome& outcome) {
  std::string error;
  if (request.RoadDistances)
    error = StageRoadDistances(request, staged, outcome);
  else if (Computes(request))
    error = ComputeDistanceMatrix(staged.nodes, request.MetricCode, EarthDiameterFor(request), staged.distances,
                                  CoordinateScaleFor(request));
  else
    error = ReadDistanceFile(request.DistanceFileName, static_cast<int>(staged.nodes.size()), staged.distances);
  if (!error.empty()) return error;
  // n is read after any road-network drop, so NearestOrder covers only the nodes that remain.
  const int n = static_cast<int>(staged.nodes.size());
  BuildNearestOrder(staged.distances, n, staged.nearest);
  return {};
}

void CommitNodes(ModelState& m, const StagedData& staged) {
  const int n = static_cast<int>(staged.nodes.size());
  SetNodeCount(m, n);
  Extended total = 0;
  for (int k = 1; k <= n; ++k) {
    InitNodeRecord(m, k);
    const LoadedNode& loaded = staged.nodes[k - 1];
    NodeRecord& node = m.Node(k);
    node.XCoord = loaded.XCoord;
    node.YCoord = loaded.YCoord;
    // LoadedDemand keeps the file's demand; TotalDemand sums only the demand nodes.
    node.Demand = node.LoadedDemand = loaded.Demand;
    node.FixedCost = loaded.FixedCost;
    node.NodeName = loaded.NodeName;
    if (k <= staged.demandNodes) total += loaded.Demand;
  }
  m.NumDemandNodes = static_cast<uint16_t>(staged.demandNodes);
  m.TotalDemand = total;
}

void CommitRequest(ModelState& m, const LoadRequest& request) {
  m.MetricCode = request.MetricCode;
  m.DemandFileName = request.DemandFileName;
  // With circle sites, no extra-sites file name is kept, and a distance file name is kept only
  // when the distances were actually read from it.
  m.ExtraSitesFileName = request.CircleSites ? std::string() : request.ExtraSitesFileName;
  m.DistanceFileName = ReadsDistanceFile(request) ? request.DistanceFileName : std::string();
  m.DemandWeight = request.DemandWeight;
  m.CircleSites = request.CircleSites;
  m.ComputeDistances = Computes(request);
  // Kilometres are kept only where KilometresApply allows them, and EarthDiameter follows that
  // choice.
  m.UseKilometers = request.UseKilometers && KilometresApply(request);
  m.EarthDiameter = m.UseKilometers ? EarthDiameterKilometres : EarthDiameterMiles;
  m.CoordinateScale = CoordinateScaleFor(request);
  m.CrsDefinition = request.CrsDefinition;
  if (request.RoadDistances) m.RoadLines = request.RoadDistances->Lines();
}

void Commit(ModelState& m, const LoadRequest& request, StagedData& staged) {
  // ResetModel runs first, so the staged matrices moved in below are not cleared by it.
  ResetModel(m);
  m.DistanceMatrix = std::move(staged.distances);
  m.NearestOrder = std::move(staged.nearest);
  CommitNodes(m, staged);
  CommitRequest(m, request);
  m.RoadWays = staged.ways;
  const bool hasExtras = staged.nodes.size() > static_cast<size_t>(staged.demandNodes);
  const bool extraFileChosen = request.CircleSites || !request.ExtraSitesFileName.empty();
  m.ExtraNamesPresent = hasExtras && staged.extraNames;
  // When circle points or a site file was chosen, names count as present only if both the demand
  // nodes and the extras carry them; for example named demand nodes with an unnamed site file give
  // false.
  m.NamesPresent = staged.demandNames && (!extraFileChosen || staged.extraNames);
  m.MaxDistance = LargestDistance(m.DistanceMatrix, m.Numbnodes);
  m.DataLoaded = 1;
  m.CoverageDistanceSet = 0;
  m.CostPerMileSet = 0;
}

}  // namespace

double CoordinateScaleFor(const LoadRequest& request) {
  constexpr double MetresPerMile = 1609.344, MetresPerKilometre = 1000;
  // Without a unit, or for great-circle data, coordinates are used as they stand; 1 metre per unit
  // gives 1/1609.344 in miles or 0.001 in kilometres.
  if (request.CoordinateMetres <= 0 || request.MetricCode == 'G') return 1.0;
  const bool kilometres = request.UseKilometers && KilometresApply(request);
  return request.CoordinateMetres / (kilometres ? MetresPerKilometre : MetresPerMile);
}

bool KilometresApply(const LoadRequest& request) {
  // Great-circle data always allows kilometres; other metrics allow them only for projected
  // coordinates whose distances are computed.
  return request.MetricCode == 'G' || (request.CoordinateMetres > 0 && Computes(request));
}

bool FileHasNames(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  // An unreadable or empty file counts as having no names.
  if (!text) return false;
  const std::vector<std::string_view> lines = SplitLines(*text);
  return !lines.empty() && LineHasName(lines.front());
}

std::string LoadDataSet(ModelState& m, const LoadRequest& request) {
  LoadOutcome outcome;
  // The outcome is discarded, so a caller of this overload sees only the message.
  return LoadDataSet(m, request, outcome);
}

std::string UnplacedNodesMessage(const std::string& sourceName, const std::vector<DroppedNode>& nodes) {
  // One unnamed unplaced node 4 gives "1 node cannot be joined to every other over the road
  // network [S]:\nNode 4: reason".
  std::string text = std::to_string(nodes.size()) + (nodes.size() == 1 ? " node" : " nodes") +
                     " cannot be joined to every other over the road network [" + sourceName + "]:";
  for (const DroppedNode& node : nodes)
    text += "\nNode " + std::to_string(node.number) + (node.name.empty() ? "" : " (" + node.name + ")") + ": " +
            node.reason;
  return text;
}

std::string LoadDataSet(ModelState& m, const LoadRequest& request, LoadOutcome& outcome) {
  // The outcome is reset so that no result of an earlier load remains.
  outcome = {};
  StagedData staged;
  std::string error = StageDemandNodes(request, staged);
  if (error.empty()) error = StageExtraSites(request, staged);
  if (error.empty()) error = StageDistances(request, staged, outcome);
  if (error.empty()) error = StageTotals(staged);
  if (!error.empty()) {
    m.FatalError = 1;
    return error;
  }
  Commit(m, request, staged);
  return {};
}

std::string DemandLinesProblem(const std::string& fileName, int lines) {
  // Zero lines are checked before the MaxNodes limit.
  if (lines == 0) return "File [" + fileName + "] holds no nodes";
  if (lines > MaxNodes) return TooManyNodesMessage;
  return {};
}

std::string CandidateSitesProblem(const std::string& fileName, int demandLines, int siteLines) {
  if (siteLines == 0) return "File [" + fileName + "] holds no nodes ... Extra Sites Ignored.";
  if (demandLines + siteLines > MaxNodes) return TooManyTotalNodesMessage;
  return {};
}

namespace {

// The node count of the demand or candidate-site input: a source's count, a file's lines.
std::optional<int> InputCount(const std::string& fileName, const std::shared_ptr<const NodeSource>& source) {
  // A source's count is taken as it is; a file that cannot be counted gives nothing, which callers
  // treat as unreadable or as 0.
  if (source) return source->Count();
  const std::optional<long long> lines = CountFileLines(fileName);
  if (!lines) return std::nullopt;
  return static_cast<int>(*lines);
}

// The candidate-site step: a file the form would ignore is dropped from the request.
LoadRulesOutcome ApplyCandidateSitesRule(LoadRequest& request, int demandLines) {
  const std::string& sites = request.ExtraSitesFileName;
  const std::optional<int> siteLines = InputCount(sites, request.SitesSource);
  // An unreadable site input is an error; a site input that only breaks the count rule becomes a
  // notice.
  if (!siteLines) return {UnreadableFileMessage(sites), {}};
  const std::string problem = CandidateSitesProblem(sites, demandLines, *siteLines);
  if (problem.empty()) return {};
  LoadRulesOutcome outcome;
  outcome.notice = problem + "\n" + std::to_string(demandLines) + " demand nodes of [" +
                   request.DemandFileName + "] are used; the " + std::to_string(*siteLines) + " " +
                   (request.SitesSource ? "features" : "lines") + " of [" + sites + "] are not.";
  // The site input is removed from the request, so the later distance-file check and
  // AnnouncedNodeCount no longer count it.
  request.ExtraSitesFileName.clear();
  request.SitesSource.reset();
  return outcome;
}

}  // namespace

LoadRulesOutcome ApplyLoadFormRules(LoadRequest& request) {
  const std::optional<int> demandLines = InputCount(request.DemandFileName, request.DemandSource);
  if (!demandLines) return {UnreadableFileMessage(request.DemandFileName), {}};
  LoadRulesOutcome outcome{
      DemandFileError(request.DemandFileName, *demandLines, request.DemandSource != nullptr), {}};
  if (outcome.error.empty() && request.CircleSites)
    outcome.error = CirclePointsProblem(request.MetricCode, *demandLines);
  if (outcome.error.empty() && !request.CircleSites && !request.ExtraSitesFileName.empty())
    outcome = ApplyCandidateSitesRule(request, *demandLines);
  // The distance file is checked last, against a node count taken after any site input has been
  // dropped.
  if (outcome.error.empty() && ReadsDistanceFile(request))
    outcome.error = CheckDistanceFile(request.DistanceFileName, AnnouncedNodeCount(request));
  return outcome;
}

int AnnouncedNodeCount(const LoadRequest& request) {
  // An input that cannot be counted counts as 0, and demand is capped at MaxNodes.
  const int demandLines =
      std::min(InputCount(request.DemandFileName, request.DemandSource).value_or(0), MaxNodes);
  if (request.CircleSites) {
    // For circle points the demand input is read in full, because the number of points depends on
    // the nodes themselves, capped at the slots left.
    const NodeFileRequest read{NodeFileKind::Demand, false, 1.0, MaxNodes};
    NodeFileResult demand = request.DemandSource ? request.DemandSource->Read(read)
                                                 : ReadNodeDataFile(request.DemandFileName, read);
    return demandLines + static_cast<int>(CirclePoints(demand.nodes, MaxNodes - demandLines).size());
  }
  if (request.ExtraSitesFileName.empty()) return demandLines;
  const int siteLines = InputCount(request.ExtraSitesFileName, request.SitesSource).value_or(0);
  // Candidate sites count only up to the slots left after the demand nodes.
  return demandLines + std::min(siteLines, MaxNodes - demandLines);
}

}  // namespace korvelan
