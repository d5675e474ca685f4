#include "formplace.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace ondalis {

namespace {

QPointer<QWidget> &mainformref() {
    static QPointer<QWidget> form;
    return form;
}

void centreon(QWidget *window, const QRect &area) {
    QRect frame = window->frameGeometry();
    // A 200 x 100 frame in a 1000 x 800 area at (0, 0) ends up at (400, 350).
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

}  // namespace

void registerMainWindow(QWidget *form) {
    mainformref() = form;
}

QWidget *registeredMainWindow() {
    return mainformref().data();
}

void centreOnMainWindow(QWidget *window) {
    QWidget *form = registeredMainWindow();
    if (form == nullptr || form == window || !form->isVisible()) {
        centreOnScreen(window);
        return;
    }
    centreon(window, form->frameGeometry());
}

void centreOnScreen(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (screen != nullptr) centreon(window, screen->availableGeometry());
}

}  // namespace ondalis
