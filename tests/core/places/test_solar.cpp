// The sun's position against published values: the declination at the
// solstices and the equinox, the equation of time at its extremes, and the
// elevation at noon and at midnight over Greenwich.
#include <gtest/gtest.h>

#include "places/solar.h"

using namespace ondalis;

TEST(Solar, DeclinationAndEquationOfTimeAsPublished) {
    const struct {
        CivilDate date;
        int seconds;
        double declination, equationOfTime, tolerance;
    } cases[] = {
        {{2025, 6, 21}, 43200, 23.44, -1.7, 0.1},   // June solstice
        {{2025, 12, 21}, 43200, -23.44, 1.8, 0.1},  // December solstice
        {{2025, 3, 20}, 32460, 0.0, -7.5, 0.05},    // March equinox, 09:01 UTC
        {{2025, 11, 3}, 43200, -15.2, 16.4, 0.5},   // the equation of time at its highest
        {{2026, 2, 11}, 43200, -14.0, -14.2, 0.5},  // and at its lowest
    };
    for (const auto &c : cases) {
        const SolarPosition s = solarPosition(c.date, c.seconds);
        EXPECT_NEAR(s.declination, c.declination, c.tolerance) << c.date.isoText();
        EXPECT_NEAR(s.equationOfTime, c.equationOfTime, 0.5) << c.date.isoText();
    }
}

TEST(Solar, ElevationOverPlaces) {
    const GeoPoint greenwich{51.4769, 0.0};
    // Noon of the June solstice: 90 - 51.48 + 23.44 degrees, the sun due south
    // at 12:02 UTC; its midnight in mid-December: 51.48 - 23.25 - 90.
    EXPECT_NEAR(solarElevation(solarPosition({2025, 6, 21}, 43320), greenwich), 61.96, 0.1);
    EXPECT_NEAR(solarElevation(solarPosition({2025, 12, 15}, 85), greenwich), -61.8, 0.3);
    // At the equinox the sun stands overhead where it is noon on the equator.
    const SolarPosition equinox = solarPosition({2025, 3, 20}, 32460);
    EXPECT_NEAR(solarElevation(equinox, equinox.subsolar()), 90.0, 0.01);
    EXPECT_NEAR(equinox.subsolar().lon, 180.0 - 9.0167 * 15.0 + 7.5 / 4.0, 0.2);
    // Sunset at the equator at the equinox is six hours after noon.
    const GeoPoint west{0.0, equinox.subsolar().lon - 90.0};
    EXPECT_NEAR(solarElevation(equinox, west), 0.0, 0.5);
}
