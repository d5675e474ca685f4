#include "bandswindow.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "anchors.h"
#include "base/fileroutines.h"
#include "base/programdir.h"
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"

namespace ondalis {

// The cell editor hands every keystroke to the table at once, so that the
// new-band row opens while a name is still being typed, and reports its key
// releases to the window.
class BandCellDelegate : public QStyledItemDelegate {
  public:
    // Passing the window as parent settles ownership, because setItemDelegate leaves the delegate
    // with its creator.
    BandCellDelegate(BandsWindow *form) : QStyledItemDelegate(form), window_(form) {}

    // Each new editor is put under the window's event filter, whatever its type; the commit on
    // typing is added only for a line edit. It hangs on textEdited, which setText does not emit,
    // so only the user's typing is committed.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        window_->watchEditor(editor);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // The signal has to be emitted from a const method, which needs the cast. The editor
            // stays open after the commit, so typing continues in the same cell.
            connect(line, &QLineEdit::textEdited, this,
                    [this, line] { emit const_cast<BandCellDelegate *>(this)->commitData(line); });
        }
        return editor;
    }

  private:
    BandsWindow *window_;
};

BandsWindow::BandsWindow(QComboBox *bandselector, QWidget *parent)
    : QDialog(parent), selector_(bandselector) {
    setObjectName("Bands");
    setWindowTitle("Bands");
    resize(426, 182);

    bandGrid = new QTableWidget(1, 3, this);
    bandGrid->setObjectName("StringGrid1");
    bandGrid->setGeometry(8, 8, 410, 130);
    bandGrid->verticalHeader()->hide();
    // Set before the default size, because a style's own minimum may be above 16 pixels and would
    // win.
    bandGrid->verticalHeader()->setMinimumSectionSize(16);
    bandGrid->verticalHeader()->setDefaultSectionSize(16);
    bandGrid->horizontalHeader()->setDefaultSectionSize(120);
    bandGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    bandGrid->horizontalHeader()->setHighlightSections(false);
    bandGrid->setShowGrid(true);
    bandGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    bandGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed);
    bandGrid->setItemDelegate(new BandCellDelegate(this));
    bandGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // This covers keys released on the grid itself. Editors are separate widgets and are added by
    // watchEditor.
    bandGrid->installEventFilter(this);
    setAnchors(bandGrid, Anchors(Anchor::Left) | Anchor::Top | Anchor::Bottom);

    doneButton = new QPushButton("Done", this);
    doneButton->setObjectName("Button1");
    doneButton->setGeometry(8, 148, 75, 25);
    // Keeps Enter for the grid: a QDialog would otherwise treat the button as a candidate for its
    // default button.
    doneButton->setAutoDefault(false);
    setAnchors(doneButton, Anchors(Anchor::Left) | Anchor::Bottom);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("Button2");
    cancelButton->setGeometry(92, 148, 75, 25);
    cancelButton->setAutoDefault(false);
    setAnchors(cancelButton, Anchors(Anchor::Left) | Anchor::Bottom);

    deletedRowMemo = new QPlainTextEdit(this);
    deletedRowMemo->setObjectName("Memo1");
    deletedRowMemo->setGeometry(200, 148, 100, 25);
    deletedRowMemo->hide();

    gridMenu = new QMenu(this);
    gridMenu->setObjectName("PopupMenu1");
    deleteRowAction = gridMenu->addAction("Delete row");
    deleteRowAction->setObjectName("Deleterow1");
    deleteRowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    deleteRowAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    undoAction = gridMenu->addAction("Undo");
    undoAction->setObjectName("Undo1");
    undoAction->setEnabled(false);
    // The shortcut works while the grid or its cell editor has the focus.
    bandGrid->addAction(deleteRowAction);
    bandGrid->addAction(undoAction);

    // The position counts from the viewport's corner, not the grid's, so it is mapped through the
    // viewport.
    connect(bandGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { gridMenu->popup(bandGrid->viewport()->mapToGlobal(pos)); });
    // Connected before the bands are loaded, which is harmless only because showTable blocks the
    // grid's signals.
    connect(bandGrid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { storeCell(item); });
    connect(deleteRowAction, &QAction::triggered, this, handler([this] { deleteCurrentRow(); }));
    connect(undoAction, &QAction::triggered, this, handler([this] { undoDelete(); }));
    connect(doneButton, &QPushButton::clicked, this, handler([this] { saveAndClose(); }));
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // A file that opened but cannot be read, or a bands.ini that cannot be
    // written, is reported; the window is still made.
    handler([this] { loadBands(); })();
}

// A result of 0 from canReadFile selects the working file. In the other case the default bands are
// loaded and immediately written as the working file.
void BandsWindow::loadBands() {
    bandGrid->setHorizontalHeaderLabels(
        {BandTable::kHeader[0], BandTable::kHeader[1], BandTable::kHeader[2]});
    const std::string working = programDir() + kBandFile;
    if (canReadFile(working) == 0) {
        loadFile(working);
    } else {
        loadFile(programDir() + kBandDefaultFile);
        saveFile();
    }
    showTable();
    fillSelector();
}

// An empty result from readBandFile is passed over, and the table's present rows remain.
void BandsWindow::loadFile(const std::string &path) {
    if (const auto bands = readBandFile(path)) table_.load(*bands);
}

void BandsWindow::setBandSelector(QComboBox *selector) {
    selector_ = selector;
    fillSelector();
}

QStringList BandsWindow::bandNames() const {
    QStringList names;
    for (const std::string &name : table_.selectorItems()) names << toQString(name);
    return names;
}

