#pragma once
#include <memory>
#include <string>
#include <vector>

class GDALDataset;
class OGRLayer;

namespace korvelan::gis {

// A layer as a command line or a dialog names it: "FILE" or "FILE:LAYER".
struct LayerRef {
  std::string path;
  std::string layer;  // empty: the file's only layer
};

// "FILE:LAYER" splits at the last ":" when FILE names an existing file and the
// whole text does not; anything else is a path alone.
LayerRef SplitLayerRef(const std::string& text);

// The program's own text formats (.euc, .grt, .man, .net) are never read as GIS files.
bool IsTextDataFile(const std::string& path);
// True when path is to be read through GDAL: not a text data file, and either
// its extension is one of the GIS formats' (.gpkg, .shp, .geojson, .json,
// .fgb, .kml, .kmz, .csv, .tsv, .osm, .pbf, .gml, .sqlite, .gdb) or GDAL
// recognises it as a vector data set.
bool IsGisFile(const std::string& path);

// A layer as a chooser lists it.
struct LayerSummary {
  std::string name;
  std::string geometryType;  // "Point", "Multi Polygon", "None", ...
};

// A vector data set opened read-only.
class VectorFile {
 public:
  // Opens path; on failure the result is empty and error says why (the file
  // named, GDAL's reason added).
  static std::unique_ptr<VectorFile> Open(const std::string& path, std::string& error);
  ~VectorFile();
  VectorFile(const VectorFile&) = delete;
  VectorFile& operator=(const VectorFile&) = delete;

  const std::string& path() const { return path_; }
  std::vector<std::string> LayerNames() const;
  std::vector<LayerSummary> LayerSummaries() const;
  // The named layer, or the only one when name is empty; nullptr and the
  // reason in error otherwise ("holds no layer [x]", "holds 3 layers: name one").
  OGRLayer* FindLayer(const std::string& name, std::string& error) const;

 private:
  VectorFile(std::string path, GDALDataset* dataset) : path_(std::move(path)), dataset_(dataset) {}
  std::string path_;
  GDALDataset* dataset_;
};

// "File [path], layer [name]" - the start of every message about a layer.
std::string LayerWords(const std::string& path, const std::string& layer);

}  // namespace korvelan::gis
