#include "places/solar.h"

#include <algorithm>
#include <cmath>

namespace ondalis {

namespace {
constexpr double kRad = M_PI / 180.0;
}

SolarPosition solarPosition(const CivilDate &date, int secondsOfDay) {
    // Julian centuries since J2000.0.
    const double jd = static_cast<double>(date.dayNumber()) + 2440587.5 + secondsOfDay / 86400.0;
    const double t = (jd - 2451545.0) / 36525.0;
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = meanAnomaly * kRad;
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double omega = (125.04 - 1934.136 * t) * kRad;
    const double apparentLongitude =
        (meanLongitude + centre - 0.00569 - 0.00478 * std::sin(omega)) * kRad;
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = (meanObliquity + 0.00256 * std::cos(omega)) * kRad;
    SolarPosition s;
    s.declination = std::asin(std::sin(obliquity) * std::sin(apparentLongitude)) / kRad;
    const double y = std::pow(std::tan(obliquity / 2.0), 2);
    const double l0 = meanLongitude * kRad, e = eccentricity;
    s.equationOfTime =
        4.0 / kRad *
        (y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
         0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m));
    s.utcMinutes = secondsOfDay / 60.0;
    return s;
}

GeoPoint SolarPosition::subsolar() const {
    // Apparent noon at longitude L falls at 720 - 4 L - equationOfTime minutes UTC.
    double lon = (720.0 - utcMinutes - equationOfTime) / 4.0;
    lon = std::fmod(lon + 540.0, 360.0);
    if (lon < 0) lon += 360.0;
    return {declination, lon - 180.0};
}

double solarElevation(const SolarPosition &sun, GeoPoint where) {
    // The hour angle: the true solar time's distance from noon, in degrees.
    const double trueSolarMinutes = sun.utcMinutes + sun.equationOfTime + 4.0 * where.lon;
    const double hourAngle = (trueSolarMinutes / 4.0 - 180.0) * kRad;
    const double lat = where.lat * kRad, decl = sun.declination * kRad;
    const double cosZenith =
        std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(hourAngle);
    return 90.0 - std::acos(std::clamp(cosZenith, -1.0, 1.0)) / kRad;
}

}  // namespace ondalis
