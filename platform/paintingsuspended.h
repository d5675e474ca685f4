// Keeps a widget from painting while a long change fills it (a query, a sort),
// and lets it paint again however the change ends.
#pragma once

#include <QWidget>

namespace ondalis {

class PaintingSuspended {
  public:
    explicit PaintingSuspended(QWidget *widget) : widget_(widget) {
        widget_->setUpdatesEnabled(false);
    }
    ~PaintingSuspended() { widget_->setUpdatesEnabled(true); }
    PaintingSuspended(const PaintingSuspended &) = delete;
    PaintingSuspended &operator=(const PaintingSuspended &) = delete;

  private:
    QWidget *widget_;
};

}  // namespace ondalis
