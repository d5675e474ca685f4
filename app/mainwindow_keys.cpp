// The window's keyboard commands (it sees every key before the focused control)
// and moving or resizing the window by dragging its surface; files dropped on
// it go to the import.
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "errorreport.h"
#include "favourites.h"
#include "importflow.h"
#include "mainwindow.h"
#include "mapflow.h"
#include "programwindows.h"
#include "radiogroup.h"
#include "receiverconnection.h"
#include "receptionlogger.h"
#include "schedulewatch.h"
#include "summarywindow.h"

namespace ondalis {

void MainWindow::runKeyCommand(QChar key, QWidget *receiver) {
    // Keys typed into the query fields belong to them.
    const QWidget *const fields[] = {timeEdit,     languageEdit,  ituEdit,     nameEdit,
                                     lowLimitEdit, highLimitEdit, bandSelector};
    for (const QWidget *field : fields)
        if (receiver == field || field->isAncestorOf(receiver)) return;
    // Outside the fields, character keys (either case) are the panel's commands.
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
            classLimitGroup->setItemIndex(c - '1');
            break;
        case '<':
            if (bandSelector->currentIndex() > 0)
                bandSelector->setCurrentIndex(bandSelector->currentIndex() - 1);
            break;
        case '>':
            if (bandSelector->currentIndex() < bandSelector->count() - 1)
                bandSelector->setCurrentIndex(bandSelector->currentIndex() + 1);
            break;
        case '*':  // the current row's station starred, or its star taken away
            favouriteStations->toggleCurrentStation();
            break;
        case 'C':
            clearQueryFields();
            break;
        case 'F':
            findStations();
            break;
        case 'H':  // the current row heard: "Log this"
            receptionLogger->logCurrentRow();
            break;
        case 'I':
            decodeItuBox->setChecked(!decodeItuBox->isChecked());
            break;
        case 'K':
            lockBox->setChecked(!lockBox->isChecked());
            break;
        case 'L':
            decodeLanguageBox->setChecked(!decodeLanguageBox->isChecked());
            break;
        case 'M':
            mostProbableBox->setChecked(!mostProbableBox->isChecked());
            break;
        case 'N':
            showOnAirNow();
            break;
        case 'S':  // what starts soon ("Next"); X only shows the summary
            showStartingSoon();
            break;
        case 'W':  // the world map of the grid
            mapFlow->openMap();
            break;
        default:
            break;
    }
    // Every key that got here shows the query settings for a moment.
    if (summaryWindow) summaryWindow->show();
}

void MainWindow::beginDrag(const QPoint &pos) {
    dragging_ = true;
    dragStart_ = pos;
}

void MainWindow::dragWindow(const QPoint &pos, Qt::KeyboardModifiers modifiers) {
    if (!dragging_) return;
    if (modifiers & Qt::ShiftModifier) {
        resize(width() + pos.x() - dragStart_.x(), height() + pos.y() - dragStart_.y());
        dragStart_ = pos;
    } else {
        // The window moves under the mouse: the position inside it stays put.
        move(x() + pos.x() - dragStart_.x(), y() + pos.y() - dragStart_.y());
    }
}

void MainWindow::endDrag() {
    dragging_ = false;
}

void MainWindow::mousePressEvent(QMouseEvent *event) {
    beginDrag(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event) {
    dragWindow(event->position().toPoint(), event->modifiers());
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event) {
    endDrag();
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (built_) onResized();
}

namespace {
// A window hands a key to its own focus widget, whether or not the application
// counts the window as active (after the frame is made anew it may not); the
// focus widget's ancestors see the same event again as it travels up.
bool isFirstReceiver(QWidget *w) {
    QWidget *focus = w->window()->focusWidget();
    return w == focus || !(focus && w->isAncestorOf(focus));
}
}  // namespace

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    try {
        const auto type = event->type();
        if (type == QEvent::KeyPress) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->window() == this && isFirstReceiver(w)) {
                auto *ke = static_cast<QKeyEvent *>(event);
                // Tab and Backtab move the focus; they are no characters for the window.
                if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab &&
                    !ke->text().isEmpty())
                    runKeyCommand(ke->text().front(), w);
            }
            return false;
        }
        if ((type == QEvent::ShowToParent || type == QEvent::HideToParent) &&
            ((scheduleWatch &&
              watched == static_cast<QObject *>(scheduleWatch->seasonStatusLabel)) ||
             (receiverConnection &&
              watched == static_cast<QObject *>(receiverConnection->statusLabel)))) {
            layOutPanelFoot();
            return false;
        }
        if (watched == controlPanel) {
            // The panel's surface drags the window; the event goes no further, or
            // the window would take it again in its own coordinates.
            if (type == QEvent::MouseButtonPress) {
                beginDrag(static_cast<QMouseEvent *>(event)->position().toPoint());
                return true;
            }
            if (type == QEvent::MouseMove) {
                auto *me = static_cast<QMouseEvent *>(event);
                dragWindow(me->position().toPoint(), me->modifiers());
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                endDrag();
                return true;
            }
            return false;
        }
        // A file dropped anywhere on the window is the window's, also over a
        // field that would take the file's name as text.
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (!w || w == this || w->window() != this) return false;
            if (type == QEvent::Drop)
                return importFlow->takeFileDrop(static_cast<QDropEvent *>(event));
            return importFlow->acceptFileDrag(static_cast<QDragMoveEvent *>(event));
        }
        if (type == QEvent::MouseButtonDblClick) {
            if (watched == languageEdit) {
                pickLanguageCode();
                return true;
            }
            if (watched == ituEdit) {
                pickItuCode();
                return true;
            }
        }
    } catch (const std::exception &e) {
        reportError(e);
    }
    return false;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    if (!importFlow->acceptFileDrag(event)) QWidget::dragEnterEvent(event);
}

void MainWindow::dropEvent(QDropEvent *event) {
    if (!importFlow->takeFileDrop(event)) QWidget::dropEvent(event);
}

}  // namespace ondalis
