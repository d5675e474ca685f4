// Bounds of the numbers read from ondalis.ini: column widths, and the window's
// size and place against the screens and its minimum size.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/inifile.h"
#include "dbtestutil.h"
#include "settings/settings.h"
#include "settings/settingsbounds.h"

using namespace ondalis;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

std::string text(const WindowGeometry &g) {
    return std::to_string(g.left) + "|" + std::to_string(g.top) + "|" + std::to_string(g.width) +
           "|" + std::to_string(g.height);
}

}  // namespace

namespace ondalis {
static bool operator==(const WindowGeometry &a, const WindowGeometry &b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
}  // namespace ondalis

TEST(ColumnWidthBound, OutOfRangeGivesTheDefault) {
    dbtest::TempDir dir;
    dbtest::writeFile(dir.file("ondalis.ini"),
                      "[Columns]\nCol1=2147483647\nCol2=-1\nCol3=4000\nCol4=4001\nCol5=0\n"
                      "Col6=-2147483647\n");
    const Settings s = loadSettings(IniFile(dir.file("ondalis.ini")));
    const int32_t want[] = {60, 60, 60, 4000, 60, 0, 60, 60, 60, 60, 60};
    for (std::size_t c = 0; c < std::size(want); ++c)
        EXPECT_EQ(s.columnWidthStored[c], c == 3 || c == 5) << c;
    for (std::size_t c = 0; c < std::size(want); ++c) EXPECT_EQ(s.columnWidths[c], want[c]) << c;
}

TEST(WindowGeometryBound, EachValueInItsRange) {
    // Two screens side by side, the right one smaller and lower; a window of at
    // least 300 x 585.
    const WindowLimits limits{{{0, 0, 1920, 1050}, {1920, 200, 1280, 800}}, 300, 585};
    const WindowGeometry defaults{0, 0, 800, 600};
    struct Case {
        WindowGeometry stored;
        WindowGeometry bounded;
    };
    const Case cases[] = {
        {{10, 20, 700, 650}, {10, 20, 700, 650}},  // sane: as stored
        {{0, 0, 100000, 100000}, defaults},        // larger than any screen
        {{0, 0, 40000, 40000}, defaults},
        {{kMin, kMin, kMin, kMin}, defaults},  // overflow bait
        {{kMax, kMax, kMax, kMax}, defaults},
        {{100, 100, 1920, 1050}, {100, 100, 1920, 1050}},  // the largest screen's size
        {{100, 100, 1921, 1051}, {100, 100, 800, 600}},
        {{100, 100, 299, 584}, {100, 100, 800, 600}},    // below the minimum
        {{2000, 300, 800, 600}, {2000, 300, 800, 600}},  // on the second screen
        {{2000, 100, 800, 600}, defaults},               // above the second screen
        {{3100, 300, 800, 600}, {3100, 300, 800, 600}},  // 100 pixels on it
        {{3101, 300, 800, 600}, defaults},               // 99 pixels: out of reach
        {{-700, 0, 800, 600}, {-700, 0, 800, 600}},
        {{-701, 0, 800, 600}, defaults},
        {{0, 1020, 800, 600}, {0, 1020, 800, 600}},  // its top 30 pixels on the screen
        {{0, 1021, 800, 600}, defaults},
        {{kMax - 10, 0, 800, 600}, defaults},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(boundWindowGeometry(c.stored, defaults, limits), c.bounded) << text(c.stored);
        // The panel-hidden geometry is taken only when nothing had to change.
        const auto sane = saneWindowGeometry(c.stored, limits);
        EXPECT_EQ(sane.has_value(), c.stored == c.bounded) << text(c.stored);
    }
}

TEST(WindowGeometryBound, DefaultsFitTheScreens) {
    // A small screen that does not start at 0, 0: the default size is fitted to
    // it, and the default place, out of reach, becomes its top left corner.
    const WindowLimits small{{{1000, 500, 640, 480}}, 100, 100};
    EXPECT_EQ(boundWindowGeometry({0, 0, 100000, 100000}, {0, 0, 800, 600}, small),
              (WindowGeometry{1000, 500, 640, 480}));
    // A minimum larger than the screen: the screen's size.
    const WindowLimits tiny{{{0, 0, 500, 400}}, 600, 585};
    EXPECT_EQ(boundWindowGeometry({0, 0, 900, 900}, {0, 0, 800, 600}, tiny),
              (WindowGeometry{0, 0, 500, 400}));
    // No screen known: only the hard bounds.
    const WindowLimits none{{}, 0, 0};
    EXPECT_EQ(boundWindowGeometry({-5, 7, 3000, 2000}, {0, 0, 800, 600}, none),
              (WindowGeometry{-5, 7, 3000, 2000}));
    EXPECT_EQ(boundWindowGeometry({kMin, kMax, kMax, kMin}, {0, 0, 800, 600}, none),
              (WindowGeometry{0, 0, 800, 600}));
}

// The window manager's frame (here 2 pixels wider and 13 taller than the
// window, a screen of 640 x 400 at twice the scale) counts: a size the user
// never gave fits with its frame on the screen, the place moving as far as
// that needs; a size that fits keeps its place.
TEST(WindowGeometryBound, TheFrameFitsOnTheScreen) {
    const WindowLimits framed{{{0, 0, 640, 400}}, 300, 585, 2, 13};
    const WindowGeometry defaults{0, 0, 800, 600};
    struct Case {
        WindowGeometry stored;
        WindowGeometry bounded;
    };
    const Case cases[] = {
        {{0, 0, 640, 400}, {0, 0, 638, 387}},     // the window the size of the screen
        {{0, 0, 800, 600}, {0, 0, 638, 387}},     // the defaults fitted
        {{100, 50, 700, 500}, {0, 0, 638, 387}},  // moved up and left to fit
        {{0, 0, 638, 387}, {0, 0, 638, 387}},
        {{1, 12, 638, 387}, {1, 12, 638, 387}},   // fits: the place where the user left it
        {{10, 20, 400, 300}, {10, 0, 400, 387}},  // too low for the minimum: raised to fit
    };
    for (const Case &c : cases) {
        EXPECT_EQ(boundWindowGeometry(c.stored, defaults, framed), c.bounded) << text(c.stored);
        EXPECT_EQ(saneWindowGeometry(c.stored, framed).has_value(), c.stored == c.bounded)
            << text(c.stored);
    }
    // On a larger second screen the frame fits in that screen's bounds.
    const WindowLimits two{{{0, 0, 640, 400}, {640, 0, 1280, 1024}}, 300, 585, 2, 13};
    EXPECT_EQ(boundWindowGeometry({1000, 900, 900, 2000}, defaults, two),
              (WindowGeometry{1000, 411, 900, 600}));
    // Before the window is framed no frame counts.
    const WindowLimits unframed{{{0, 0, 640, 400}}, 300, 585};
    EXPECT_EQ(boundWindowGeometry({0, 0, 640, 400}, defaults, unframed),
              (WindowGeometry{0, 0, 640, 400}));
}

// A second copy opens a title bar's height (21 pixels) right and down of the
// first; where its frame would leave the screen it goes the other way, and it
// stays where neither way fits.
TEST(WindowGeometryBound, SecondCopyBesideTheFirst) {
    const WindowLimits limits{{{0, 0, 1280, 800}, {1280, 0, 1024, 768}}, 300, 585, 2, 23};
    struct Case {
        WindowGeometry first;
        WindowGeometry second;
    };
    const Case cases[] = {
        {{0, 0, 800, 600}, {21, 21, 800, 600}},       {{50, 100, 800, 600}, {71, 121, 800, 600}},
        {{457, 156, 800, 600}, {478, 177, 800, 600}},  // the frame just fits
        {{480, 180, 800, 600}, {459, 159, 800, 600}},  // back up and left
        {{0, 0, 1278, 777}, {0, 0, 1278, 777}},        // the whole screen: no room
        {{1300, 10, 800, 600}, {1321, 31, 800, 600}},  // on the second screen
        {{-700, 0, 800, 600}, {-700, 21, 800, 600}},   // partly off: left as it is
    };
    for (const Case &c : cases)
        EXPECT_EQ(secondCopyGeometry(c.first, 21, limits), c.second) << text(c.first);
    EXPECT_EQ(secondCopyGeometry({50, 100, 800, 600}, 0, limits),
              (WindowGeometry{50, 100, 800, 600}));
}
