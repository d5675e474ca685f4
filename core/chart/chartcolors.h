// The colours of the charts: one per ITU class, a set of clearly different
// colours for the most used languages of a chart, the rest sharing a grey, and
// one per grade of likelihood.
#pragma once

#include <array>

#include "chart/picture.h"
#include "places/likelygrade.h"

namespace ondalis {

// The colour of a station of class 0 (not in the class table) to 5.
Rgb classColor(int cls);

// As many languages as there are colours of their own; the others are shown
// together in otherLanguagesColor.
inline constexpr int kLanguageColorCount = 12;
Rgb languageColor(int index);  // index 0 .. kLanguageColorCount - 1
inline constexpr Rgb kOtherLanguagesColor{170, 170, 170};

// The grades from strong (dark green) to hardly heard (red) in the order of
// a traffic light, an unknown site in violet; off the air, a pale grey.
Rgb likelyGradeColor(LikelyGrade grade);
inline constexpr Rgb kOffTheAirColor{222, 222, 222};

// Texts, lines and backgrounds of the charts.
inline constexpr Rgb kTextColor{30, 30, 30};
inline constexpr Rgb kGridColor{225, 225, 225};
inline constexpr Rgb kFrameColor{120, 120, 120};
inline constexpr Rgb kPlotColor{250, 250, 250};
inline constexpr Rgb kNowColor{220, 0, 0};
inline constexpr Rgb kMomentColor{20, 60, 180};
inline constexpr Rgb kUsableColor{200, 240, 200};

}  // namespace ondalis
