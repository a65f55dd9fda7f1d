#pragma once
#include <memory>
#include <optional>
#include <string>

class OGRSpatialReference;
class OGRCoordinateTransformation;

namespace korvelan::gis {

// A coordinate reference system, or none. Axis order is always the GIS order:
// x = easting or longitude, y = northing or latitude.
class Crs {
 public:
  enum class Kind { None, Geographic, Projected };

  Crs() = default;  // no CRS
  // The layer's own system (a copy); none when the layer has none.
  static Crs FromSpatialReference(const OGRSpatialReference* reference);
  // WGS 84 longitude/latitude degrees (EPSG:4326).
  static Crs Wgs84();
  // A system stated by the user: "EPSG:32632", WKT, a PROJ string. Empty
  // optional and the reason in error when it is not understood.
  static std::optional<Crs> FromUserText(const std::string& text, std::string& error);
  static Crs FromWkt(const std::string& wkt);

  Kind kind() const;
  bool empty() const { return !reference_; }
  // True for a geographic system whose angles are degrees.
  bool InDegrees() const;
  // Metres per unit of a projected system's coordinates.
  double MetresPerUnit() const;
  // "WGS 84 (EPSG:4326)", "WGS 84 / UTM zone 32N (EPSG:32632)", or "none".
  std::string Description() const;
  std::string Wkt() const;
  bool SameAs(const Crs& other) const;
  const OGRSpatialReference* reference() const { return reference_.get(); }

 private:
  explicit Crs(std::shared_ptr<OGRSpatialReference> reference) : reference_(std::move(reference)) {}
  std::shared_ptr<OGRSpatialReference> reference_;
};

// Coordinates from one system to another; the identity when both are the
// same (or either is none).
class PointTransform {
 public:
  PointTransform(const Crs& from, const Crs& to);
  ~PointTransform();
  PointTransform(const PointTransform&) = delete;
  PointTransform& operator=(const PointTransform&) = delete;
  // False (and an error) when the systems cannot be related.
  bool usable() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Transforms x, y in place; false when the point cannot be transformed.
  bool Apply(double& x, double& y) const;

 private:
  std::unique_ptr<OGRCoordinateTransformation> transform_;
  std::string error_;
};

}  // namespace korvelan::gis
