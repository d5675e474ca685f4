#include "places/geodesy.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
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

struct GeodesicSampler::Line {
    GeographicLib::GeodesicLine line;
};

GeodesicSampler::GeodesicSampler(GeoPoint from, GeoPoint to)
    : line_(std::make_unique<Line>(
          Line{GeographicLib::Geodesic::WGS84().InverseLine(from.lat, from.lon, to.lat, to.lon)})) {
    km_ = line_->line.Distance() / 1000.0;
    bearing_ = normalBearing(line_->line.Azimuth());
}

GeodesicSampler::~GeodesicSampler() = default;

GeoPoint GeodesicSampler::at(double fraction) const {
    double lat = 0, lon = 0;
    line_->line.Position(line_->line.Distance() * fraction, lat, lon);
    return {lat, lon};
}

}  // namespace ondalis
