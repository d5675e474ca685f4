// "Likely here": how well a broadcast on the air is heard at the listener's
// place at the reference time, reckoned from the physics of short-wave
// propagation (docs/likely-here.md): the great-circle path and its F2 hops,
// the sun's elevation along it, the path's maximum usable frequency, the D
// layer's absorption, the transmitter's class as its power and the beam
// toward the target area. Each score is a received level in dB (higher is
// stronger) with a short reason in plain words.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calendar/civildate.h"
#include "places/geodesy.h"
#include "places/geopoint.h"
#include "places/solar.h"

namespace ondalis {

class SiteList;

// A sunspot number of the middle of a solar cycle.
inline constexpr double kDefaultSunspots = 80.0;
// Broadcasts within this many dB of the strongest of their frequency are kept
// as likely as it: the model's levels are not finer than that.
inline constexpr double kLikelyMarginDb = 3.0;

struct LikelyConditions {
    CivilDate date;        // the UTC date
    int secondsOfDay = 0;  // the UTC time
    double sunspots = kDefaultSunspots;
};

enum class PathLight { Daylight, Dark, Greyline, Mixed };
const char *pathLightText(PathLight light);  // "daylight path", "dark path", ...

struct LikelyScore {
    bool known = false;  // false: the transmitter's place is unknown
    double level = 0.0;  // dB, comparable between broadcasts of one query
    double km = 0.0;
    int hops = 0;
    PathLight light = PathLight::Dark;
    double mufMHz = 0.0;
    double absorption = 0.0;  // dB
    double beamGain = 0.0;    // dB
    bool inTargetArea = false;
    double aboveMufLoss = 0.0;  // dB
    std::string reason;         // "1,280 km, dark path, below MUF"
};

// The transmitter's power (dBW) that class 0 to 5 stands for: 10 kW for class
// 1 up to 500 kW for class 5; class 0 (not listed) as 5 kW.
double classPowerDbw(int cls);

// What one path gives whatever the frequency, reckoned once per transmitter.
struct PathConditions {
    GeodesicPath toListener;         // from the transmitter
    double bearingFromListener = 0;  // towards the transmitter
    int hops = 1;
    double slantKm = 0.0;
    double mufMHz = 0.0;
    double absorptionSecant = 1.0;  // of the F2 rays where they cross 110 km
    double meanDaylight = 0.0;      // (cos 0.881 chi)^1.3 over the D-layer passages
    PathLight light = PathLight::Dark;
    std::string reason;  // the path's part of a score's reason: "7,012 km, 3 hops, dark path"
};

// What one path gives whatever the time: its geodesic, its hops and their
// rays, and its great circle, along which the sun is looked at.
struct PathGeometry {
    GeodesicEnds ends;  // from the transmitter to the listener
    GreatCircle line;   // the same on the sphere
    int hops = 1;
    double hopKm = 0.0;
    double slantKm = 0.0;
    double absorptionSecant = 1.0;
    double f2Secant = 1.0;    // of a hop at the F2 layer
    double eSecant = 0.0;     // of the path as one E hop; 0 when it is none
    int lightSamples = 2;     // the path's ends and a point every 1,000 km or so between
    std::uint32_t index = 0;  // its place among the paths of its ListenerPaths
    // The points of the great circle the sun has been looked at over (a
    // fraction of the way and its unit vector), kept for the next time.
    struct Point {
        double fraction;
        double v[3];
    };
    mutable std::vector<Point> points;
};
PathGeometry pathGeometry(GeoPoint from, GeoPoint listener);

// The paths from the transmitters to one listener and the transmitters' beams
// towards their target areas: what does not change with the time, each
// reckoned once and kept for the next query by whoever keeps the site list and
// the listener's place.
class ListenerPaths {
  public:
    // sites gives the ITU country targets their area; it must outlive this.
    ListenerPaths(GeoPoint listener, const SiteList &sites);
    GeoPoint listener() const { return listener_; }
    const SiteList &sites() const { return sites_; }
    const PathGeometry &from(GeoPoint site);
    // The beam's gain (dB) at the listener of a transmitter at `from` aimed at
    // target, bearingToListener from it; inTarget says whether the listener
    // lies inside the target area.
    double beamGain(GeoPoint from, double bearingToListener, std::string_view target,
                    bool &inTarget);

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct TargetSeen {
        bool known = false;
        bool listenerInside = false;
        GeoPoint centre;
        uint64_t id = 0;
    };

