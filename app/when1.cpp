/*
 * Shows lines of text in a fixed-pitch list with a close button and a label below it. The caller
 * hands over all lines at once as Latin-1 strings; they are converted for display and converted
 * back when read out. The list widget is the only place where the lines are kept.
 */
#include "when1.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "anchors.h"
#include "controlstyle.h"
#include "handler.h"
#include "latin1.h"

namespace {

// Every item of the list is 14 pixels high.
class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent), height_(height) {}
    // Keeps the width the base class works out from the text and replaces only the height.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

Twhen::Twhen(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("when");
    setWindowTitle("When");
    resize(950, 399);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFont(pixelfont("Courier New", 11));
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    ListBox1->setItemDelegate(new FixedHeightDelegate(14, ListBox1));
    // Lets the view measure one item and use that size for the others, which holds because the
    // delegate gives every row the same height.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setGeometry(0, 0, 950, 358);
    setanchors(ListBox1, kAnchorAll);

    BitBtn1 = new QPushButton("Close", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(8, 366, 75, 25);
    BitBtn1->setAutoDefault(false);
    // Left and bottom anchors, so the button keeps its place under the list when the window grows.
    setanchors(BitBtn1, Anchors(Anchor::Left) | Anchor::Bottom);
    connect(BitBtn1, &QPushButton::clicked, this, handler([this] { BitBtn1Click(); }));

    Label1 = new QLabel("-", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(96, 370, 400, 17);
    setanchors(Label1, Anchors(Anchor::Left) | Anchor::Bottom);
}

void Twhen::clearlist() {
    ListBox1->clear();
}

void Twhen::filllist(const std::vector<std::string> &lines) {
    // Repainting is held back while the items are added, so a long list is drawn once and not line
    // by line.
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    for (const std::string &line : lines) ListBox1->addItem(toQString(line));
    ListBox1->setUpdatesEnabled(true);
}

std::vector<std::string> Twhen::lines() const {
    std::vector<std::string> result;
    for (int i = 0; i < ListBox1->count(); ++i)
        result.push_back(toLatin1(ListBox1->item(i)->text()));
    return result;
}

void Twhen::BitBtn1Click() {
    close();
}