// Index -1, a combo box with nothing selected, gives two empty texts here and never reaches the
// unsigned cast.
std::pair<QString, QString> BandsWindow::bandLimits(int item) const {
    if (item < 0) return {};
    const Band band = table_.entry(static_cast<std::size_t>(item));
    return {toQString(band.lower), toQString(band.upper)};
}

// The header takes row 0, so row 1 is table row 0. For example, cellText(2, 4) reads the upper
// limit in table row 3.
QString BandsWindow::cellText(int col, int row) const {
    if (col < 0 || col > 2 || row < 0) return {};
    if (row == 0) return BandTable::kHeader[col];
    return toQString(table_.cell(col, static_cast<std::size_t>(row - 1)));
}

// Makes fresh items for all cells, and setItem deletes the old ones. Callers must not hold on to
// an item from before the call.
void BandsWindow::showTable() {
    const QSignalBlocker block(bandGrid);
    const int col = bandGrid->currentColumn();
    bandGrid->setRowCount(static_cast<int>(table_.size()));
    for (std::size_t r = 0; r < table_.size(); ++r)
        for (int c = 0; c < 3; ++c)
            bandGrid->setItem(static_cast<int>(r), c,
                              new QTableWidgetItem(toQString(table_.cell(c, r))));
    // Only a grid without a current cell gets one here. After a deletion or an undo the caller
    // sets the cell itself.
    if (col < 0 && table_.size() > 0) bandGrid->setCurrentCell(0, 0);
}

// The blocked signals keep the main window from reacting to the refill as if a band had been
// chosen. When the selector is not editable its text is looked up again: a name that has gone
// leaves nothing selected, and a name used twice selects its first row.
void BandsWindow::fillSelector() {
    if (selector_ == nullptr) return;
    const QSignalBlocker block(selector_);
    const QString text = selector_->currentText();
    selector_->clear();
    selector_->addItems(bandNames());
    // Replacing the list leaves the text shown as it was.
    if (selector_->isEditable())
        selector_->setEditText(text);
    else
        selector_->setCurrentIndex(selector_->findText(text));
}

// Grid rows and table rows both count from 0 here, as the header lies outside the grid's rows. Any
// change to the grid's row order must keep this match.
void BandsWindow::storeCell(QTableWidgetItem *item) {
    table_.setCell(item->column(), static_cast<std::size_t>(item->row()), toLatin1(item->text()));
}

void BandsWindow::watchEditor(QWidget *editor) {
    if (editor != nullptr) editor->installEventFilter(this);
}

// The key release is only observed. The base class's answer is passed on, so the grid or editor
// still handles the key.
bool BandsWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyRelease) handler([this] { openNewBandRow(); })();
    return QDialog::eventFilter(watched, event);
}

// Runs after each watched key release, when the text typed on the press is already stored. The
// table decides whether a row is due and has added it by the time it returns true, so the grid
// only has to catch up.
void BandsWindow::openNewBandRow() {
    if (!table_.openNewBandRow()) return;
    // Append without rebuilding the grid, so that a cell being edited stays open.
    const QSignalBlocker block(bandGrid);
    const int row = bandGrid->rowCount();
    bandGrid->insertRow(row);
    for (int c = 0; c < 3; ++c) bandGrid->setItem(row, c, new QTableWidgetItem());
}

void BandsWindow::deleteCurrentRow() {
    const int row = bandGrid->currentRow();
    const int col = std::max(0, bandGrid->currentColumn());
    if (row < 0) return;
    // Taken by value while the row still exists, to fill the memo after the deletion.
    const Band band = table_.entry(static_cast<std::size_t>(row));
    if (!table_.deleteRow(static_cast<std::size_t>(row))) return;
    deletedRowMemo->setPlainText(
        QStringList{toQString(band.name), toQString(band.lower), toQString(band.upper)}.join("\n"));
    undoAction->setEnabled(true);
    showTable();
    // The column is kept and the row limited to the last one left. With rows 0 to 3 remaining,
    // deleting row 4 moves to row 3, while deleting row 1 stays on row 1.
    if (table_.size() > 0)
        bandGrid->setCurrentCell(std::min(row, static_cast<int>(table_.size()) - 1), col);
}

// The table returns the row of the restored band, which becomes current. The action is disabled
// before the result is tested, so one deletion allows one undo.
void BandsWindow::undoDelete() {
    const int col = std::max(0, bandGrid->currentColumn());
    const auto row = table_.undo();
    undoAction->setEnabled(false);
    if (!row) return;
    showTable();
    bandGrid->setCurrentCell(static_cast<int>(*row), col);
}

// The index counts the header as row 0: 1 inserts at table row 0, and 0 or a negative index does
// the same. value() gives an empty text for each cell the list lacks.
void BandsWindow::insertRow(int index, const QStringList &cells) {
    Band band;
    band.name = toLatin1(cells.value(0));
    band.lower = toLatin1(cells.value(1));
    band.upper = toLatin1(cells.value(2));
    table_.insertRow(static_cast<std::size_t>(std::max(1, index) - 1), band);
    showTable();
}

// An exception from the write skips the refill, so the selector then keeps the names it had.
void BandsWindow::saveFile() {
    writeBandFile(programDir() + kBandFile, table_.rows());
    fillSelector();
}

void BandsWindow::saveAndClose() {
    // A failed save is reported and keeps the window open with its edits.
    saveFile();
    done(mrOk);
}

// Replaces QDialog's own result with mrCancel, the same value the Cancel button gives.
void BandsWindow::reject() {
    done(mrCancel);
}

}  // namespace ondalis
