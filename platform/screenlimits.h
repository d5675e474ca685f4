// The screens and minimum size that bound a window's stored geometry.
#pragma once

#include "settings/settingsbounds.h"

class QWidget;

namespace ondalis {

// The available area of every screen, the window's minimum size and its
// frame's extra size (none until the window manager has framed it).
WindowLimits windowLimits(const QWidget *window);

}  // namespace ondalis
