/*
 * Writes solution layers as GeoPackage, Shapefile, GeoJSON or CSV. The data set is built in GDAL's
 * in-memory file system, and its bytes are returned in an ExportBundle. WriteBundle then writes
 * each file to disk through WriteFileAtomically. The format comes from the path's extension.
 * Export writes either one data set per layer or one data set holding every layer. LayerWriter
 * creates the layers and fields, reprojects each position and writes the features. GeoJSON is
 * always reprojected to WGS 84, so it needs data whose coordinate reference system is known. Every
 * step stops at the first failure and adds GDAL's last failure message.
 */
#include "GisExport.h"

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>

#include "GdalSession.h"
#include "GisText.h"
#include "data/AtomicFile.h"

namespace korvelan::gis {

namespace {

// These are driver names from GDAL's registry. An unknown enum value gives an empty name, and
// MakeDataset then reports that the file cannot be made.
const char* DriverName(ExportFormat format) {
  switch (format) {
    case ExportFormat::GeoPackage:
      return "GPKG";
    case ExportFormat::Shapefile:
      return "ESRI Shapefile";
    case ExportFormat::GeoJson:
      return "GeoJSON";
    case ExportFormat::Csv:
      return "CSV";
  }
  return "";
}

// Only GeoPackage puts several layers into one file here. Every other format gets a separate data
// set per layer, unless a merged GeoJSON collection is asked for.
bool OneFilePerLayer(ExportFormat format) { return format != ExportFormat::GeoPackage; }

// A folder in GDAL's memory file system, removed with everything in it.
class MemoryFolder {
 public:
  MemoryFolder() {
    // The atomic counter gives each folder a distinct path, so exports running in the same process
    // never share memory files.
    static std::atomic<int> counter{0};
    path_ = "/vsimem/korvelan_export_" + std::to_string(++counter);
    VSIMkdir(path_.c_str(), 0755);
  }
  // The folder is removed recursively, so its bytes must be copied out with MemoryFileBytes before
  // it leaves scope. Export does this before it returns.
  ~MemoryFolder() { VSIRmdirRecursive(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string MemoryFileBytes(const std::string& path) {
  vsi_l_offset length = 0;
  // FALSE leaves ownership of the buffer with GDAL, and the bytes are copied into the string. A
  // missing file gives empty text.
  const GByte* data = VSIGetMemFileBuffer(path.c_str(), &length, FALSE);
  return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)) : std::string();
}

// ---- fields ----

OGRFieldType FieldType(LayerFieldType type) {
  switch (type) {
    case LayerFieldType::Whole:
      return OFTInteger;
    case LayerFieldType::Real:
      return OFTReal;
    case LayerFieldType::Text:
      return OFTString;
  }
  return OFTString;
}

// Decimals of a real's shortest text ("862.57" 2, "1e-07" 7, "2e+20" 0).
int DecimalsOf(double value) {
  const std::string text = ShortestText(value);
  const size_t exponent = text.find('e');
  const std::string mantissa = text.substr(0, exponent);
  const size_t point = mantissa.find('.');
  int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  // A negative exponent adds decimals and a positive one removes them. "1e-07" gives 0 - (-7) = 7,
  // "1.5e-3" gives 1 + 3 = 4, and "2e+20" gives -20, which is clamped to 0.
  if (exponent != std::string::npos) decimals -= std::stoi(text.substr(exponent + 1));
  return std::clamp(decimals, 0, 15);
}

// A Shapefile writes numbers in fixed columns: give each real field the
// decimals its values need and each text field the bytes its longest value
// needs, so that 862.57 is written as 862.57.
void FitWidths(OGRFieldDefn& definition, const SolutionLayer& layer, size_t field) {
  // Whole-number fields keep the driver's default width.
  if (layer.fields[field].type == LayerFieldType::Whole) return;
  int decimals = 0, width = 1;
  // The first pass finds the longest text and the most decimals any real value needs.
  for (const LayerFeature& feature : layer.features) {
    const LayerValue& value = feature.values[field];
    if (value.kind == LayerValue::Kind::Text) width = std::max(width, static_cast<int>(value.text.size()));
    if (value.kind == LayerValue::Kind::Real) decimals = std::max(decimals, DecimalsOf(value.real));
  }
  if (layer.fields[field].type == LayerFieldType::Text) {
    // Text fields are capped at 254 bytes.
    definition.SetWidth(std::min(width, 254));
    return;
  }
  for (const LayerFeature& feature : layer.features) {
    const LayerValue& value = feature.values[field];
    if (value.kind != LayerValue::Kind::Real) continue;
    char text[400];
    // The second pass measures each real printed with the shared decimals. For 862.57 and 3.1 the
    // decimals are 2, the printed widths are 6 and 4, and the field becomes 6 wide with precision
    // 2.
    width = std::max(width, std::snprintf(text, sizeof text, "%.*f", decimals, value.real));
  }
  if (width > 24) return;  // too wide for fixed columns: the driver's default
  // The width is at least decimals + 2, so 0.05 still gets 4 columns.
  definition.SetWidth(std::max(width, decimals + 2));
  definition.SetPrecision(decimals);
}

void SetValue(OGRFeature& feature, int index, const LayerValue& value) {
  switch (value.kind) {
    case LayerValue::Kind::Null:
      // A null value is written as an explicit null, not left unset.
      feature.SetFieldNull(index);
      break;
    case LayerValue::Kind::Whole:
      feature.SetField(index, static_cast<GIntBig>(value.whole));
      break;
    case LayerValue::Kind::Real:
      feature.SetField(index, value.real);
      break;
    case LayerValue::Kind::Text:
      feature.SetField(index, value.text.c_str());
      break;
  }
}

// ---- geometry ----

std::unique_ptr<OGRGeometry> Geometry(const LayerFeature& feature, LayerGeometry kind) {
  // A point feature uses only its first position; at(0) throws std::out_of_range if the feature
  // has none. A line uses all its positions, in order.
  if (kind == LayerGeometry::Point)
    return std::make_unique<OGRPoint>(feature.points.at(0).x, feature.points.at(0).y);
  auto line = std::make_unique<OGRLineString>();
  for (const MapPoint& p : feature.points) line->addPoint(p.x, p.y);
  return line;
}

// ---- writing ----

struct LayerTarget {
  std::string layerName;
  bool withLayerField = false;  // the merged GeoJSON names each feature's layer
};

class LayerWriter {
 public:
  LayerWriter(GDALDataset& dataset, ExportFormat format, const Crs& crs, const PointTransform& transform)
      : dataset_(dataset), format_(format), crs_(crs), transform_(transform) {}

