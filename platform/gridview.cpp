#include "gridview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "gridmodeladapter.h"
#include "latin1.h"

namespace ondalis {

// The headings of the grid: the fixed row along the top, the fixed column down
// the left. They take part in the grid's cell drawing like any other cell.
class GridViewHeader : public QHeaderView {
  public:
    GridViewHeader(Qt::Orientation o, GridView *grid) : QHeaderView(o, grid), grid_(grid) {}

    // The grid fixes the headings' thickness (the row height, the width of
    // column 0), so the hint need not measure the text of every heading, which
    // the view asks for after every change of the rows.
    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal && maximumHeight() < QWIDGETSIZE_MAX)
            return QSize(length(), maximumHeight());
        if (orientation() == Qt::Vertical && maximumWidth() < QWIDGETSIZE_MAX)
            return QSize(maximumWidth(), length());
        return QHeaderView::sizeHint();
    }

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override {
        QHeaderView::paintSection(painter, rect, logical);
        grid_->drawHeaderCell(painter, orientation(), logical, rect);
        // The sort arrow goes over the cell's own drawing, at its right end.
        if (isSortIndicatorShown() && logical == sortIndicatorSection()) {
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            const int size = std::min(rect.height() - 4, 9);
            opt.rect = QRect(rect.right() - size - 3, rect.center().y() - size / 2, size, size);
            opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                    ? QStyleOptionHeader::SortDown
                                    : QStyleOptionHeader::SortUp;
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &opt, painter, this);
        }
    }

  private:
    GridView *grid_;
};

// Paints the cells like a string grid (text 2 pixels in from the top-left
// corner, clipped) and hands each cell to the window's draw-cell handler.
class GridViewDelegate : public QStyledItemDelegate {
  public:
    explicit GridViewDelegate(GridView *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        grid_->drawDataCell(painter, option.rect, index,
                            option.state.testFlag(QStyle::State_Selected));
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (edit) {
            edit->setFrame(false);
            grid_->watchEditor(edit);
        }
        return w;
    }

  private:
    GridView *grid_;
};

GridView::GridView(QWidget *parent) : GridView(nullptr, parent) {}

GridView::GridView(GridModel &shown, QWidget *parent) : GridView(&shown, parent) {}

GridView::GridView(GridModel *shown, QWidget *parent)
    : QTableView(parent),
      ownGrid_(shown ? nullptr : std::make_unique<GridModel>()),
      grid_(shown ? *shown : *ownGrid_) {
    adapter_ = new GridModelAdapter(grid_, this);
    columnHeader_ = new GridViewHeader(Qt::Horizontal, this);
    rowHeader_ = new GridViewHeader(Qt::Vertical, this);
    setHorizontalHeader(columnHeader_);
    setVerticalHeader(rowHeader_);
    setModel(adapter_);
    setItemDelegate(new GridViewDelegate(this));

    for (QHeaderView *h :
         {static_cast<QHeaderView *>(columnHeader_), static_cast<QHeaderView *>(rowHeader_)}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setMinimumSectionSize(1);
        h->setStretchLastSection(false);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->viewport()->installEventFilter(this);
    }
    rowHeader_->setDefaultSectionSize(rowHeight_ + 1);
    columnHeader_->setDefaultSectionSize(defaultColWidth_ + 1);
    setColSizing(false);

    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(true);
    // The corner cell is the fixed cell (0, 0): a press there is a press on a
    // heading, not "select all".
    if (auto *corner = findChild<QAbstractButton *>()) corner->installEventFilter(this);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) { onViewCurrentChanged(cur); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::onScrolled);
    connect(rowHeader_, &QHeaderView::sectionMoved, this, &GridView::onSectionMoved);
    connect(columnHeader_, &QHeaderView::sectionResized, this, &GridView::onSectionResized);
    connect(rowHeader_, &QHeaderView::sectionResized, this,
            [this](int, int, int) { /* row sizing only changes the view */ });
    connect(adapter_, &GridModelAdapter::cellEdited, this, &GridView::cellEdited);

    GridListener l;
    l.reset = [this] { onModelReset(); };
    l.cellsChanged = [this](int c1, int r1, int c2, int r2) {
        adapter_->cellsChanged(c1, r1, c2, r2);
    };
    l.currentChanged = [this] { onModelCurrentChanged(); };
    grid_.setListener(std::move(l));

    colWidths_.assign(static_cast<std::size_t>(grid_.colCount()), defaultColWidth_);
    onModelReset();
}

