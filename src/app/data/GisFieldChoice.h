#pragma once
#include <string>

#include "GisLayerSource.h"

namespace korvelan::app {

// Which layer a GIS import fills: the demand nodes or the candidate sites.
enum class GisLayerRole { Demand, Sites };

// What the field-mapping dialog returns: the fields of each value and the
// coordinate reference system stated for the layer (empty: the layer's own).
struct GisFieldChoice {
  gis::FieldMapping fields;
  std::string crs;
  bool operator==(const GisFieldChoice& other) const {
    const gis::FieldMapping &a = fields, &b = other.fields;
    return a.demand == b.demand && a.demand2 == b.demand2 && a.fixedCost == b.fixedCost && a.name == b.name &&
           a.x == b.x && a.y == b.y && crs == other.crs;
  }
};

}  // namespace korvelan::app