    GeoPoint listener_;
    double listenerVector_[3];
    const SiteList &sites_;
    std::deque<PathGeometry> paths_;
    std::unordered_map<uint64_t, std::uint32_t> pathIndex_;  // by place
    std::unordered_map<std::string, TargetSeen, TextHash, std::equal_to<>> targets_;
    std::unordered_map<uint64_t, double> beams_;  // by transmitter and target
};

class LikelyModel {
  public:
    // sites gives the ITU country targets their area; it must outlive the
    // model. held, when given, keeps the paths to this listener between
    // models (one of another listener or site list is not used); it must
    // outlive the model.
    LikelyModel(const LikelyConditions &conditions, GeoPoint listener, const SiteList &sites,
                ListenerPaths *held = nullptr);

    const SolarPosition &sun() const { return sun_; }
    GeoPoint listener() const { return listener_; }

    // The path from a transmitter at `from` to the listener; pathFrom keeps
    // each path it reckoned for the next broadcast from the same place.
    PathConditions path(GeoPoint from) const;
    const PathConditions &pathFrom(GeoPoint from);
    // The same over a path of the model's ListenerPaths.
    const PathConditions &pathOver(const PathGeometry &g);
    // The paths the model reckons over (the ones it was given, or its own).
    ListenerPaths &paths() { return *paths_; }
    // The sun's elevation (degrees) over a point of a path, from its place
    // on the sphere.
    double sunAt(const GreatCircle &line, double fraction) const;
    // A broadcast on freqKhz from a transmitter at `from` (none: unknown) of
    // class cls aimed at target.
    LikelyScore score(std::optional<GeoPoint> from, double freqKhz, int cls,
                      std::string_view target);
    // The same in two steps: the beam of a transmitter at `from` aimed at
    // target (its path p), and the score of a broadcast over p with that beam.
    double beamGain(GeoPoint from, double bearingToListener, std::string_view target,
                    bool &inTarget);
    LikelyScore score(const PathConditions &p, double beamGain, bool inTargetArea, double freqKhz,
                      int cls) const;
    // The same without its reason, and the reason of such a score over p
    // added to out.
    LikelyScore levelOf(const PathConditions &p, double beamGain, bool inTargetArea, double freqKhz,
                        int cls) const;
    static void appendReason(const PathConditions &p, const LikelyScore &s, std::string &out);
    // The score of a broadcast whose transmitter's place is unknown.
    static LikelyScore unknownSiteScore();

  private:
    PathConditions conditionsOf(const PathGeometry &g) const;

    LikelyConditions conditions_;
    SolarPosition sun_;
    double sunVector_[3];  // towards the point under the sun
    GeoPoint listener_;
    std::optional<ListenerPaths> ownPaths_;
    ListenerPaths *paths_;
    std::deque<PathConditions> pathsNow_;               // at this model's time
    std::vector<const PathConditions *> conditionsOf_;  // by the path's index
};

// The UTC hours of the date in which the path from a transmitter at `from` is
// open at freqKhz: below the MUF with less than 10 dB of absorption, reckoned
// at the middle of each hour.
std::array<bool, 24> openPathHours(const CivilDate &date, double sunspots, GeoPoint listener,
                                   GeoPoint from, double freqKhz, const SiteList &sites);
// "Path open here (below MUF, little absorption): 17-07 UTC" (runs of hours,
// over midnight as one), "... all day" or "... at no hour".
std::string openHoursText(const std::array<bool, 24> &open);

// "1,280": whole kilometres with "," between thousands.
std::string kilometreText(double km);

}  // namespace ondalis
