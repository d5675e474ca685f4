#include "updown.h"

#include <QToolButton>
#include <algorithm>

#include "errorreport.h"

namespace ondalis {

UpDown::UpDown(QWidget *parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, guarded([this] { stepUp(); }));
    connect(down_, &QToolButton::clicked, this, guarded([this] { stepDown(); }));
}

void UpDown::setPosition(int position) {
    // std::clamp needs a low bound not above the high one, so a maximum below minimum counts as
    // minimum.
    position_ = std::clamp(position, minimum, std::max(minimum, maximum));
}

void UpDown::stepUp() {
    step(increment);
}

void UpDown::stepDown() {
    step(-increment);
}

void UpDown::step(int by) {
    const int next = std::clamp(position_ + by, minimum, std::max(minimum, maximum));
    if (next == position_) return;
    bool allow = true;
    if (onChanging) onChanging(allow);
    if (allow) position_ = next;
}

void UpDown::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace ondalis
