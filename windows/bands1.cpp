/*
 * Keeps the band presets in one table object and shows them in an editable grid. A typed character
 * goes from the cell editor through the delegate's commitData and the grid's itemChanged into the
 * table, and the key release that follows lets the table open its new-band row. Deleting, undoing
 * and inserting change the table first and then redraw the grid from it with signals blocked. Grid
 * rows must therefore match table rows one to one. Done writes the table to disk and refills the
 * selector, while Cancel only closes the window.
 */
#include "bands1.h"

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
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "routines2.h"

// The cell editor hands every keystroke to the table at once, so that the
// new-band row opens while a name is still being typed, and reports its key
// releases to the window.
class BandCellDelegate : public QStyledItemDelegate {
  public:
    // The window is also the QObject parent and so deletes the delegate, because a view does not
    // take ownership of the delegate it is given.
    BandCellDelegate(TBands *form) : QStyledItemDelegate(form), form_(form) {}

    // The base class chooses the editor by the cell's data, a QLineEdit for text. textEdited fires
    // for typing but not for setText, so filling the editor with the cell's old text commits
    // nothing.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        form_->watcheditor(editor);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // createEditor is const but commitData is a non-const signal, hence the cast.
            // Committing stores the text and leaves the editor open.
            connect(line, &QLineEdit::textEdited, this,
                    [this, line] { emit const_cast<BandCellDelegate *>(this)->commitData(line); });
        }
        return editor;
    }

  private:
    TBands *form_;
};

