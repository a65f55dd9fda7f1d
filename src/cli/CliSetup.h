#pragma once
#include <string>
#include <vector>

#include "CliOptions.h"
#include "CliOutputs.h"
#include "data/DataLoad.h"
#include "model/ModelState.h"
#include "solve/RunHost.h"

namespace korvelan::cli {

// The steps every command shares before its model runs.

// "korvelan-cli: " + the text on standard error (one line), and the same as a warning.
void Complain(const std::string& text);
void Warn(const std::string& text);

// The load request of the data options, checked before any file is read.
std::string BuildLoadRequest(const SolveArgs& args, LoadRequest& request);
// The load form's rules, the data load, the coverage distance and cost per mile,
// the status and initial-solution files, and the parameter form's confirmation.
// An error (one line) or empty.
// A road network (--network) gives the distances; the nodes it dropped are in outcome.
std::string LoadAndSetParameters(ModelState& m, RunHost& host, const SolveArgs& args, LoadRequest& request,
                                 LoadOutcome& outcome);
// The --set assignments for the families of ProblemCode.
std::string ApplySettings(ModelState& m, const SolveArgs& args);
// The files the data and parameter options name, which the command reads.
std::vector<CommandInput> InputFiles(const SolveArgs& args);

}  // namespace korvelan::cli
