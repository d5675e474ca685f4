#include "places/likelyhere.h"

#include <algorithm>
#include <charconv>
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

namespace {

// The sun's elevation along one path, each point of it reckoned once: the
// light, the D-layer passages and the control points ask for some of the
// same points. The sine of the elevation tells on which side of a bound the
// sun stands (but where it lies too near the bound), so the elevation itself
// is reckoned only where it counts.
class SunAlong {
  public:
    SunAlong(const PathGeometry &path, const double sun[3]) : path_(path), sun_(sun) {}

    // The sine of the sun's elevation at the point a fraction of the way.
    double sine(double fraction) { return at(fraction).sine; }
    // The elevation in degrees, as LikelyModel::sunAt gives it.
    double elevation(double fraction) {
        Point &p = at(fraction);
        if (!p.hasElevation) {
            p.elevation = std::asin(p.sine) * 180.0 / M_PI;
            p.hasElevation = true;
        }
        return p.elevation;
    }
    // Whether the elevation lies above (below) `degrees`, whose sine is bound.
    bool above(double fraction, double degrees, double bound) {
        const double s = sine(fraction);
        if (s > bound + kSineMargin) return true;
        if (s < bound - kSineMargin) return false;
        return elevation(fraction) > degrees;
    }
    bool below(double fraction, double degrees, double bound) {
        const double s = sine(fraction);
        if (s < bound - kSineMargin) return true;
        if (s > bound + kSineMargin) return false;
        return elevation(fraction) < degrees;
    }
    // Whether the elevation lies surely below `degrees` (bound its sine).
    bool surelyBelow(double fraction, double bound) { return sine(fraction) < bound - kSineMargin; }

  private:
    // Far wider than the rounding of asin and of the sine's sum.
    static constexpr double kSineMargin = 1e-9;
    static constexpr int kPoints = 48;
    struct Point {
        double fraction;
        double sine;
        double elevation;
        bool hasElevation;
    };
    Point &at(double fraction) {
        for (int i = 0; i < count_; ++i)
            if (points_[i].fraction == fraction) return points_[i];
        const double *v = nullptr;
        for (const PathGeometry::Point &q : path_.points)
            if (q.fraction == fraction) {
                v = q.v;
                break;
            }
        if (!v) {
            if (path_.points.empty()) path_.points.reserve(path_.lightSamples + path_.hops + 4);
            PathGeometry::Point &q = path_.points.emplace_back();
            q.fraction = fraction;
            path_.line.vectorAt(fraction, q.v);
            v = q.v;
        }
        const double s = v[0] * sun_[0] + v[1] * sun_[1] + v[2] * sun_[2];
        Point &p = count_ < kPoints ? points_[count_++] : spare_;
        p = {fraction, std::clamp(s, -1.0, 1.0), 0.0, false};
        return p;
    }

    const PathGeometry &path_;
    const double *sun_;
    Point points_[kPoints];
    Point spare_{};
    int count_ = 0;
};

const double kSinGreyline = std::sin(kGreylineBand * M_PI / 180.0);
// 13 degrees under the horizon the D layer is gone ((cos 0.881 chi)^1.3 is 0
// from 12.2 degrees on).
const double kSinDaylightGone = std::sin(-13.0 * M_PI / 180.0);

PathGeometry geometryOf(GeoPoint from, GeoPoint listener, const double fromVector[3],
                        const double listenerVector[3]) {
    PathGeometry g;
    g.ends = geodesicEnds(from, listener);
    g.line = GreatCircle(fromVector, listenerVector);
    const double km = g.ends.km;
    g.hops = f2Hops(km);
    g.hopKm = km / g.hops;
    g.slantKm = std::max(1.0, g.hops * hopSlantKm(g.hopKm, kF2HeightKm));
    const double hopElevation = rayElevation(g.hopKm, kF2HeightKm);
    g.absorptionSecant = raySecantAt(hopElevation, kEHeightKm);
    g.f2Secant = raySecantAt(hopElevation, kF2HeightKm);
    if (km <= 2000.0) {
        const double eElevation = rayElevation(km, kEHeightKm);
        if (eElevation >= kLowestElevation) g.eSecant = raySecantAt(eElevation, kEHeightKm);
    }
    g.lightSamples = std::clamp(static_cast<int>(km / 1000.0) + 2, 2, kMaxLightSamples);
    return g;
}

}  // namespace

