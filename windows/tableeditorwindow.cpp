#include "tableeditorwindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include "anchors.h"
#include "base/textroutines.h"
#include "codes/tableediting.h"
#include "confirmdialog.h"
#include "gridsearchbox.h"
#include "gridview.h"
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "radiogroup.h"

namespace ondalis {

namespace {

// Makes one button of the bottom row. Lefts of 8, 91 and 174 with a width of 75 leave gaps of 8
// pixels. Auto-default is off, so that Enter does not press a button just because it has the
// focus. A null hint means no tooltip.
QPushButton *makeButton(QWidget *parent, const char *name, const char *caption, int left,
                        const char *hint) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(left, 252, 75, 25);
    b->setAutoDefault(false);
    if (hint) b->setToolTip(hint);
    setAnchors(b, Anchors(Anchor::Left) | Anchor::Bottom);
    return b;
}

// A press on the edge between two headings starts a resize, not a sort.
bool onHeadingEdge(const GridView *grid, const QPoint &pos) {
    const QHeaderView *h = grid->horizontalHeader();
    // Columns the user cannot resize have no edges to grab. Section 0 stands for all of them.
    if (h->sectionResizeMode(0) != QHeaderView::Interactive) return false;
    const int x = h->mapFrom(grid, pos).x();
    const int m = grid->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h);
    // Left of the first heading there is no section, which the comparison below would take for an
    // edge.
    if (x - m < 0) return false;
    // Looks up the sections on both sides of the press. With a margin of 4 and a border at 100, a
    // press at 98 compares 94 with 102 and finds two columns, an edge; a press at 50 compares 46
    // with 54 and finds one.
    return h->logicalIndexAt(x - m) != h->logicalIndexAt(x + m);
}

}  // namespace