  // Creates a layer of the layer's single geometry type, then its fields in the layer's order.
  // Shapefile widths are fitted to the data. Returns empty text on success and a message on the
  // first failure.
  std::string Write(const SolutionLayer& layer, const std::string& name) {
    OGRLayer* target = Create(name, layer.geometry, true);
    if (!target) return "cannot create layer [" + name + "]";
    for (size_t k = 0; k < layer.fields.size(); ++k) {
      OGRFieldDefn definition(layer.fields[k].name.c_str(), FieldType(layer.fields[k].type));
      if (format_ == ExportFormat::Shapefile) FitWidths(definition, layer, k);
      if (target->CreateField(&definition) != OGRERR_NONE)
        return "cannot create field [" + layer.fields[k].name + "]";
    }
    return WriteFeatures(*target, layer, {});
  }

  // Every layer into one (GeoJSON): the fields of all, and "layer" first.
  std::string WriteMerged(const std::vector<SolutionLayer>& layers, const std::string& name) {
    OGRLayer* target = Create(name, LayerGeometry::Point, false);
    if (!target) return "cannot create layer [" + name + "]";
    OGRFieldDefn layerField("layer", OFTString);
    if (target->CreateField(&layerField) != OGRERR_NONE) return "cannot create field [layer]";
    for (const SolutionLayer& layer : layers)
      for (const LayerField& field : layer.fields) {
        if (target->GetLayerDefn()->GetFieldIndex(field.name.c_str()) >= 0) continue;
        OGRFieldDefn definition(field.name.c_str(), FieldType(field.type));
        if (target->CreateField(&definition) != OGRERR_NONE)
          return "cannot create field [" + field.name + "]";
      }
    for (const SolutionLayer& layer : layers) {
      const std::string error = WriteFeatures(*target, layer, layer.name);
      if (!error.empty()) return error;
    }
    return {};
  }

