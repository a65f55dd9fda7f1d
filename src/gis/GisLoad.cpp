/*
 * Turns a GIS layer named for loading into a node source placed in the data set's system, and
 * copies the result into a load request. OpenLayer creates the source and picks the system its
 * coordinates are in, DecideCrs derives the metric and the data set's system from it, and the Plan
 * functions then call Place with both. A sites layer is planned against the data system of a
 * demand plan, so the demand layer is planned first. The Use functions dereference plan.source, so
 * they take only plans without an error.
 */
#include "GisLoad.h"

namespace korvelan::gis {

namespace {

std::string NoCrsNote(const std::string& layerName, char metric) {
  return "Layer [" + layerName + "] has no coordinate reference system: its coordinates are read as " +
         (metric == 'G' ? "longitude and latitude degrees" : "plain Euclidean coordinates") +
         " (state the system they are in to place them and to measure distances in miles or kilometres)";
}

// The layer as a source, with the system its coordinates are in: the stated
// one, or the layer's own. An empty source and the error when either fails.
std::shared_ptr<LayerNodeSource> OpenLayer(const GisInput& input, Crs& crs, std::string& error) {
  std::shared_ptr<LayerNodeSource> source = LayerNodeSource::Create(input.ref, input.fields, error);
  // A failed Create returns empty with its reason already in error; with no stated system the
  // layer's own is taken as is, even when it has none.
  if (!source || input.statedCrs.empty()) {
    if (source) crs = source->LayerCrs();
    return source;
  }
  std::string reason;
  const std::optional<Crs> stated = Crs::FromUserText(input.statedCrs, reason);
  // A stated system that cannot be parsed fails the open: the source is dropped and the reason is
  // prefixed with its name.
  if (!stated) {
    error = source->Name() + ": " + reason;
    return nullptr;
  }
  crs = *stated;
  return source;
}

}  // namespace

CrsDecision DecideCrs(const Crs& layerCrs, char chosenMetric, const std::string& layerName) {
  CrsDecision decision;
  switch (layerCrs.kind()) {
    case Crs::Kind::Geographic:
      // Only 'N' survives a geographic layer; any other choice, none included, becomes
      // great-circle.
      decision.metric = chosenMetric == 'N' ? 'N' : 'G';
      // A geographic system that does not count in degrees is replaced by WGS 84, so the data
      // coordinates are degrees.
      decision.data = layerCrs.InDegrees() ? layerCrs : Crs::Wgs84();
      break;
    case Crs::Kind::Projected:
      decision.metric = chosenMetric == 'M' || chosenMetric == 'N' ? chosenMetric : 'E';
      decision.data = layerCrs;
      decision.coordinateMetres = layerCrs.MetresPerUnit();
      break;
    case Crs::Kind::None:
      // A zero code means no metric was chosen. For example, no system and no choice give 'E', an
      // empty data system and a note saying plain Euclidean coordinates.
      decision.metric = chosenMetric ? chosenMetric : 'E';
      decision.data = TextDataCrs(decision.metric);
      if (decision.metric != 'N') decision.note = NoCrsNote(layerName, decision.metric);
      break;
  }
  return decision;
}

Crs TextDataCrs(char metric) { return metric == 'G' ? Crs::Wgs84() : Crs(); }

DemandLayerPlan PlanDemandLayer(const GisInput& input, char chosenMetric) {
  DemandLayerPlan plan;
  Crs coordinates;
  plan.source = OpenLayer(input, coordinates, plan.error);
  if (!plan.source) return plan;
  plan.decision = DecideCrs(coordinates, chosenMetric, plan.source->Name());
  plan.source->Place(coordinates, plan.decision.data);
  return plan;
}

SitesLayerPlan PlanSitesLayer(const GisInput& input, const Crs& data) {
  SitesLayerPlan plan;
  Crs coordinates;
  plan.source = OpenLayer(input, coordinates, plan.error);
  if (!plan.source) return plan;
  // The sites would have no system to be reprojected into, so they are refused and the source is
  // reset, leaving callers an empty source.
  if (!coordinates.empty() && data.empty()) {
    plan.error = "The candidate sites [" + plan.source->Name() + "] are in " + coordinates.Description() +
                 " but the demand nodes have no coordinate reference system, so the sites cannot be placed "
                 "beside them: state the demand nodes' system";
    plan.source.reset();
    return plan;
  }
  if (coordinates.empty() && !data.empty())
    plan.note = "Layer [" + plan.source->Name() +
                "] has no coordinate reference system: its coordinates are "
                "taken to be in the demand nodes' system, " +
                data.Description();
  // A layer without a system is placed from the data's system into that same system.
  plan.source->Place(coordinates.empty() ? data : coordinates, data);
  return plan;
}

void UseDemandLayer(LoadRequest& request, const DemandLayerPlan& plan) {
  request.DemandSource = plan.source;
  request.DemandFileName = plan.source->Name();
  request.MetricCode = plan.decision.metric;
  request.CoordinateMetres = plan.decision.coordinateMetres;
  request.CrsDefinition = plan.decision.data.Wkt();
}

void UseSitesLayer(LoadRequest& request, const SitesLayerPlan& plan) {
  request.SitesSource = plan.source;
  request.ExtraSitesFileName = plan.source->Name();
}

}  // namespace korvelan::gis