GridView::~GridView() {
    grid_.setListener({});
}

// ---- shape --------------------------------------------------------------------

void GridView::onModelReset() {
    const bool wasmodel = modelDriving_;
    modelDriving_ = true;
    // The items follow at once, so that whatever asks the table for its cells
    // meanwhile finds the model's; the shape may wait for a held layout.
    adapter_->refresh();
    if (colWidths_.size() != static_cast<std::size_t>(grid_.colCount()))
        colWidths_.resize(static_cast<std::size_t>(grid_.colCount()), defaultColWidth_);
    modelDriving_ = wasmodel;
    shapeBehind_ = true;
    if (!layoutMayWait()) followModel();
}

void GridView::onModelCurrentChanged() {
    if (viewDriving_) return;  // the model follows the view
    currentBehind_ = true;
    if (!layoutMayWait()) followModel();
}

bool GridView::layoutMayWait() {
    if (!layoutHeld_ || verticalScrollBar()->value() != 0 || horizontalScrollBar()->value() != 0)
        return false;
    // Scrolled to the top-left corner, following the model would leave the
    // view there whatever the shape (no scroll range cuts a position of 0)
    // unless the current cell lies outside what the corner shows, and the
    // model's top row would become the first row below the headings: it is
    // put there now, as the view would put it. Otherwise the view, and the
    // model's top row with it, follow at once, as they would without the hold.
    const int fixed = adapter_->fixedRows();
    if (grid_.topRow() > fixed || !currentCellShowsAtCorner()) return false;
    if (grid_.topRow() < fixed) {
        viewDriving_ = true;
        grid_.setTopRow(fixed);
        viewDriving_ = false;
    }
    return true;
}

bool GridView::currentCellShowsAtCorner() const {
    // A view that is not shown scrolls to no current cell.
    if (!isVisible()) return true;
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    const int row = grid_.row() - fr, col = grid_.col() - fc;
    if (row < 0 || col < 0) return true;  // a fixed cell is never current in the view
    if (row >= adapter_->rowCount() || grid_.col() >= static_cast<int>(colWidths_.size()))
        return false;
    // The room of the cells in the model's shape: the headings shown or not
    // as applyShape will show them, a scroll bar not shown now counted as if
    // it were.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int height =
        viewport()->height() + (columnHeader_->isHidden() ? 0 : columnHeader_->height()) -
        (fr >= 1 ? rowHeight_ + 1 : 0) - (horizontalScrollBar()->isVisible() ? 0 : bar);
    const int headingsWidth = colWidths_.empty() ? defaultColWidth_ + 1 : colWidths_[0] + 1;
    const int width = viewport()->width() + (rowHeader_->isHidden() ? 0 : rowHeader_->width()) -
                      (fc >= 1 ? headingsWidth : 0) - (verticalScrollBar()->isVisible() ? 0 : bar);
    // Since a reset of the items every row has the default height (asking the
    // header would lay out its new rows at once, which the view otherwise
    // does once before it paints); without one, the rows keep their heights.
    const int bottom = shapeBehind_
                           ? (row + 1) * (rowHeight_ + 1)
                           : rowHeader_->sectionPosition(row) + rowHeader_->sectionSize(row);
    // The columns get their widths at applyShape.
    int right = 0;
    for (int c = fc; c <= grid_.col(); ++c) right += colWidths_[static_cast<std::size_t>(c)] + 1;
    return bottom <= height && right <= width;
}