 private:
  GDALDataset& dataset_;
  ExportFormat format_;
  // These are references, so the writer must not outlive the Crs and PointTransform it was given.
  // It lives only inside MakeDataset, during Export.
  const Crs& crs_;
  const PointTransform& transform_;

  // A layer of one geometry type (typed), or of points and lines together.
  OGRLayer* Create(const std::string& name, LayerGeometry geometry, bool typed) {
    // Shapefiles are written as UTF-8 and GeoJSON follows RFC 7946, which expects WGS 84 longitude
    // and latitude. In CSV, points become X and Y columns and lines become WKT.
    CPLStringList options;
    if (format_ == ExportFormat::Shapefile) options.SetNameValue("ENCODING", "UTF-8");
    if (format_ == ExportFormat::GeoJson) options.SetNameValue("RFC7946", "YES");
    if (format_ == ExportFormat::Csv)
      options.SetNameValue("GEOMETRY", geometry == LayerGeometry::Point ? "AS_XY" : "AS_WKT");
    const OGRwkbGeometryType type = !typed                             ? wkbUnknown
                                    : geometry == LayerGeometry::Point ? wkbPoint
                                                                       : wkbLineString;
    return dataset_.CreateLayer(name.c_str(), const_cast<OGRSpatialReference*>(crs_.reference()), type,
                                options.List());
  }

  std::string WriteFeatures(OGRLayer& target, const SolutionLayer& layer, const std::string& layerName) {
    OGRFeatureDefn* definition = target.GetLayerDefn();
    for (const LayerFeature& source : layer.features) {
      const OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(definition));
      if (!layerName.empty()) feature->SetField("layer", layerName.c_str());
      for (size_t k = 0; k < layer.fields.size(); ++k)
        SetValue(*feature, definition->GetFieldIndex(layer.fields[k].name.c_str()), source.values[k]);
      std::unique_ptr<OGRGeometry> geometry = Geometry(source, layer.geometry);
      // Reprojection happens before the geometry is handed over. On failure the unique_ptr still
      // owns it and frees it. After release, the feature owns it.
      if (!Transformed(*geometry)) return "a position of layer [" + layer.name + "] cannot be reprojected";
      feature->SetGeometryDirectly(geometry.release());
      if (target.CreateFeature(feature.get()) != OGRERR_NONE)
        return "cannot write a feature of [" + layer.name + "]";
    }
    return {};
  }

  bool Transformed(OGRGeometry& geometry) const {
    // Geometry makes only points and line strings, so everything that is not a point is treated as
    // a line string. The first position that fails stops the feature.
    if (geometry.getGeometryType() == wkbPoint) {
      OGRPoint& point = *geometry.toPoint();
      double x = point.getX(), y = point.getY();
      if (!transform_.Apply(x, y)) return false;
      point.setX(x);
      point.setY(y);
      return true;
    }
    OGRLineString& line = *geometry.toLineString();
    for (int k = 0; k < line.getNumPoints(); ++k) {
      double x = line.getX(k), y = line.getY(k);
      if (!transform_.Apply(x, y)) return false;
      line.setPoint(k, x, y);
    }
    return true;
  }
};

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // Returns the folder with a trailing "/", or empty text for a bare file name; "out/sol.shp"
  // gives "out/".
  return parent.empty() ? std::string() : parent.string() + "/";
}

// The files of a data set of one file per layer, made in memoryFolder, placed beside path.
std::vector<ExportedFile> CollectFiles(const std::string& memoryFolder, const std::string& path) {
  std::vector<ExportedFile> files;
  // Every file the driver made in the memory folder is taken, sidecar files included. The names
  // are sorted so the bundle's order does not depend on the folder listing, and each file is
  // placed beside path, so "sol_sites.shp" becomes "out/sol_sites.shp".
  const CPLStringList names(VSIReadDir(memoryFolder.c_str()));
  std::vector<std::string> sorted;
  for (int k = 0; k < names.size(); ++k) sorted.emplace_back(names[k]);
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted)
    files.push_back({FolderOf(path) + name, MemoryFileBytes(memoryFolder + "/" + name)});
  return files;
}

