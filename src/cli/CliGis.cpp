/*
 * Connects the command-line options to GIS layer loading and export. PlanGisData plans the demand
 * layer first, because its coordinate system fixes the metric and the system sites are reprojected
 * into. It then plans the sites layer and last the kilometre choice. Each step writes its plan
 * into the LoadRequest and returns an error text, empty on success. The export helpers list
 * possible output files before reading, check formats after loading, and build the bytes to write
 * with the other outputs.
 */
#include "CliGis.h"

#include <cctype>

#include "GisExport.h"
#include "GisFile.h"
#include "GisLoad.h"

namespace korvelan::cli {

namespace {

// True when any field or --crs option of the layer was given.
bool AnyGiven(const LayerOptions& layer) {
  return !(layer.demandField.empty() && layer.demand2Field.empty() && layer.fixedCostField.empty() &&
           layer.nameField.empty() && layer.xField.empty() && layer.yField.empty() && layer.crs.empty());
}

// The field names go in the order demand, second demand, fixed cost, name, x, y.
gis::GisInput InputOf(const std::string& file, const LayerOptions& layer) {
  return {gis::SplitLayerRef(file),
          {layer.demandField, layer.demand2Field, layer.fixedCostField, layer.nameField, layer.xField,
           layer.yField},
          layer.crs};
}

// A chosen metric that the demand layer's system overrides.
void WarnMetricOverridden(const SolveArgs& args, const gis::DemandLayerPlan& plan) {
  // The metric names start with the letter of their code: euclidean E, great-circle G, ...
  if (args.metric.empty() || plan.decision.metric == std::toupper(static_cast<unsigned char>(args.metric[0])))
    return;
  // For example, a decision of 'G' against --metric euclidean warns that great-circle distances
  // are used.
  const bool geographic = plan.decision.metric == 'G';
  Warn("--metric " + args.metric + " does not fit [" + plan.source->Name() + "], whose coordinates are " +
       (geographic ? "longitudes and latitudes: great-circle distances are used"
                   : "projected: Euclidean distances are used"));
}

std::string PlanDemand(const SolveArgs& args, LoadRequest& request) {
  // The request's current metric code is passed in as the choice the layer's system may override.
  const gis::DemandLayerPlan plan =
      gis::PlanDemandLayer(InputOf(args.demandFile, args.demandLayer), request.MetricCode);
  // On error nothing is put into the request.
  if (!plan.error.empty()) return plan.error;
  WarnMetricOverridden(args, plan);
  if (!plan.decision.note.empty()) Warn(plan.decision.note);
  gis::UseDemandLayer(request, plan);
  return {};
}

std::string PlanSites(const SolveArgs& args, LoadRequest& request) {
  // Sites are reprojected into the demand layer's system when demand came from a GIS layer.
  // Otherwise they go into the system implied by the text data's metric code.
  const gis::Crs data =
      request.DemandSource ? gis::Crs::FromWkt(request.CrsDefinition) : gis::TextDataCrs(request.MetricCode);
  const gis::SitesLayerPlan plan = gis::PlanSitesLayer(InputOf(args.sitesFile, args.sitesLayer), data);
  if (!plan.error.empty()) return plan.error;
  if (!plan.note.empty()) Warn(plan.note);
  gis::UseSitesLayer(request, plan);
  return {};
}

}  // namespace

bool IsGisData(const std::string& file) {
  // The :LAYER part is split off before the type check; an empty name is never GIS data.
  return !file.empty() && gis::IsGisFile(gis::SplitLayerRef(file).path);
}

std::vector<std::string> GisOptionsNotApplying(const SolveArgs& args) {
  std::vector<std::string> warnings;
  if (AnyGiven(args.demandLayer) && !IsGisData(args.demandFile))
    warnings.push_back("the GIS field options of --demand apply to GIS layers, and " + args.demandFile +
                       " is a text file; they are ignored");
  if (AnyGiven(args.sitesLayer) && !IsGisData(args.sitesFile))
    warnings.push_back("the --site-... options apply to a GIS layer of --sites; they are ignored");
  return warnings;
}

std::string PlanGisData(const SolveArgs& args, LoadRequest& request) {
  std::string error;
  if (IsGisData(args.demandFile)) error = PlanDemand(args, request);
  // Sites are planned only when demand planning succeeded, the sites are not circle points and
  // --sites names a GIS layer.
  if (error.empty() && !request.CircleSites && IsGisData(args.sitesFile)) error = PlanSites(args, request);
  // The kilometre choice is decided only for demand read from a GIS layer.
  if (!error.empty() || !request.DemandSource) return error;
  request.UseKilometers = args.kilometres && KilometresApply(request);
  if (args.kilometres && !request.UseKilometers)
    Warn("--km applies to great-circle data and projected GIS layers only; it is ignored");
  return {};
}

std::string InputPath(const std::string& file) { return gis::SplitLayerRef(file).path; }

void AddGisExportTargets(const SolveArgs& args, std::vector<CommandOutput>& outputs) {
  // Each --export adds one entry per file it may write.
  for (const std::string& file : args.exports)
    for (const std::string& path : gis::PossibleExportFiles(file)) outputs.push_back({"--export", path});
}

std::string CheckGisOutputs(const ModelState& m, const SolveArgs& args) {
  // The first failing --export is reported; --geojson is checked only after all of them pass.
  for (const std::string& file : args.exports) {
    const std::string problem = gis::ExportProblem(m, file);
    if (!problem.empty()) return "--export " + file + ": " + problem;
  }
  if (args.geojson) {
    const std::string problem = gis::GeoJsonProblem(m, *args.geojson);
    if (!problem.empty()) return "--geojson " + *args.geojson + ": " + problem;
  }
  return {};
}

std::string MappingGeoJsonText(const ModelState& m, const SolveArgs& args) {
  const gis::ExportBundle bundle = gis::MappingGeoJson(m, *args.geojson);
  // Empty text when the bundle holds no file.
  return bundle.files.empty() ? std::string() : bundle.files.front().bytes;
}

bool AddGisExports(const ModelState& m, const SolveArgs& args, std::vector<OutputText>& outputs) {
  for (const std::string& file : args.exports) {
    const gis::ExportBundle bundle = gis::ExportSolution(m, file);
    // Returns at the first failure; files of earlier exports already appended stay in outputs.
    if (!bundle.error.empty()) {
      Complain("--export " + file + ": " + bundle.error);
      return false;
    }
    for (const gis::ExportedFile& made : bundle.files) outputs.push_back({{"--export", made.path}, made.bytes});
  }
  return true;
}

}  // namespace korvelan::cli
