// "Likely here" reckons each path once apart from the time, looks at the sun
// only where it counts and keeps the paths between queries; its scores,
// reasons and picks are those of the plain reckoning written out below from
// the model's description (every point of the path asked for its sun, every
// score on its own), to the last bit, over many places, times and paths; and
// queries over a memo kept between them keep what queries without one keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "dbtestutil.h"
#include "places/geodesy.h"
#include "places/ionosphere.h"
#include "places/likelyhere.h"
#include "places/placespass.h"
#include "places/sitelist.h"
#include "query/report.h"

using namespace ondalis;

namespace {

// The light, the D layer and the MUF of a path as the model describes them,
// each point's sun reckoned where it is asked for.
PathConditions plainPath(const LikelyModel &model, GeoPoint from, double sunspots) {
    PathConditions p;
    const GeoPoint listener = model.listener();
    const GeodesicEnds ends = geodesicEnds(from, listener);
    p.toListener = {ends.km, ends.bearingAtStart};
    p.bearingFromListener = ends.bearingBackAtEnd;
    const GreatCircle line(from, listener);
    const double km = ends.km;
    p.hops = f2Hops(km);
    const double hopKm = km / p.hops;
    p.slantKm = std::max(1.0, p.hops * hopSlantKm(hopKm, kF2HeightKm));
    const int samples = std::clamp(static_cast<int>(km / 1000.0) + 2, 2, 21);
    int lit = 0, dark = 0;
    for (int i = 0; i < samples; ++i) {
        const double e = model.sunAt(line, static_cast<double>(i) / (samples - 1));
        if (e > 6.0) ++lit;
        if (e < -6.0) ++dark;
    }
    const double eFrom = model.sunAt(line, 0.0), eTo = model.sunAt(line, 1.0);
    if (lit == samples)
        p.light = PathLight::Daylight;
    else if (dark == samples)
        p.light = PathLight::Dark;
    else if (std::fabs(eFrom) <= 6.0 || std::fabs(eTo) <= 6.0)
        p.light = PathLight::Greyline;
    else
        p.light = PathLight::Mixed;
    double daylight = 0.0;
    int passages = 0;
    for (int k = 0; k <= p.hops; ++k) {
        const int weight = (k == 0 || k == p.hops) ? 1 : 2;
        daylight += weight * daylightFactor(model.sunAt(line, static_cast<double>(k) / p.hops));
        passages += weight;
    }
    p.meanDaylight = daylight / passages;
    p.absorptionSecant = raySecantAt(rayElevation(hopKm, kF2HeightKm), kEHeightKm);
    const double mFactor = incidenceSecant(hopKm, kF2HeightKm);
    double f2 = 0.0;
    if (km <= kMaxHopKm) {
        f2 = criticalF2(model.sunAt(line, 0.5), sunspots) * mFactor;
    } else {
        const double edge = 2000.0 / km;
        f2 = std::min(criticalF2(model.sunAt(line, edge), sunspots),
                      criticalF2(model.sunAt(line, 1.0 - edge), sunspots)) *
             mFactor;
    }
    double e = 0.0;
    if (km <= 2000.0 && rayElevation(km, kEHeightKm) >= kLowestElevation)
        e = criticalE(model.sunAt(line, 0.5), sunspots) * incidenceSecant(km, kEHeightKm);
    p.mufMHz = std::max(f2, e);
    return p;
}

// The score's level and reason from such a path and the beam the model gives.
LikelyScore plainScore(const PathConditions &p, double beam, bool inTarget, double freqKhz, int cls,
                       double sunspots) {
    LikelyScore s;
    const double f = std::max(freqKhz / 1000.0, 0.01);
    s.known = true;
    s.km = p.toListener.km;
    s.hops = p.hops;
    s.light = p.light;
    s.mufMHz = p.mufMHz;
    s.absorption = absorptionDb(f, sunspots, p.hops, p.absorptionSecant, p.meanDaylight);
    s.beamGain = beam;
    s.inTargetArea = inTarget;
    const double spreading = 32.45 + 20.0 * std::log10(f) + 20.0 * std::log10(p.slantKm);
    const double overMuf = aboveMufLoss(f, p.mufMHz);
    s.level = classPowerDbw(cls) + beam - spreading - s.absorption - 2.0 * (p.hops - 1) - overMuf;
    s.reason = kilometreText(s.km) + " km";
    if (p.hops > 1) s.reason += ", " + std::to_string(p.hops) + " hops";
    s.reason += std::string(", ") + pathLightText(p.light);
    if (overMuf > 0) {
        char muf[48];
        std::snprintf(muf, sizeof muf, ", above MUF (%.1f MHz)", p.mufMHz);
        s.reason += muf;
    } else {
        s.reason += ", below MUF";
    }
    if (s.absorption >= 10.0) s.reason += ", absorbed by day";
    if (inTarget) s.reason += ", in the target area";
    return s;
}

}  // namespace

