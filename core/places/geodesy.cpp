#include "places/geodesy.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <algorithm>
#include <cmath>

namespace ondalis {

namespace {

double normalBearing(double azimuth) {
    double bearing = std::fmod(azimuth, 360.0);
    if (bearing < 0) bearing += 360.0;
    return bearing >= 360.0 ? 0.0 : bearing;
}

}  // namespace

GeodesicPath geodesicPath(GeoPoint from, GeoPoint to) {
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    double metres = 0, azi1 = 0, azi2 = 0;
    wgs84.Inverse(from.lat, from.lon, to.lat, to.lon, metres, azi1, azi2);
    return {metres / 1000.0, normalBearing(azi1)};
}

GeodesicPathText geodesicPathText(GeoPoint from, GeoPoint to) {
    const GeodesicPath p = geodesicPath(from, to);
    return {std::to_string(std::lround(p.km)), std::to_string(std::lround(p.bearing) % 360)};
}

GeoPoint pointAlong(GeoPoint from, GeoPoint to, double fraction) {
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    const GeographicLib::GeodesicLine line = wgs84.InverseLine(from.lat, from.lon, to.lat, to.lon);
    double lat = 0, lon = 0;
    line.Position(line.Distance() * fraction, lat, lon);
    return {lat, lon};
}

GeodesicEnds geodesicEnds(GeoPoint from, GeoPoint to) {
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    double metres = 0, azi1 = 0, azi2 = 0;
    wgs84.Inverse(from.lat, from.lon, to.lat, to.lon, metres, azi1, azi2);
    return {metres / 1000.0, normalBearing(azi1), normalBearing(azi2 + 180.0)};
}

namespace {
constexpr double kRad = M_PI / 180.0;

}  // namespace

void unitVectorOf(GeoPoint p, double v[3]) {
    const double lat = p.lat * kRad, lon = p.lon * kRad;
    v[0] = std::cos(lat) * std::cos(lon);
    v[1] = std::cos(lat) * std::sin(lon);
    v[2] = std::sin(lat);
}

GreatCircle::GreatCircle(GeoPoint from, GeoPoint to) {
    double a[3], b[3];
    unitVectorOf(from, a);
    unitVectorOf(to, b);
    *this = GreatCircle(a, b);
}

GreatCircle::GreatCircle(const double from[3], const double to[3]) {
    for (int i = 0; i < 3; ++i) {
        a_[i] = from[i];
        b_[i] = to[i];
    }
    const double dot = a_[0] * b_[0] + a_[1] * b_[1] + a_[2] * b_[2];
    angle_ = std::acos(std::clamp(dot, -1.0, 1.0));
    sinAngle_ = std::sin(angle_);
}

GeoPoint GreatCircle::at(double fraction) const {
    double v[3];
    vectorAt(fraction, v);
    return {std::atan2(v[2], std::hypot(v[0], v[1])) / kRad, std::atan2(v[1], v[0]) / kRad};
}

void GreatCircle::vectorAt(double fraction, double v[3]) const {
    const double s = sinAngle_;
    if (s < 1e-9) {
        for (int i = 0; i < 3; ++i) v[i] = a_[i] + (b_[i] - a_[i]) * fraction;
    } else {
        const double wa = std::sin((1.0 - fraction) * angle_) / s;
        const double wb = std::sin(fraction * angle_) / s;
        for (int i = 0; i < 3; ++i) v[i] = wa * a_[i] + wb * b_[i];
    }
}

double sphericalBearing(GeoPoint from, GeoPoint to) {
    const double lat1 = from.lat * kRad, lat2 = to.lat * kRad;
    const double dlon = (to.lon - from.lon) * kRad;
    const double y = std::sin(dlon) * std::cos(lat2);
    const double x =
        std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon);
    return normalBearing(std::atan2(y, x) / kRad);
}

}  // namespace ondalis
