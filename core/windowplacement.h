// Where a window restored from the settings goes: where it was, unless the
// screens of this start cannot show its title bar (the screen it was on is gone,
// or it was stored above a screen's top edge).
#pragma once

#include <vector>

#include "settings.h"

// A window whose top edge lies on a screen, with at least this many pixels of
// it on that screen and below, can be grabbed and stays where it is.
constexpr int kVisibleGrip = 50;

// The place of a window's frame (left, top, width, height) on these screens
// (their usable areas, in the same coordinates). A frame whose title bar can be
// reached stays as it is; any other moves, unchanged in size, onto the screen
// it overlaps most (the first screen when it overlaps none), as little as it
// must to lie inside it; a frame larger than that screen keeps its left and top
// edges on the screen. Without screens nothing moves.
WindowGeometry keepOnScreen(const WindowGeometry &frame,
                            const std::vector<WindowGeometry> &screens);