TEST(LikelyFastPath, ScoresAsThePlainReckoningToTheLastBit) {
    // Transmitters every 9 degrees of latitude and 20 of longitude, a site
    // near the listener (one E hop), one at the far side of the earth.
    std::string text = "AAA||41.95|12.55|Next door\r\nAAA|z|-41.8|-167.6|Antipode\r\n";
    std::vector<GeoPoint> places;
    for (int lat = -81; lat <= 81; lat += 9)
        for (int lon = -180; lon < 180; lon += 20) places.push_back({lat + 0.25, lon + 0.5});
    const SiteList sites = readSiteFileText(text);
    places.push_back(*sites.find("AAA", "")->where);
    places.push_back(*sites.find("AAA", "z")->where);

    const GeoPoint listeners[] = {{41.9, 12.5}, {40.7, -74.0}, {-33.9, 151.2}, {64.1, -21.9}};
    const struct {
        CivilDate date;
        double sunspots;
    } days[] = {{{2025, 12, 15}, 80}, {{2026, 6, 21}, 0}, {{2026, 3, 20}, 250}};
    const double freqs[] = {2500, 6070, 9420, 15400, 21600, 25900};
    const char *targets[] = {"Eu", "NAm", "Glo", "AAA", "SAs", ""};
    long long compared = 0;
    int lights[4] = {};
    for (const GeoPoint listener : listeners) {
        // One memo of the paths for all the hours and days, as the window keeps it.
        ListenerPaths held(listener, sites);
        for (const auto &day : days)
            for (int minutes = 0; minutes < 24 * 60; minutes += 131) {
                const LikelyConditions when{day.date, minutes * 60, day.sunspots};
                LikelyModel fast(when, listener, sites, &held);
                const LikelyModel plain(when, listener, sites);
                for (std::size_t i = 0; i < places.size(); ++i) {
                    const GeoPoint from = places[i];
                    const PathConditions want = plainPath(plain, from, day.sunspots);
                    const PathConditions &got = fast.pathFrom(from);
                    ASSERT_EQ(got.light, want.light) << from.lat << " " << from.lon;
                    ASSERT_EQ(got.hops, want.hops);
                    ASSERT_EQ(got.mufMHz, want.mufMHz) << from.lat << " " << from.lon;
                    ASSERT_EQ(got.meanDaylight, want.meanDaylight);
                    ASSERT_EQ(got.absorptionSecant, want.absorptionSecant);
                    ASSERT_EQ(got.slantKm, want.slantKm);
                    ASSERT_EQ(got.toListener.km, want.toListener.km);
                    ASSERT_EQ(got.toListener.bearing, want.toListener.bearing);
                    ASSERT_EQ(got.bearingFromListener, want.bearingFromListener);
                    ++lights[static_cast<int>(got.light)];
                    for (double f : freqs)
                        for (const char *target : targets) {
                            const int cls = static_cast<int>(i % 6);
                            const LikelyScore s = fast.score(from, f, cls, target);
                            const LikelyScore w =
                                plainScore(want, s.beamGain, s.inTargetArea, f, cls, day.sunspots);
                            ASSERT_EQ(s.level, w.level) << s.reason;
                            ASSERT_EQ(s.absorption, w.absorption);
                            ASSERT_EQ(s.reason, w.reason);
                            ++compared;
                        }
                }
            }
    }
    // Every kind of path met: day, night, greyline and part-daylight.
    for (int n : lights) EXPECT_GT(n, 100);
    EXPECT_GT(compared, 100000);
}

