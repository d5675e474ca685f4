#include "widgetbrowser.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "anchors.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "codes/tableediting.h"
#include "controlstyle.h"
#include "gridsearchbox.h"
#include "gridview.h"
#include "handler.h"
#include "latin1.h"
#include "radiogroup.h"
#include "settings/objectslist.h"

namespace ondalis {

namespace {

// The colour a control shows its background in, as a colour number.
int32_t controlColor(const QWidget *w) {
    // Reads the role the widget itself paints its background with, so the number matches what
    // chooseColor() changes. Alpha is dropped.
    const QColor c = w->palette().color(w->backgroundRole());
    return colorNumber(c.red(), c.green(), c.blue());
}

// The controls placed directly on a window: its child widgets that are not
// windows themselves (menus and dialogs are not controls).
std::vector<QWidget *> controlsOf(const QWidget *window) {
    std::vector<QWidget *> list;
    // Goes one level deep: a control inside a panel is not listed, only the panel.
    for (QObject *child : window->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow()) list.push_back(w);
    }
    return list;
}

GridView *makeList(QWidget *parent, const char *name, int cols) {
    auto *list = new GridView(parent);
    list->setObjectName(name);
    setupObjectList(list->grid(), cols);
    list->setFont(pixelFont("Tahoma", 14));
    list->setRowMoving(true);
    list->setColSizing(true);
    return list;
}

// Widens every column of a list to its widest text, heading included, in the
// bold face of the current row; a column is never narrower than its least
// width. The designed widths were made for a smaller font than the one in use.
void fitColumns(GridView &list, const std::vector<int> &least) {
    QFont bold = list.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const GridModel &grid = list.grid();
    // Stops at the shorter of the two counts, so a column without a least width keeps the width it
    // has.
    for (int c = 0; c < grid.colCount() && c < static_cast<int>(least.size()); ++c) {
        int width = least[static_cast<std::size_t>(c)];
        for (int r = 0; r < grid.rowCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(toQString(grid.cell(c, r))) + 8);
        // The 8 pixels added to each text leave room beside it: with a least width of 45, a text
        // of 60 gives 68, while one of 30 gives 38 and the column stays at 45.
        list.setColWidth(c, width);
    }
}

// Moves or resizes a window or control by one of its edges or sizes.
void setGeometryPart(QWidget *w, int part, int value) {
    QRect r = w->geometry();
    // For a window, geometry() leaves out the frame but move() places the frame's corner. Starting
    // from pos() keeps the window from shifting by the frame's thickness each time a single value
    // is changed.
    if (w->isWindow()) r.moveTopLeft(w->pos());
    // The part is the column's distance from the Left column: 0 left, 1 top, 2 width, 3 height.
    // The first two keep the size, the last two keep the top left corner.
    switch (part) {
        case 0:
            r.moveLeft(value);
            break;
        case 1:
            r.moveTop(value);
            break;
        case 2:
            r.setWidth(value);
            break;
        default:
            r.setHeight(value);
            break;
    }
    w->move(r.topLeft());
    w->resize(r.size());
}

}  // namespace

