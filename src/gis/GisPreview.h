#pragma once
#include <string>
#include <vector>

#include "GisCrs.h"
#include "GisFile.h"
#include "GisLayerSource.h"

namespace korvelan::gis {

// What the field-mapping dialog shows of a layer before it is read: its
// fields, first rows, geometry type, feature count and system, with a mapping
// guessed from the field names.
struct LayerPreview {
  std::string error;
  std::string layerName;
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;  // the first rows' values, field by field
  std::string geometryType;                    // "Point", "Multi Polygon", "None", ...
  long long featureCount = 0;
  Crs crs;                  // the layer's own
  FieldMapping guessed;     // defaults for the dialog
  std::string proposedCrs;  // "EPSG:4326" for a layer without a system whose
                            // coordinate fields are named as longitude and latitude
                            // and whose every value fits them
};
LayerPreview PreviewLayer(const LayerRef& ref, int rows = 5);

// Defaults from field names (case ignored): demand the first field named
// POP... or DEMAND (then one containing DEMAND), fixed cost COST (then one
// containing COST), name NAME (then one containing NAME); for a layer without
// geometry, coordinate fields by the pairs lon/lat, longitude/latitude,
// @lon/@lat, lng/lat, long/lat, x/y, easting/northing.
FieldMapping GuessFields(const std::vector<std::string>& fields, bool hasGeometry);

// True when x and y are named as longitude and latitude (lon, longitude, lng,
// long, @lon / lat, latitude, @lat).
bool NamedAsLonLat(const std::string& x, const std::string& y);

}  // namespace korvelan::gis