TBands::TBands(QComboBox *bandselector, QWidget *parent)
    : QDialog(parent), selector_(bandselector) {
    setObjectName("Bands");
    setWindowTitle("Bands");
    resize(426, 182);

    StringGrid1 = new QTableWidget(1, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(8, 8, 410, 130);
    StringGrid1->verticalHeader()->hide();
    // The minimum is lowered first, since a style's larger minimum could keep the rows taller than
    // 16 pixels.
    StringGrid1->verticalHeader()->setMinimumSectionSize(16);
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(120);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->setShowGrid(true);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    StringGrid1->setItemDelegate(new BandCellDelegate(this));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Catches key releases while no cell editor is open; the editors get the same filter through
    // watcheditor.
    StringGrid1->installEventFilter(this);
    setanchors(StringGrid1, Anchors(Anchor::Left) | Anchor::Top | Anchor::Bottom);

    Button1 = new QPushButton("Done", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(8, 148, 75, 25);
    // Buttons in a QDialog are auto-default, so without this Enter in the grid could press Done.
    Button1->setAutoDefault(false);
    setanchors(Button1, Anchors(Anchor::Left) | Anchor::Bottom);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(92, 148, 75, 25);
    Button2->setAutoDefault(false);
    setanchors(Button2, Anchors(Anchor::Left) | Anchor::Bottom);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(200, 148, 100, 25);
    Memo1->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Deleterow1 = PopupMenu1->addAction("Delete row");
    Deleterow1->setObjectName("Deleterow1");
    Deleterow1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Deleterow1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Undo1 = PopupMenu1->addAction("Undo");
    Undo1->setObjectName("Undo1");
    Undo1->setEnabled(false);
    // The shortcut works while the grid or its cell editor has the focus.
    StringGrid1->addAction(Deleterow1);
    StringGrid1->addAction(Undo1);

    // A scroll area reports this position in viewport coordinates, so the viewport has to do the
    // mapping.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos));
    });
    connect(StringGrid1, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { cellchanged(item); });
    connect(Deleterow1, &QAction::triggered, this, handler([this] { Deleterow1Click(); }));
    connect(Undo1, &QAction::triggered, this, handler([this] { Undo1Click(); }));
    connect(Button1, &QPushButton::clicked, this, handler([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // A file that opened but cannot be read, or a bands.ini that cannot be
    // written, is reported; the window is still made.
    handler([this] { FormCreate(); })();
}

// canreadfile gives 0 for a file that can be opened. Without a working file the defaults are
// loaded and saved at once under the working name, so that later starts read that copy.
void TBands::FormCreate() {
    StringGrid1->setHorizontalHeaderLabels(
        {BandTable::kHeader[0], BandTable::kHeader[1], BandTable::kHeader[2]});
    const std::string working = programdir() + kBandFile;
    if (canreadfile(working) == 0) {
        loadfile(working);
    } else {
        loadfile(programdir() + kBandDefaultFile);
        savefile();
    }
    showtable();
    // Needed when the working file was loaded, as only the other branch has filled the selector
    // through savefile.
    fillselector();
}

// When the reader returns no bands, the table keeps what it held.
void TBands::loadfile(const std::string &path) {
    if (const auto bands = readbandfile(path)) table_.load(*bands);
}

void TBands::setbandselector(QComboBox *selector) {
    selector_ = selector;
    fillselector();
}

QStringList TBands::bandnames() const {
    QStringList names;
    for (const std::string &name : table_.selectoritems()) names << toQString(name);
    return names;
}

// A combo box without a selection has index -1, which the cast would turn into a huge row number.
std::pair<QString, QString> TBands::bandlimits(int item) const {
    if (item < 0) return {};
    const Band band = table_.entry(static_cast<std::size_t>(item));
    return {toQString(band.lower), toQString(band.upper)};
}

// Table rows start below the header: Cells(1, 3) reads column 1 of table row 2, the lower limit of
// the third band.
QString TBands::Cells(int col, int row) const {
    if (col < 0 || col > 2 || row < 0) return {};
    if (row == 0) return BandTable::kHeader[col];
    return toQString(table_.cell(col, static_cast<std::size_t>(row - 1)));
}

// With signals blocked, the new items do not come back through cellchanged as edits. setItem
// deletes the item it replaces, so no item pointer may be kept across this call.
void TBands::showtable() {
    const QSignalBlocker block(StringGrid1);
    const int col = StringGrid1->currentColumn();
    StringGrid1->setRowCount(static_cast<int>(table_.size()));
    for (std::size_t r = 0; r < table_.size(); ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(static_cast<int>(r), c,
                                 new QTableWidgetItem(toQString(table_.cell(c, r))));
    // The column is -1 until a cell is current, so the first showing starts at the top left. Later
    // calls leave the choice of cell to the caller.
    if (col < 0 && table_.size() > 0) StringGrid1->setCurrentCell(0, 0);
}

// Signals are blocked so that clearing and refilling do not look like the user choosing a band. In
// a selector that is not editable, a name no longer listed gives -1 and so no selection, and of
// equal names the first is selected.
void TBands::fillselector() {
    if (selector_ == nullptr) return;
    const QSignalBlocker block(selector_);
    const QString text = selector_->currentText();
    selector_->clear();
    selector_->addItems(bandnames());
    // Replacing the list leaves the text shown as it was.
    if (selector_->isEditable())
        selector_->setEditText(text);
    else
        selector_->setCurrentIndex(selector_->findText(text));
}

// The grid's header is not one of its rows, so the item's row is the table row without the offset
// that Cells needs.
void TBands::cellchanged(QTableWidgetItem *item) {
    table_.setcell(item->column(), static_cast<std::size_t>(item->row()), toLatin1(item->text()));
}

void TBands::watcheditor(QWidget *editor) {
    if (editor != nullptr) editor->installEventFilter(this);
}

bool TBands::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyRelease) handler([this] { StringGrid1KeyUp(); })();
    return QDialog::eventFilter(watched, event);
}

// The editor commits on the key press, so on release the table already holds the typed text and
// can decide whether a further row is due.
void TBands::StringGrid1KeyUp() {
    if (!table_.opennewbandrow()) return;
    // Append without rebuilding the grid, so that a cell being edited stays open.
    const QSignalBlocker block(StringGrid1);
    // The old row count is the index of the appended row, which must match the table's new row
    // because cellchanged stores by grid row.
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    for (int c = 0; c < 3; ++c) StringGrid1->setItem(row, c, new QTableWidgetItem());
}

void TBands::Deleterow1Click() {
    const int row = StringGrid1->currentRow();
    const int col = std::max(0, StringGrid1->currentColumn());
    if (row < 0) return;
    // Copied before the deletion, after which this index belongs to the following band.
    const Band band = table_.entry(static_cast<std::size_t>(row));
    if (!table_.deleterow(static_cast<std::size_t>(row))) return;
    Memo1->setPlainText(
        QStringList{toQString(band.name), toQString(band.lower), toQString(band.upper)}.join("\n"));
    Undo1->setEnabled(true);
    showtable();
    // The same row number now shows the band that followed. If the last of five rows goes, min(4,
    // 3) selects row 3.
    if (table_.size() > 0)
        StringGrid1->setCurrentCell(std::min(row, static_cast<int>(table_.size()) - 1), col);
}

// The action goes off even when the table has nothing to restore, and only the next deletion turns
// it on again.
void TBands::Undo1Click() {
    const int col = std::max(0, StringGrid1->currentColumn());
    const auto row = table_.undo();
    Undo1->setEnabled(false);
    if (!row) return;
    showtable();
    StringGrid1->setCurrentCell(static_cast<int>(*row), col);
}

// Index 3 becomes table row 2, and anything below 1 counts as 1. Cells missing from a short list
// become empty texts.
void TBands::Insertrow(int index, const QStringList &cells) {
    Band band;
    band.name = toLatin1(cells.value(0));
    band.lower = toLatin1(cells.value(1));
    band.upper = toLatin1(cells.value(2));
    table_.insertrow(static_cast<std::size_t>(std::max(1, index) - 1), band);
    showtable();
}

// The selector is refilled after the write, so a write that fails with an exception leaves its
// list as it was.
void TBands::savefile() {
    writebandfile(programdir() + kBandFile, table_.rows());
    fillselector();
}

void TBands::Button1Click() {
    // A failed save is reported and keeps the window open with its edits.
    savefile();
    done(mrOk);
}

void TBands::reject() {
    done(mrCancel);
}