WidgetBrowser::WidgetBrowser(QWidget *parent) : QDialog(parent, Qt::Window) {
    setObjectName("Enumerator");
    setWindowTitle("Objects");
    resize(1315, 340);
    setFont(QFont("Tahoma"));

    windowsList = makeList(this, "MyGrid2", 7);
    windowsList->setGeometry(8, 8, 433, 255);
    setAnchors(windowsList, Anchors(Anchor::Left) | Anchor::Top | Anchor::Bottom);
    controlsList = makeList(this, "MyGrid1", 14);
    controlsList->setGeometry(452, 8, 855, 255);
    controlsList->setRowSizing(true);
    controlsList->grid().setSearchMode(smIncluded);
    setAnchors(controlsList, kAnchorAll);
    // Never shown: only its grid is used, as working space for both sorts.
    objectMap = makeList(this, "MyGrid3", 2);
    objectMap->setGeometry(8, 8, 100, 50);
    objectMap->hide();

    windowCountLabel = new QLabel("Windows: ", this);
    windowCountLabel->setObjectName("Label1");
    windowCountLabel->setGeometry(8, 270, 200, 16);
    setAnchors(windowCountLabel, Anchors(Anchor::Left) | Anchor::Bottom);
    label2 = new QLabel("Label2", this);
    label2->setObjectName("Label2");
    label2->setGeometry(220, 270, 200, 16);
    setAnchors(label2, Anchors(Anchor::Left) | Anchor::Bottom);

    // The search box makes its own three controls. The pointers here are second names for them, so
    // that this window can place and anchor them.
    search = new GridSearchBox(this, controlsList);
    searchEdit = search->searchEdit;
    findNextButton = search->findNextButton;
    searchModeGroup = search->modeGroup;
    searchEdit->setGeometry(1000, 282, 130, 21);
    findNextButton->setGeometry(1136, 280, 25, 25);
    searchModeGroup->setGeometry(1166, 268, 142, 44);
    for (QWidget *w : {static_cast<QWidget *>(searchEdit), static_cast<QWidget *>(findNextButton),
                       static_cast<QWidget *>(searchModeGroup)})
        setAnchors(w, Anchors(Anchor::Right) | Anchor::Bottom);

    doneButton = new QPushButton("Done", this);
    doneButton->setObjectName("Button1");
    doneButton->setGeometry(8, 308, 75, 25);
    setAnchors(doneButton, Anchors(Anchor::Left) | Anchor::Bottom);
    saveButton = new QPushButton("Save", this);
    saveButton->setObjectName("Button2");
    saveButton->setGeometry(91, 308, 75, 25);
    setAnchors(saveButton, Anchors(Anchor::Left) | Anchor::Bottom);
    // In a dialog, Enter presses an auto-default button. Without this, Enter typed in a cell or in
    // the search field could close the window or write the file.
    for (QPushButton *b : {doneButton, saveButton}) b->setAutoDefault(false);

    repaintTimer = new QTimer(this);
    repaintTimer->setObjectName("Timer1");
    // Only the interval is set here; listObjects() starts the timer once there are rows to
    // repaint.
    repaintTimer->setInterval(1000);

    colorDialog = new QColorDialog(this);
    colorDialog->setObjectName("ColorDialog1");
    colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    fontDialog = new QFontDialog(pixelFont("Tahoma", 13), this);
    fontDialog->setObjectName("FontDialog1");
    fontDialog->setOption(QFontDialog::DontUseNativeDialog);

    connect(doneButton, &QPushButton::clicked, this, [this] { close(); });
    connect(saveButton, &QPushButton::clicked, this, handler([this] { saveObjectsFile(); }));
    connect(repaintTimer, &QTimer::timeout, this, [this] { controlsList->repaintCells(); });

    // A press on a heading sorts; a press on a cell is a click on it.
    const auto onPress = [this](GridView *list, auto sort, auto click) {
        // Shared by both lists: sort is a member function taking the column, click one taking
        // nothing, since the click handlers look up the current cell themselves.
        connect(list, &GridView::mouseDown, this,
                guarded([this, list, sort, click](Qt::MouseButton, Qt::KeyboardModifiers,
                                                  const QPoint &pos) {
                    int col = -1, row = -1;
                    const bool oncell = list->cellAt(pos, col, row);
                    // Repaints before acting, so that the highlight of the current row is drawn
                    // afresh even when the press leads to no action.
                    list->repaintCells();
                    // A press on a row number is no click on a cell.
                    if (!oncell || (row != 0 && col < list->grid().fixedCols())) return;
                    // Row 0 is the heading. It is tested after the row number check, which lets
                    // headings through, so the heading above the row numbers sorts too.
                    if (row == 0)
                        (this->*sort)(col);
                    else
                        (this->*click)();
                }));
    };
    onPress(windowsList, &WidgetBrowser::sortWindowsList, &WidgetBrowser::onWindowsListClicked);
    onPress(controlsList, &WidgetBrowser::sortControlsList, &WidgetBrowser::onControlsListClicked);
    connect(windowsList, &GridView::keyUp, this, handler([this] { onWindowsListKeyUp(); }));
    connect(controlsList, &GridView::keyUp, this, handler([this] { onControlsListKeyUp(); }));
    // Cells are edited where typing acts on the object: the geometry of a
    // window, the class to the size of a control.
    connect(windowsList, &GridView::cellSelected, this,
            [this](int col, int) { windowsList->setEditing(col >= wcLeft); });
    connect(controlsList, &GridView::cellSelected, this,
            [this](int col, int) { controlsList->setEditing(col > ccName && col < ccEnabled); });
    // A dragged row takes its object with it.
    const auto followMove = [this](GridView *list, std::vector<int> &rows) {
        // Captures the member vector by reference, so the rows assigned by a later listObjects()
        // are the ones moved. With {-1, 0, 1, 2}, a move from 1 to 3 takes out the 0, leaving {-1,
        // 1, 2}, and puts it back at the end: {-1, 1, 2, 0}.
        connect(list, &GridView::rowMoved, this, [&rows](int from, int to) {
            if (from < 0 || to < 0 || from >= static_cast<int>(rows.size()) ||
                to >= static_cast<int>(rows.size()))
                return;
            const int moved = rows[static_cast<std::size_t>(from)];
            rows.erase(rows.begin() + from);
            // The erase has made the vector one shorter, so the largest allowed target is now its
            // end, which insert() accepts.
            rows.insert(rows.begin() + to, moved);
        });
    };
    followMove(windowsList, windowRows_);
    followMove(controlsList, controlRows_);
    windowsList->setOnDrawCell(
        [this](int col, int row, const QRect &, bool) { drawWindowsCell(col, row); });
    controlsList->setOnDrawCell(
        [this](int col, int row, const QRect &, bool) { drawControlsCell(col, row); });
}

