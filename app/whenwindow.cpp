#include "whenwindow.h"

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
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

WhenWindow::WhenWindow(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("when");
    setWindowTitle("When");
    resize(950, 399);

    lineList = new QListWidget(this);
    lineList->setObjectName("ListBox1");
    lineList->setFont(pixelFont("Courier New", 11));
    lineList->setItemDelegate(new FixedHeightDelegate(14, lineList));
    lineList->setUniformItemSizes(true);
    lineList->setGeometry(0, 0, 950, 358);
    setAnchors(lineList, kAnchorAll);

    closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("BitBtn1");
    closeButton->setGeometry(8, 366, 75, 25);
    closeButton->setAutoDefault(false);
    setAnchors(closeButton, Anchors(Anchor::Left) | Anchor::Bottom);
    connect(closeButton, &QPushButton::clicked, this, handler([this] { closeWindow(); }));

    infoLabel = new QLabel("-", this);
    infoLabel->setObjectName("Label1");
    infoLabel->setGeometry(96, 370, 400, 17);
    setAnchors(infoLabel, Anchors(Anchor::Left) | Anchor::Bottom);
}

void WhenWindow::clearList() {
    lineList->clear();
}

void WhenWindow::fillList(const std::vector<std::string> &lines) {
    lineList->setUpdatesEnabled(false);
    lineList->clear();
    for (const std::string &line : lines) lineList->addItem(toQString(line));
    lineList->setUpdatesEnabled(true);
}

std::vector<std::string> WhenWindow::lines() const {
    std::vector<std::string> result;
    for (int i = 0; i < lineList->count(); ++i)
        result.push_back(toLatin1(lineList->item(i)->text()));
    return result;
}

void WhenWindow::closeWindow() {
    close();
}
