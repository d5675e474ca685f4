// Distance and bearing between two places on the WGS84 ellipsoid, and points
// along the path between them, from GeographicLib's geodesics.
#pragma once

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

// The geodesic's length and its bearing at each end: at the start towards the
// end, and at the end back towards the start (0 to < 360 both).
struct GeodesicEnds {
    double km = 0.0;
    double bearingAtStart = 0.0;
    double bearingBackAtEnd = 0.0;
};
GeodesicEnds geodesicEnds(GeoPoint from, GeoPoint to);

// The great circle between two places on a sphere of the earth's mean
// radius: points along it for the sun's elevation over a path, and the
// direction of a beam, where a few km or a tenth of a degree do not matter
// and many are asked for. Distances and bearings shown come from the
// geodesics above.
class GreatCircle {
  public:
    GreatCircle() = default;
    GreatCircle(GeoPoint from, GeoPoint to);
    // The same from the ends' unit vectors (unitVectorOf).
    GreatCircle(const double from[3], const double to[3]);
    GeoPoint at(double fraction) const;
    // The same point as a unit vector (x towards 0 N 0 E, z towards the north pole).
    void vectorAt(double fraction, double v[3]) const;

  private:
    double a_[3] = {1, 0, 0}, b_[3] = {1, 0, 0};  // unit vectors of the ends
    double angle_ = 0.0;                          // between them, radians
    double sinAngle_ = 0.0;                       // its sine
};
// The unit vector of a place on the sphere.
void unitVectorOf(GeoPoint p, double v[3]);
// The initial bearing on the sphere from -> to, 0 to < 360.
double sphericalBearing(GeoPoint from, GeoPoint to);

}  // namespace ondalis
