// Distance and bearing between two places on the WGS84 ellipsoid, and points
// along the path between them, from GeographicLib's geodesics.
#pragma once

#include <memory>
#include <string>

#include "places/geopoint.h"

namespace ondalis {

struct GeodesicPath {
    double km = 0.0;       // great-circle (geodesic) distance
    double bearing = 0.0;  // initial bearing at the start, degrees from true north, 0 to < 360
};

GeodesicPath geodesicPath(GeoPoint from, GeoPoint to);

// The distance in whole km and the bearing in whole degrees (0 to 359), as
// the places' columns and the sites command write them.
struct GeodesicPathText {
    std::string km;
    std::string bearing;
};
GeodesicPathText geodesicPathText(GeoPoint from, GeoPoint to);

// The point a fraction (0 to 1) of the way along the geodesic from -> to.
GeoPoint pointAlong(GeoPoint from, GeoPoint to, double fraction);

// The geodesic from -> to solved once, for many points along it.
class GeodesicSampler {
  public:
    GeodesicSampler(GeoPoint from, GeoPoint to);
    ~GeodesicSampler();
    GeodesicSampler(const GeodesicSampler &) = delete;
    GeodesicSampler &operator=(const GeodesicSampler &) = delete;

    double km() const { return km_; }
    double bearing() const { return bearing_; }  // at the start, 0 to < 360
    GeoPoint at(double fraction) const;

  private:
    struct Line;
    std::unique_ptr<Line> line_;
    double km_ = 0.0;
    double bearing_ = 0.0;
};

}  // namespace ondalis
