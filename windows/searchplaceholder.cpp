#include "searchplaceholder.h"

#include <QEvent>
#include <QLineEdit>

#include "codes/tableediting.h"

namespace ondalis {

SearchPlaceholder::SearchPlaceholder(QLineEdit *box) : QObject(box), box_(box) {
    box->installEventFilter(this);
}

bool SearchPlaceholder::shows(const QLineEdit *box) {
    // Goes by the text alone, so the same word typed by the user also counts as the placeholder.
    return box->text() == QLatin1String(kSearchPlaceholder);
}

bool SearchPlaceholder::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box_) {
        const auto type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && shows(box_))
            box_->clear();
        else if (type == QEvent::FocusOut && box_->text().isEmpty())
            box_->setText(kSearchPlaceholder);
    }
    // The event is passed on, so the key that emptied the box is still typed into it.
    return QObject::eventFilter(watched, event);
}

}  // namespace ondalis