void WidgetBrowser::setWindowSource(std::function<std::vector<QWidget *>()> source) {
    // Takes effect at the next listObjects(). An empty function brings back the application's
    // top-level windows.
    windowSource_ = std::move(source);
}

std::vector<QWidget *> WidgetBrowser::programWindows() const {
    if (windowSource_) return windowSource_();
    std::vector<QWidget *> list;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Leaves out menus, tool tips and splash screens, which are top-level widgets as well but
        // have other window types.
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) list.push_back(w);
    }
    return list;
}

// ---- listing ------------------------------------------------------------------------

void WidgetBrowser::listObjects() {
    applySuiteLook(this, true);

    windows_.clear();
    std::vector<WindowEntry> windows;
    for (QWidget *w : programWindows()) {
        // windows_ and the entries grow in step, so one index serves both. The guarded pointer
        // turns null when its window is destroyed, which lets a row outlive its window.
        windows_.emplace_back(w);
        windows.push_back(
            {toLatin1(w->objectName()), w->x(), w->y(), w->width(), w->height(), w->isVisible()});
    }
    fillWindowsList(windowsList->grid(), windows);
    // One place more than there are windows, because row 0 is the heading and has no object. Two
    // windows give {-1, 0, 1}. This also discards the order left by earlier sorts and drags.
    windowRows_.assign(windows.size() + 1, -1);
    for (std::size_t i = 0; i < windows.size(); ++i) windowRows_[i + 1] = static_cast<int>(i);
    fitColumns(*windowsList, {45, 120, 45, 45, 45, 45, 15});
    windowCountLabel->setText(QString("Windows: %1").arg(windows.size()));

    controls_.clear();
    std::vector<ControlEntry> controls;
    for (const QPointer<QWidget> &window : windows_) {
        // The number starts again at 0 for each window, so it does not identify a control across
        // the whole list; controlRows_ does that.
        int index = 0;
        for (QWidget *c : controlsOf(window)) {
            ControlEntry e;
            e.index = index++;
            e.name = toLatin1(c->objectName());
            e.className = c->metaObject()->className();
            // parent() cannot be null here, since controlsOf() returns only children of the
            // window.
            e.owner = toLatin1(c->parent()->objectName());
            e.parent = toLatin1(c->parentWidget()->objectName());
            e.left = c->x();
            e.top = c->y();
            e.width = c->width();
            e.height = c->height();
            e.enabled = c->isEnabled();
            // isVisible() would be false for every control of a hidden window. isHidden() tells
            // the control's own state, so controls in hidden windows are listed by their own
            // setting.
            e.visible = !c->isHidden();
            e.color = controlColor(c);
            e.fontName = toLatin1(c->font().family());
            controls.push_back(std::move(e));
            controls_.emplace_back(c);
        }
    }
    fillControlsList(controlsList->grid(), controls);
    fitColumns(*controlsList, std::vector<int>(14, 20));
    // Built like windowRows_, with -1 for the heading, but indexing controls_, which runs on
    // across the windows without a break.
    controlRows_.assign(controls.size() + 1, -1);
    for (std::size_t i = 0; i < controls.size(); ++i) controlRows_[i + 1] = static_cast<int>(i);

    repaintTimer->start();
}

