#include "pictureview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "latin1.h"
#include "picturepainter.h"

namespace ondalis {

PictureView::PictureView(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const Picture &PictureView::picture() {
    if (stale_ || picture_.width != width() || picture_.height != height()) {
        picture_ = makePicture ? makePicture(width(), height()) : Picture{};
        // Whatever size makePicture filled in, the widget's is stored; otherwise the test above
        // could make the picture again on every call.
        picture_.width = width();
        picture_.height = height();
        stale_ = false;
    }
    return picture_;
}

void PictureView::refresh() {
    stale_ = true;
    update();
}

void PictureView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPicture(p, picture());
}

void PictureView::resizeEvent(QResizeEvent *event) {
    stale_ = true;
    QWidget::resizeEvent(event);
}

void PictureView::mouseMoveEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    if (pressedAt_ && (pos - *pressedAt_).manhattanLength() > 4) pressedAt_.reset();
    if (dragFrom_ && (event->buttons() & Qt::LeftButton) && !pressedAt_) {
        const QPointF delta = pos - *dragFrom_;
        dragFrom_ = pos;
        emit dragged(delta);
    }
    std::optional<std::string> text;
    if (describe) text = describe(pos);
    const QString tip = text ? toQString(*text) : QString();
    if (tip == hoverText_) return;
    hoverText_ = tip;
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
}

void PictureView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = dragFrom_ = event->position();
    QWidget::mousePressEvent(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) dragFrom_.reset();
    if (event->button() == Qt::LeftButton && pressedAt_) {
        pressedAt_.reset();
        emit clicked(event->position());
    }
    QWidget::mouseReleaseEvent(event);
}

void PictureView::wheelEvent(QWheelEvent *event) {
    // 120 eighths of a degree make a step of an ordinary wheel; finer wheels
    // add up to steps.
    wheelRest_ += event->angleDelta().y();
    // Three turns of 50 add up to 150: one step, with 30 kept. Division truncates toward zero, so
    // negative turns work alike.
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0) emit wheelTurned(event->position(), steps);
    event->accept();
}

void PictureView::leaveEvent(QEvent *event) {
    // Forgotten so that the same tip shows again when the mouse returns.
    hoverText_.clear();
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

}  // namespace ondalis
