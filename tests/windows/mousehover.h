// Hovering a widget in a window test. QTest::mouseMove with no button held
// moves the cursor instead, and the offscreen platform hands that move to the
// first exposed top-level window under it: often the main window, which lies
// under the tested one. The move here goes to the widget itself.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace ondalis {

inline void hoverAt(QWidget *widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

}  // namespace ondalis
