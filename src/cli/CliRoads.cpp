/*
 * Turns the --network options into a road-network source for the load request and reports on the
 * results. PlanRoadNetwork reads and checks the road options, opens the network in the coordinate
 * system of the demand data, and switches the request to network distances. It attaches a progress
 * reporter that the returned plan owns; request.Progress points into the plan, so the plan must
 * outlive the load. RoadOptionsNotApplying warns about ignored road options, WarnDroppedNodes
 * reports nodes dropped by the load, and AddSavedDistances adds --save-distances to the outputs
 * that are checked and written.
 */
#include "CliRoads.h"

#include <atomic>
#include <chrono>
#include <iostream>

#include "CliGis.h"
#include "CliHost.h"
#include "CliSetup.h"
#include "GisLoad.h"
#include "RoadNetworkFile.h"
#include "data/Distances.h"
#include "setup/NumberText.h"

namespace korvelan::cli {

namespace {

// Progress lines on standard error (with --progress), at most one a second
// and the last; Ctrl-C stops the computation as it stops a run.
class CliDistanceProgress final : public DistanceProgress {
 public:
  CliDistanceProgress(ModelState& m, bool print) : m_(m), interrupt_(m), print_(print) {}
  // next_ starts at the clock's epoch, so the first report prints. After that a line prints at
  // most once a second, except the final one (done == total), which always prints when --progress
  // is on.
  void Report(int done, int total) override {
    const auto now = std::chrono::steady_clock::now();
    if (!print_ || (done < total && now < next_)) return;
    next_ = now + std::chrono::seconds(1);
    std::cerr << "Road distances: " << done << " of " << total << " searches\n";
  }
  // A nonzero AbortRequested ends the distance computation. It is read through std::atomic_ref
  // because it can be set while the computation runs.
  bool StopRequested() override { return std::atomic_ref<uint8_t>(m_.AbortRequested).load() != 0; }

 private:
  ModelState& m_;
  StopOnInterrupt interrupt_;
  bool print_;
  std::chrono::steady_clock::time_point next_{};
};

// Empty items are dropped. For example, "motorway,,trunk," gives motorway and trunk, and "" gives
// nothing. The loop ends once start passes the end of the text.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

std::string ReadRoadOptions(const SolveArgs& args, gis::RoadOptions& options) {
  // With no --network-unit, the unit is km under --kilometres and mi otherwise.
  const std::string unit = args.networkUnit.empty() ? (args.kilometres ? "km" : "mi") : args.networkUnit;
  const std::optional<gis::NetworkUnit> parsed = gis::NetworkUnitFromName(unit);
  if (!parsed) return "--network-unit must be m, km, ft, mi, min or s";
  options.unit = *parsed;
  options.oneway = args.oneway;
  options.speedField = args.speedField;
  if (args.snapTolerance) {
    const std::optional<Extended> metres = ParseRealNumber(*args.snapTolerance);
    // A tolerance of 0 is accepted; a negative value or text that is not a number is refused.
    if (!metres || *metres < 0) return "--snap-tolerance " + *args.snapTolerance + ": must be metres, 0 or more";
    options.snapToleranceMetres = static_cast<double>(*metres);
  }
  if (!args.roadClasses.empty()) options.roadClasses = SplitList(args.roadClasses);
  return {};
}

}  // namespace

// With --network, only --speed-field is checked, and only when --network-unit is given as a
// distance unit. Without --network, any road option draws one warning that covers them all.
std::vector<std::string> RoadOptionsNotApplying(const SolveArgs& args) {
  std::vector<std::string> warnings;
  if (!args.network.empty()) {
    if (!args.speedField.empty() && !args.networkUnit.empty() && args.networkUnit != "min" && args.networkUnit != "s")
      warnings.push_back("--speed-field applies to travel times (--network-unit min or s); it is ignored");
    return warnings;
  }
  const bool given = args.oneway || args.dropUnreachable || !args.speedField.empty() || !args.networkUnit.empty() ||
                     args.snapTolerance || !args.roadClasses.empty();
  if (given) warnings.push_back("the road-network options apply with --network; they are ignored");
  return warnings;
}

RoadPlan PlanRoadNetwork(const SolveArgs& args, LoadRequest& request, ModelState& m) {
  RoadPlan plan;
  // Without --network, the plan has no error and no progress reporter, and the request is left
  // unchanged.
  if (args.network.empty()) return plan;
  gis::RoadOptions options;
  plan.error = ReadRoadOptions(args, options);
  if (!plan.error.empty()) return plan;
  // The coordinate system comes from the GIS demand layer's definition, or else from the metric
  // code of text data. It is read before MetricCode is overwritten with 'N' below.
  const gis::Crs data =
      request.DemandSource ? gis::Crs::FromWkt(request.CrsDefinition) : gis::TextDataCrs(request.MetricCode);
  const gis::RoadNetworkPlan network = gis::OpenRoadNetwork(gis::SplitLayerRef(args.network), options, data);
  if (!network.error.empty()) {
    plan.error = "--network " + args.network + ": " + network.error;
    return plan;
  }
  for (const std::string& note : network.notes) Warn(note);
  request.RoadDistances = network.source;
  // Road distances replace the metric, and UseKilometers is cleared.
  request.MetricCode = 'N';
  request.UseKilometers = false;
  request.DropUnplaced = args.dropUnreachable;
  plan.progress = std::make_unique<CliDistanceProgress>(m, args.progress);
  request.Progress = plan.progress.get();
  return plan;
}

void WarnDroppedNodes(const LoadOutcome& outcome) {
  // Nodes are reported only when the load actually dropped some, one warning per node, with its
  // name when it has one.
  if (!outcome.dropped) return;
  for (const DroppedNode& node : outcome.unplaced)
    Warn("node " + std::to_string(node.number) + (node.name.empty() ? "" : " (" + node.name + ")") +
         " is dropped: " + node.reason);
}

void AddSavedDistances(const SolveArgs& args, std::vector<CommandOutput>& outputs) {
  // Added only when --save-distances was given. It is never on standard output by default, so it
  // is checked with the other outputs.
  if (!args.saveDistances.empty()) outputs.push_back({"--save-distances", args.saveDistances});
}

}  // namespace korvelan::cli
