#pragma once
#include <optional>
#include <string>
#include <vector>

#include "GisCrs.h"
#include "map/SolutionLayers.h"
#include "model/ModelState.h"

namespace korvelan::gis {

// The GIS formats the solution is written in, chosen by the file's extension:
// ".gpkg" GeoPackage (one file, one layer per kind, the data's system);
// ".shp" Shapefile, ".geojson" (or ".json") GeoJSON and ".csv" CSV, formats of
// one layer per file: one file (set) per layer, named "<name>_<layer>" beside
// the given name. GeoJSON follows RFC 7946: longitude/latitude on WGS 84, so
// the positions are reprojected. CSV has points as X and Y columns and lines
// as WKT.
enum class ExportFormat { GeoPackage, Shapefile, GeoJson, Csv };
std::optional<ExportFormat> ExportFormatOf(const std::string& path);

// The system the model's coordinates are in: the one read with the data, WGS 84
// longitude/latitude for great-circle text data (east-positive), none for the
// other text data.
Crs DataCrsOf(const ModelState& m);

// Why the solution cannot be written to path: an extension that names no
// format, or GeoJSON for data without a coordinate reference system. Empty
// when it can.
std::string ExportProblem(const ModelState& m, const std::string& path);

// A file made in memory, to be written whole.
struct ExportedFile {
  std::string path;
  std::string bytes;
};
struct ExportBundle {
  std::string error;
  std::vector<ExportedFile> files;
};

// The solution layers (SolutionLayers) in the format of path's extension.
ExportBundle ExportSolution(const ModelState& m, const std::string& path);
// Given layers in a given format, at coordinates in `crs`.
ExportBundle ExportLayers(const std::vector<SolutionLayer>& layers, const Crs& crs, const std::string& path,
                          ExportFormat format);

// The mapping layer as GeoJSON ("Save Ma&Pping Data" to a .geojson name, the
// batch program's --geojson): one FeatureCollection holding the features of
// every layer, each with a "layer" property naming its layer. path may be "-"
// (standard output); the file's path is then "-".
ExportBundle MappingGeoJson(const ModelState& m, const std::string& path);
// The plant links alone, the second mapping layer of the inventory model.
ExportBundle PlantLinksGeoJson(const ModelState& m, const std::string& path);
// Why the model cannot be written as GeoJSON (no coordinate reference system), or empty.
std::string GeoJsonProblem(const ModelState& m, const std::string& path);

// Every file an export to path may write (the files of every layer the
// solution may have), for the checks made before anything is written.
std::vector<std::string> PossibleExportFiles(const std::string& path);

// Writes every file of the bundle, each replacing its target only when whole;
// the first failure, or empty.
std::string WriteBundle(const ExportBundle& bundle);

}  // namespace korvelan::gis
