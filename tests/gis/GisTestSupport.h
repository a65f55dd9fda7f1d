#pragma once
// Real GDAL on files made in a folder of the test's own.
#include <gdal_utils.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GdalSession.h"
#include "GisLoad.h"
#include "data/DataLoad.h"
#include "solve/Evaluation.h"

namespace gistest {

// A folder made for one test and removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/korvelan-gis-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ogr2ogr in the test's process: converts source into target with the
// program's options ("-f", "GPKG", "-t_srs", "EPSG:32633", ...).
inline void Translate(const std::string& source, const std::string& target,
                      std::vector<std::string> options) {
  const korvelan::gis::GdalMessages quiet;  // OpenStreetMap areas warn of unclosed rings
  std::vector<char*> argv;
  for (std::string& option : options) argv.push_back(option.data());
  argv.push_back(nullptr);
  GDALVectorTranslateOptions* parsed = GDALVectorTranslateOptionsNew(argv.data(), nullptr);
  ASSERT_NE(parsed, nullptr);
  GDALDatasetH input = GDALOpenEx(source.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  ASSERT_NE(input, nullptr) << source;
  int usageError = 0;
  GDALDatasetH output = GDALVectorTranslate(target.c_str(), nullptr, 1, &input, parsed, &usageError);
  GDALVectorTranslateOptionsFree(parsed);
  ASSERT_NE(output, nullptr) << target;
  GDALClose(output);
  GDALClose(input);
}

// A GeoJSON FeatureCollection of points (longitude, latitude) with properties
// given as raw JSON member lists.
struct PointFeature {
  double x, y;
  std::string properties;  // e.g. "\"name\": \"Berlin\", \"pop\": 3645"
};
inline std::string PointCollection(const std::vector<PointFeature>& points) {
  std::ostringstream text;
  text.precision(17);
  text << "{\"type\": \"FeatureCollection\", \"features\": [";
  for (size_t k = 0; k < points.size(); ++k)
    text << (k ? ", " : "") << "{\"type\": \"Feature\", \"properties\": {" << points[k].properties
         << "}, \"geometry\": {\"type\": \"Point\", \"coordinates\": [" << points[k].x << ", " << points[k].y
         << "]}}";
  text << "]}";
  return text.str();
}

// Three European cities with population (thousands) and a fixed cost.
inline std::vector<PointFeature> Cities() {
  return {{13.405, 52.52, "\"name\": \"Berlin\", \"pop\": 3645, \"cost\": 862.57"},
          {2.3522, 48.8566, "\"name\": \"Paris\", \"pop\": 2161, \"cost\": 1200"},
          {16.3738, 48.2082, "\"name\": \"Wien\", \"pop\": 1897, \"cost\": 0.5"}};
}

// Plans and loads GIS inputs into m as the batch program does; the first
// error (planning or loading), or empty.
struct Loaded {
  std::string error;
  std::vector<std::string> notes;
};
inline Loaded LoadGis(korvelan::ModelState& m, const korvelan::gis::GisInput& demand,
                      const korvelan::gis::GisInput* sites = nullptr, char chosenMetric = 0,
                      bool km = false) {
  using namespace korvelan;
  Loaded loaded;
  LoadRequest request;
  const gis::DemandLayerPlan plan = gis::PlanDemandLayer(demand, chosenMetric);
  if (!plan.error.empty()) return {plan.error, {}};
  if (!plan.decision.note.empty()) loaded.notes.push_back(plan.decision.note);
  gis::UseDemandLayer(request, plan);
  if (sites) {
    const gis::SitesLayerPlan sitesPlan = gis::PlanSitesLayer(*sites, plan.decision.data);
    if (!sitesPlan.error.empty()) return {sitesPlan.error, loaded.notes};
    if (!sitesPlan.note.empty()) loaded.notes.push_back(sitesPlan.note);
    gis::UseSitesLayer(request, sitesPlan);
  }
  request.UseKilometers = km;
  const LoadRulesOutcome rules = ApplyLoadFormRules(request);
  if (!rules.notice.empty()) loaded.notes.push_back(rules.notice);
  loaded.error = rules.error.empty() ? LoadDataSet(m, request) : rules.error;
  return loaded;
}

// Opens the sites and assigns every demand node to its nearest open site.
inline void OpenSites(korvelan::ModelState& m, std::initializer_list<int> sites) {
  korvelan::ClearSolution(m);
  for (int j : sites) m.Node(j).Located = 1;
  korvelan::RebuildLocatedList(m);
  korvelan::AssignToNearest(m);
  m.ReportProblemCode = m.ProblemCode = 'M';
}

inline korvelan::gis::GisInput Input(const std::string& path, korvelan::gis::FieldMapping fields = {},
                                     const std::string& crs = {}) {
  return {korvelan::gis::SplitLayerRef(path), std::move(fields), crs};
}

}  // namespace gistest
