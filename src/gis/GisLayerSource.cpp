/*
 * Reads nodes (coordinates, optional demand, fixed cost and name) from one layer of a GIS vector
 * file under a field mapping. LayerNodeSource::Create opens the file and resolves the layer. It
 * checks that every mapped field exists, then records a display name, a feature count, the first
 * record's text and the layer's coordinate system. The dataset is closed again, so Read reopens
 * the file by path and layer name on each call. Place sets the systems Read transforms between;
 * until it is called both are the layer's own. Read hands the layer to FeatureReader, which fails
 * the whole read at the first bad feature, returning no nodes.
 */
#include "GisLayerSource.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <tuple>

#include "GdalSession.h"
#include "GisText.h"

namespace korvelan::gis {

namespace {

std::string Trimmed(const char* text) {
  // A null field string is treated as empty; only spaces and tabs are stripped, so "  Mill \t"
  // becomes "Mill" and an all-blank value becomes empty.
  const std::string value = text ? text : "";
  const size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A field's value as text for the readers' rules; no value when it is null.
std::optional<std::string> ValueToken(OGRFeature& feature, int index) {
  // Unset and null fields give no token, so callers can tell a null from an empty string.
  if (!feature.IsFieldSetAndNotNull(index)) return std::nullopt;
  switch (feature.GetFieldDefnRef(index)->GetType()) {
    case OFTInteger:
    case OFTInteger64:
      return std::to_string(feature.GetFieldAsInteger64(index));
    case OFTReal:
      return ShortestText(feature.GetFieldAsDouble(index));
    default:
      return Trimmed(feature.GetFieldAsString(index));
  }
}

std::string FeatureWords(const std::string& layerWords, long long fid) {
  return layerWords + ", feature " + std::to_string(fid);
}

// The field's index, or -1 when it is not mapped.
int FieldIndex(OGRLayer& layer, const std::string& name) {
  // An empty name means the field is unmapped; GDAL also returns -1 for a name the layer lacks,
  // which CheckMapping rules out beforehand.
  return name.empty() ? -1 : layer.GetLayerDefn()->GetFieldIndex(name.c_str());
}

std::string FieldList(OGRLayer& layer) {
  OGRFeatureDefn* definition = layer.GetLayerDefn();
  std::string list;
  for (int k = 0; k < definition->GetFieldCount(); ++k)
    list += (k ? ", " : "") + std::string(definition->GetFieldDefn(k)->GetNameRef());
  // "(none)" keeps the error message readable for a layer with no attribute fields.
  return list.empty() ? "(none)" : list;
}

std::string CheckMapping(OGRLayer& layer, const std::string& words, const FieldMapping& fields) {
  // x and y must be mapped together or not at all; with neither, positions come from the geometry.
  if (fields.x.empty() != fields.y.empty()) return words + ": coordinates need both an x field and a y field";
  if (!fields.demand2.empty() && fields.demand.empty())
    return words + ": a second demand field needs a first demand field";
  // Every mapped name must exist in the layer, so the per-feature reads can rely on a valid index.
  for (const std::string* name :
       {&fields.demand, &fields.demand2, &fields.fixedCost, &fields.name, &fields.x, &fields.y})
    if (!name->empty() && FieldIndex(layer, *name) < 0)
      return words + " has no field [" + *name + "]; its fields are " + FieldList(layer);
  return {};
}

// Gives text such as "id=3; name=Mill; Point": null fields show as "name=", and the geometry type
// is appended when there is one.
std::string RecordText(OGRFeature& feature) {
  std::string text;
  for (int k = 0; k < feature.GetFieldCount(); ++k) {
    const std::optional<std::string> token = ValueToken(feature, k);
    text +=
        (k ? "; " : "") + std::string(feature.GetFieldDefnRef(k)->GetNameRef()) + "=" + token.value_or("");
  }
  if (const OGRGeometry* geometry = feature.GetGeometryRef())
    text += (text.empty() ? "" : "; ") + std::string(OGRGeometryTypeToName(geometry->getGeometryType()));
  return text;
}

enum class Family { None, Points, Areas };

struct GeometryPoint {
  std::string problem;  // after the feature's words
  double x = 0, y = 0;
  Family family = Family::None;
  std::string type;
};

// Reduces a feature's geometry to one point and its family. The problem text is meant to follow
// the feature's words.
GeometryPoint PointOf(const OGRGeometry* geometry) {
  GeometryPoint point;
  if (!geometry || geometry->IsEmpty())
    return {": has no geometry; a node needs a point or an area (or x and y fields)", 0, 0, Family::None, {}};
  // wkbFlatten drops Z and M, so 3D and measured points are handled like plain ones.
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  point.type = OGRGeometryTypeToName(geometry->getGeometryType());
  if (OGR_GT_IsSubClassOf(type, wkbCurve) || OGR_GT_IsSubClassOf(type, wkbMultiCurve)) {
    point.problem =
        ": is a line (" + point.type + "); lines cannot be nodes, a node needs a point or an area";
    return point;
  }
  OGRPoint inside;
  if (type == wkbPoint) {
    point.family = Family::Points;
    inside = *geometry->toPoint();
  } else if (type == wkbMultiPoint) {
    const OGRMultiPoint* points = geometry->toMultiPoint();
    // A MultiPoint counts as a point only when it holds exactly one point.
    if (points->getNumGeometries() != 1) {
      point.problem = ": is a MultiPoint of " + std::to_string(points->getNumGeometries()) +
                      " points; a node needs one point";
      return point;
    }
    point.family = Family::Points;
    inside = *points->getGeometryRef(0);
  } else if (OGR_GT_IsSubClassOf(type, wkbSurface) || OGR_GT_IsSubClassOf(type, wkbMultiSurface)) {
    point.family = Family::Areas;
    // PointOnSurface gives a point lying inside the area, unlike a centroid, which can fall
    // outside a concave or multi-part shape; the result is owned here and freed on return.
    const std::unique_ptr<OGRGeometry> onSurface(OGRGeometry::FromHandle(
        OGR_G_PointOnSurface(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(geometry)))));
    // A null, empty or non-point result is reported rather than giving the node an arbitrary
    // position.
    if (!onSurface || onSurface->IsEmpty() || wkbFlatten(onSurface->getGeometryType()) != wkbPoint) {
      point.problem = ": the area (" + point.type + ") has no point inside it";
      return point;
    }
    inside = *onSurface->toPoint();
  } else {
    // Anything else, such as a geometry collection, is rejected with its type named.
    point.problem = ": is a " + point.type + "; a node needs a point or an area";
    return point;
  }
  point.x = inside.getX();
  point.y = inside.getY();
  return point;
}

const char* FamilyName(Family family) { return family == Family::Areas ? "areas" : "points"; }

// Reads one layer's features into nodes, stopping at the first bad one.
class FeatureReader {
 public:
  FeatureReader(OGRLayer& layer, const std::string& words, const FieldMapping& fields,
                const NodeFileRequest& request, const PointTransform& transform)
      : layer_(layer), words_(words), fields_(fields), request_(request), transform_(transform) {}

