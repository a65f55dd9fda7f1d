/*
 * Gathers what a layer shows before loading and guesses a field mapping from its field names.
 * PreviewLayer opens the file and layer and collects the field names, geometry type, count, the
 * layer's own system and the cell texts of up to `rows` features, then calls GuessFields. Names
 * are matched upper-cased, while the names returned keep their own case. A longitude/latitude
 * system is proposed only for a layer without one whose guessed coordinate fields are named so and
 * whose every value fits; that check reads the whole layer.
 */
#include "GisPreview.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "GdalSession.h"
#include "data/TextLines.h"

namespace korvelan::gis {

namespace {

std::string Upper(std::string text) {
  // Each char goes through unsigned char, since std::toupper is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The first field satisfying the test, or an empty text.
template <typename Test>
std::string FirstField(const std::vector<std::string>& fields, Test test) {
  for (const std::string& field : fields)
    if (test(Upper(field))) return field;
  return {};
}

std::string ExactOrContaining(const std::vector<std::string>& fields, const std::string& word) {
  // An exact name beats an earlier partial one: with fields UNIT_COST and COST, COST is chosen.
  std::string found = FirstField(fields, [&](const std::string& f) { return f == word; });
  if (found.empty())
    found = FirstField(fields, [&](const std::string& f) { return f.find(word) != std::string::npos; });
  return found;
}

bool OneOf(const std::string& name, std::initializer_list<const char*> words) {
  const std::string upper = Upper(name);
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return upper == w; });
}

std::string CellText(OGRFeature& feature, int k) {
  // An unset field and a null one both give an empty cell.
  if (!feature.IsFieldSetAndNotNull(k)) return {};
  return feature.GetFieldAsString(k);
}

// Every feature's x and y fields hold numbers within longitude and latitude ranges.
bool EveryValueFitsLonLat(OGRLayer& layer, const FieldMapping& fields) {
  const int xi = layer.GetLayerDefn()->GetFieldIndex(fields.x.c_str());
  const int yi = layer.GetLayerDefn()->GetFieldIndex(fields.y.c_str());
  layer.ResetReading();
  bool any = false;
  while (const OGRFeatureUniquePtr feature{layer.GetNextFeature()}) {
    const std::optional<double> x = ParseReal(CellText(*feature, xi));
    const std::optional<double> y = ParseReal(CellText(*feature, yi));
    // One unparsed or out-of-range value rules out the proposal; for example, a longitude of 200
    // returns false at once.
    if (!x || !y || std::fabs(*x) > 180 || std::fabs(*y) > 90) return false;
    any = true;
  }
  // A layer with no features proposes nothing.
  return any;
}

}  // namespace

bool NamedAsLonLat(const std::string& x, const std::string& y) {
  return OneOf(x, {"LON", "LONGITUDE", "LNG", "LONG", "@LON"}) && OneOf(y, {"LAT", "LATITUDE", "@LAT"});
}

FieldMapping GuessFields(const std::vector<std::string>& fields, bool hasGeometry) {
  FieldMapping guessed;
  // A prefix test: POPULATION and pop_2020 match, TOTPOP does not.
  guessed.demand = FirstField(fields, [](const std::string& f) { return f.rfind("POP", 0) == 0; });
  if (guessed.demand.empty()) guessed.demand = ExactOrContaining(fields, "DEMAND");
  guessed.fixedCost = ExactOrContaining(fields, "COST");
  guessed.name = ExactOrContaining(fields, "NAME");
  // A layer with geometry keeps x and y empty so that its geometry gives the coordinates.
  if (hasGeometry) return guessed;
  static const std::array<std::pair<const char*, const char*>, 7> pairs = {{{"LON", "LAT"},
                                                                            {"LONGITUDE", "LATITUDE"},
                                                                            {"@LON", "@LAT"},
                                                                            {"LNG", "LAT"},
                                                                            {"LONG", "LAT"},
                                                                            {"X", "Y"},
                                                                            {"EASTING", "NORTHING"}}};
  // Pairs are tried in order, and names must match whole: fields X, Y, LON and LAT give LON/LAT,
  // the earlier pair.
  for (const auto& [x, y] : pairs) {
    // The bindings are copied into named captures, as C++17 lambdas cannot capture structured
    // bindings.
    const std::string fx = FirstField(fields, [x = x](const std::string& f) { return f == x; });
    const std::string fy = FirstField(fields, [y = y](const std::string& f) { return f == y; });
    if (!fx.empty() && !fy.empty()) {
      guessed.x = fx;
      guessed.y = fy;
      break;
    }
  }
  return guessed;
}

LayerPreview PreviewLayer(const LayerRef& ref, int rows) {
  GdalMessages messages;
  LayerPreview preview;
  const std::unique_ptr<VectorFile> file = VectorFile::Open(ref.path, preview.error);
  OGRLayer* layer = file ? file->FindLayer(ref.layer, preview.error) : nullptr;
  if (!layer) return preview;
  preview.layerName = layer->GetName();
  OGRFeatureDefn* definition = layer->GetLayerDefn();
  for (int k = 0; k < definition->GetFieldCount(); ++k)
    preview.fields.emplace_back(definition->GetFieldDefn(k)->GetNameRef());
  const OGRwkbGeometryType type = layer->GetGeomType();
  preview.geometryType = OGRGeometryTypeToName(type);
  // Counting may read through the layer, so reading is reset before the rows are taken.
  preview.featureCount = CountFeatures(*layer);
  preview.crs = Crs::FromSpatialReference(layer->GetSpatialRef());
  layer->ResetReading();
  for (int r = 0; r < rows; ++r) {
    const OGRFeatureUniquePtr feature(layer->GetNextFeature());
    if (!feature) break;
    std::vector<std::string> cells;
    for (int k = 0; k < feature->GetFieldCount(); ++k) cells.push_back(CellText(*feature, k));
    preview.rows.push_back(std::move(cells));
  }
  // Any geometry type but none, unknown included, turns off coordinate guessing.
  preview.guessed = GuessFields(preview.fields, type != wkbNone);
  // The full read of EveryValueFitsLonLat comes last and runs only once the cheaper tests pass.
  if (preview.crs.empty() && !preview.guessed.x.empty() &&
      NamedAsLonLat(preview.guessed.x, preview.guessed.y) && EveryValueFitsLonLat(*layer, preview.guessed))
    preview.proposedCrs = "EPSG:4326";
  return preview;
}

}  // namespace korvelan::gis
