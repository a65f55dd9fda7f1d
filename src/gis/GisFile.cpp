/*
 * Decides which paths are read through GDAL and opens them read-only as vector data sets.
 * SplitLayerRef and IsFile check the file system to tell a path from "FILE:LAYER" text. IsGisFile
 * rules out the program's own text formats, then accepts a known extension, then asks GDAL. A
 * VectorFile owns one GDAL dataset from Open until its destructor closes it. FindLayer resolves a
 * layer in that dataset. Failures come back as message text through an error argument, naming the
 * file.
 */
#include "GisFile.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "GdalSession.h"
#include "GisText.h"

namespace korvelan::gis {

namespace {

std::string LowerExtension(const std::string& path) {
  return Lower(std::filesystem::path(path).extension().string());
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

// Splitting at the last colon keeps a drive letter or earlier colons in the path:
// "C:\d\roads.gpkg:streets" gives path "C:\d\roads.gpkg" and layer "streets" when that file
// exists.
LayerRef SplitLayerRef(const std::string& text) {
  const size_t colon = text.rfind(':');
  // Text that names an existing file stays whole even if it holds a colon. A leading colon would
  // leave an empty path, so the text is also kept whole then.
  if (IsFile(text) || colon == std::string::npos || colon == 0) return {text, {}};
  const std::string path = text.substr(0, colon);
  if (!IsFile(path)) return {text, {}};
  return {path, text.substr(colon + 1)};
}

bool IsTextDataFile(const std::string& path) {
  const std::string extension = LowerExtension(path);
  return extension == ".euc" || extension == ".grt" || extension == ".man" || extension == ".net";
}

bool IsGisFile(const std::string& path) {
  if (IsTextDataFile(path)) return false;
  static const std::array<const char*, 14> extensions = {".gpkg", ".shp", ".geojson", ".json", ".fgb",
                                                         ".kml",  ".kmz", ".csv",     ".tsv",  ".osm",
                                                         ".pbf",  ".gml", ".sqlite",  ".gdb"};
  // A known extension answers without consulting GDAL; only other extensions fall through to the
  // driver probe below.
  const std::string extension = LowerExtension(path);
  for (const char* known : extensions)
    if (extension == known) return true;
  GdalMessages messages;
  const char* const vectorOnly[] = {nullptr};
  return GDALIdentifyDriverEx(path.c_str(), GDAL_OF_VECTOR, vectorOnly, nullptr) != nullptr;
}

std::unique_ptr<VectorFile> VectorFile::Open(const std::string& path, std::string& error) {
  GdalMessages messages;
  auto* dataset = static_cast<GDALDataset*>(
      GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!dataset) {
    // A missing file and an unreadable one get different messages; only the unreadable case
    // carries the reason gathered by GdalMessages.
    error = IsFile(path) ? "File [" + path + "] is not a GIS file that can be read" + messages.Reason()
                         : "File [" + path + "] does not exist";
    return nullptr;
  }
  return std::unique_ptr<VectorFile>(new VectorFile(path, dataset));
}

// Layers handed out by FindLayer belong to this dataset, so they must not be used after the
// VectorFile is destroyed.
VectorFile::~VectorFile() { GDALClose(dataset_); }

std::vector<std::string> VectorFile::LayerNames() const {
  std::vector<std::string> names;
  for (int k = 0; k < dataset_->GetLayerCount(); ++k) names.emplace_back(dataset_->GetLayer(k)->GetName());
  return names;
}

std::vector<LayerSummary> VectorFile::LayerSummaries() const {
  std::vector<LayerSummary> layers;
  for (int k = 0; k < dataset_->GetLayerCount(); ++k) {
    OGRLayer* layer = dataset_->GetLayer(k);
    layers.push_back({layer->GetName(), OGRGeometryTypeToName(layer->GetGeomType())});
  }
  return layers;
}

OGRLayer* VectorFile::FindLayer(const std::string& name, std::string& error) const {
  const int count = dataset_->GetLayerCount();
  // An empty name is only accepted when the file has exactly one layer; zero or several layers
  // give an error instead of a guess.
  if (name.empty()) {
    if (count == 1) return dataset_->GetLayer(0);
    error = count == 0
                ? "File [" + path_ + "] holds no layers"
                : "File [" + path_ + "] holds " + std::to_string(count) + " layers: name one as FILE:LAYER";
    return nullptr;
  }
  GdalMessages messages;
  OGRLayer* layer = dataset_->GetLayerByName(name.c_str());
  if (!layer) error = "File [" + path_ + "] holds no layer [" + name + "]";
  return layer;
}

std::string LayerWords(const std::string& path, const std::string& layer) {
  return "File [" + path + "], layer [" + layer + "]";
}

}  // namespace korvelan::gis
