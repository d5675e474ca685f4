// Distance and bearing on the WGS84 ellipsoid against published values.
#include <gtest/gtest.h>

#include "places/geodesy.h"

using namespace ondalis;

TEST(Geodesy, KnownDistancesAndBearings) {
    const struct {
        GeoPoint from, to;
        double km, bearing, kmTolerance;
    } cases[] = {
        // A quarter of the equator: a * pi / 2.
        {{0, 0}, {0, 90}, 10018.754, 90.0, 0.001},
        // The meridian quadrant of WGS84.
        {{0, 0}, {90, 0}, 10001.966, 0.0, 0.001},
        // GeographicLib's own example, JFK to LHR: 5551.76 km.
        {{40.6, -73.8}, {51.6, -0.5}, 5551.76, 51.198, 0.01},
        // The meridian arc from the equator to 45 degrees north.
        {{0, 0}, {45, 0}, 4984.944, 0.0, 0.001},
        // The same arc southwards, from 45 degrees north on another meridian.
        {{45, 12.5}, {0, 12.5}, 4984.944, 180.0, 0.001},
    };
    for (const auto &c : cases) {
        const GeodesicPath p = geodesicPath(c.from, c.to);
        EXPECT_NEAR(p.km, c.km, c.kmTolerance) << c.from.lat << "," << c.from.lon;
        EXPECT_NEAR(p.bearing, c.bearing, 0.01) << c.from.lat << "," << c.from.lon;
    }
    // Bearings stay in 0 to 360: due west.
    EXPECT_NEAR(geodesicPath({0, 10}, {0, 0}).bearing, 270.0, 1e-9);
    const GeoPoint mid = pointAlong({0, 0}, {0, 90}, 0.5);
    EXPECT_NEAR(mid.lat, 0.0, 1e-9);
    EXPECT_NEAR(mid.lon, 45.0, 1e-9);
}