QWidget *WidgetBrowser::windowOfRow(int row) const {
    // Null has three causes: a row outside the map, a row marked -1 such as the heading, and an
    // object destroyed since the listing. Callers must test for it before they act.
    if (row < 0 || row >= static_cast<int>(windowRows_.size())) return nullptr;
    const int i = windowRows_[static_cast<std::size_t>(row)];
    return i < 0 ? nullptr : windows_[static_cast<std::size_t>(i)].data();
}

QWidget *WidgetBrowser::controlOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(controlRows_.size())) return nullptr;
    const int i = controlRows_[static_cast<std::size_t>(row)];
    return i < 0 ? nullptr : controls_[static_cast<std::size_t>(i)].data();
}

void WidgetBrowser::saveObjectsFile() {
    writeObjectsFile(programDir() + kObjectsFile, windowsList->grid());
}

void WidgetBrowser::hideEvent(QHideEvent *event) {
    // Closing with "Done" hides the window and so ends up here too. Showing it again does not
    // restart the timer; listObjects() does.
    repaintTimer->stop();
    QDialog::hideEvent(event);
}

// ---- acting on windows and controls -------------------------------------------------------

std::string WidgetBrowser::currentText(const GridView &list) const {
    // While a cell is being edited, the editor holds the newest text. An editor that exists but is
    // hidden is passed over in favour of the cell.
    if (const QLineEdit *editor = list.cellEditor(); editor && editor->isVisible())
        return toLatin1(editor->text());
    return list.grid().currentCellText();
}

void WidgetBrowser::onWindowsListClicked() {
    const GridModel &grid = windowsList->grid();
    windowsList->setEditing(grid.col() >= wcLeft);
    // Clicks on the columns up to the name show or hide the window; the columns after it only take
    // part in editing.
    if (grid.col() > wcName) return;
    // The Vis. cell tells the state of the last listing.
    if (QWidget *w = windowOfRow(grid.row())) w->setVisible(!w->isVisible());
}

void WidgetBrowser::onWindowsListKeyUp() {
    const GridModel &grid = windowsList->grid();
    QWidget *w = windowOfRow(grid.row());
    if (!w || grid.col() < wcLeft || grid.col() > wcHeight) return;
    // Runs at each key release, so typing 120 in the width cell applies 1, then 12, then 120. The
    // subtraction relies on Left, Top, Width and Height being neighbouring columns in that order.
    setGeometryPart(w, grid.col() - wcLeft, textToInt(currentText(*windowsList)));
}

void WidgetBrowser::onControlsListClicked() {
    GridModel &grid = controlsList->grid();
    const int col = grid.col(), row = grid.row();
    controlsList->setEditing(col > ccName && col < ccEnabled);
    if (col >= ccEnabled) {
        // From the Enabled column on, a click does the same as a key: it switches a state or opens
        // a dialog.
        onControlsListKeyUp();
        return;
    }
    if (col > ccName) return;
    if (QWidget *c = controlOfRow(row)) {
        // Passing isHidden() to setVisible() flips the control's own state, even when its window
        // is hidden and the control cannot be seen. The cell is then written from the control, not
        // from what was asked for.
        c->setVisible(c->isHidden());
        grid.setCell(ccVisible, row, yesNo(!c->isHidden()));
    } else {
        // Marks a row whose control no longer exists, or that never had one.
        grid.setCell(ccWidth, row, "Void");
    }
}

