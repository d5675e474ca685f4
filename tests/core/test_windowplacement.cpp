// Where a window restored from the settings goes on the screens of this start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowplacement.h"

namespace {

bool same(const WindowGeometry &a, const WindowGeometry &b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

std::string text(const WindowGeometry &g) {
    return std::to_string(g.left) + "," + std::to_string(g.top) + " " + std::to_string(g.width) +
           "x" + std::to_string(g.height);
}

}  // namespace

// A stored place stays as it is while the title bar can be reached, even if the window hangs over
// the right or bottom edge. Otherwise only the position changes, never the size.
TEST(WindowPlacement, TitleBarOutOfReachMovesOntoAScreen) {
    // Two screens side by side, the right one shorter and below a panel.
    const std::vector<WindowGeometry> screens{{0, 0, 1280, 800}, {1280, 30, 1024, 738}};
    struct Case {
        const char *what;
        WindowGeometry stored, placed;
    };
    // Moved windows are pushed in just far enough to fit: off the bottom, top becomes 800 - 600 =
    // 200; from the lost screen, left becomes 1280 - 800 = 480. One larger than the screen cannot
    // fit, so its top left corner wins and it goes to 0,0.
    const Case cases[] = {
        {"on the first screen", {50, 100, 800, 600}, {50, 100, 800, 600}},
        {"taller than the screen, top edge on it", {10, 20, 700, 900}, {10, 20, 700, 900}},
        {"hanging off the right edge, title bar reachable",
         {1100, 0, 800, 600},
         {1100, 0, 800, 600}},
        {"on the second screen", {1300, 40, 800, 600}, {1300, 40, 800, 600}},
        {"crept above the top", {0, -20, 800, 600}, {0, 0, 800, 600}},
        {"above the second screen's panel", {1400, 10, 800, 600}, {1400, 30, 800, 600}},
        {"title bar off the bottom", {100, 780, 800, 600}, {100, 200, 800, 600}},
        {"left of every screen", {-790, 100, 800, 600}, {0, 100, 800, 600}},
        {"on a screen that is gone", {3000, 100, 800, 600}, {480, 100, 800, 600}},
        {"far away: first screen", {-9000, -9000, 800, 600}, {0, 0, 800, 600}},
        {"larger than any screen", {-50, -50, 2000, 1000}, {0, 0, 2000, 1000}},
    };
    // The message adds the actual place, such as "480,100 800x600", since same() only yields true
    // or false.
    for (const Case &c : cases) {
        const WindowGeometry placed = keepOnScreen(c.stored, screens);
        EXPECT_TRUE(same(placed, c.placed)) << c.what << ": " << text(placed);
    }
}

// With an empty screen list there is nothing to fit into, so even negative coordinates come back
// unchanged.
TEST(WindowPlacement, NoScreensNoMove) {
    const WindowGeometry stored{-100, -100, 800, 600};
    EXPECT_TRUE(same(keepOnScreen(stored, {}), stored));
}
