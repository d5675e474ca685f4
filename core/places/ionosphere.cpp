#include "places/ionosphere.h"

#include <algorithm>
#include <cmath>

namespace ondalis {

namespace {
constexpr double kRad = M_PI / 180.0;
}

double rayElevation(double hopKm, double heightKm) {
    const double half = hopKm / (2.0 * kEarthRadiusKm);
    const double ratio = kEarthRadiusKm / (kEarthRadiusKm + heightKm);
    if (half <= 0) return 90.0;
    return std::atan((std::cos(half) - ratio) / std::sin(half)) / kRad;
}

double incidenceSecant(double hopKm, double heightKm) {
    return raySecantAt(rayElevation(hopKm, heightKm), heightKm);
}

double raySecantAt(double elevation, double heightKm) {
    const double beta = std::max(elevation, 0.0) * kRad;
    const double sinIncidence = kEarthRadiusKm * std::cos(beta) / (kEarthRadiusKm + heightKm);
    return 1.0 / std::sqrt(std::max(1e-6, 1.0 - sinIncidence * sinIncidence));
}

double hopSlantKm(double hopKm, double heightKm) {
    const double half = hopKm / (2.0 * kEarthRadiusKm);
    const double r = kEarthRadiusKm, rh = kEarthRadiusKm + heightKm;
    return 2.0 * std::sqrt(r * r + rh * rh - 2.0 * r * rh * std::cos(half));
}

int f2Hops(double km) {
    int n = std::max(1, static_cast<int>(std::ceil(km / kMaxHopKm)));
    while (n < 50 && rayElevation(km / n, kF2HeightKm) < kLowestElevation) ++n;
    return n;
}

double criticalF2(double solarElevation, double sunspots) {
    const double r = std::clamp(sunspots, 0.0, 300.0);
    const double night = 3.0 + 0.015 * r;
    const double day = 6.0 + 0.045 * r;
    // The layer builds up from the end of civil twilight and decays after it:
    // the elevation counted from -6 degrees.
    const double lift = std::clamp(solarElevation + 6.0, 0.0, 90.0);
    return night + (day - night) * std::sqrt(std::sin(lift * kRad));
}

double criticalE(double solarElevation, double sunspots) {
    if (solarElevation <= 0) return 0.0;
    const double cosChi = std::sin(solarElevation * kRad);
    return 0.9 * std::pow((180.0 + 1.44 * std::clamp(sunspots, 0.0, 300.0)) * cosChi, 0.25);
}

double daylightFactor(double solarElevation) {
    const double chi = 90.0 - solarElevation;
    const double c = std::cos(0.881 * chi * kRad);
    return c <= 0 ? 0.0 : std::pow(c, 1.3);
}

double absorptionDb(double freqMHz, double sunspots, int hops, double secant, double meanDaylight) {
    const double r = std::clamp(sunspots, 0.0, 300.0);
    const double f = freqMHz + kGyroFrequencyMHz;
    return hops * (1.0 + 0.0037 * r) * 677.2 * secant * meanDaylight / (std::pow(f, 1.98) + 10.2);
}

double aboveMufLoss(double freqMHz, double mufMHz) {
    if (mufMHz <= 0) return 80.0;
    if (freqMHz <= mufMHz) return 0.0;
    const double over = freqMHz / mufMHz - 1.0;
    return std::min(80.0, 130.0 * over * over);
}

}  // namespace ondalis
