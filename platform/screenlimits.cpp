#include "screenlimits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ondalis {

WindowLimits windowLimits(const QWidget *window) {
    WindowLimits limits;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect a = screen->availableGeometry();
        limits.screens.push_back(ScreenArea{a.x(), a.y(), a.width(), a.height()});
    }
    limits.minWidth = window->minimumWidth();
    limits.minHeight = window->minimumHeight();
    // The window manager's frame, once it has framed the window.
    limits.frameWidth = std::max(0, window->frameGeometry().width() - window->width());
    limits.frameHeight = std::max(0, window->frameGeometry().height() - window->height());
    return limits;
}

}  // namespace ondalis
