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
// light: its ends and a point every 1,000 km or so between them.
constexpr int kMaxLightSamples = 21;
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

std::array<bool, 24> openPathHours(const CivilDate &date, double sunspots, GeoPoint listener,
                                   GeoPoint from, double freqKhz, const SiteList &sites) {
    std::array<bool, 24> open{};
    const double f = freqKhz / 1000.0;
    for (int h = 0; h < 24; ++h) {
        const LikelyModel model({date, h * 3600 + 1800, sunspots}, listener, sites);
        const PathConditions p = model.path(from);
        open[static_cast<std::size_t>(h)] =
            f <= p.mufMHz && absorptionDb(f, sunspots, p.hops, p.absorptionSecant, p.meanDaylight) <
                                 kStrongAbsorptionDb;
    }
    return open;
}

std::string openHoursText(const std::array<bool, 24> &open) {
    const std::string lead = "Path open here (below MUF, little absorption): ";
    int first = -1;  // an hour that is shut: the runs are read from there
    for (int h = 0; h < 24; ++h)
        if (!open[static_cast<std::size_t>(h)]) {
            first = h;
            break;
        }
    if (first < 0) return lead + "all day";
    std::string runs;
    char buf[16];
    for (int i = 1; i <= 24; ++i) {
        const int h = (first + i) % 24;
        if (!open[static_cast<std::size_t>(h)]) continue;
        int end = i;
        while (end < 24 && open[static_cast<std::size_t>((first + end + 1) % 24)]) ++end;
        std::snprintf(buf, sizeof buf, "%02d-%02d", h,
                      (first + end + 1) % 24 == 0 ? 24 : (first + end + 1) % 24);
        runs += (runs.empty() ? "" : ", ") + std::string(buf);
        i = end;
    }
    return lead + (runs.empty() ? "at no hour" : runs + " UTC");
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
      sites_(sites) {
    unitVectorOf(sun_.subsolar(), sunVector_);
}

double LikelyModel::sunAt(const GreatCircle &line, double fraction) const {
    double v[3];
    line.vectorAt(fraction, v);
    const double s = v[0] * sunVector_[0] + v[1] * sunVector_[1] + v[2] * sunVector_[2];
    return std::asin(std::clamp(s, -1.0, 1.0)) * 180.0 / M_PI;
}

PathConditions LikelyModel::path(GeoPoint from) const {
    PathConditions p;
    const GeodesicEnds ends = geodesicEnds(from, listener_);
    p.toListener = {ends.km, ends.bearingAtStart};
    p.bearingFromListener = ends.bearingBackAtEnd;
    const GreatCircle line(from, listener_);
    const double km = p.toListener.km;
    const double r = conditions_.sunspots;
    p.hops = f2Hops(km);
    const double hopKm = km / p.hops;
    p.slantKm = std::max(1.0, p.hops * hopSlantKm(hopKm, kF2HeightKm));

    // The sun along the path: its light, and the D-layer passages at the ends
    // of every hop (the two ends of the path once, the points between twice).
    const int samples = std::clamp(static_cast<int>(km / 1000.0) + 2, 2, kMaxLightSamples);
    int lit = 0, dark = 0;
    for (int i = 0; i < samples; ++i) {
        const double e = sunAt(line, static_cast<double>(i) / (samples - 1));
        if (e > kGreylineBand) ++lit;
        if (e < -kGreylineBand) ++dark;
    }
    const double eFrom = sunAt(line, 0.0), eTo = sunAt(line, 1.0);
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
        const int weight = (k == 0 || k == p.hops) ? 1 : 2;
        daylight += weight * daylightFactor(sunAt(line, static_cast<double>(k) / p.hops));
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
        f2 = criticalF2(sunAt(line, 0.5), r) * mFactor;
    } else {
        const double edge = 2000.0 / km;
        const double a = criticalF2(sunAt(line, edge), r);
        const double b = criticalF2(sunAt(line, 1.0 - edge), r);
        f2 = std::min(a, b) * mFactor;
    }
    double e = 0.0;
    if (km <= 2000.0 && rayElevation(km, kEHeightKm) >= kLowestElevation)
        e = criticalE(sunAt(line, 0.5), r) * incidenceSecant(km, kEHeightKm);
    p.mufMHz = std::max(f2, e);
    return p;
}

const PathConditions &LikelyModel::pathFrom(GeoPoint from) {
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
        seen.id = static_cast<uint64_t>(targets_.size());
        it = targets_.emplace(std::string(target), seen).first;
    }
    const TargetSeen &t = it->second;
    if (!t.known) return 0.0;
    if (t.listenerInside) {
        inTarget = true;
        return kTargetGainDb;
    }
    // Each transmitter's beam towards each target once.
    const uint64_t key = placeKey(from) * 1031 + t.id;
    if (const auto b = beams_.find(key); b != beams_.end()) return b->second;
    const double off = angleBetween(sphericalBearing(from, t.centre), bearingToListener);
    const double gain = off <= 30.0 ? kBeamEdgeGainDb : off >= 120.0 ? kBehindBeamDb : 0.0;
    beams_.emplace(key, gain);
    return gain;
}

LikelyScore LikelyModel::score(std::optional<GeoPoint> from, double freqKhz, int cls,
                               std::string_view target) {
    LikelyScore s;
    if (!from) {
        s.reason = "site unknown";
        return s;
    }
    const PathConditions &p = pathFrom(*from);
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
