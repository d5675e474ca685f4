#include "contextmenus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace ondalis {

namespace {

// Shift+F10 pressed on the focused control: the request the Menu key makes,
// at the place the control gives for its text cursor (its middle for most).
class ShiftF10Menus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
        QWidget *focus = QApplication::focusWidget();
        if (watched != focus || !focus->isEnabled()) return false;
        const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at),
                                  key->modifiers());
        QApplication::sendEvent(focus, &request);
        return true;
    }
};

// The keyboard's request on its way from the focused control up to w.
class KeyboardMenu : public QObject {
  public:
    KeyboardMenu(QWidget *w, QMenu *menu, std::function<QPoint()> place)
        : QObject(w), menu_(menu), place_(std::move(place)) {}
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::ContextMenu) return false;
        auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() != QContextMenuEvent::Keyboard) return false;
        if (!menu_->actions().isEmpty()) menu_->popup(place_ ? place_() : request->globalPos());
        request->accept();
        return true;
    }

  private:
    QMenu *menu_;
    std::function<QPoint()> place_;
};

}  // namespace

void openMenusWithShiftF10() {
    qApp->installEventFilter(new ShiftF10Menus(qApp));
}

void openMenuOnRequest(QWidget *w, QMenu *menu, std::function<QPoint()> keyboardPlace) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, menu, [menu](const QPoint &) {
        if (!menu->actions().isEmpty()) menu->popup(QCursor::pos());
    });
    w->installEventFilter(new KeyboardMenu(w, menu, std::move(keyboardPlace)));
}

}  // namespace ondalis
