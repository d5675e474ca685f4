// The "Search" placeholder of a search box: a key or mouse button pressed in
// the box while it shows "Search" empties it, and leaving the box empty puts
// "Search" back. Both are changes of the box's text like any other (they run
// the box's search).
#pragma once

#include <QObject>

class QLineEdit;

namespace ondalis {

class SearchPlaceholder : public QObject {
    Q_OBJECT
  public:
    // Watches the box; owned by it.
    explicit SearchPlaceholder(QLineEdit *box);

    static bool shows(const QLineEdit *box);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QLineEdit *box_;
};

}  // namespace ondalis
