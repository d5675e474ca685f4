// The screens and minimum size that bound a window's stored geometry.
#pragma once

#include "settings/settingsbounds.h"

class QWidget;

namespace ondalis {

// The available area of every screen and the window's minimum size.
WindowLimits windowLimits(const QWidget *window);

}  // namespace ondalis