TEST(LikelyFastPath, PathsHeldForOneListenerOnly) {
    const SiteList sites = readSiteFileText("AAA||52.1333|4.6333|Lowland\r\n");
    const GeoPoint lowland = *sites.find("AAA", "")->where;
    ListenerPaths rome({41.9, 12.5}, sites);
    const LikelyConditions when{{2025, 12, 15}, 18 * 3600, 80};
    // A model of another listener reckons its own paths.
    LikelyModel newYork(when, {40.7, -74.0}, sites, &rome);
    EXPECT_EQ(std::lround(newYork.pathFrom(lowland).toListener.km),
              std::lround(geodesicPath({40.7, -74.0}, lowland).km));
    LikelyModel fromRome(when, {41.9, 12.5}, sites, &rome);
    EXPECT_EQ(fromRome.score(lowland, 6130, 3, "WEu").reason, "1,284 km, dark path, below MUF");
}

TEST(LikelyFastPath, QueriesOverAKeptMemoAsOverNone) {
    dbtest::QueryHome home("E|English\r\n", "HOL|Netherlands\r\nCHN|China\r\n",
                           "HOL|3\r\nCHN|5\r\nCAN|3\r\nD|4\r\n");
    using dbtest::stationRecord;
    std::vector<dbtest::Rec> recs;
    const struct {
        const char *freq, *name, *itu, *note, *target;
    } made[] = {
        {"6130.0", "Highland Radio", "CHN", "/CHN-t", "CHN"},
        {"6130.0", "Lowland Radio", "HOL", "", "WEu"},
        {"6130.0", "Lakeside Radio", "CAN", "/CAN-t", "NAm"},
        {"9420.0", "Hopfield Radio", "D", "/D-r", "Eu"},
        {"9420.0", "Lakeside Radio", "CAN", "/CAN-t", "Eu"},
        {"9420.0", "Lowland Radio", "HOL", "", "NAm"},
        {"11800.0", "Nowhere Radio", "XYZ", "/XYZ-q", "Eu"},
    };
    for (const auto &m : made) {
        dbtest::Rec r = stationRecord(m.freq, m.name, "0000-2400", m.itu);
        r.note = m.note;
        r.target = m.target;
        recs.push_back(r);
    }
    home.writeDb(recs);
    const SiteList sites = readSiteFileText(
        "HOL||52.1333|4.6333|Lowland\r\nCHN|t|29.6500|91.2500|Highland\r\n"
        "CAN|t|43.5064|-79.6336|Lakeside\r\nD|r|48.4000|11.5000|Hopfield\r\n");
    const auto run = [&](std::optional<GeoPoint> place, const char *time, PlacesMemo *memo) {
        PlacesOptions options;
        options.listener = place;
        options.conditions = {{2025, 12, 15}, *referenceTime(time), kDefaultSunspots};
        options.siteColumns = true;
        options.likely = place.has_value();
        options.reasonColumn = place.has_value();
        PlacesPass pass(sites, home.translators.cls, options, memo);
        SortDirections directions = initialSortDirections();
        QueryContext ctx{
            home.grid,     home.translators,          home.log, directions, home.summary,
            systemLocalMs, home.dir.file("dbase.lst")};
        ctx.extension = &pass;
        QueryInputs in;
        in.time = time;
        in.decodeLang = false;
        runQuery(in, ctx);
        return delimitedLines(home.grid);
    };
    // One memo through places and times, and a place unset between them.
    PlacesMemo memo;
    const std::optional<GeoPoint> places[] = {GeoPoint{41.9, 12.5},  GeoPoint{41.9, 12.5},
                                              GeoPoint{40.7, -74.0}, std::nullopt,
                                              GeoPoint{41.9, 12.5},  GeoPoint{-33.9, 151.2}};
    const char *times[] = {"18:00", "06:00", "01:00", "12:00", "12:00", "09:00"};
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 6; ++i) {
        const std::vector<std::string> kept = run(places[i], times[i], &memo);
        EXPECT_EQ(kept, run(places[i], times[i], nullptr)) << i;
        seen.insert(kept);
    }
    // The places and times pick differently.
    EXPECT_GE(seen.size(), 4u);
}
