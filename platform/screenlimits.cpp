#include "screenlimits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ondalis {

WindowLimits windowLimits(const QWidget *window) {
    WindowLimits limits;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect a = screen->availableGeometry();
        limits.screens.push_back(ScreenArea{a.x(), a.y(), a.width(), a.height()});
    }
    limits.minWidth = window->minimumWidth();
    limits.minHeight = window->minimumHeight();
    return limits;
}

}  // namespace ondalis
