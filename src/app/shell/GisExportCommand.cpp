/*
 * Carries out the GIS export in stages. The save dialog picks the main file name, and
 * gis::ExportSolution turns the model into a bundle of files. The user confirms any other existing
 * files in the bundle, and only then does gis::WriteBundle write them. An error from either gis
 * stage ends the command with an error message.
 */
#include "shell/GisExportCommand.h"

#include <QFileInfo>
#include <QStringList>

#include "GisExport.h"
#include "shell/Dialogs.h"

namespace korvelan::app {

namespace {

// Already in Qt's form (no "|"), so QtFileFilter passes it through unchanged.
const char* const ExportFilter =
    "GeoPackage (*.gpkg);;Shapefile (*.shp);;GeoJSON (*.geojson);;CSV (*.csv);;All Files (*)";

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The files of the bundle, other than the chosen one, that would be replaced.
QStringList ReplacedFiles(const gis::ExportBundle& bundle, const QString& chosen) {
  QStringList existing;
  for (const gis::ExportedFile& file : bundle.files)
    if (Text(file.path) != chosen && QFileInfo::exists(Text(file.path))) existing << Text(file.path);
  return existing;
}

// The layers' main files ("<name>_demand_nodes.shp", ...; the GeoPackage itself).
QStringList LayerFiles(const gis::ExportBundle& bundle, const QString& chosen) {
  // Compared case-insensitively: a chosen "Run.SHP" lists every bundle file whose extension is
  // "shp".
  const QString extension = QFileInfo(chosen).suffix().toLower();
  QStringList files;
  for (const gis::ExportedFile& file : bundle.files)
    if (QFileInfo(Text(file.path)).suffix().toLower() == extension) files << "<" + Text(file.path) + ">";
  return files;
}

}  // namespace

void ExportGisLayers(Dialogs& dialogs, const ModelState& m) {
  const QString name = dialogs.SaveFile("Export GIS Layers", ExportFilter, "gpkg");
  if (name.isEmpty()) return;
  const gis::ExportBundle bundle = gis::ExportSolution(m, name.toStdString());
  if (!bundle.error.empty()) return dialogs.Error(Text(bundle.error));
  const QStringList replaced = ReplacedFiles(bundle, name);
  if (!replaced.isEmpty() &&
      !dialogs.Confirm("Files [" + replaced.join("], [") + "] exist.... \rDo you want to replace them?"))
    return;
  const std::string error = gis::WriteBundle(bundle);
  if (!error.empty()) return dialogs.Error(Text(error));
  dialogs.Information("GIS LAYERS STORED IN \r" + LayerFiles(bundle, name).join("\r"));
}

}  // namespace korvelan::app