void GridView::followModel() {
    if (shapeBehind_) {
        const bool wasmodel = modelDriving_;
        modelDriving_ = true;
        applyShape();
        modelDriving_ = wasmodel;
        lastTopRow_ = -1;
    }
    if (shapeBehind_ || currentBehind_) {
        shapeBehind_ = currentBehind_ = false;
        syncFromModel();
    }
}

void GridView::holdLayout() {
    layoutHeld_ = true;
}

void GridView::releaseLayout() {
    layoutHeld_ = false;
    followModel();
}

void GridView::applyShape() {
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    shaping_ = true;
    // Every model reset comes here: only what changed is set, as showing a
    // shown header or setting a section size again costs a layout pass over
    // every row.
    if (columnHeader_->isHidden() == (fr >= 1)) columnHeader_->setVisible(fr >= 1);
    if (rowHeader_->isHidden() == (fc >= 1)) rowHeader_->setVisible(fc >= 1);
    columnHeader_->setFixedHeight(rowHeight_ + 1);
    if (rowHeader_->defaultSectionSize() != rowHeight_ + 1)
        rowHeader_->setDefaultSectionSize(rowHeight_ + 1);
    if (fc >= 1)
        rowHeader_->setFixedWidth(colWidths_.empty() ? defaultColWidth_ + 1 : colWidths_[0] + 1);
    for (int s = 0; s < adapter_->columnCount(); ++s)
        columnHeader_->resizeSection(s, colWidths_[static_cast<std::size_t>(s + fc)] + 1);
    shaping_ = false;
    stretchLastSection();
}

void GridView::stretchLastSection() {
    const int last = adapter_->columnCount() - 1;
    if (!stretchLast_ || last < 0) return;
    int others = 0;
    for (int s = 0; s < last; ++s) others += columnHeader_->sectionSize(s);
    const int own = colWidths_[static_cast<std::size_t>(last + adapter_->fixedCols())] + 1;
    shaping_ = true;
    columnHeader_->resizeSection(last, std::max(own, viewport()->width() - others));
    shaping_ = false;
}

void GridView::setStretchLastColumn(bool on) {
    stretchLast_ = on;
    applyShape();
}

void GridView::resizeEvent(QResizeEvent *event) {
    QTableView::resizeEvent(event);
    stretchLastSection();
}

int GridView::colWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return defaultColWidth_;
    return colWidths_[static_cast<std::size_t>(col)];
}

void GridView::setColWidth(int col, int width) {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    applyShape();
}

void GridView::setDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    columnHeader_->setDefaultSectionSize(defaultColWidth_ + 1);
    applyShape();
}

void GridView::setDefaultRowHeight(int height) {
    rowHeight_ = std::max(1, height);
    rowHeader_->setDefaultSectionSize(rowHeight_ + 1);
    // Rows sized by hand go back to the default height, as in a string grid.
    rowHeader_->reset();
    applyShape();
}

void GridView::onSectionResized(int logical, int, int newsize) {
    if (shaping_) return;
    if (headingPressed_ >= 0) headingResized_ = true;
    const std::size_t c = static_cast<std::size_t>(logical + adapter_->fixedCols());
    if (c < colWidths_.size()) colWidths_[c] = std::max(0, newsize - 1);
    if (logical != adapter_->columnCount() - 1) stretchLastSection();
}

int GridView::visibleRowCount() const {
    return std::max(0, viewport()->height() / (rowHeight_ + 1));
}

// ---- options ------------------------------------------------------------------

