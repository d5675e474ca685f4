#include "formplace.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

QPointer<QWidget> &mainformref() {
    static QPointer<QWidget> form;
    return form;
}

void centreon(QWidget *window, const QRect &area) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

}  // namespace

void setmainform(QWidget *form) {
    mainformref() = form;
}

QWidget *mainform() {
    return mainformref().data();
}

void centreonmainform(QWidget *window) {
    QWidget *form = mainform();
    if (form == nullptr || form == window || !form->isVisible()) {
        centreonscreen(window);
        return;
    }
    centreon(window, form->frameGeometry());
}

void centreonscreen(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (screen != nullptr) centreon(window, screen->availableGeometry());
}
