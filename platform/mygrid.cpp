/*
 * Shows a grid of strings in a Qt table view, with the fixed row and fixed column drawn by the two
 * headers. Grid coordinates count the fixed cells and view indexes do not, so the adapter converts
 * wherever they meet. The current cell and the top row live both in grid_ and in the view;
 * modeldriving_ and viewdriving_ mark which side is changing, so that a change is not echoed back.
 * Data cells and headings both end in runhook, which calls the window's handler, and that may draw
 * through paintcell.
 */
#include "mygrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "latin1.h"
#include "mygridadapter.h"

// The headings of the grid: the fixed row along the top, the fixed column down
// the left. They take part in the grid's cell drawing like any other cell.
class TMyGridHeader : public QHeaderView {
  public:
    TMyGridHeader(Qt::Orientation o, TMyGrid *grid) : QHeaderView(o, grid), grid_(grid) {}

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override {
        QHeaderView::paintSection(painter, rect, logical);
        grid_->drawheadercell(painter, orientation(), logical, rect);
    }

  private:
    TMyGrid *grid_;
};

// Paints the cells like a string grid (text 2 pixels in from the top-left
// corner, clipped) and hands each cell to the window's draw-cell handler.
class TMyGridDelegate : public QStyledItemDelegate {
  public:
    explicit TMyGridDelegate(TMyGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        grid_->drawdatacell(painter, option.rect, index,
                            option.state.testFlag(QStyle::State_Selected));
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (edit) {
            edit->setFrame(false);
            grid_->seteditor(edit);
        }
        return w;
    }

  private:
    TMyGrid *grid_;
};

TMyGrid::TMyGrid(QWidget *parent) : QTableView(parent) {
    adapter_ = new MyGridAdapter(grid_, this);
    hheader_ = new TMyGridHeader(Qt::Horizontal, this);
    vheader_ = new TMyGridHeader(Qt::Vertical, this);
    setHorizontalHeader(hheader_);
    setVerticalHeader(vheader_);
    // setModel also creates the selection model, so the connection to selectionModel() further
    // down has to come after it.
    setModel(adapter_);
    setItemDelegate(new TMyGridDelegate(this));

    for (QHeaderView *h :
         {static_cast<QHeaderView *>(hheader_), static_cast<QHeaderView *>(vheader_)}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        // Sections are one pixel larger than the stored size, so a column width of 0 needs a
        // section of 1, which the style's own minimum could prevent.
        h->setMinimumSectionSize(1);
        h->setStretchLastSection(false);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->viewport()->installEventFilter(this);
    }
    vheader_->setDefaultSectionSize(rowheight_ + 1);
    hheader_->setDefaultSectionSize(defaultcolwidth_ + 1);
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
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TMyGrid::onScrolled);
    connect(vheader_, &QHeaderView::sectionMoved, this, &TMyGrid::onSectionMoved);
    connect(hheader_, &QHeaderView::sectionResized, this, &TMyGrid::onSectionResized);
    connect(vheader_, &QHeaderView::sectionResized, this,
            [this](int, int, int) { /* row sizing only changes the view */ });
    connect(adapter_, &MyGridAdapter::cellEdited, this, &TMyGrid::cellEdited);

    // These callbacks capture this, so they must not outlive the widget; the destructor takes them
    // out again.
    GridListener l;
    l.reset = [this] { onModelReset(); };
    l.cellsChanged = [this](int c1, int r1, int c2, int r2) {
        adapter_->cellsChanged(c1, r1, c2, r2);
    };
    l.currentChanged = [this] { syncFromModel(); };
    grid_.setListener(std::move(l));

    colwidths_.assign(static_cast<std::size_t>(grid_.ColCount()), defaultcolwidth_);
    onModelReset();
}

TMyGrid::~TMyGrid() {
    grid_.setListener({});
}

// ---- shape --------------------------------------------------------------------

void TMyGrid::onModelReset() {
    const bool wasmodel = modeldriving_;
    // Resetting the adapter makes the view change its own state; with the flag up,
    // onViewCurrentChanged and pushTopRow do not write that back to the grid. The old value is
    // restored afterwards, so nested calls work.
    modeldriving_ = true;
    adapter_->refresh();
    // Columns that stay keep their widths and only new ones get the default. This must precede
    // applyShape, which indexes colwidths_ by grid column.
    if (colwidths_.size() != static_cast<std::size_t>(grid_.ColCount()))
        colwidths_.resize(static_cast<std::size_t>(grid_.ColCount()), defaultcolwidth_);
    applyShape();
    modeldriving_ = wasmodel;
    lasttoprow_ = -1;
    syncFromModel();
}