PathGeometry pathGeometry(GeoPoint from, GeoPoint listener) {
    double a[3], b[3];
    unitVectorOf(from, a);
    unitVectorOf(listener, b);
    return geometryOf(from, listener, a, b);
}

ListenerPaths::ListenerPaths(GeoPoint listener, const SiteList &sites)
    : listener_(listener), sites_(sites) {
    unitVectorOf(listener_, listenerVector_);
}

const PathGeometry &ListenerPaths::from(GeoPoint site) {
    const auto [it, added] =
        pathIndex_.try_emplace(placeKey(site), static_cast<std::uint32_t>(paths_.size()));
    if (!added) return paths_[it->second];
    double v[3];
    unitVectorOf(site, v);
    PathGeometry &g = paths_.emplace_back(geometryOf(site, listener_, v, listenerVector_));
    g.index = it->second;
    return g;
}

double ListenerPaths::beamGain(GeoPoint from, double bearingToListener, std::string_view target,
                               bool &inTarget) {
    inTarget = false;
    auto it = targets_.find(target);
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

LikelyModel::LikelyModel(const LikelyConditions &conditions, GeoPoint listener,
                         const SiteList &sites, ListenerPaths *held)
    : conditions_(conditions),
      sun_(solarPosition(conditions.date, conditions.secondsOfDay)),
      listener_(listener),
      paths_(held) {
    unitVectorOf(sun_.subsolar(), sunVector_);
    if (!paths_ || &paths_->sites() != &sites || paths_->listener().lat != listener.lat ||
        paths_->listener().lon != listener.lon)
        paths_ = &ownPaths_.emplace(listener, sites);
}

double LikelyModel::sunAt(const GreatCircle &line, double fraction) const {
    double v[3];
    line.vectorAt(fraction, v);
    const double s = v[0] * sunVector_[0] + v[1] * sunVector_[1] + v[2] * sunVector_[2];
    return std::asin(std::clamp(s, -1.0, 1.0)) * 180.0 / M_PI;
}

PathConditions LikelyModel::path(GeoPoint from) const {
    return conditionsOf(pathGeometry(from, listener_));
}

PathConditions LikelyModel::conditionsOf(const PathGeometry &g) const {
    PathConditions p;
    p.toListener = {g.ends.km, g.ends.bearingAtStart};
    p.bearingFromListener = g.ends.bearingBackAtEnd;
    p.hops = g.hops;
    p.slantKm = g.slantKm;
    p.absorptionSecant = g.absorptionSecant;
    const double km = g.ends.km;
    const double r = conditions_.sunspots;
    SunAlong sun(g, sunVector_);

    // The light of the path from the sun at its ends and at points between
    // them: all above the greyline's band, all below it, the terminator on
    // the path with an end within the band, or none of these. The points
    // between count only when both ends lie on one side of the band.
    const int samples = g.lightSamples;
    const double last = samples - 1;
    const double eFrom = sun.elevation(0.0), eTo = sun.elevation(1.0);
    const bool litEnds = eFrom > kGreylineBand && eTo > kGreylineBand;
    const bool darkEnds = eFrom < -kGreylineBand && eTo < -kGreylineBand;
    if (litEnds || darkEnds) {
        bool all = true;
        for (int i = 1; i < samples - 1 && all; ++i) {
            const double f = static_cast<double>(i) / last;
            all = litEnds ? sun.above(f, kGreylineBand, kSinGreyline)
                          : sun.below(f, -kGreylineBand, -kSinGreyline);
        }
        p.light = !all ? PathLight::Mixed : litEnds ? PathLight::Daylight : PathLight::Dark;
    } else if (std::fabs(eFrom) <= kGreylineBand || std::fabs(eTo) <= kGreylineBand) {
        p.light = PathLight::Greyline;
    } else {
        p.light = PathLight::Mixed;
    }

    // The D-layer passages at the ends of every hop (the two ends of the path
    // once, the points between twice).
    double daylight = 0.0;
    int passages = 0;
    for (int k = 0; k <= p.hops; ++k) {
        const int weight = (k == 0 || k == p.hops) ? 1 : 2;
        const double f = static_cast<double>(k) / p.hops;
        daylight += weight *
                    (sun.surelyBelow(f, kSinDaylightGone) ? 0.0 : daylightFactor(sun.elevation(f)));
        passages += weight;
    }
    p.meanDaylight = daylight / passages;

    // The MUF: F2 at the middle of a path of one hop's length, else at the two
    // points 2,000 km from its ends (the lower counts); E by day on paths of
    // one E hop. Under the greyline's band F2 stands at its night value.
    const auto f2At = [&](double f) {
        return criticalF2(sun.surelyBelow(f, -kSinGreyline) ? -90.0 : sun.elevation(f), r);
    };
    double f2 = 0.0;
    if (km <= kMaxHopKm) {
        f2 = f2At(0.5) * g.f2Secant;
    } else {
        const double edge = 2000.0 / km;
        const double a = f2At(edge);
        const double b = f2At(1.0 - edge);
        f2 = std::min(a, b) * g.f2Secant;
    }
    double e = 0.0;
    if (g.eSecant > 0) e = criticalE(sun.sine(0.5) > 0 ? sun.elevation(0.5) : 0.0, r) * g.eSecant;
    p.mufMHz = std::max(f2, e);

    p.reason = kilometreText(km) + " km";
    if (p.hops > 1) p.reason += ", " + std::to_string(p.hops) + " hops";
    p.reason += ", ";
    p.reason += pathLightText(p.light);
    return p;
}

const PathConditions &LikelyModel::pathFrom(GeoPoint from) {
    return pathOver(paths_->from(from));
}

const PathConditions &LikelyModel::pathOver(const PathGeometry &g) {
    if (g.index >= conditionsOf_.size()) conditionsOf_.resize(g.index + 1, nullptr);
    const PathConditions *&p = conditionsOf_[g.index];
    if (!p) p = &pathsNow_.emplace_back(conditionsOf(g));
    return *p;
}

LikelyScore LikelyModel::score(std::optional<GeoPoint> from, double freqKhz, int cls,
                               std::string_view target) {
    if (!from) return unknownSiteScore();
    const PathConditions &p = pathFrom(*from);
    bool inTarget = false;
    const double beam = beamGain(*from, p.toListener.bearing, target, inTarget);
    return score(p, beam, inTarget, freqKhz, cls);
}

LikelyScore LikelyModel::unknownSiteScore() {
    LikelyScore s;
    s.reason = "site unknown";
    return s;
}

double LikelyModel::beamGain(GeoPoint from, double bearingToListener, std::string_view target,
                             bool &inTarget) {
    return paths_->beamGain(from, bearingToListener, target, inTarget);
}

LikelyScore LikelyModel::score(const PathConditions &p, double beamGain, bool inTargetArea,
                               double freqKhz, int cls) const {
    LikelyScore s = levelOf(p, beamGain, inTargetArea, freqKhz, cls);
    appendReason(p, s, s.reason);
    return s;
}

LikelyScore LikelyModel::levelOf(const PathConditions &p, double beamGain, bool inTargetArea,
                                 double freqKhz, int cls) const {
    LikelyScore s;
    const double f = std::max(freqKhz / 1000.0, 0.01);
    s.known = true;
    s.km = p.toListener.km;
    s.hops = p.hops;
    s.light = p.light;
    s.mufMHz = p.mufMHz;
    s.absorption =
        absorptionDb(f, conditions_.sunspots, p.hops, p.absorptionSecant, p.meanDaylight);
    s.beamGain = beamGain;
    s.inTargetArea = inTargetArea;
    const double spreading = 32.45 + 20.0 * std::log10(f) + 20.0 * std::log10(p.slantKm);
    s.aboveMufLoss = aboveMufLoss(f, p.mufMHz);
    s.level = classPowerDbw(cls) + s.beamGain - spreading - s.absorption -
              kGroundLossDb * (p.hops - 1) - s.aboveMufLoss;
    return s;
}

void LikelyModel::appendReason(const PathConditions &p, const LikelyScore &s, std::string &out) {
    out.reserve(out.size() + p.reason.size() + 48);
    out += p.reason;
    if (s.aboveMufLoss > 0) {
        // "%.1f": to_chars rounds as printf does.
        char muf[32];
        const auto end =
            std::to_chars(muf, muf + sizeof muf, p.mufMHz, std::chars_format::fixed, 1).ptr;
        out += ", above MUF (";
        out.append(muf, end);
        out += " MHz)";
    } else {
        out += ", below MUF";
    }
    if (s.absorption >= kStrongAbsorptionDb) out += ", absorbed by day";
    if (s.inTargetArea) out += ", in the target area";
}

}  // namespace ondalis