TableEditorWindow::TableEditorWindow(const QString &objectname, const QString &caption, int cols,
                                     RowColors colors, QWidget *parent)
    : QDialog(parent), colors_(colors) {
    setObjectName(objectname);
    setWindowTitle(caption);
    resize(738, 285);
    setFont(QFont("Tahoma"));

    tableGrid = new GridView(this);
    tableGrid->setObjectName("Stringgrid1");
    tableGrid->setGeometry(8, 8, 722, 232);
    tableGrid->grid().setColCount(cols);
    tableGrid->setDefaultRowHeight(20);
    tableGrid->setEditing(true);
    tableGrid->setRangeSelect(true);
    tableGrid->setColSizing(true);
    tableGrid->setRowMoving(true);
    tableGrid->setToolTip("In the first column the code, in the second  the explanation");
    tableGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    setAnchors(tableGrid, kAnchorAll);

    okButton =
        makeButton(this, "Button1", "Ok", 8, "Accept the value. Don't forget to save the changes");
    cancelButton = makeButton(this, "Button2", "Cancel", 91, "Abandon the new value");
    saveButton = makeButton(this, "Button3", "Save", 174, "Save the changes to the table");

    // The search box needs the finished grid. The three members below are shortcuts to its
    // widgets, which are placed here.
    search = new GridSearchBox(this, tableGrid);
    searchEdit = search->searchEdit;
    findNextButton = search->findNextButton;
    searchModeGroup = search->modeGroup;
    searchEdit->setGeometry(420, 254, 130, 21);
    findNextButton->setGeometry(556, 252, 25, 25);
    searchModeGroup->setGeometry(588, 238, 142, 44);
    for (QWidget *w : {static_cast<QWidget *>(searchEdit), static_cast<QWidget *>(findNextButton),
                       static_cast<QWidget *>(searchModeGroup)})
        setAnchors(w, Anchors(Anchor::Right) | Anchor::Bottom);

    tableMenu = new QMenu(this);
    tableMenu->setObjectName("PopupMenu1");
    // Each action goes into the menu and onto the grid. With this shortcut context the keys work
    // while the grid or a child such as the cell editor has the focus, so Ctrl+C in the search box
    // stays with that box.
    auto item = [this](const char *name, const char *caption, const QKeySequence &key) {
        QAction *a = tableMenu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        tableGrid->addAction(a);
        return a;
    };
    undoAction = item("Undo1", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Nothing has been kept yet to undo.
    undoAction->setEnabled(false);
    tableMenu->addSeparator()->setObjectName("N1");
    copyAction = item("Copy1", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    cutAction = item("Cut1", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X));
    pasteAction = item("Paste1", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    deleteAction = item("Delete1", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    tableMenu->addSeparator()->setObjectName("N2");
    insertRowAction = item("InsertRow1", "Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    deleteRowAction = item("DeleteRow1", "Delete Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    sortAction = item("Sort1", "Sort", QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction = item("Save1", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));

    connect(tableGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { tableMenu->popup(tableGrid->mapToGlobal(pos)); });
    connect(tableGrid, &GridView::keyDown, this,
            guarded([this](int key, Qt::KeyboardModifiers) { onTableKeyDown(key); }));
    connect(tableGrid, &GridView::charTyped, this, handler([this] { onCharacterTyped(); }));
    // The kept text belongs to the cell being left; restoring it after a move would write it into
    // another cell.
    connect(tableGrid, &GridView::cellSelected, this, [this] { undoAction->setEnabled(false); });
    connect(tableGrid, &GridView::mouseDown, this,
            guarded([this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &pos) {
                onTableMouseDown(pos);
            }));
    // The row numbers are cell contents of column 0 and travel with a moved row, so they are
    // written anew.
    connect(tableGrid, &GridView::rowMoved, this,
            handler([this] { renumberRows(tableGrid->grid()); }));
    tableGrid->setOnDrawCell([this](int col, int row, const QRect &, bool) { drawCell(col, row); });

    connect(undoAction, &QAction::triggered, this, handler([this] { undoCellEdit(); }));
    connect(copyAction, &QAction::triggered, this, handler([this] { copyCurrentCell(); }));
    connect(cutAction, &QAction::triggered, this, handler([this] { cutCurrentCell(); }));
    connect(pasteAction, &QAction::triggered, this, handler([this] { pasteIntoCurrentCell(); }));
    connect(deleteAction, &QAction::triggered, this, handler([this] { emptyCurrentCell(); }));
    connect(insertRowAction, &QAction::triggered, this, handler([this] { insertRow(); }));
    connect(deleteRowAction, &QAction::triggered, this, handler([this] { deleteRow(); }));
    connect(sortAction, &QAction::triggered, this, handler([this] { sortTable(); }));
    connect(saveAction, &QAction::triggered, this, handler([this] { saveTable(); }));
    connect(okButton, &QPushButton::clicked, this, handler([this] { acceptTable(); }));
    connect(cancelButton, &QPushButton::clicked, this, handler([this] { cancelTable(); }));
    connect(saveButton, &QPushButton::clicked, this, handler([this] { saveTable(); }));
}

// ---- closing and saving ---------------------------------------------------------

void TableEditorWindow::saveTable() {
    tableGrid->grid().saveToFile(tableFile);
    changed = false;
    if (afterSave) afterSave();
}

void TableEditorWindow::askToSave() {
    // Made on first need when setConfirmDialog() has given none, and then reused; as a child it
    // goes with this window.
    if (!confirm_) confirm_ = new ConfirmDialog(this);
    if (confirm_->askSaveChanges()) saveTable();
}

// The choice is kept whatever the answer to the prompt. An error raised while saving leaves before
// done(), so the window stays open.
void TableEditorWindow::acceptTable() {
    if (changed) askToSave();
    keepChoice();
    done(mrOk);
}

void TableEditorWindow::cancelTable() {
    if (changed) askToSave();
    done(mrCancel);
}

void TableEditorWindow::reject() {
    done(mrCancel);
}

void TableEditorWindow::keyPressEvent(QKeyEvent *event) {
    // Enter and Esc belong to the table (Esc is its undo, and its Cancel when
    // there is nothing to undo), not to the window's default and cancel actions.
    const int key = event->key();
    // Keys the table leaves unhandled travel up to the dialog, whose base class would press a
    // default button or reject. The test also holds when the grid itself has the focus; elsewhere,
    // as in the search box, these keys keep their usual effect.
    if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        tableGrid->isAncestorOf(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- keys and the cell undo -----------------------------------------------------

QLineEdit *TableEditorWindow::openEditor() const {
    QLineEdit *editor = tableGrid->cellEditor();
    // An editor can exist while hidden, so only a visible one counts as open.
    return editor && editor->isVisible() ? editor : nullptr;
}

void TableEditorWindow::onTableKeyDown(int key) {
    // Esc undoes the last cell edit; with nothing to undo and no cell being
    // edited it is the window's Cancel, as in every other dialog.
    if (key == Qt::Key_Escape && !undoAction->isEnabled() && !openEditor()) {
        cancelTable();
        return;
    }
    GridModel &grid = tableGrid->grid();
    // A row appended under an open cell editor would close it halfway through
    // a word: the row comes with the next key on the table.
    if (!openEditor()) appendNewEntryRow(grid, 1);
    changed = key != Qt::Key_Return && key != Qt::Key_Enter;
    if (key == Qt::Key_Escape && undoAction->isEnabled()) {
        // An open editor takes the restored text with the cell.
        grid.setCell(grid.col(), grid.row(), grid.undoString());
        undoAction->setEnabled(false);
    }
    tableGrid->repaintAfterRowKey(key);
}

// Must run before the cell changes, since it reads the current text from the model. It replaces a
// text kept earlier.
void TableEditorWindow::keepUndo() {
    GridModel &grid = tableGrid->grid();
    grid.setUndoString(grid.cell(grid.col(), grid.row()));
    undoAction->setEnabled(true);
}

void TableEditorWindow::onCharacterTyped() {
    // Only the first character of a run keeps the text. With "AB" in the cell, typing C stores
    // "AB" and enables undo; typing D finds undo enabled and leaves it, so one undo returns to
    // "AB".
    if (!undoAction->isEnabled()) keepUndo();
}

void TableEditorWindow::undoCellEdit() {
    // Goes the way of the Esc key, so the menu command and the key share one restore path.
    onTableKeyDown(Qt::Key_Escape);
}

// Without an open cell editor the clipboard commands work on the whole cell.
void TableEditorWindow::copyCurrentCell() {
    const GridModel &grid = tableGrid->grid();
    if (openEditor())
        tableGrid->copyCell(grid.col(), grid.row());
    else
        QGuiApplication::clipboard()->setText(toQString(grid.currentCellText()));
}

void TableEditorWindow::cutCurrentCell() {
    GridModel &grid = tableGrid->grid();
    // Unlike typing, this keeps the text even when undo is already enabled: undo then returns to
    // the state just before the cut.
    keepUndo();
    if (openEditor()) {
        tableGrid->cutCell(grid.col(), grid.row());
    } else {
        QGuiApplication::clipboard()->setText(toQString(grid.currentCellText()));
        grid.setCell(grid.col(), grid.row(), "");
    }
}

void TableEditorWindow::pasteIntoCurrentCell() {
    GridModel &grid = tableGrid->grid();
    keepUndo();
    // An open editor receives the text through the grid. Otherwise the clipboard text replaces the
    // whole cell, after conversion by toLatin1() and shortening by cutToShortText().
    if (openEditor())
        tableGrid->pasteCell();
    else
        grid.setCell(grid.col(), grid.row(),
                     cutToShortText(toLatin1(QGuiApplication::clipboard()->text())));
}

// Clears the whole cell, also with an editor open, and leaves the clipboard alone.
void TableEditorWindow::emptyCurrentCell() {
    GridModel &grid = tableGrid->grid();
    keepUndo();
    grid.setCell(grid.col(), grid.row(), "");
}

void TableEditorWindow::insertRow() {
    insertRowAtCurrent(tableGrid->grid());
}

void TableEditorWindow::deleteRow() {
    deleteCurrentRow(tableGrid->grid());
}

void TableEditorWindow::sortTable() {
    sortCurrentColumn(tableGrid->grid());
}

void TableEditorWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    headingSortedSinceShown_ = false;
}

void TableEditorWindow::onTableMouseDown(const QPoint &pos) {
    int col = -1, row = -1;
    const bool oncell = tableGrid->cellAt(pos, col, row);
    tableGrid->repaintCells();
    if (!oncell || row != 0 || onHeadingEdge(tableGrid, pos)) return;
    GridModel &grid = tableGrid->grid();
    // The heading click flips the direction before it sorts.
    if (firstHeadingSortAscends && !headingSortedSinceShown_) grid.setSortMode(SortedDown);
    headingSortedSinceShown_ = true;
    sortByHeading(grid, col);
    tableGrid->repaintCells();
}

// ---- drawing --------------------------------------------------------------------

void TableEditorWindow::drawCell(int col, int row) {
    const GridModel &grid = tableGrid->grid();
    // The heading row is never highlighted. With the current cell at column 2, row 5, all of row 5
    // is drawn bold on rowBackground, except column 2, which gets the two current colours.
    if (row != 0 && row == grid.row()) {
        QFont bold = tableGrid->font();
        bold.setBold(true);
        const bool current = col == grid.col();
        tableGrid->paintCell(
            toQString(grid.cell(col, row)), col, row, bold,
            current ? colors_.currentText : tableGrid->palette().color(QPalette::Text),
            current ? colors_.currentBackground : colors_.rowBackground);
    }
    // Painted last, so that a search hit stays visible on the highlighted row.
    search->paintMarkedCell(col, row);
}

}  // namespace ondalis