// Pushes the stored sizes into the headers. shaping_ is set meanwhile, so that onSectionResized
// does not take these calls for a drag by the user.
void TMyGrid::applyShape() {
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    shaping_ = true;
    hheader_->setVisible(fr >= 1);
    vheader_->setVisible(fc >= 1);
    hheader_->setFixedHeight(rowheight_ + 1);
    vheader_->setDefaultSectionSize(rowheight_ + 1);
    // Grid column 0 has no section of its own; its width is that of the whole vertical header.
    if (fc >= 1)
        vheader_->setFixedWidth(colwidths_.empty() ? defaultcolwidth_ + 1 : colwidths_[0] + 1);
    // Section s stands for grid column s + fc: with one fixed column, section 0 takes
    // colwidths_[1], and a width of 64 gives a section of 65 pixels.
    for (int s = 0; s < adapter_->columnCount(); ++s)
        hheader_->resizeSection(s, colwidths_[static_cast<std::size_t>(s + fc)] + 1);
    shaping_ = false;
}

int TMyGrid::ColWidths(int col) const {
    if (col < 0 || col >= static_cast<int>(colwidths_.size())) return defaultcolwidth_;
    return colwidths_[static_cast<std::size_t>(col)];
}

void TMyGrid::setColWidths(int col, int width) {
    if (col < 0 || col >= static_cast<int>(colwidths_.size())) return;
    colwidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    applyShape();
}

void TMyGrid::setDefaultColWidth(int width) {
    defaultcolwidth_ = std::max(0, width);
    std::fill(colwidths_.begin(), colwidths_.end(), defaultcolwidth_);
    hheader_->setDefaultSectionSize(defaultcolwidth_ + 1);
    applyShape();
}

void TMyGrid::setDefaultRowHeight(int height) {
    // At least 1, which also keeps the divisor in VisibleRowCount above zero.
    rowheight_ = std::max(1, height);
    vheader_->setDefaultSectionSize(rowheight_ + 1);
    // Rows sized by hand go back to the default height, as in a string grid.
    vheader_->reset();
    applyShape();
}

void TMyGrid::onSectionResized(int logical, int, int newsize) {
    if (shaping_) return;
    // Undoes both offsets of applyShape: with one fixed column, section 2 dragged to 81 pixels
    // stores 80 for grid column 3.
    const std::size_t c = static_cast<std::size_t>(logical + adapter_->fixedCols());
    if (c < colwidths_.size()) colwidths_[c] = std::max(0, newsize - 1);
}

int TMyGrid::VisibleRowCount() const {
    // Counts whole rows at the default height, even if some were sized by hand: 215 pixels at
    // height 20 give 215 / 21 = 10.
    return std::max(0, viewport()->height() / (rowheight_ + 1));
}

// ---- options ------------------------------------------------------------------

