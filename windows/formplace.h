// Where windows appear: centred on the main window or on the screen. The main
// window is the one registered with registerMainWindow(); without one (in tests) windows centre on
// the screen.
#pragma once

class QWidget;

namespace ondalis {

void registerMainWindow(QWidget *form);
QWidget *registeredMainWindow();

// Moves a window so that its frame is centred on the main window (on the
// screen when there is no main window or it is the window itself).
void centreOnMainWindow(QWidget *window);
void centreOnScreen(QWidget *window);

}  // namespace ondalis
