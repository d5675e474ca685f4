#include "places/likelygrade.h"

#include <algorithm>
#include <cmath>

#include "places/likelyhere.h"

namespace ondalis {

namespace {

constexpr double kRuralNoiseC = 67.2;     // dB above kT0b at 1 MHz
constexpr double kRuralNoiseD = 27.7;     // dB less per decade of frequency
constexpr double kBoltzmannDbw = -204.0;  // 10 log (k T0), dBW per Hz
constexpr double kChannelHz = 10000.0;

}  // namespace

double channelNoiseDbw(double freqKhz) {
    const double mhz = std::max(freqKhz / 1000.0, 0.01);
    const double fa = kRuralNoiseC - kRuralNoiseD * std::log10(mhz);
    return fa + kBoltzmannDbw + 10.0 * std::log10(kChannelHz);
}

double signalToNoiseDb(const LikelyScore &score, double freqKhz) {
    return score.level - channelNoiseDbw(freqKhz);
}

LikelyGrade likelyGrade(const LikelyScore &score, double freqKhz) {
    if (!score.known) return LikelyGrade::SiteUnknown;
    const double snr = signalToNoiseDb(score, freqKhz);
    if (snr >= kStrongSnrDb) return LikelyGrade::Strong;
    if (snr >= kFairSnrDb) return LikelyGrade::Fair;
    if (snr >= kWeakSnrDb) return LikelyGrade::Weak;
    return LikelyGrade::HardlyHeard;
}

const char *likelyGradeText(LikelyGrade grade) {
    switch (grade) {
        case LikelyGrade::Strong:
            return "Strong";
        case LikelyGrade::Fair:
            return "Fair";
        case LikelyGrade::Weak:
            return "Weak";
        case LikelyGrade::HardlyHeard:
            return "Hardly heard";
        case LikelyGrade::SiteUnknown:
            break;
    }
    return "Site unknown";
}

}  // namespace ondalis