  NodeFileResult ReadAll() {
    NodeFileResult result;
    layer_.ResetReading();
    // Features beyond maxNodes are never read; a maxNodes of zero or less reads none.
    while (static_cast<int>(result.nodes.size()) < request_.maxNodes) {
      const OGRFeatureUniquePtr feature(layer_.GetNextFeature());
      if (!feature) break;
      LoadedNode node;
      const std::string problem = ReadFeature(*feature, node);
      // One bad feature discards every node already read and returns only the problem.
      if (!problem.empty()) return {{}, problem};
      result.nodes.push_back(std::move(node));
    }
    return result;
  }

 private:
  OGRLayer& layer_;
  const std::string& words_;
  const FieldMapping& fields_;
  const NodeFileRequest& request_;
  const PointTransform& transform_;
  // The first geometry family seen and its feature id, so a later feature of the other family can
  // be reported against it.
  Family family_ = Family::None;
  long long familyFeature_ = 0;
  // Set by ReadFeature before any helper builds a message from it.
  std::string here_;  // the words of the feature being read

  std::string FieldProblem(const std::string& field, const std::string& problem) const {
    return here_ + ", field [" + field + "]: " + problem;
  }

  // The value of a mapped field by the readers' rules; `absent` when unmapped.
  std::string Value(OGRFeature& feature, const std::string& field, NodeValue role, long double absent,
                    long double& value) const {
    // An unmapped field yields `absent` with no problem, while a mapped field that is null is an
    // error.
    if (field.empty()) {
      value = absent;
      return {};
    }
    const std::optional<std::string> token = ValueToken(feature, FieldIndex(layer_, field));
    if (!token) return FieldProblem(field, "is empty (null)");
    // Coordinates from fields are still untransformed here, so they are not held to the request's
    // metric; Placed checks them under it after transforming.
    const char metric = role == NodeValue::XCoord || role == NodeValue::YCoord ? 'E' : request_.metric;
    const std::string problem = NodeValueProblem(role, *token, metric, value);
    return problem.empty() ? problem : FieldProblem(field, problem);
  }

