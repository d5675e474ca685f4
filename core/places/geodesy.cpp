#include "places/geodesy.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <cmath>

namespace ondalis {

GeodesicPath geodesicPath(GeoPoint from, GeoPoint to) {
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    double metres = 0, azi1 = 0, azi2 = 0;
    wgs84.Inverse(from.lat, from.lon, to.lat, to.lon, metres, azi1, azi2);
    double bearing = std::fmod(azi1, 360.0);
    if (bearing < 0) bearing += 360.0;
    if (bearing >= 360.0) bearing = 0.0;
    return {metres / 1000.0, bearing};
}

GeoPoint pointAlong(GeoPoint from, GeoPoint to, double fraction) {
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    const GeographicLib::GeodesicLine line = wgs84.InverseLine(from.lat, from.lon, to.lat, to.lon);
    double lat = 0, lon = 0;
    line.Position(line.Distance() * fraction, lat, lon);
    return {lat, lon};
}

}  // namespace ondalis
