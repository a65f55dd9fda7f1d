#pragma once
#include <string>
#include <vector>

#include "CliOptions.h"
#include "CliSetup.h"
#include "data/DataLoad.h"
#include "model/ModelState.h"

namespace korvelan::cli {

// GIS layers on the command line: --demand and --sites naming GIS files, their
// field mappings, --export and --geojson.

// True when --demand (or --sites) names a GIS layer rather than a text file.
bool IsGisData(const std::string& file);

// Warnings for GIS options that have no GIS layer to apply to.
std::vector<std::string> GisOptionsNotApplying(const SolveArgs& args);

// Opens the GIS layers the data options name and puts them into the request:
// the demand layer's system decides the metric (--metric is a choice where it
// leaves one) and the coordinate unit; candidate sites are reprojected into it.
// Notes (a layer without a system, a metric that does not fit) are warned.
// An error (naming the file) or empty.
std::string PlanGisData(const SolveArgs& args, LoadRequest& request);

// The file part of --demand or --sites (FILE of FILE:LAYER), as the checks of
// outputs against inputs need it.
std::string InputPath(const std::string& file);

// The files every --export may write, for the checks made before anything is read.
void AddGisExportTargets(const SolveArgs& args, std::vector<CommandOutput>& outputs);
// After the data are loaded and before the run: every --export names a format
// and GeoJSON has a system to convert from. An error or empty.
std::string CheckGisOutputs(const ModelState& m, const SolveArgs& args);
// The text of --geojson: the mapping layer as one GeoJSON FeatureCollection.
std::string MappingGeoJsonText(const ModelState& m, const SolveArgs& args);
// The files of every --export, to be written with the other outputs, all or
// none; false (with the cause said) when one cannot be made.
bool AddGisExports(const ModelState& m, const SolveArgs& args, std::vector<OutputText>& outputs);

}  // namespace korvelan::cli
