// The grades of "Likely here": the level of a score against the rural
// man-made noise in a broadcast channel, from strong to hardly heard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "places/likelygrade.h"
#include "places/likelyhere.h"

using namespace ondalis;

TEST(LikelyGrade, NoiseOfARuralPlaceInABroadcastChannel) {
    // ITU-R P.372, rural: Fa = 67.2 dB over kT0b at 1 MHz, 27.7 dB less a
    // decade; kT0 is -204 dBW per Hz, the channel 10 kHz (40 dB).
    EXPECT_NEAR(channelNoiseDbw(1000), 67.2 - 204 + 40, 1e-9);
    EXPECT_NEAR(channelNoiseDbw(10000), 67.2 - 27.7 - 204 + 40, 1e-9);
    EXPECT_NEAR(channelNoiseDbw(6000) - channelNoiseDbw(15000), 27.7 * std::log10(2.5), 1e-9);
}

TEST(LikelyGrade, FromTheSignalToNoiseRatio) {
    const double noise = channelNoiseDbw(6000);
    const struct {
        double snr;
        LikelyGrade grade;
    } cases[] = {
        {70.0, LikelyGrade::Strong},
        {kStrongSnrDb, LikelyGrade::Strong},
        {kStrongSnrDb - 0.1, LikelyGrade::Fair},
        {kFairSnrDb, LikelyGrade::Fair},
        {kFairSnrDb - 0.1, LikelyGrade::Weak},
        {kWeakSnrDb, LikelyGrade::Weak},
        {kWeakSnrDb - 0.1, LikelyGrade::HardlyHeard},
        {-60.0, LikelyGrade::HardlyHeard},
    };
    for (const auto &c : cases) {
        LikelyScore s;
        s.known = true;
        s.level = noise + c.snr;
        EXPECT_NEAR(signalToNoiseDb(s, 6000), c.snr, 1e-9);
        EXPECT_EQ(likelyGrade(s, 6000), c.grade) << c.snr;
    }
    // The same level is heard better where the noise is lower, higher up.
    LikelyScore s;
    s.known = true;
    s.level = noise + kStrongSnrDb - 5;
    EXPECT_EQ(likelyGrade(s, 6000), LikelyGrade::Fair);
    EXPECT_EQ(likelyGrade(s, 15000), LikelyGrade::Strong);
    // Whatever its level, a score without a site is of an unknown site.
    s.known = false;
    EXPECT_EQ(likelyGrade(s, 6000), LikelyGrade::SiteUnknown);

    std::vector<std::string> names;
    for (const LikelyGrade g : kLikelyGrades) names.push_back(likelyGradeText(g));
    EXPECT_EQ(names,
              (std::vector<std::string>{"Strong", "Fair", "Weak", "Hardly heard", "Site unknown"}));
}
