#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GisCrs.h"
#include "GisLayerSource.h"
#include "data/DataLoad.h"

namespace korvelan::gis {

// A GIS layer named for loading, with its field mapping and, when the user
// states one, the coordinate reference system its coordinates are in (which
// overrides the layer's own).
struct GisInput {
  LayerRef ref;
  FieldMapping fields;
  std::string statedCrs;  // "EPSG:n", WKT or a PROJ string; empty: the layer's own
};

// How the coordinates of a data set are measured, decided by the demand
// layer's system:
//   geographic: great-circle distances ('G'), coordinates in longitude and
//     latitude degrees (the layer's own system when it counts in degrees,
//     WGS 84 otherwise);
//   projected: Euclidean distances ('E', or Manhattan 'M' when chosen) in the
//     system's unit converted to miles or kilometres;
//   none: the coordinates as they are, by the chosen metric (Euclidean when
//     none is chosen), with a warning.
// Network data ('N' chosen) keep the metric whatever the system: the distances
// come from a file and the coordinates only place the nodes on the map.
struct CrsDecision {
  char metric = 'E';
  Crs data;                     // the data set's system (none when unknown)
  double coordinateMetres = 0;  // metres per coordinate unit; 0 for degrees or no unit
  std::string note;             // a warning to show, or empty
};
CrsDecision DecideCrs(const Crs& layerCrs, char chosenMetric, const std::string& layerName);

// The system of text data: WGS 84 longitude/latitude for great-circle files,
// none for the others.
Crs TextDataCrs(char metric);

// A demand layer ready to load: its source (placed into the data set's system)
// and the decision; or the error.
struct DemandLayerPlan {
  std::string error;
  std::shared_ptr<LayerNodeSource> source;
  CrsDecision decision;
};
DemandLayerPlan PlanDemandLayer(const GisInput& input, char chosenMetric);

// A candidate-site layer ready to load beside demand nodes in the system
// `data`: its coordinates are reprojected into it. A layer with a system
// cannot join data without one; a layer without one is taken to be in the
// data's system (with a warning when the data have one).
struct SitesLayerPlan {
  std::string error;
  std::shared_ptr<LayerNodeSource> source;
  std::string note;
};
SitesLayerPlan PlanSitesLayer(const GisInput& input, const Crs& data);

// Puts a planned demand layer into a load request: the source, its name, the
// metric, the coordinate unit and the system.
void UseDemandLayer(LoadRequest& request, const DemandLayerPlan& plan);
void UseSitesLayer(LoadRequest& request, const SitesLayerPlan& plan);

}  // namespace korvelan::gis
