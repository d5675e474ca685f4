#include "filedialogclicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace ondalis {

namespace {

// Watches the completion list. Installed after the completer's own filter, it
// sees the press first; the release that follows still goes to the list's
// window (the X server's grab of the press), and is handed on the same way.
class ClickPasser : public QObject {
  public:
    ClickPasser(QWidget *popup, QWidget *dialog) : QObject(popup), popup_(popup), dialog_(dialog) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress && watched == popup_)
            return passPress(static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::MouseButtonRelease && pressed_ &&
            watched == popup_->windowHandle()) {
            auto *release = static_cast<QMouseEvent *>(event);
            const QPoint global = release->globalPosition().toPoint();
            QMouseEvent replay(QEvent::MouseButtonRelease, pressed_->mapFromGlobal(global), global,
                               release->button(), release->buttons(), release->modifiers());
            QWidget *target = pressed_;
            pressed_ = nullptr;
            QApplication::sendEvent(target, &replay);
            return true;
        }
        return false;
    }

  private:
    bool passPress(QMouseEvent *press) {
        const QPoint global = press->globalPosition().toPoint();
        if (popup_->rect().contains(popup_->mapFromGlobal(global))) return false;
        popup_->hide();
        QWidget *target = QApplication::widgetAt(global);
        // Only the dialog's own controls: a click beside the dialog stays a
        // click that closes the list.
        if (!target || target->window() != dialog_ || !target->isEnabled()) return true;
        if (QWindow *window = popup_->windowHandle()) window->installEventFilter(this);
        pressed_ = target;
        QMouseEvent replay(QEvent::MouseButtonPress, target->mapFromGlobal(global), global,
                           press->button(), press->buttons(), press->modifiers());
        QApplication::sendEvent(target, &replay);
        return true;
    }

    QWidget *popup_;
    QPointer<QWidget> dialog_;
    QPointer<QWidget> pressed_;
};

}  // namespace

void passClicksPastCompletions(QFileDialog *dialog) {
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name || !name->completer()) return;
    QAbstractItemView *popup = name->completer()->popup();  // made here, its filter with it
    popup->installEventFilter(new ClickPasser(popup, dialog));
}

}  // namespace ondalis
