#include "updown.h"

#include <QToolButton>
#include <algorithm>

#include "errorreport.h"

TUpDown::TUpDown(QWidget *parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, guarded([this] { stepUp(); }));
    connect(down_, &QToolButton::clicked, this, guarded([this] { stepDown(); }));
}

void TUpDown::setPosition(int position) {
    position_ = std::clamp(position, Min, std::max(Min, Max));
}

void TUpDown::stepUp() {
    step(Increment);
}

void TUpDown::stepDown() {
    step(-Increment);
}

void TUpDown::step(int by) {
    const int next = std::clamp(position_ + by, Min, std::max(Min, Max));
    if (next == position_) return;
    bool allow = true;
    if (OnChanging) OnChanging(allow);
    if (allow) position_ = next;
}

void TUpDown::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}