// Makes one data set of the format in memory and has `write` fill it.
template <typename WriteLayers>
std::string MakeDataset(const std::string& memoryName, ExportFormat format, const Crs& target,
                        const PointTransform& transform, WriteLayers write) {
  GdalMessages messages;
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(DriverName(format));
  // A size of 0 by 0 with no bands asks the driver for a vector data set. The unique_ptr closes
  // the data set when MakeDataset returns, which flushes it into memory before the caller reads
  // the bytes.
  const std::unique_ptr<GDALDataset> dataset(
      driver ? driver->Create(memoryName.c_str(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr);
  if (!dataset) return "cannot be made" + messages.Reason();
  LayerWriter writer(*dataset, format, target, transform);
  const std::string error = write(writer);
  // On success the empty text is returned as is, with no GDAL reason added.
  return error.empty() ? error : error + messages.Reason();
}

// The layers in the format: one data set holding every layer (GeoPackage; the
// GeoJSON collection when `oneCollection` names it), or one per layer named
// "<stem>_<layer>" beside path.
ExportBundle Export(const std::vector<SolutionLayer>& layers, const Crs& crs, const std::string& path,
                    ExportFormat format, const std::string& oneCollection = {}) {
  GdalMessages messages;
  const MemoryFolder folder;
  // Only GeoJSON is reprojected. For the other formats the target equals the source, so the
  // transform is the identity.
  const Crs target = format == ExportFormat::GeoJson ? Crs::Wgs84() : crs;
  const PointTransform transform(crs, target);
  // A transform that cannot be built stops the export before any data set is made.
  if (!transform.usable()) return {"File [" + path + "]: " + transform.error(), {}};
  const std::string extension = std::filesystem::path(path).extension().string();
  ExportBundle bundle;
  if (OneFilePerLayer(format) && oneCollection.empty()) {
    const std::string layerFolder = folder.path() + "/layers";
    VSIMkdir(layerFolder.c_str(), 0755);
    for (const SolutionLayer& layer : layers) {
      // Each layer's file is named after the path's stem and the layer: "out/sol.shp" with the
      // layer "sites" gives "sol_sites.shp".
      const std::string name = StemOf(path) + "_" + layer.name;
      const std::string error = MakeDataset(layerFolder + "/" + name + extension, format, target, transform,
                                            [&](LayerWriter& writer) { return writer.Write(layer, name); });
      // The first layer that fails ends the export, and the bundle then holds the error and no
      // files.
      if (!error.empty()) return {"File [" + FolderOf(path) + name + extension + "] " + error, {}};
    }
    bundle.files = CollectFiles(layerFolder, path);
    return bundle;
  }
  const std::string memoryName =
      folder.path() + "/" +
      (path == "-" ? "solution.geojson" : std::filesystem::path(path).filename().string());
  const std::string error = MakeDataset(memoryName, format, target, transform, [&](LayerWriter& writer) {
    if (!oneCollection.empty()) return writer.WriteMerged(layers, oneCollection);
    for (const SolutionLayer& layer : layers) {
      const std::string failure = writer.Write(layer, layer.name);
      if (!failure.empty()) return failure;
    }
    return std::string();
  });
  if (!error.empty()) return {"File [" + path + "] " + error, {}};
  // Only the named file is read back from memory.
  bundle.files.push_back({path, MemoryFileBytes(memoryName)});
  return bundle;
}

}  // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& path) {
  // The extension is compared in lower case, so ".SHP" is also recognised, and both ".geojson" and
  // ".json" mean GeoJSON.
  const std::string extension = Lower(std::filesystem::path(path).extension().string());
  if (extension == ".gpkg") return ExportFormat::GeoPackage;
  if (extension == ".shp") return ExportFormat::Shapefile;
  if (extension == ".geojson" || extension == ".json") return ExportFormat::GeoJson;
  if (extension == ".csv") return ExportFormat::Csv;
  return std::nullopt;
}

