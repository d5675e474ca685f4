#include "settings/settingsbounds.h"

#include <algorithm>

namespace ondalis {

namespace {

struct Span {
    int64_t low;
    int64_t high;
};

// The sizes a window may take along one axis.
Span sizeRange(int32_t minimum, const std::vector<ScreenArea> &screens, bool horizontal) {
    int64_t largest = 0;
    for (const ScreenArea &s : screens)
        largest = std::max<int64_t>(largest, horizontal ? s.width : s.height);
    if (screens.empty() || largest <= 0) largest = kMaxWindowSide;
    const int64_t low = std::clamp<int64_t>(minimum, 0, largest);
    return {low, largest};
}

bool inside(int64_t v, Span r) {
    return v >= r.low && v <= r.high;
}

int32_t boundSize(int32_t stored, int32_t def, Span range) {
    if (inside(stored, range)) return stored;
    return static_cast<int32_t>(std::clamp<int64_t>(def, range.low, range.high));
}

// Some screen holds the window's top edge with a part of it the user can take.
bool reachable(int64_t left, int64_t top, int64_t width, const std::vector<ScreenArea> &screens) {
    if (screens.empty())
        return inside(left, {-kMaxWindowSide, kMaxWindowSide}) &&
               inside(top, {-kMaxWindowSide, kMaxWindowSide});
    const int64_t across = std::min<int64_t>(width, kVisibleWidth);
    for (const ScreenArea &s : screens) {
        const int64_t sl = s.left, st = s.top, sr = sl + s.width, sb = st + s.height;
        const int64_t overlap = std::min(left + width, sr) - std::max(left, sl);
        if (overlap >= across && overlap > 0 && top >= st && top + kVisibleHeight <= sb)
            return true;
    }
    return false;
}

}  // namespace

WindowGeometry boundWindowGeometry(const WindowGeometry &stored, const WindowGeometry &defaults,
                                   const WindowLimits &limits) {
    WindowGeometry g;
    g.width =
        boundSize(stored.width, defaults.width, sizeRange(limits.minWidth, limits.screens, true));
    g.height = boundSize(stored.height, defaults.height,
                         sizeRange(limits.minHeight, limits.screens, false));
    if (reachable(stored.left, stored.top, g.width, limits.screens)) {
        g.left = stored.left;
        g.top = stored.top;
    } else if (reachable(defaults.left, defaults.top, g.width, limits.screens) ||
               limits.screens.empty()) {
        g.left = defaults.left;
        g.top = defaults.top;
    } else {
        g.left = limits.screens.front().left;
        g.top = limits.screens.front().top;
    }
    return g;
}

std::optional<WindowGeometry> saneWindowGeometry(const WindowGeometry &stored,
                                                 const WindowLimits &limits) {
    if (!inside(stored.width, sizeRange(limits.minWidth, limits.screens, true)) ||
        !inside(stored.height, sizeRange(limits.minHeight, limits.screens, false)) ||
        !reachable(stored.left, stored.top, stored.width, limits.screens))
        return std::nullopt;
    return stored;
}

}  // namespace ondalis
