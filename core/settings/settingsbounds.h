// Sane ranges for the numbers read from ondalis.ini. A damaged or hostile file
// must not crash or freeze the program (a window of 100000 x 100000 pixels asks
// for a paint surface of many gigabytes; extreme values overflow the
// arithmetic of sizes and places), so a value out of its range gives that
// key's default.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "settings/settings.h"

namespace ondalis {

// Result-grid column widths: 0 to this many pixels.
inline constexpr int32_t kMaxColumnWidth = 4000;
// The widest and tallest window when no screen is known.
inline constexpr int32_t kMaxWindowSide = 16384;
// How much of a window must lie on a screen, its top edge included, for the
// user to reach it: this many pixels across (or the whole width when narrower)
// and this many down.
inline constexpr int32_t kVisibleWidth = 100;
inline constexpr int32_t kVisibleHeight = 30;

// The available area of one screen, in the desktop's coordinates.
struct ScreenArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct WindowLimits {
    std::vector<ScreenArea> screens;  // empty: none known
    int32_t minWidth = 0;             // the window's minimum size
    int32_t minHeight = 0;
    // How much wider and taller the window manager's frame (borders, title
    // bar) is than the window; 0 while the window is not framed yet.
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
};

// The window's size and place from the stored ones, each bounded:
//  - the width lies between the minimum width and the widest screen's width
//    less the frame's, so that the frame fits; the height likewise; else it is
//    the default's (itself fitted to that range);
//  - the place (the frame's top left corner) keeps a reachable part of the
//    window on a screen (see kVisibleWidth); else it is the default's place, or
//    the first screen's top left corner when that is not on a screen either;
//  - a size that had to change is one the user never gave the window: the
//    place then moves as far as needed for the whole frame to lie on the
//    screen that holds its top edge. A stored size that fits keeps its place,
//    also partly off the screen where the user left it.
// All arithmetic is made in 64 bits, so no stored value overflows it.
WindowGeometry boundWindowGeometry(const WindowGeometry &stored, const WindowGeometry &defaults,
                                   const WindowLimits &limits);

// Where a second copy of the program opens, so that it is not hidden exactly
// under (or over) the first, which opens at the same stored geometry: step
// pixels right and down (a title bar's height). Along an axis where the frame
// would leave the screen that holds it, it goes step the other way instead, or
// stays where the screen has no room either way. The size is kept.
WindowGeometry secondCopyGeometry(const WindowGeometry &g, int32_t step,
                                  const WindowLimits &limits);

// The stored geometry when every value of it lies in its range, else nullopt
// (the panel-hidden geometry: a damaged one is as if none were stored).
std::optional<WindowGeometry> saneWindowGeometry(const WindowGeometry &stored,
                                                 const WindowLimits &limits);

}  // namespace ondalis
