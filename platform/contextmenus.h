// Context menus from the mouse and from the keyboard. A right click opens a
// control's menu at the pointer. From the keyboard (the Menu key, or Shift+F10,
// which desktop users press for the same and the X platform does not turn into
// a menu request) the menu belongs to the control with the focus and opens at
// it, not wherever the pointer happens to rest.
#pragma once

#include <functional>

class QMenu;
class QPoint;
class QWidget;

namespace ondalis {

// Makes Shift+F10 ask the focused control of every window for its menu, as the
// Menu key does. Once per application.
void openMenusWithShiftF10();

// w's menu: at the pointer for a right click; from the keyboard at
// keyboardPlace() (a point on the screen) when given, else at the focused
// control inside w. An empty menu does not open.
void openMenuOnRequest(QWidget *w, QMenu *menu, std::function<QPoint()> keyboardPlace = {});

}  // namespace ondalis
