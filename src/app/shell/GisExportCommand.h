#pragma once
#include <QString>

#include "model/ModelState.h"

namespace korvelan::app {

class Dialogs;

// The caption of the command on the results form and the map.
inline const QString ExportGisLayersCaption = QString::fromUtf8("Export &GIS Layers\u2026");

// "Export &GIS Layers…": asks for a file name and writes the solution's GIS
// layers in the format its extension names (GeoPackage, Shapefile, GeoJSON,
// CSV); files of the one-layer formats that exist besides the chosen name are
// replaced only after Yes. A cancelled dialog writes nothing.
void ExportGisLayers(Dialogs& dialogs, const ModelState& m);

}  // namespace korvelan::app
