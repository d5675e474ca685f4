#include "chart/chartcolors.h"

namespace ondalis {

namespace {

// Weaker classes in cool colours, stronger ones in warm colours.
constexpr std::array<Rgb, 6> kClassColors{{
    {150, 150, 150},  // 0: not in the class table
    {66, 133, 244},   // 1
    {52, 168, 83},    // 2
    {230, 190, 0},    // 3
    {245, 124, 0},    // 4
    {200, 30, 30},    // 5
}};

// Twelve colours that stay apart from each other and from the grey of the rest.
constexpr std::array<Rgb, kLanguageColorCount> kLanguageColors{{
    {31, 119, 180},
    {255, 127, 14},
    {44, 160, 44},
    {214, 39, 40},
    {148, 103, 189},
    {140, 86, 75},
    {227, 119, 194},
    {188, 189, 34},
    {23, 190, 207},
    {0, 0, 128},
    {128, 128, 0},
    {0, 128, 96},
}};

// Strong, Fair, Weak, Hardly heard, Site unknown.
constexpr std::array<Rgb, kLikelyGrades.size()> kGradeColors{{
    {0, 120, 50},
    {130, 200, 60},
    {245, 175, 0},
    {215, 50, 40},
    {140, 80, 200},
}};

}  // namespace

Rgb likelyGradeColor(LikelyGrade grade) {
    return kGradeColors[static_cast<std::size_t>(grade)];
}

Rgb classColor(int cls) {
    if (cls < 0 || cls >= static_cast<int>(kClassColors.size())) return kClassColors[0];
    return kClassColors[static_cast<std::size_t>(cls)];
}

Rgb languageColor(int index) {
    if (index < 0 || index >= kLanguageColorCount) return kOtherLanguagesColor;
    return kLanguageColors[static_cast<std::size_t>(index)];
}

}  // namespace ondalis
