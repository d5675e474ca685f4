#include "anchors.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ondalis {

namespace {

// One keeper per parent: watches the parent's resizes and its anchored
// children's own moves and resizes.
class AnchorKeeper : public QObject {
  public:
    explicit AnchorKeeper(QWidget *parent) : QObject(parent), parent_(parent) {
        parent->installEventFilter(this);
    }

    static AnchorKeeper *of(QWidget *parent) {
        // The keeper is a QObject child of the parent, so it is found again here and is deleted
        // with the parent.
        for (QObject *o : parent->children())
            if (auto *k = dynamic_cast<AnchorKeeper *>(o)) return k;
        return new AnchorKeeper(parent);
    }

    void add(QWidget *w, Anchors a) {
        Item &it = items_[w];
        it.widget = w;
        it.anchors = a;
        measure(it);
        w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *obj, QEvent *ev) override {
        const auto type = ev->type();
        if (type != QEvent::Resize && type != QEvent::Move) return false;
        if (obj == parent_) {
            // Our own setGeometry calls must not be measured: a width cut to 0 in a tiny parent
            // would replace the real margin.
            if (type == QEvent::Resize) apply();
        } else if (!applying_) {
            auto it = items_.find(static_cast<QWidget *>(obj));
            if (it != items_.end()) measure(*it);
        }
        return false;
    }

  private:
    struct Item {
        QPointer<QWidget> widget;
        Anchors anchors;
        int right = 0;   // parent width - (x + width)
        int bottom = 0;  // parent height - (y + height)
    };

    void measure(Item &it) {
        const QRect g = it.widget->geometry();
        it.right = parent_->width() - (g.x() + g.width());
        it.bottom = parent_->height() - (g.y() + g.height());
    }

    void apply() {
        applying_ = true;
        for (auto it = items_.begin(); it != items_.end();) {
            // The QPointer turns null once the widget is destroyed; its entry is dropped here.
            if (!it->widget) {
                it = items_.erase(it);
                continue;
            }
            QRect g = it->widget->geometry();
            const int pw = parent_->width(), ph = parent_->height();
            // Parent 400 wide, child at x 10, width 100: right is 290. At 500, Left with Right
            // widens it to 200; Right alone moves it to x 110.
            if (it->anchors.testFlag(Anchor::Right)) {
                if (it->anchors.testFlag(Anchor::Left))
                    g.setWidth(std::max(0, pw - it->right - g.x()));
                else
                    g.moveLeft(pw - it->right - g.width());
            }
            if (it->anchors.testFlag(Anchor::Bottom)) {
                if (it->anchors.testFlag(Anchor::Top))
                    g.setHeight(std::max(0, ph - it->bottom - g.y()));
                else
                    g.moveTop(ph - it->bottom - g.height());
            }
            if (g != it->widget->geometry()) it->widget->setGeometry(g);
            ++it;
        }
        applying_ = false;
    }

    QWidget *parent_;
    QHash<QWidget *, Item> items_;
    bool applying_ = false;
};

}  // namespace

void setAnchors(QWidget *w, Anchors anchors) {
    QWidget *parent = w ? w->parentWidget() : nullptr;
    if (!parent) return;
    AnchorKeeper::of(parent)->add(w, anchors);
}

}  // namespace ondalis
