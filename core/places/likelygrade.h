// How well a broadcast is likely heard, in a few grades named in plain words:
// its level from "Likely here" against the noise a listener hears in a
// broadcast channel on its frequency (docs/likely-here.md, "Grades").
#pragma once

#include <array>

namespace ondalis {

struct LikelyScore;

enum class LikelyGrade { Strong, Fair, Weak, HardlyHeard, SiteUnknown };
inline constexpr std::array<LikelyGrade, 5> kLikelyGrades{
    LikelyGrade::Strong, LikelyGrade::Fair, LikelyGrade::Weak, LikelyGrade::HardlyHeard,
    LikelyGrade::SiteUnknown};

// The lowest signal-to-noise ratios (dB) of the grades Strong, Fair and Weak;
// below the last a broadcast is hardly heard.
inline constexpr double kStrongSnrDb = 40.0;
inline constexpr double kFairSnrDb = 25.0;
inline constexpr double kWeakSnrDb = 10.0;

// The man-made noise of a rural place (ITU-R P.372: Fa = 67.2 - 27.7 log f
// dB above kT0b) in a 10 kHz broadcast channel, in dBW, at freqKhz.
double channelNoiseDbw(double freqKhz);

// The score's level over that noise (dB); the score's site must be known.
double signalToNoiseDb(const LikelyScore &score, double freqKhz);

// The grade of a score of a broadcast on freqKhz: SiteUnknown when the
// transmitter's place is not known, else by its signal-to-noise ratio.
LikelyGrade likelyGrade(const LikelyScore &score, double freqKhz);

// "Strong", "Fair", "Weak", "Hardly heard", "Site unknown".
const char *likelyGradeText(LikelyGrade grade);

}  // namespace ondalis
