// The window's keyboard commands (it sees every key before the focused control)
// and moving or resizing the window by dragging its surface.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "errorreport.h"
#include "forms.h"
#include "main1.h"
#include "radiogroup.h"
#include "summary1.h"

void TMainFormTN::FormKeyPress(QChar key) {
    // 1. Keys typed into the query fields belong to them.
    QWidget *focus = QApplication::focusWidget();
    if (focus == Edit1 || focus == Edit2 || focus == Edit3 || focus == Edit7 || focus == Edit5 ||
        focus == Edit6 || focus == ComboBox1)
        return;
    // 2.
    char c = key.toLatin1();
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    switch (c) {
        case 27:
            activateWindow();
            setFocus();
            break;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
            RadioGroup1->setItemIndex(c - '1');
            break;
        case '<':
            if (ComboBox1->currentIndex() > 0)
                ComboBox1->setCurrentIndex(ComboBox1->currentIndex() - 1);
            break;
        case '>':
            if (ComboBox1->currentIndex() < ComboBox1->count() - 1)
                ComboBox1->setCurrentIndex(ComboBox1->currentIndex() + 1);
            break;
        case 'C':
            BitBtn4Click();
            break;
        case 'F':
            BitBtn2Click();
            break;
        case 'I':
            CheckBox3->setChecked(!CheckBox3->isChecked());
            break;
        case 'K':
            CheckBox4->setChecked(!CheckBox4->isChecked());
            break;
        case 'L':
            CheckBox2->setChecked(!CheckBox2->isChecked());
            break;
        case 'M':
            CheckBox1->setChecked(!CheckBox1->isChecked());
            break;
        case 'N':
            BitBtn1Click();
            break;
        default:
            break;
    }
    // 3. Every key that got here shows the query settings for a moment.
    if (summary) summary->show();
}

void TMainFormTN::FormMouseDown(const QPoint &pos) {
    dragging_ = true;
    drag0_ = pos;
}

void TMainFormTN::FormMouseMove(const QPoint &pos, Qt::KeyboardModifiers modifiers) {
    if (!dragging_) return;
    if (modifiers & Qt::ShiftModifier) {
        resize(width() + pos.x() - drag0_.x(), height() + pos.y() - drag0_.y());
        drag0_ = pos;
    } else {
        // The window moves under the mouse: the position inside it stays put.
        move(x() + pos.x() - drag0_.x(), y() + pos.y() - drag0_.y());
    }
}

void TMainFormTN::FormMouseUp() {
    dragging_ = false;
}

void TMainFormTN::mousePressEvent(QMouseEvent *event) {
    FormMouseDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void TMainFormTN::mouseMoveEvent(QMouseEvent *event) {
    FormMouseMove(event->position().toPoint(), event->modifiers());
    QWidget::mouseMoveEvent(event);
}

void TMainFormTN::mouseReleaseEvent(QMouseEvent *event) {
    FormMouseUp();
    QWidget::mouseReleaseEvent(event);
}

void TMainFormTN::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (built_) FormResize();
}

namespace {
// The first widget a key event reaches is the focus widget (or the widget it was
// sent to); its ancestors see the same event again as it travels up.
bool firstreceiver(QWidget *w) {
    QWidget *focus = QApplication::focusWidget();
    return w == focus || !(focus && w->isAncestorOf(focus));
}
}  // namespace

bool TMainFormTN::eventFilter(QObject *watched, QEvent *event) {
    try {
        const auto type = event->type();
        if (type == QEvent::KeyPress) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->window() == this && firstreceiver(w)) {
                auto *ke = static_cast<QKeyEvent *>(event);
                // Tab and Backtab move the focus; they are no characters for the window.
                if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab &&
                    !ke->text().isEmpty())
                    FormKeyPress(ke->text().front());
            }
            return false;
        }
        if (watched == GroupBox1) {
            // The panel's surface drags the window; the event goes no further, or
            // the window would take it again in its own coordinates.
            if (type == QEvent::MouseButtonPress) {
                FormMouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
                return true;
            }
            if (type == QEvent::MouseMove) {
                auto *me = static_cast<QMouseEvent *>(event);
                FormMouseMove(me->position().toPoint(), me->modifiers());
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                FormMouseUp();
                return true;
            }
            return false;
        }
        // A file dropped anywhere on the window is the window's, also over a
        // field that would take the file's name as text.
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (!w || w == this || w->window() != this) return false;
            if (type == QEvent::Drop) return drop(static_cast<QDropEvent *>(event));
            return dragenter(static_cast<QDragMoveEvent *>(event));
        }
        if (type == QEvent::MouseButtonDblClick) {
            if (watched == Edit2) {
                Edit2DblClick();
                return true;
            }
            if (watched == Edit3) {
                Edit3DblClick();
                return true;
            }
        }
    } catch (const std::exception &e) {
        reporterror(e);
    }
    return false;
}