Crs DataCrsOf(const ModelState& m) {
  // Stored WKT takes precedence. Otherwise MetricCode 'G' gives WGS 84, and any other code gives
  // no system.
  if (!m.CrsDefinition.empty()) return Crs::FromWkt(m.CrsDefinition);
  return m.MetricCode == 'G' ? Crs::Wgs84() : Crs();
}

std::string GeoJsonProblem(const ModelState& m, const std::string& path) {
  // GeoJSON is always reprojected to WGS 84, so it needs a system to convert from.
  if (!DataCrsOf(m).empty()) return {};
  return "File [" + path +
         "] is not written: GeoJSON holds longitude and latitude, and these data have no coordinate "
         "reference "
         "system to convert from (they were read from a text file of plain x and y). Write GeoPackage "
         "(.gpkg), "
         "Shapefile (.shp) or CSV (.csv) instead.";
}

// Empty text means the path can be exported.
std::string ExportProblem(const ModelState& m, const std::string& path) {
  const std::optional<ExportFormat> format = ExportFormatOf(path);
  if (!format)
    return "File [" + path +
           "]: the extension names no GIS format; use .gpkg (GeoPackage), .shp (Shapefile), .geojson "
           "(GeoJSON) "
           "or .csv (CSV)";
  return *format == ExportFormat::GeoJson ? GeoJsonProblem(m, path) : std::string();
}

ExportBundle ExportSolution(const ModelState& m, const std::string& path) {
  const std::string problem = ExportProblem(m, path);
  if (!problem.empty()) return {problem, {}};
  // Dereferencing the format relies on ExportProblem having already returned a message for any
  // path without a known format.
  return ExportLayers(SolutionLayers(m), DataCrsOf(m), path, *ExportFormatOf(path));
}

ExportBundle ExportLayers(const std::vector<SolutionLayer>& layers, const Crs& crs, const std::string& path,
                          ExportFormat format) {
  return Export(layers, crs, path, format);
}

namespace {

// Layers as one GeoJSON FeatureCollection, each feature naming its layer.
ExportBundle OneCollection(const ModelState& m, const std::string& path,
                           const std::vector<SolutionLayer>& layers,
                           const std::string& nameOnStandardOutput) {
  const std::string problem = GeoJsonProblem(m, path);
  if (!problem.empty()) return {problem, {}};
  // A non-empty collection name always selects the merged single data set. For "-" the caller's
  // name is used, and otherwise the path's stem, so "maps/run.geojson" writes the collection
  // "run".
  return Export(layers, DataCrsOf(m), path, ExportFormat::GeoJson,
                path == "-" ? nameOnStandardOutput : StemOf(path));
}

}  // namespace

ExportBundle MappingGeoJson(const ModelState& m, const std::string& path) {
  return OneCollection(m, path, SolutionLayers(m), "solution");
}

ExportBundle PlantLinksGeoJson(const ModelState& m, const std::string& path) {
  return OneCollection(m, path, {PlantLinkLayer(m)}, "plant_links");
}

// Lists every file a per-layer export of the standard layers could produce. "out/sol.shp" gives
// out/sol_<layer> with .shp, .shx, .dbf, .prj and .cpg for each name in SolutionLayerNames. A
// GeoPackage or an unknown extension gives just path.
std::vector<std::string> PossibleExportFiles(const std::string& path) {
  const std::optional<ExportFormat> format = ExportFormatOf(path);
  if (!format || !OneFilePerLayer(*format)) return {path};
  const std::string extension = std::filesystem::path(path).extension().string();
  std::vector<std::string> extensions{extension};
  if (*format == ExportFormat::Shapefile)
    for (const char* sidecar : {".shx", ".dbf", ".prj", ".cpg"}) extensions.emplace_back(sidecar);
  std::vector<std::string> files;
  for (const char* layer : SolutionLayerNames)
    for (const std::string& ext : extensions) files.push_back(FolderOf(path) + StemOf(path) + "_" + layer + ext);
  return files;
}

std::string WriteBundle(const ExportBundle& bundle) {
  // A bundle that holds an error writes nothing. Otherwise the first failing file stops the loop,
  // and the files written before it stay on disk.
  if (!bundle.error.empty()) return bundle.error;
  for (const ExportedFile& file : bundle.files) {
    const std::string error = WriteFileAtomically(file.path, file.bytes);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace korvelan::gis