  std::string CoordinatesFromFields(OGRFeature& feature, double& x, double& y) const {
    long double vx = 0, vy = 0;
    std::string problem = Value(feature, fields_.x, NodeValue::XCoord, 0, vx);
    // y is read only when x succeeded, so the first failing field is the one reported.
    if (problem.empty()) problem = Value(feature, fields_.y, NodeValue::YCoord, 0, vy);
    x = static_cast<double>(vx);
    y = static_cast<double>(vy);
    return problem;
  }

  std::string CoordinatesFromGeometry(OGRFeature& feature, double& x, double& y) {
    const GeometryPoint point = PointOf(feature.GetGeometryRef());
    if (!point.problem.empty()) return here_ + point.problem;
    if (family_ == Family::None) {
      family_ = point.family;
      familyFeature_ = feature.GetFID();
    } else if (family_ != point.family) {
      // This message is about the whole layer, so it uses the layer's words rather than the
      // feature's.
      return words_ + " holds several geometry types (" + FamilyName(family_) + " such as feature " +
             std::to_string(familyFeature_) + ", " + FamilyName(point.family) + " such as feature " +
             std::to_string(feature.GetFID()) + "); a layer of nodes holds points or areas, not both";
    }
    x = point.x;
    y = point.y;
    return {};
  }

  // The transformed coordinates by the readers' rules (longitude and latitude
  // ranges for great-circle data, finite numbers always).
  std::string Placed(double& x, double& y) const {
    // Each axis is formatted with ShortestText and checked as text under the request's metric,
    // e.g. a longitude out of range for great-circle data; the parsed value in `checked` is
    // discarded.
    if (!transform_.Apply(x, y))
      return here_ + ": its coordinates cannot be transformed" + transform_.error();
    long double checked = 0;
    for (const auto& [role, value, axis] :
         {std::tuple{NodeValue::XCoord, x, "x"}, std::tuple{NodeValue::YCoord, y, "y"}}) {
      const std::string problem = NodeValueProblem(role, ShortestText(value), request_.metric, checked);
      if (!problem.empty()) return here_ + ", coordinate " + axis + ": " + problem;
    }
    return {};
  }

