#include "whenwindow.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>

#include "anchors.h"
#include "chart/chartcolors.h"
#include "controlstyle.h"
#include "handler.h"
#include "latin1.h"
#include "pictureoutput.h"
#include "pictureview.h"
#include "query/interference.h"

namespace ondalis {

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
    // The list keeps its 358 pixels; the timeline below it adds 230.
    resize(950, 629);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("splitter");
    splitter->setChildrenCollapsible(false);
    // The height is the list's 358 plus the timeline's 230, which makes 588; the button starts 8
    // pixels below, at 596.
    splitter->setGeometry(0, 0, 950, 588);
    setAnchors(splitter, kAnchorAll);

    lineList = new QListWidget(splitter);
    lineList->setObjectName("ListBox1");
    lineList->setFont(pixelFont("Courier New", 11));
    lineList->setItemDelegate(new FixedHeightDelegate(14, lineList));
    lineList->setUniformItemSizes(true);

    timelineView = new PictureView(splitter);
    timelineView->setObjectName("timelineView");
    timelineView->setMinimumHeight(100);
    // Both callbacks capture this, which works because the view is a descendant of the window and
    // is destroyed with it.
    timelineView->makePicture = [this](double w, double h) { return timelinePicture(w, h); };
    timelineView->describe = [this](QPointF pos) { return describeAt(pos.x(), pos.y()); };
    // Adding the widgets explicitly fixes their order, list above timeline, to which the sizes
    // below correspond.
    splitter->addWidget(lineList);
    splitter->addWidget(timelineView);
    // The handle takes its pixels from the timeline's share, so list, handle and timeline together
    // fill exactly 588.
    splitter->setSizes({358, 230 - splitter->handleWidth()});

    timelineMenu = new QMenu(this);
    timelineMenu->setObjectName("timelineMenu");
    savePngAction = timelineMenu->addAction("Save as PNG...");
    savePngAction->setObjectName("savePngAction");
    saveSvgAction = timelineMenu->addAction("Save as SVG...");
    saveSvgAction->setObjectName("saveSvgAction");
    printAction = timelineMenu->addAction("Print...");
    printAction->setObjectName("printAction");
    // With this policy the view emits a signal in place of opening a menu itself. The position
    // comes in the view's coordinates, while popup() wants global ones.
    timelineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(timelineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { timelineMenu->popup(timelineView->mapToGlobal(pos)); });
    connect(savePngAction, &QAction::triggered, this, handler([this] { saveTimeline(false); }));
    connect(saveSvgAction, &QAction::triggered, this, handler([this] { saveTimeline(true); }));
    connect(printAction, &QAction::triggered, this, handler([this] { printTimeline(); }));

    closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("BitBtn1");
    closeButton->setGeometry(8, 596, 75, 25);
    closeButton->setAutoDefault(false);
    setAnchors(closeButton, Anchors(Anchor::Left) | Anchor::Bottom);
    connect(closeButton, &QPushButton::clicked, this, handler([this] { closeWindow(); }));

    infoLabel = new QLabel("-", this);
    infoLabel->setObjectName("Label1");
    infoLabel->setGeometry(96, 600, 400, 17);
    setAnchors(infoLabel, Anchors(Anchor::Left) | Anchor::Bottom);
}

void WhenWindow::clearList() {
    lineList->clear();
    // The data and the flag are reset together, before the refresh, because the picture callback
    // reads both.
    timeline_ = DayTimeline{};
    hasTimeline_ = false;
    timelineView->refresh();
}

void WhenWindow::showTimeline(const WhenResult &result) {
    timeline_ = makeDayTimeline(result);
    // A flag of its own tells an analysis without entries from no analysis at all; the first still
    // gets a drawn timeline.
    hasTimeline_ = true;
    timelineView->refresh();
}

// Drawing and hit testing both build their view here, so that a point under the mouse is matched
// against the same layout that was painted.
TimelineView WhenWindow::viewOfSize(double width, double height) const {
    TimelineView v;
    v.width = width;
    v.height = height;
    // nowMinute may be left unset, and calling an empty std::function would throw.
    if (nowMinute) v.now = nowMinute();
    return v;
}

Picture WhenWindow::timelinePicture(double width, double height) const {
    if (hasTimeline_) return drawDayTimeline(timeline_, viewOfSize(width, height));
    Picture p;
    p.width = width;
    p.height = height;
    p.add(PictureText{10, 20, "Select a station in the list of the main window and press When.",
                      kTextColor, 11, false, TextAnchor::Left, PictureRole::Title});
    return p;
}

std::optional<std::string> WhenWindow::describeAt(double x, double y) const {
    if (!hasTimeline_) return std::nullopt;
    // The point is in the coordinates of the view, so the layout is made for the view's present
    // size. The result is an index into timeline_.entries, or empty where no entry lies.
    const auto entry =
        timelineEntryAt(timeline_, viewOfSize(timelineView->width(), timelineView->height()), x, y);
    if (!entry) return std::nullopt;
    return describeWhenEntry(timeline_.entries[*entry]);
}

void WhenWindow::saveTimeline(bool svg) {
    // Saves the picture the view holds, whereas printing lays the timeline out anew for the page.
    savePictureAs(this, timelineView->picture(), svg ? PictureFormat::Svg : PictureFormat::Png);
}

void WhenWindow::printTimeline() {
    // The height is 60 plus 24 for each lane, counting at least one, and at most the page height:
    // 5 lanes take 180, none takes 84, and 40 lanes would take 1020 but are cut to h on a page of
    // 700. The explicit std::size_t is needed because size() and the literal 1 differ in type.
    printPictureAsked(this, [this](double w, double h) {
        // A page holds the timeline at the height it takes, not the page's.
        return timelinePicture(
            w, std::min(h, 60.0 + 24.0 * std::max<std::size_t>(timeline_.lanes.size(), 1)));
    });
}

void WhenWindow::fillList(const std::vector<std::string> &lines) {
    lineList->setUpdatesEnabled(false);
    lineList->clear();
    for (const std::string &line : lines) lineList->addItem(toQString(shownListLine(line)));
    lineList->setUpdatesEnabled(true);
}

// Reads the text back from the items in display order; an empty list gives an empty vector.
std::vector<std::string> WhenWindow::lines() const {
    std::vector<std::string> result;
    for (int i = 0; i < lineList->count(); ++i)
        result.push_back(toLatin1(lineList->item(i)->text()));
    return result;
}

void WhenWindow::closeWindow() {
    close();
}

}  // namespace ondalis