void WidgetBrowser::onControlsListKeyUp() {
    GridModel &grid = controlsList->grid();
    const int col = grid.col(), row = grid.row();
    QWidget *c = controlOfRow(row);
    if (!c) return;
    // The key itself is not passed in, so the column alone decides what happens. Columns without a
    // case do nothing.
    switch (col) {
        case ccLeft:
        case ccTop:
        case ccWidth:
        case ccHeight:
            // The typed number is in the parent's coordinates, because a control's geometry is
            // relative to its parent widget.
            setGeometryPart(c, col - ccLeft, textToInt(currentText(*controlsList)));
            break;
        case ccEnabled:
            c->setEnabled(!c->isEnabled());
            grid.setCell(ccEnabled, row, yesNo(c->isEnabled()));
            break;
        case ccVisible:
            c->setVisible(c->isHidden());
            grid.setCell(ccVisible, row, yesNo(!c->isHidden()));
            break;
        case ccColor:
            chooseColor(c);
            break;
        case ccFont:
            chooseFont(c);
            break;
        default:
            break;
    }
}

void WidgetBrowser::chooseColor(QWidget *control) {
    colorDialog->setCurrentColor(control->palette().color(control->backgroundRole()));
    // Cancelling leaves the control, its palette and the cell untouched.
    if (colorDialog->exec() != QDialog::Accepted) return;
    QPalette p = control->palette();
    p.setColor(control->backgroundRole(), colorDialog->currentColor());
    control->setPalette(p);
    // A plain child widget does not paint its own background by default, so a new palette colour
    // alone might not show.
    control->setAutoFillBackground(true);
    GridModel &grid = controlsList->grid();
    grid.setCell(ccColor, grid.row(), std::to_string(controlColor(control)));
    controlsList->repaintCells();
}

void WidgetBrowser::chooseFont(QWidget *control) {
    if (fontDialog->exec() != QDialog::Accepted) return;
    control->setFont(fontDialog->currentFont());
    GridModel &grid = controlsList->grid();
    // The cell holds the family only; a change of size or style reaches the control but not the
    // list.
    grid.setCell(ccFont, grid.row(), toLatin1(control->font().family()));
}

// ---- sorting ----------------------------------------------------------------------------

void WidgetBrowser::sortWindowsList(int col) {
    // windowRows_ goes along with the cells so that windowOfRow() still finds the right window
    // afterwards.
    sortKeepingObjects(windowsList->grid(), objectMap->grid(), col, false, wcName, windowRows_);
    windowsList->repaintCells();
}

void WidgetBrowser::sortControlsList(int col) {
    // The flag is true for the columns up to ccIndex and false for those after it; the windows
    // list passes false for every column.
    sortKeepingObjects(controlsList->grid(), objectMap->grid(), col, col <= ccIndex, ccName,
                       controlRows_);
    controlsList->repaintCells();
}

// ---- drawing ----------------------------------------------------------------------------

void WidgetBrowser::paintCurrentRow(GridView &list, int col, int row) {
    const GridModel &grid = list.grid();
    // Other rows and the heading keep the look the grid has given them.
    if (row == 0 || row != grid.row()) return;
    QFont bold = list.font();
    bold.setBold(true);
    // The current cell gets red on yellow, the rest of its row the normal text colour on grey.
    // fitColumns() measures in this same bold face, so the text fits.
    const bool current = col == grid.col();
    list.paintCell(toQString(grid.cell(col, row)), col, row, bold,
                   current ? QColor(202, 0, 0) : list.palette().color(QPalette::Text),
                   current ? QColor(250, 231, 124) : QColor(192, 192, 192));
}

void WidgetBrowser::drawWindowsCell(int col, int row) {
    paintCurrentRow(*windowsList, col, row);
}

void WidgetBrowser::drawControlsCell(int col, int row) {
    if (col == ccColor && row != 0) {
        // The colour cell shows the control's colour itself.
        if (const QWidget *c = controlOfRow(row))
            controlsList->paintCell(toQString(controlsList->cell(col, row)), col, row, QFont(),
                                    Qt::black, c->palette().color(c->backgroundRole()));
    } else {
        paintCurrentRow(*controlsList, col, row);
    }
    // Comes last so that a search mark lies on top of the row highlight and the colour cell.
    search->paintMarkedCell(col, row);
}

}  // namespace ondalis