void GridView::setEditing(bool on) {
    adapter_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

bool GridView::editing() const {
    return adapter_->editable();
}

void GridView::setRowMoving(bool on) {
    rowHeader_->setSectionsMovable(on);
}

void GridView::setColSizing(bool on) {
    columnHeader_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridView::setRowSizing(bool on) {
    rowHeader_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridView::setRangeSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ContiguousSelection
                        : QAbstractItemView::SingleSelection);
}

QColor GridView::cellBackground() const {
    return palette().color(QPalette::Base);
}

void GridView::setCellBackground(const QColor &color) {
    // A new palette goes to every part of the grid and repaints it all: only
    // for a new colour (every query sets it).
    if (palette().color(QPalette::Base) == color) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    viewport()->update();
}

// ---- current cell -------------------------------------------------------------

void GridView::syncFromModel() {
    if (viewDriving_) return;
    const bool was = modelDriving_;
    modelDriving_ = true;
    const int fr = adapter_->fixedRows();
    if (grid_.topRow() != lastTopRow_) {
        updateGeometries();  // the scroll range after a change of the row count
        verticalScrollBar()->setValue(std::max(0, grid_.topRow() - fr));
    }
    const QModelIndex idx = adapter_->indexOfCell(grid_.col(), grid_.row());
    if (idx.isValid() && idx != currentIndex()) {
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
        viewport()->update();
    } else if (!idx.isValid() && currentIndex().isValid()) {
        selectionModel()->clearCurrentIndex();
    }
    modelDriving_ = was;
    pushTopRow();
}

void GridView::pushTopRow() {
    if (modelDriving_) return;
    viewDriving_ = true;
    grid_.setTopRow(verticalScrollBar()->value() + adapter_->fixedRows());
    lastTopRow_ = grid_.topRow();
    viewDriving_ = false;
}

void GridView::onViewCurrentChanged(const QModelIndex &cur) {
    if (modelDriving_ || !cur.isValid()) return;
    viewDriving_ = true;
    grid_.setCol(adapter_->modelCol(cur.column()));
    grid_.setRow(adapter_->modelRow(cur.row()));
    viewDriving_ = false;
    // The window's highlight of the current row covers whole rows.
    viewport()->update();
    emit cellSelected(grid_.col(), grid_.row());
}

void GridView::onScrolled(int) {
    pushTopRow();
}

void GridView::onSectionMoved(int, int oldvisual, int newvisual) {
    // The header only shows the drag: the model moves the row, and the header's
    // own order goes back to the identity.
    rowHeader_->blockSignals(true);
    rowHeader_->moveSection(newvisual, oldvisual);
    rowHeader_->blockSignals(false);
    const int fr = adapter_->fixedRows();
    grid_.moveRow(oldvisual + fr, newvisual + fr);
    emit rowMoved(oldvisual + fr, newvisual + fr);
}

// ---- geometry -----------------------------------------------------------------

bool GridView::cellAt(const QPoint &pos, int &col, int &row) const {
    col = row = -1;
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    const QPoint vp = viewport()->mapFrom(this, pos);
    const bool inx = vp.x() >= 0 && vp.x() < viewport()->width();
    const bool iny = vp.y() >= 0 && vp.y() < viewport()->height();
    if (fr >= 1 && columnHeader_->isVisible() && columnHeader_->geometry().contains(pos)) row = 0;
    if (fc >= 1 && rowHeader_->isVisible() && rowHeader_->geometry().contains(pos)) col = 0;
    if (row == 0 && col == 0) return true;
    if (row == 0) {
        const int s = columnHeader_->logicalIndexAt(columnHeader_->mapFrom(this, pos).x());
        if (s < 0) return false;
        col = s + fc;
        return true;
    }
    if (col == 0) {
        const int s = rowHeader_->logicalIndexAt(rowHeader_->mapFrom(this, pos).y());
        if (s < 0) return false;
        row = s + fr;
        return true;
    }
    // The corner above the row headings and left of the column headings.
    if (fr >= 1 && fc >= 1 && pos.x() < rowHeader_->geometry().right() &&
        pos.y() < columnHeader_->geometry().bottom() && pos.x() >= 0 && pos.y() >= 0) {
        col = row = 0;
        return true;
    }
    if (!inx || !iny) return false;
    const QModelIndex idx = indexAt(vp);
    if (!idx.isValid()) return false;
    col = adapter_->modelCol(idx.column());
    row = adapter_->modelRow(idx.row());
    return true;
}

QRect GridView::cellRect(int col, int row) const {
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    if (row < fr && col < fc) return {};
    if (row < fr) {
        if (row != 0) return {};
        const int s = col - fc;
        const QRect r(columnHeader_->sectionViewportPosition(s), 0, columnHeader_->sectionSize(s),
                      columnHeader_->height());
        return QRect(columnHeader_->mapTo(this, r.topLeft()), r.size());
    }
    if (col < fc) {
        if (col != 0) return {};
        const int s = row - fr;
        const QRect r(0, rowHeader_->sectionViewportPosition(s), rowHeader_->width(),
                      rowHeader_->sectionSize(s));
        return QRect(rowHeader_->mapTo(this, r.topLeft()), r.size());
    }
    const QRect r = visualRect(adapter_->indexOfCell(col, row));
    if (r.isEmpty()) return {};
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

// ---- painting -----------------------------------------------------------------

void GridView::drawDataCell(QPainter *painter, const QRect &rect, const QModelIndex &index,
                            bool selected) const {
    const QLineEdit *editor = cellEditor();
    const bool highlight = selected && (hasFocus() || (editor && editor->hasFocus()));
    const QPalette &pal = palette();
    painter->save();
    painter->fillRect(rect, highlight ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    painter->setPen(highlight ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter->setFont(font());
    painter->setClipRect(rect);
    painter->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
    runDrawCellHandler(painter, adapter_->modelCol(index.column()), adapter_->modelRow(index.row()),
                       rect, selected, true);
}

void GridView::drawHeaderCell(QPainter *painter, Qt::Orientation orientation, int section,
                              const QRect &rect) const {
    if (orientation == Qt::Horizontal)
        runDrawCellHandler(painter, adapter_->modelCol(section), 0, rect, false, false);
    else
        runDrawCellHandler(painter, 0, adapter_->modelRow(section), rect, false, false);
}

void GridView::runDrawCellHandler(QPainter *painter, int col, int row, const QRect &rect,
                                  bool selected, bool inviewport) const {
    if (!onDrawCell_) return;
    painter_ = painter;
    paintRect_ = rect;
    paintCol_ = col;
    paintRow_ = row;
    paintInViewport_ = inviewport;
    // The painter comes back as it was, and is no longer lent out, however the
    // handler ends.
    struct PainterLent {
        QPainter *painter;
        QPainter *&lent;
        ~PainterLent() {
            painter->restore();
            lent = nullptr;
        }
    } const lent{painter, painter_};
    painter->save();
    onDrawCell_(col, row, rect, selected);
}

void GridView::paintCell(const QString &text, int col, int row, const QFont &font,
                         const QColor &fontcolor, const QColor &background) {
    if (!painter_) return;
    QRect rect;
    if (col == paintCol_ && row == paintRow_) {
        rect = paintRect_;
    } else if (paintInViewport_) {
        rect = visualRect(adapter_->indexOfCell(col, row));
    }
    if (rect.isEmpty()) return;
    painter_->save();
    // The header's own painting can leave an empty clip behind: the cell's
    // rectangle replaces it.
    painter_->setClipRect(rect);
    painter_->fillRect(rect, background);
    painter_->setFont(font);
    painter_->setPen(fontcolor);
    painter_->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       text);
    painter_->restore();
}

void GridView::repaintCells() {
    viewport()->update();
    columnHeader_->viewport()->update();
    rowHeader_->viewport()->update();
}

void GridView::repaintAfterRowKey(int key) {
    switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            repaintCells();
            break;
        default:
            break;
    }
}

// ---- cell editor --------------------------------------------------------------

void GridView::watchEditor(QLineEdit *editor) {
    editor_ = editor;
    editor->installEventFilter(this);
}

QLineEdit *GridView::cellEditor() const {
    return qobject_cast<QLineEdit *>(editor_.data());
}

void GridView::cutCell(int col, int row) {
    grid_.setUndoString(grid_.cell(col, row));
    if (QLineEdit *editor = cellEditor()) editor->cut();
}

void GridView::copyCell(int, int) {
    if (QLineEdit *editor = cellEditor()) editor->copy();
}

void GridView::pasteCell() {
    if (QLineEdit *editor = cellEditor()) editor->paste();
}

void GridView::showSortArrow(int col, bool ascending) {
    const int section = col - adapter_->fixedCols();
    if (section < 0) {
        noSortArrow();
        return;
    }
    columnHeader_->setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    columnHeader_->setSortIndicatorShown(true);
}

void GridView::noSortArrow() {
    columnHeader_->setSortIndicatorShown(false);
}

// ---- events -------------------------------------------------------------------

void GridView::mousePressEvent(QMouseEvent *event) {
    QTableView::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(),
                   viewport()->mapTo(this, event->position().toPoint()));
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

namespace {

// The character a key press types, or a null character.
QChar typedChar(const QKeyEvent *event) {
    const QString text = event->text();
    if (text.isEmpty()) return {};
    const QChar c = text.front();
    return c.isPrint() || c == QChar('\b') ? c : QChar();
}

}  // namespace

void GridView::keyPressEvent(QKeyEvent *event) {
    emit keyDown(event->key(), event->modifiers());
    if (const QChar c = typedChar(event); !c.isNull()) emit charTyped(c);
    QTableView::keyPressEvent(event);
}

void GridView::keyReleaseEvent(QKeyEvent *event) {
    emit keyUp(event->key(), event->modifiers());
    QTableView::keyReleaseEvent(event);
}

void GridView::wheelEvent(QWheelEvent *event) {
    if (event->angleDelta().y() < 0)
        emit mouseWheelDown();
    else if (event->angleDelta().y() > 0)
        emit mouseWheelUp();
    QTableView::wheelEvent(event);
}

bool GridView::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    // Compared as objects: the editor may be halfway through its destruction,
    // when it is no longer a QLineEdit.
    if (watched == editor_.data()) {
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (type == QEvent::KeyPress) {
                emit keyDown(ke->key(), ke->modifiers());
                if (const QChar c = typedChar(ke); !c.isNull()) emit charTyped(c);
            } else {
                emit keyUp(ke->key(), ke->modifiers());
            }
        }
        return QTableView::eventFilter(watched, event);
    }
    if (watched == columnHeader_->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
        // A click on a heading, told apart from a drag of its edge. The viewport
        // gets every other kind of event too: only these two are mouse events.
        const auto *me = static_cast<QMouseEvent *>(event);
        const bool left = me->button() == Qt::LeftButton;
        if (left && type == QEvent::MouseButtonPress) {
            headingPressed_ = columnHeader_->logicalIndexAt(me->position().toPoint());
            headingResized_ = false;
        } else if (left) {
            const int pressed = headingPressed_;
            headingPressed_ = -1;
            if (pressed >= 0 && !headingResized_ &&
                columnHeader_->logicalIndexAt(me->position().toPoint()) == pressed)
                emit headingClicked(adapter_->modelCol(pressed));
        }
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (w == columnHeader_->viewport() || w == rowHeader_->viewport() ||
                  qobject_cast<QAbstractButton *>(w))) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (type == QEvent::MouseButtonPress) {
                emit mouseDown(me->button(), me->modifiers(),
                               w->mapTo(this, me->position().toPoint()));
            } else {
                emit dblClick();
            }
            // The corner button would select every cell.
            if (qobject_cast<QAbstractButton *>(w)) return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace ondalis
