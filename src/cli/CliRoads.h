#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "CliOutputs.h"
#include "data/DataLoad.h"
#include "model/ModelState.h"

namespace korvelan::cli {

// Road-network distances on the command line (--network and its options) and
// --save-distances.

// Warnings for road-network options given without --network.
std::vector<std::string> RoadOptionsNotApplying(const SolveArgs& args);

// Reads the network --network names into the request, in the data's system
// (after PlanGisData placed the GIS layers), with the progress and Ctrl-C of
// the distance computation, which last while the plan lives. An error or empty.
struct RoadPlan {
  std::string error;
  std::unique_ptr<DistanceProgress> progress;
};
RoadPlan PlanRoadNetwork(const SolveArgs& args, LoadRequest& request, ModelState& m);

// After the load: the nodes it dropped, warned one by one.
void WarnDroppedNodes(const LoadOutcome& outcome);

// --save-distances: the output; its text is the distance file the desktop program
// saves (SavedDistanceText), made once the data are loaded.
void AddSavedDistances(const SolveArgs& args, std::vector<CommandOutput>& outputs);

}  // namespace korvelan::cli