  std::string ReadFeature(OGRFeature& feature, LoadedNode& node) {
    here_ = FeatureWords(words_, feature.GetFID());
    double x = 0, y = 0;
    // When x and y fields are mapped, the geometry is ignored entirely.
    std::string problem =
        fields_.x.empty() ? CoordinatesFromGeometry(feature, x, y) : CoordinatesFromFields(feature, x, y);
    if (problem.empty()) problem = Placed(x, y);
    if (!problem.empty()) return problem;
    node.XCoord = x;
    node.YCoord = y;
    if (request_.kind == NodeFileKind::Demand) {
      long double d1 = 0, d2 = 0;
      // An unmapped first demand counts as 1 and an unmapped second demand as 0.
      problem = Value(feature, fields_.demand, NodeValue::Demand, 1, d1);
      if (problem.empty()) problem = Value(feature, fields_.demand2, NodeValue::Demand, 0, d2);
      if (!problem.empty()) return problem;
      const Extended w = request_.demandWeight;
      // With both fields, the demand is blended by the weight: d1 = 10, d2 = 20 and w = 0.25 give
      // 10*0.25 + 20*0.75 = 17.5.
      node.Demand = fields_.demand2.empty() ? d1 : d1 * w + d2 * (Extended(1) - w);
    }
    long double fixedCost = 0;
    problem = Value(feature, fields_.fixedCost, NodeValue::FixedCost, 0, fixedCost);
    if (!problem.empty()) return problem;
    node.FixedCost = fixedCost;
    // A null or unmapped name leaves the node's NodeName as it was.
    if (!fields_.name.empty()) {
      const int index = FieldIndex(layer_, fields_.name);
      if (feature.IsFieldSetAndNotNull(index)) node.NodeName = NameFromField(feature.GetFieldAsString(index));
    }
    return {};
  }
};

}  // namespace

int CountFeatures(OGRLayer& layer) {
  // Passing TRUE lets the driver count expensively when needed; a negative result means the count
  // is unknown. Large counts are clamped to the int range.
  const GIntBig announced = layer.GetFeatureCount(TRUE);
  if (announced >= 0) return static_cast<int>(std::min<GIntBig>(announced, std::numeric_limits<int>::max()));
  // Some drivers (OpenStreetMap) only know the count after reading every feature.
  int count = 0;
  // Counting reads to the end of the layer, so callers must reset reading before reading features
  // again.
  layer.ResetReading();
  while (const OGRFeatureUniquePtr feature{layer.GetNextFeature()}) ++count;
  return count;
}

std::shared_ptr<LayerNodeSource> LayerNodeSource::Create(const LayerRef& ref, const FieldMapping& fields,
                                                         std::string& error) {
  GdalMessages messages;
  const std::unique_ptr<VectorFile> file = VectorFile::Open(ref.path, error);
  if (!file) return nullptr;
  OGRLayer* layer = file->FindLayer(ref.layer, error);
  if (!layer) return nullptr;
  std::shared_ptr<LayerNodeSource> source(new LayerNodeSource);
  source->ref_ = ref;
  source->layerName_ = layer->GetName();
  source->fields_ = fields;
  // The mapping is checked before any feature is read, so a wrong field name fails at once with
  // the layer's field list.
  error = CheckMapping(*layer, LayerWords(ref.path, source->layerName_), fields);
  if (!error.empty()) return nullptr;
  // The layer name is added to the display name only when the file holds more than one layer.
  source->name_ = file->LayerNames().size() > 1 ? ref.path + ":" + source->layerName_ : ref.path;
  source->count_ = CountFeatures(*layer);
  // CountFeatures may have left the layer at its end; resetting lets the first feature be read for
  // the record text.
  layer->ResetReading();
  if (const OGRFeatureUniquePtr first(layer->GetNextFeature()); first)
    source->firstRecord_ = RecordText(*first);
  source->layerCrs_ = Crs::FromSpatialReference(layer->GetSpatialRef());
  source->from_ = source->to_ = source->layerCrs_;
  return source;
}

void LayerNodeSource::Place(const Crs& from, const Crs& to) {
  from_ = from;
  to_ = to;
}

NodeFileResult LayerNodeSource::Read(const NodeFileRequest& request) const {
  GdalMessages messages;
  std::string error;
  const std::unique_ptr<VectorFile> file = VectorFile::Open(ref_.path, error);
  // The resolved layer name is used rather than ref_.layer, so a file opened by its only layer is
  // reopened by that layer's name.
  OGRLayer* layer = file ? file->FindLayer(layerName_, error) : nullptr;
  if (!layer) return {{}, error};
  // The transform is built from the systems Place last set; an unusable transform fails the read
  // before any feature is read.
  const PointTransform transform(from_, to_);
  if (!transform.usable()) return {{}, LayerWords(ref_.path, layerName_) + ": " + transform.error()};
  const std::string words = LayerWords(ref_.path, layerName_);
  return FeatureReader(*layer, words, fields_, request, transform).ReadAll();
}

}  // namespace korvelan::gis
