#include "settings/settingsbounds.h"

#include <algorithm>

namespace ondalis {

namespace {

struct Span {
    int64_t low;
    int64_t high;
};

// The frame's extra width or height, within the hard bounds.
int64_t frameExtra(int32_t extra) {
    return std::clamp<int64_t>(extra, 0, kMaxWindowSide);
}

// The sizes a window may take along one axis: its frame fits on the largest
// screen.
Span sizeRange(const WindowLimits &limits, bool horizontal) {
    int64_t largest = 0;
    for (const ScreenArea &s : limits.screens)
        largest = std::max<int64_t>(largest, horizontal ? s.width : s.height);
    if (limits.screens.empty() || largest <= 0) largest = kMaxWindowSide;
    largest = std::max<int64_t>(
        1, largest - frameExtra(horizontal ? limits.frameWidth : limits.frameHeight));
    const int64_t low =
        std::clamp<int64_t>(horizontal ? limits.minWidth : limits.minHeight, 0, largest);
    return {low, largest};
}

bool inside(int64_t v, Span r) {
    return v >= r.low && v <= r.high;
}

int32_t boundSize(int32_t stored, int32_t def, Span range) {
    if (inside(stored, range)) return stored;
    return static_cast<int32_t>(std::clamp<int64_t>(def, range.low, range.high));
}

// The screen that holds the frame's top edge with a part of it the user can
// take (width: the frame's), if any.
const ScreenArea *screenHolding(int64_t left, int64_t top, int64_t width,
                                const std::vector<ScreenArea> &screens) {
    const int64_t across = std::min<int64_t>(width, kVisibleWidth);
    for (const ScreenArea &s : screens) {
        const int64_t sl = s.left, st = s.top, sr = sl + s.width, sb = st + s.height;
        const int64_t overlap = std::min(left + width, sr) - std::max(left, sl);
        if (overlap >= across && overlap > 0 && top >= st && top + kVisibleHeight <= sb) return &s;
    }
    return nullptr;
}

bool reachable(int64_t left, int64_t top, int64_t width, const std::vector<ScreenArea> &screens) {
    if (screens.empty())
        return inside(left, {-kMaxWindowSide, kMaxWindowSide}) &&
               inside(top, {-kMaxWindowSide, kMaxWindowSide});
    return screenHolding(left, top, width, screens) != nullptr;
}

// The place that brings the whole frame onto the screen (as far as it fits,
// its top left corner first).
int32_t fitted(int64_t place, int64_t size, int64_t screenStart, int64_t screenSize) {
    const int64_t last = screenStart + screenSize - size;
    return static_cast<int32_t>(std::max(screenStart, std::min(place, last)));
}

}  // namespace

WindowGeometry boundWindowGeometry(const WindowGeometry &stored, const WindowGeometry &defaults,
                                   const WindowLimits &limits) {
    WindowGeometry g;
    g.width = boundSize(stored.width, defaults.width, sizeRange(limits, true));
    g.height = boundSize(stored.height, defaults.height, sizeRange(limits, false));
    const int64_t frameWidth = g.width + frameExtra(limits.frameWidth);
    const int64_t frameHeight = g.height + frameExtra(limits.frameHeight);
    if (reachable(stored.left, stored.top, frameWidth, limits.screens)) {
        g.left = stored.left;
        g.top = stored.top;
    } else if (reachable(defaults.left, defaults.top, frameWidth, limits.screens) ||
               limits.screens.empty()) {
        g.left = defaults.left;
        g.top = defaults.top;
    } else {
        g.left = limits.screens.front().left;
        g.top = limits.screens.front().top;
    }
    if (g.width != stored.width || g.height != stored.height) {
        if (const ScreenArea *s = screenHolding(g.left, g.top, frameWidth, limits.screens)) {
            g.left = fitted(g.left, frameWidth, s->left, s->width);
            g.top = fitted(g.top, frameHeight, s->top, s->height);
        }
    }
    return g;
}

WindowGeometry secondCopyGeometry(const WindowGeometry &g, int32_t step,
                                  const WindowLimits &limits) {
    const int64_t frameWidth = int64_t{g.width} + frameExtra(limits.frameWidth);
    const int64_t frameHeight = int64_t{g.height} + frameExtra(limits.frameHeight);
    const ScreenArea *s = screenHolding(g.left, g.top, frameWidth, limits.screens);
    const int64_t by = std::clamp<int64_t>(step, 0, kMaxWindowSide);
    if (!s || by == 0) return g;
    // The place along one axis: step on, else step back, else as it is.
    const auto moved = [by](int64_t place, int64_t size, int64_t start, int64_t length) {
        const int64_t end = start + length;
        if (place + by >= start && place + by + size <= end) return place + by;
        if (place - by >= start && place - by + size <= end) return place - by;
        return place;
    };
    WindowGeometry shifted = g;
    shifted.left = static_cast<int32_t>(moved(g.left, frameWidth, s->left, s->width));
    shifted.top = static_cast<int32_t>(moved(g.top, frameHeight, s->top, s->height));
    return shifted;
}

std::optional<WindowGeometry> saneWindowGeometry(const WindowGeometry &stored,
                                                 const WindowLimits &limits) {
    if (!inside(stored.width, sizeRange(limits, true)) ||
        !inside(stored.height, sizeRange(limits, false)) ||
        !reachable(stored.left, stored.top, int64_t{stored.width} + frameExtra(limits.frameWidth),
                   limits.screens))
        return std::nullopt;
    return stored;
}

}  // namespace ondalis
