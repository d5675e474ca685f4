// The program's start on the desktop, for the desktop tests.
#pragma once

#include <QTest>

#include "mainwindow.h"
#include "programwindows.h"

namespace ondalis {

// Starts the program's windows as the program does (m: the main window) and
// waits until the window manager has framed and activated the main window, and
// the start-up's timers have run.
inline bool startFramed(MainWindow *&m) {
    m = createWindows({});
    m->show();
    if (!QTest::qWaitForWindowActive(m)) return false;
    QTest::qWait(1000);
    return true;
}

}  // namespace ondalis