void TMyGrid::setEditing(bool on) {
    // Both halves are needed: the adapter's flag makes cells editable at all, and the triggers say
    // which user actions open the editor.
    adapter_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

bool TMyGrid::Editing() const {
    return adapter_->editable();
}

void TMyGrid::setRowMoving(bool on) {
    vheader_->setSectionsMovable(on);
}

void TMyGrid::setColSizing(bool on) {
    hheader_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TMyGrid::setRowSizing(bool on) {
    vheader_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TMyGrid::setRangeSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ContiguousSelection
                        : QAbstractItemView::SingleSelection);
}

QColor TMyGrid::Color() const {
    return palette().color(QPalette::Base);
}

void TMyGrid::setColor(const QColor &color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    viewport()->update();
}

// ---- current cell -------------------------------------------------------------

void TMyGrid::syncFromModel() {
    // The view is writing to the grid right now and this call comes from that write; following it
    // would disturb the view halfway.
    if (viewdriving_) return;
    const bool was = modeldriving_;
    modeldriving_ = true;
    const int fr = adapter_->fixedRows();
    // The scroll bar is set only when the grid's top row differs from the last known one. It
    // counts without the fixed rows: top row 5 with one fixed row gives 4.
    if (grid_.TopRow() != lasttoprow_) {
        updateGeometries();  // the scroll range after a change of the row count
        verticalScrollBar()->setValue(std::max(0, grid_.TopRow() - fr));
    }
    const QModelIndex idx = adapter_->indexOfCell(grid_.Col(), grid_.Row());
    // An index that is already current is left alone, because ClearAndSelect would collapse a
    // selected range to one cell.
    if (idx.isValid() && idx != currentIndex()) {
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
        viewport()->update();
    } else if (!idx.isValid() && currentIndex().isValid()) {
        // indexOfCell gives no index for a fixed cell or one outside the grid, so the view then
        // has no current cell.
        selectionModel()->clearCurrentIndex();
    }
    modeldriving_ = was;
    // Changing the current index may have scrolled the view while pushTopRow was held back, so the
    // resulting top row is sent now. Inside an outer model-driven change this does nothing.
    pushTopRow();
}

void TMyGrid::pushTopRow() {
    if (modeldriving_) return;
    viewdriving_ = true;
    grid_.setTopRow(verticalScrollBar()->value() + adapter_->fixedRows());
    lasttoprow_ = grid_.TopRow();
    viewdriving_ = false;
}

void TMyGrid::onViewCurrentChanged(const QModelIndex &cur) {
    if (modeldriving_ || !cur.isValid()) return;
    // Column and row are set in two steps. Going from (1, 1) to (3, 4), the grid stands at (3, 1)
    // in between, and without the flag syncFromModel could pull the view there.
    viewdriving_ = true;
    grid_.setCol(adapter_->modelCol(cur.column()));
    grid_.setRow(adapter_->modelRow(cur.row()));
    viewdriving_ = false;
    // The window's highlight of the current row covers whole rows.
    viewport()->update();
    emit cellSelected(grid_.Col(), grid_.Row());
}

void TMyGrid::onScrolled(int) {
    pushTopRow();
}

void TMyGrid::onSectionMoved(int, int oldvisual, int newvisual) {
    // The header only shows the drag: the model moves the row, and the header's
    // own order goes back to the identity.
    vheader_->blockSignals(true);
    // Swapped arguments undo the drag. Signals are blocked because this move would otherwise enter
    // this slot again.
    vheader_->moveSection(newvisual, oldvisual);
    vheader_->blockSignals(false);
    const int fr = adapter_->fixedRows();
    // With one fixed row, a heading dragged from place 0 to place 2 moves grid row 1 to row 3.
    grid_.moveRow(oldvisual + fr, newvisual + fr);
    emit rowMoved(oldvisual + fr, newvisual + fr);
}

// ---- geometry -----------------------------------------------------------------

bool TMyGrid::MouseToCell(const QPoint &pos, int &col, int &row) const {
    col = row = -1;
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    const QPoint vp = viewport()->mapFrom(this, pos);
    const bool inx = vp.x() >= 0 && vp.x() < viewport()->width();
    const bool iny = vp.y() >= 0 && vp.y() < viewport()->height();
    if (fr >= 1 && hheader_->isVisible() && hheader_->geometry().contains(pos)) row = 0;
    if (fc >= 1 && vheader_->isVisible() && vheader_->geometry().contains(pos)) col = 0;
    if (row == 0 && col == 0) return true;
    if (row == 0) {
        const int s = hheader_->logicalIndexAt(hheader_->mapFrom(this, pos).x());
        if (s < 0) return false;
        col = s + fc;
        return true;
    }
    if (col == 0) {
        const int s = vheader_->logicalIndexAt(vheader_->mapFrom(this, pos).y());
        if (s < 0) return false;
        row = s + fr;
        return true;
    }
    // The corner above the row headings and left of the column headings.
    if (fr >= 1 && fc >= 1 && pos.x() < vheader_->geometry().right() &&
        pos.y() < hheader_->geometry().bottom() && pos.x() >= 0 && pos.y() >= 0) {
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

// The counterpart of MouseToCell, also in this widget's coordinates. The rectangle is empty for
// the fixed corner, for fixed cells beyond row 0 or column 0, which the headers do not show, and
// for data cells without a visual rectangle.
QRect TMyGrid::CellRect(int col, int row) const {
    const int fr = adapter_->fixedRows(), fc = adapter_->fixedCols();
    if (row < fr && col < fc) return {};
    if (row < fr) {
        if (row != 0) return {};
        const int s = col - fc;
        const QRect r(hheader_->sectionViewportPosition(s), 0, hheader_->sectionSize(s),
                      hheader_->height());
        return QRect(hheader_->mapTo(this, r.topLeft()), r.size());
    }
    if (col < fc) {
        if (col != 0) return {};
        const int s = row - fr;
        const QRect r(0, vheader_->sectionViewportPosition(s), vheader_->width(),
                      vheader_->sectionSize(s));
        return QRect(vheader_->mapTo(this, r.topLeft()), r.size());
    }
    const QRect r = visualRect(adapter_->indexOfCell(col, row));
    if (r.isEmpty()) return {};
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

// ---- painting -----------------------------------------------------------------

void TMyGrid::drawdatacell(QPainter *painter, const QRect &rect, const QModelIndex &index,
                           bool selected) const {
    // An open editor takes the focus from the grid, so its focus counts too; otherwise the
    // highlight would vanish during editing.
    const bool highlight = selected && (hasFocus() || (editor_ && editor_->hasFocus()));
    const QPalette &pal = palette();
    painter->save();
    painter->fillRect(rect, highlight ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    painter->setPen(highlight ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter->setFont(font());
    painter->setClipRect(rect);
    painter->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
    // Runs after restore, so the handler starts from the painter's earlier state. It gets the
    // plain selection flag, without the focus test above.
    runhook(painter, adapter_->modelCol(index.column()), adapter_->modelRow(index.row()), rect,
            selected, true);
}

void TMyGrid::drawheadercell(QPainter *painter, Qt::Orientation orientation, int section,
                             const QRect &rect) const {
    if (orientation == Qt::Horizontal)
        runhook(painter, adapter_->modelCol(section), 0, rect, false, false);
    else
        runhook(painter, 0, adapter_->modelRow(section), rect, false, false);
}

void TMyGrid::runhook(QPainter *painter, int col, int row, const QRect &rect, bool selected,
                      bool inviewport) const {
    if (!ondrawcell_) return;
    // The painter and the cell are kept in members for the length of the call, so paintcell needs
    // no painter argument.
    painter_ = painter;
    paintrect_ = rect;
    paintcol_ = col;
    paintrow_ = row;
    paintinviewport_ = inviewport;
    painter->save();
    try {
        ondrawcell_(col, row, rect, selected);
    } catch (...) {
        // A throwing handler must not leave the painter's state unbalanced or painter_ pointing to
        // a painter that is about to go.
        painter->restore();
        painter_ = nullptr;
        throw;
    }
    painter->restore();
    painter_ = nullptr;
}

void TMyGrid::paintcell(const QString &text, int col, int row, const QFont &font,
                        const QColor &fontcolor, const QColor &background) {
    if (!painter_) return;
    QRect rect;
    if (col == paintcol_ && row == paintrow_) {
        rect = paintrect_;
    } else if (paintinviewport_) {
        // A handler for a data cell may also draw another data cell. For a heading this is not
        // possible, since its painter works in the header's coordinates.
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

void TMyGrid::Repaint() {
    viewport()->update();
    hheader_->viewport()->update();
    vheader_->viewport()->update();
}

// ---- cell editor --------------------------------------------------------------

void TMyGrid::seteditor(QLineEdit *editor) {
    editor_ = editor;
    // Keys typed in the editor go to the editor, not to the grid's keyPressEvent; the filter lets
    // eventFilter report them.
    editor->installEventFilter(this);
}

QLineEdit *TMyGrid::celleditor() const {
    return editor_.data();
}

void TMyGrid::cutcell(int col, int row) {
    // The cell's text is saved before the cut, and even if no editor is open; in that case nothing
    // is cut.
    grid_.setUndoString(grid_.Cells(col, row));
    if (editor_) editor_->cut();
}

void TMyGrid::copycell(int, int) {
    if (editor_) editor_->copy();
}

void TMyGrid::pastecell() {
    if (editor_) editor_->paste();
}

// ---- events -------------------------------------------------------------------

void TMyGrid::mousePressEvent(QMouseEvent *event) {
    // The base class handles the press first, so the current cell has moved before mouseDown goes
    // out. The position arrives in viewport coordinates and is sent in the widget's, as
    // MouseToCell expects.
    QTableView::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(),
                   viewport()->mapTo(this, event->position().toPoint()));
}

void TMyGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TMyGrid::keyPressEvent(QKeyEvent *event) {
    // Sent before the base class acts, so a handler still sees the cell from which an arrow key
    // moves away.
    emit keyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

void TMyGrid::keyReleaseEvent(QKeyEvent *event) {
    emit keyUp(event->key(), event->modifiers());
    QTableView::keyReleaseEvent(event);
}

void TMyGrid::wheelEvent(QWheelEvent *event) {
    if (event->angleDelta().y() < 0)
        emit mouseWheelDown();
    else if (event->angleDelta().y() > 0)
        emit mouseWheelUp();
    QTableView::wheelEvent(event);
}

bool TMyGrid::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    if (watched == editor_.data()) {
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (type == QEvent::KeyPress)
                emit keyDown(ke->key(), ke->modifiers());
            else
                emit keyUp(ke->key(), ke->modifiers());
        }
        // The keys are only reported; the event goes on through the base filter and is not
        // swallowed here.
        return QTableView::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Presses on the headings and the corner button do not reach mousePressEvent, so they are
        // reported from here, with the position in the same coordinates.
        if (w && (w == hheader_->viewport() || w == vheader_->viewport() ||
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
