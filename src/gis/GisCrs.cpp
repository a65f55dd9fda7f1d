/*
 * Wraps an OGRSpatialReference in a shared Crs and builds point transforms between two Crs values.
 * Every factory passes the new reference through InGisOrder, so x is always easting or longitude
 * and y is northing or latitude, whatever axis order the authority defines. PointTransform creates
 * no GDAL transformation when either side is empty or both sides are the same system. In that case
 * Apply leaves the points untouched.
 */
#include "GisCrs.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

#include <cmath>

#include "GdalSession.h"

namespace korvelan::gis {

namespace {

// Without this mapping, GDAL uses the authority's axis order, which for EPSG:4326 puts latitude
// first.
std::shared_ptr<OGRSpatialReference> InGisOrder(std::shared_ptr<OGRSpatialReference> reference) {
  reference->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return reference;
}

}  // namespace

Crs Crs::FromSpatialReference(const OGRSpatialReference* reference) {
  if (!reference) return {};
  // The clone gives the Crs its own copy, which does not depend on the layer that owned the
  // original.
  return Crs(InGisOrder(std::shared_ptr<OGRSpatialReference>(reference->Clone())));
}

Crs Crs::Wgs84() {
  EnsureGdal();
  auto reference = std::make_shared<OGRSpatialReference>();
  reference->importFromEPSG(4326);
  return Crs(InGisOrder(reference));
}

std::optional<Crs> Crs::FromUserText(const std::string& text, std::string& error) {
  // GdalMessages keeps GDAL's own messages about bad text from being printed. The caller gets the
  // program's own error text instead.
  GdalMessages messages;
  auto reference = std::make_shared<OGRSpatialReference>();
  if (text.empty() || reference->SetFromUserInput(text.c_str()) != OGRERR_NONE) {
    error = "\"" + text + "\" is not a coordinate reference system (write it as EPSG:n, e.g. EPSG:4326)";
    return std::nullopt;
  }
  // A system that parses but is neither geographic nor projected is refused.
  if (!reference->IsGeographic() && !reference->IsProjected()) {
    error = "\"" + text + "\" is neither a geographic nor a projected coordinate reference system";
    return std::nullopt;
  }
  return Crs(InGisOrder(reference));
}

Crs Crs::FromWkt(const std::string& wkt) {
  if (wkt.empty()) return {};
  GdalMessages messages;
  auto reference = std::make_shared<OGRSpatialReference>();
  // Unreadable WKT gives an empty Crs, the same result as empty text.
  if (reference->importFromWkt(wkt.c_str()) != OGRERR_NONE) return {};
  return Crs(InGisOrder(reference));
}

Crs::Kind Crs::kind() const {
  if (!reference_) return Kind::None;
  if (reference_->IsProjected()) return Kind::Projected;
  if (reference_->IsGeographic()) return Kind::Geographic;
  return Kind::None;
}

bool Crs::InDegrees() const {
  if (kind() != Kind::Geographic) return false;
  // GetAngularUnits gives the radians in one unit. It is compared, to within 1e-12, with the
  // radian size of one degree, so grads or radians return false.
  const double radiansPerUnit = reference_->GetAngularUnits(nullptr);
  return std::abs(radiansPerUnit - 0.0174532925199433) < 1e-12;
}

double Crs::MetresPerUnit() const { return reference_ ? reference_->GetLinearUnits(nullptr) : 1.0; }

std::string Crs::Description() const {
  if (!reference_) return "none";
  const char* name = reference_->GetName();
  std::string text = name ? name : "unnamed";
  const char* authority = reference_->GetAuthorityName(nullptr);
  const char* code = reference_->GetAuthorityCode(nullptr);
  if (authority && code) text += " (" + std::string(authority) + ":" + code + ")";
  return text;
}

std::string Crs::Wkt() const {
  if (!reference_) return {};
  char* wkt = nullptr;
  // The text is exported as WKT2 2019. If the export fails, wkt stays null and the result is
  // empty. CPLFree releases GDAL's buffer.
  const char* options[] = {"FORMAT=WKT2_2019", nullptr};
  reference_->exportToWkt(&wkt, options);
  std::string text = wkt ? wkt : "";
  CPLFree(wkt);
  return text;
}

bool Crs::SameAs(const Crs& other) const {
  // Two empty systems count as the same; an empty system never matches a non-empty one.
  if (!reference_ || !other.reference_) return !reference_ && !other.reference_;
  return reference_->IsSame(other.reference_.get()) != 0;
}

PointTransform::PointTransform(const Crs& from, const Crs& to) {
  // In the identity case transform_ stays null and error_ stays empty, so usable() is true and
  // Apply returns true without changing the point.
  if (from.empty() || to.empty() || from.SameAs(to)) return;
  GdalMessages messages;
  transform_.reset(OGRCreateCoordinateTransformation(from.reference(), to.reference()));
  if (!transform_)
    error_ = "no transformation from " + from.Description() + " to " + to.Description() + messages.Reason();
}

PointTransform::~PointTransform() = default;

bool PointTransform::Apply(double& x, double& y) const {
  if (!transform_) return true;
  GdalMessages messages;
  // OGR's Transform returns nonzero on success.
  return transform_->Transform(1, &x, &y) != 0;
}

}  // namespace korvelan::gis
