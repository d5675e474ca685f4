#include "places/likelyhere.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "places/ionosphere.h"
#include "places/sitelist.h"
#include "places/targetareas.h"

namespace ondalis {

namespace {

// Points along the path at which the sun's elevation is taken for the path's
// light: its ends and a point every 500 km or so between them.
constexpr int kMaxLightSamples = 41;
constexpr double kGreylineBand = 6.0;  // degrees of solar elevation either side of 0
constexpr double kGroundLossDb = 2.0;  // each reflection off the ground
constexpr double kTargetGainDb = 8.0;  // inside the target area
constexpr double kBeamEdgeGainDb = 4.0;
constexpr double kBehindBeamDb = -6.0;
constexpr double kStrongAbsorptionDb = 10.0;

double angleBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

uint64_t placeKey(GeoPoint p) {
    const auto lat = static_cast<uint64_t>(std::llround((p.lat + 90.0) * 10000.0));
    const auto lon = static_cast<uint64_t>(std::llround((p.lon + 180.0) * 10000.0));
    return lat << 32 | lon;
}

}  // namespace

const char *pathLightText(PathLight light) {
    switch (light) {
        case PathLight::Daylight:
            return "daylight path";
        case PathLight::Dark:
            return "dark path";
        case PathLight::Greyline:
            return "greyline path";
        case PathLight::Mixed:
            break;
    }
    return "part-daylight path";
}

double classPowerDbw(int cls) {
    // 5, 10, 25, 60, 150 and 500 kW.
    static constexpr double kDbw[] = {37.0, 40.0, 44.0, 47.8, 51.8, 57.0};
    return kDbw[std::clamp(cls, 0, 5)];
}

std::string kilometreText(double km) {
    const long long whole = std::llround(std::max(0.0, km));
    std::string digits = std::to_string(whole), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

LikelyModel::LikelyModel(const LikelyConditions &conditions, GeoPoint listener,
                         const SiteList &sites)
    : conditions_(conditions),
      sun_(solarPosition(conditions.date, conditions.secondsOfDay)),
      listener_(listener),
      sites_(sites) {}

PathConditions LikelyModel::path(GeoPoint from) const {
    PathConditions p;
    const GeodesicSampler line(from, listener_);
    p.toListener = {line.km(), line.bearing()};
    const double km = p.toListener.km;
    const double r = conditions_.sunspots;
    p.hops = f2Hops(km);
    const double hopKm = km / p.hops;
    p.slantKm = std::max(1.0, p.hops * hopSlantKm(hopKm, kF2HeightKm));

    // The sun along the path: its light, and the D-layer passages at the ends
    // of every hop (the two ends of the path once, the points between twice).
    const int samples = std::clamp(static_cast<int>(km / 500.0) + 2, 2, kMaxLightSamples);
    int lit = 0, dark = 0;
    for (int i = 0; i < samples; ++i) {
        const double e = solarElevation(sun_, line.at(static_cast<double>(i) / (samples - 1)));
        if (e > kGreylineBand) ++lit;
        if (e < -kGreylineBand) ++dark;
    }
    const double eFrom = solarElevation(sun_, from), eTo = solarElevation(sun_, listener_);
    if (lit == samples)
        p.light = PathLight::Daylight;
    else if (dark == samples)
        p.light = PathLight::Dark;
    else if (std::fabs(eFrom) <= kGreylineBand || std::fabs(eTo) <= kGreylineBand)
        p.light = PathLight::Greyline;
    else
        p.light = PathLight::Mixed;

    double daylight = 0.0;
    int passages = 0;
    for (int k = 0; k <= p.hops; ++k) {
        const GeoPoint g = line.at(static_cast<double>(k) / p.hops);
        const int weight = (k == 0 || k == p.hops) ? 1 : 2;
        daylight += weight * daylightFactor(solarElevation(sun_, g));
        passages += weight;
    }
    p.meanDaylight = daylight / passages;
    p.absorptionSecant = raySecantAt(rayElevation(hopKm, kF2HeightKm), kEHeightKm);

    // The MUF: F2 at the middle of a path of one hop's length, else at the two
    // points 2,000 km from its ends (the lower counts); E by day on paths of
    // one E hop.
    const double mFactor = incidenceSecant(hopKm, kF2HeightKm);
    double f2 = 0.0;
    if (km <= kMaxHopKm) {
        f2 = criticalF2(solarElevation(sun_, line.at(0.5)), r) * mFactor;
    } else {
        const double edge = 2000.0 / km;
        const double a = criticalF2(solarElevation(sun_, line.at(edge)), r);
        const double b = criticalF2(solarElevation(sun_, line.at(1.0 - edge)), r);
        f2 = std::min(a, b) * mFactor;
    }
    double e = 0.0;
    if (km <= 2000.0 && rayElevation(km, kEHeightKm) >= kLowestElevation)
        e = criticalE(solarElevation(sun_, line.at(0.5)), r) * incidenceSecant(km, kEHeightKm);
    p.mufMHz = std::max(f2, e);
    return p;
}

const PathConditions &LikelyModel::cachedPath(GeoPoint from) {
    const uint64_t key = placeKey(from);
    auto it = paths_.find(key);
    if (it == paths_.end()) it = paths_.emplace(key, path(from)).first;
    return it->second;
}

double LikelyModel::beamGain(GeoPoint from, double bearingToListener, std::string_view target,
                             bool &inTarget) {
    inTarget = false;
    auto it = targets_.find(std::string(target));
    if (it == targets_.end()) {
        TargetSeen seen;
        if (const std::optional<TargetArea> area = targetArea(target, sites_)) {
            seen.known = true;
            seen.centre = area->centre;
            seen.listenerInside = geodesicPath(listener_, area->centre).km <= area->radiusKm;
        }
        it = targets_.emplace(std::string(target), seen).first;
    }
    const TargetSeen &t = it->second;
    if (!t.known) return 0.0;
    if (t.listenerInside) {
        inTarget = true;
        return kTargetGainDb;
    }
    const double towardsTarget = geodesicPath(from, t.centre).bearing;
    const double off = angleBetween(towardsTarget, bearingToListener);
    if (off <= 30.0) return kBeamEdgeGainDb;
    if (off >= 120.0) return kBehindBeamDb;
    return 0.0;
}

LikelyScore LikelyModel::score(std::optional<GeoPoint> from, double freqKhz, int cls,
                               std::string_view target) {
    LikelyScore s;
    if (!from) {
        s.reason = "site unknown";
        return s;
    }
    const PathConditions &p = cachedPath(*from);
    const double f = std::max(freqKhz / 1000.0, 0.01);
    s.known = true;
    s.km = p.toListener.km;
    s.hops = p.hops;
    s.light = p.light;
    s.mufMHz = p.mufMHz;
    s.absorption =
        absorptionDb(f, conditions_.sunspots, p.hops, p.absorptionSecant, p.meanDaylight);
    s.beamGain = beamGain(*from, p.toListener.bearing, target, s.inTargetArea);
    const double spreading = 32.45 + 20.0 * std::log10(f) + 20.0 * std::log10(p.slantKm);
    const double overMuf = aboveMufLoss(f, p.mufMHz);
    s.level = classPowerDbw(cls) + s.beamGain - spreading - s.absorption -
              kGroundLossDb * (p.hops - 1) - overMuf;

    std::string reason = kilometreText(s.km) + " km";
    if (p.hops > 1) reason += ", " + std::to_string(p.hops) + " hops";
    reason += ", ";
    reason += pathLightText(p.light);
    if (overMuf > 0) {
        char muf[48];
        std::snprintf(muf, sizeof muf, ", above MUF (%.1f MHz)", p.mufMHz);
        reason += muf;
    } else {
        reason += ", below MUF";
    }
    if (s.absorption >= kStrongAbsorptionDb) reason += ", absorbed by day";
    if (s.inTargetArea) reason += ", in the target area";
    s.reason = std::move(reason);
    return s;
}

}  // namespace ondalis
