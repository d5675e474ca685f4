// The ionosphere's pieces follow their physics: hop geometry, critical
// frequencies with the sun and the sunspots, absorption falling as the
// frequency rises, the loss above the MUF.
#include <gtest/gtest.h>

#include <cmath>

#include "places/ionosphere.h"

using namespace ondalis;

TEST(Ionosphere, HopGeometry) {
    EXPECT_NEAR(incidenceSecant(0.0, kF2HeightKm), 1.0, 1e-6);  // straight up
    EXPECT_NEAR(incidenceSecant(3000.0, kF2HeightKm), 3.28, 0.05);
    double last = 0.0;
    for (double km : {200.0, 1000.0, 2000.0, 3000.0, 4000.0}) {
        const double sec = incidenceSecant(km, kF2HeightKm);
        EXPECT_GT(sec, last) << km;  // a longer hop meets the layer more obliquely
        last = sec;
        EXPECT_GT(hopSlantKm(km, kF2HeightKm), km);
    }
    EXPECT_GT(rayElevation(1000.0, kF2HeightKm), rayElevation(3000.0, kF2HeightKm));
    EXPECT_LT(rayElevation(5000.0, kF2HeightKm), 0.0);  // beyond the horizon
    const struct {
        double km;
        int hops;
    } hops[] = {{500, 1}, {3000, 1}, {4500, 2}, {7000, 3}, {12000, 4}, {19000, 6}};
    for (const auto &h : hops) EXPECT_EQ(f2Hops(h.km), h.hops) << h.km;
}

TEST(Ionosphere, CriticalFrequenciesFollowSunAndSunspots) {
    // Night is night: below -6 degrees nothing changes.
    EXPECT_DOUBLE_EQ(criticalF2(-20.0, 80.0), criticalF2(-60.0, 80.0));
    double last = 0.0;
    for (double e : {-10.0, -3.0, 0.0, 10.0, 30.0, 60.0}) {
        EXPECT_GE(criticalF2(e, 80.0), last) << e;
        last = criticalF2(e, 80.0);
    }
    EXPECT_GT(criticalF2(40.0, 150.0), criticalF2(40.0, 10.0));
    EXPECT_GT(criticalF2(-30.0, 150.0), criticalF2(-30.0, 10.0));
    // Mid-latitude noon and night values of a middling cycle.
    EXPECT_NEAR(criticalF2(40.0, 80.0), 9.0, 1.5);
    EXPECT_NEAR(criticalF2(-30.0, 80.0), 4.2, 0.5);
    EXPECT_DOUBLE_EQ(criticalE(-1.0, 80.0), 0.0);
    EXPECT_NEAR(criticalE(90.0, 0.0), 0.9 * std::pow(180.0, 0.25), 1e-9);
    EXPECT_GT(criticalE(60.0, 80.0), criticalE(20.0, 80.0));
}

TEST(Ionosphere, AbsorptionFallsAsTheFrequencyRises) {
    // A 2,000 km F2 hop's ray where it crosses the absorbing layers.
    const double sec = raySecantAt(rayElevation(2000.0, kF2HeightKm), kEHeightKm);
    EXPECT_NEAR(sec, 3.67, 0.05);
    const double noon = daylightFactor(60.0);
    double last = 1e9;
    for (double f : {3.0, 6.0, 9.0, 12.0, 15.0, 21.0}) {
        const double a = absorptionDb(f, 80.0, 1, sec, noon);
        EXPECT_LT(a, last) << f;
        last = a;
    }
    EXPECT_GT(absorptionDb(6.0, 80.0, 1, sec, noon), 20.0);  // 49 m by day: absorbed
    EXPECT_LT(absorptionDb(21.0, 80.0, 1, sec, noon), 7.0);  // 13 m by day: little
    EXPECT_DOUBLE_EQ(daylightFactor(-13.0), 0.0);            // the D layer is gone at night
    EXPECT_GT(absorptionDb(6.0, 150.0, 1, sec, noon), absorptionDb(6.0, 10.0, 1, sec, noon));
    EXPECT_DOUBLE_EQ(absorptionDb(6.0, 80.0, 2, sec, noon),
                     2 * absorptionDb(6.0, 80.0, 1, sec, noon));
    EXPECT_GT(daylightFactor(60.0), daylightFactor(10.0));
}

TEST(Ionosphere, LossAboveTheMuf) {
    EXPECT_DOUBLE_EQ(aboveMufLoss(9.0, 10.0), 0.0);
    EXPECT_DOUBLE_EQ(aboveMufLoss(10.0, 10.0), 0.0);
    EXPECT_NEAR(aboveMufLoss(11.0, 10.0), 1.3, 1e-9);
    EXPECT_NEAR(aboveMufLoss(15.0, 10.0), 32.5, 1e-9);
    EXPECT_DOUBLE_EQ(aboveMufLoss(30.0, 5.0), 80.0);
}
