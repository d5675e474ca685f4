#include "windowplacement.h"

#include <algorithm>
#include <cstdint>

namespace {

// Length of the overlap of [a, a + alen) and [b, b + blen); 0 when apart.
int64_t overlap(int64_t a, int64_t alen, int64_t b, int64_t blen) {
    return std::max<int64_t>(0, std::min(a + alen, b + blen) - std::max(a, b));
}

bool titleBarOn(const WindowGeometry &f, const WindowGeometry &s) {
    const int64_t grip = std::min<int64_t>(kVisibleGrip, f.width);
    return f.top >= s.top && int64_t{f.top} + kVisibleGrip <= int64_t{s.top} + s.height &&
           overlap(f.left, f.width, s.left, s.width) >= grip;
}

// The start of a span of length len moved as little as it must to lie inside
// [lo, lo + room); a span longer than the room starts at lo.
int32_t inside(int32_t start, int32_t len, int32_t lo, int32_t room) {
    const int64_t last = int64_t{lo} + room - len;
    if (last <= lo) return lo;
    return static_cast<int32_t>(std::clamp<int64_t>(start, lo, last));
}

}  // namespace

WindowGeometry keepOnScreen(const WindowGeometry &frame,
                            const std::vector<WindowGeometry> &screens) {
    if (screens.empty()) return frame;
    for (const WindowGeometry &s : screens)
        if (titleBarOn(frame, s)) return frame;
    const WindowGeometry *best = &screens.front();
    int64_t bestArea = 0;
    for (const WindowGeometry &s : screens) {
        const int64_t area = overlap(frame.left, frame.width, s.left, s.width) *
                             overlap(frame.top, frame.height, s.top, s.height);
        if (area > bestArea) {
            bestArea = area;
            best = &s;
        }
    }
    WindowGeometry placed = frame;
    placed.left = inside(frame.left, frame.width, best->left, best->width);
    placed.top = inside(frame.top, frame.height, best->top, best->height);
    return placed;
}
