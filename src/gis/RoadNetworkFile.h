#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GisCrs.h"
#include "GisFile.h"
#include "RoadGraph.h"
#include "data/DistanceSource.h"

namespace korvelan::gis {

// Road-network distances: a line layer read through GDAL (GeoPackage,
// Shapefile, GeoJSON, OpenStreetMap PBF/XML), made into a graph (RoadGraph)
// in the data's system, and a DistanceSource that joins the loaded nodes to it
// and measures the shortest paths between them.

// The unit of the whole numbers of the matrix: lengths, or travel times.
enum class NetworkUnit { Metres, Kilometres, Feet, Miles, Minutes, Seconds };
// "m", "km", "ft", "mi", "min", "s".
std::optional<NetworkUnit> NetworkUnitFromName(const std::string& name);
std::string NetworkUnitName(NetworkUnit unit);
bool IsTravelTime(NetworkUnit unit);
// Metres (or seconds, for times) per unit.
double NetworkUnitSize(NetworkUnit unit);

// The road classes (OpenStreetMap `highway` values) used when none are chosen:
// the roads a car may take.
const std::vector<std::string>& DefaultRoadClasses();
// The default speed of a road class in km/h, for travel times where a road
// states none.
double DefaultSpeedKmh(const std::string& roadClass);

struct RoadOptions {
  // Lines whose `highway` field holds one of these (a layer without that
  // field: every line).
  std::vector<std::string> roadClasses = DefaultRoadClasses();
  bool oneway = false;     // one-way streets followed
  std::string onewayField;  // empty: `oneway` (a field, or the OpenStreetMap tag)
  std::string speedField;   // km/h; empty: OpenStreetMap `maxspeed`, else the class's speed
  NetworkUnit unit = NetworkUnit::Miles;
  double snapToleranceMetres = 500;  // a node farther from the network is listed
};

// The network ready to give distances, or the error (naming file and layer),
// and the notes to show (a layer without a system, ...).
struct RoadNetworkPlan {
  std::string error;
  std::shared_ptr<const DistanceSource> source;
  std::vector<std::string> notes;
  size_t edges = 0;  // edges of the graph
};

// Reads the line layer `ref` (an OpenStreetMap file's `lines` when no layer is
// named and the file has one), keeps the roads of the chosen classes, splits
// them where they share a vertex and places them into `data`, the demand
// nodes' system (reprojected when the layer has another; a layer without a
// system is taken to be in it). A layer without lines, and a network left
// empty, are refused.
RoadNetworkPlan OpenRoadNetwork(const LayerRef& ref, const RoadOptions& options, const Crs& data);

// The graph alone, as OpenRoadNetwork reads it: with the source's name and
// the data's licence line (OpenStreetMap data owe their credit).
struct RoadNetworkRead {
  std::string error;
  std::vector<std::string> notes;
  RoadNetwork network;
  std::string name;
  std::string credit;
};
RoadNetworkRead ReadRoadNetwork(const LayerRef& ref, const RoadOptions& options, const Crs& data);

// Where each node joins the network of a source made by OpenRoadNetwork: the
// point on the road (data coordinates) and the metres to it. Empty for
// another source.
struct RoadPlace {
  double x = 0, y = 0, metres = 0;
};
std::vector<RoadPlace> PlacesOnRoads(const DistanceSource& source, const std::vector<LoadedNode>& nodes);

}  // namespace korvelan::gis
