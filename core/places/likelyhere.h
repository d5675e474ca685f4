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
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    std::string reason;  // "1,280 km, dark path, below MUF"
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
};

class LikelyModel {
  public:
    // sites gives the ITU country targets their area; it must outlive the model.
    LikelyModel(const LikelyConditions &conditions, GeoPoint listener, const SiteList &sites);

    const SolarPosition &sun() const { return sun_; }
    GeoPoint listener() const { return listener_; }

    // The path from a transmitter at `from` to the listener; pathFrom keeps
    // each path it reckoned for the next broadcast from the same place.
    PathConditions path(GeoPoint from) const;
    const PathConditions &pathFrom(GeoPoint from);
    // The sun's elevation (degrees) over a point of a path, from its place
    // on the sphere.
    double sunAt(const GreatCircle &line, double fraction) const;
    // A broadcast on freqKhz from a transmitter at `from` (none: unknown) of
    // class cls aimed at target.
    LikelyScore score(std::optional<GeoPoint> from, double freqKhz, int cls,
                      std::string_view target);

  private:
    double beamGain(GeoPoint from, double bearingToListener, std::string_view target,
                    bool &inTarget);

    LikelyConditions conditions_;
    SolarPosition sun_;
    double sunVector_[3];  // towards the point under the sun
    GeoPoint listener_;
    const SiteList &sites_;
    std::unordered_map<uint64_t, PathConditions> paths_;
    struct TargetSeen {
        bool known = false;
        bool listenerInside = false;
        GeoPoint centre;
        uint64_t id = 0;
    };
    std::unordered_map<std::string, TargetSeen> targets_;
    std::unordered_map<uint64_t, double> beams_;  // by transmitter and target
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
