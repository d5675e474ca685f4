#include "logwindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "base/atomicfile.h"
#include "handler.h"
#include "log/adif.h"
#include "log/logtable.h"
#include "log/receptionlog.h"

namespace ondalis {

int LogTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : window_.shownCount();
}

int LogTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kLogColumnCount;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(logCellText(window_.shownEntry(index.row()), index.column()));
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return QString::fromLatin1(logColumnHeading(section));
    return section + 1;
}

Qt::ItemFlags LogTableModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && logColumnEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool LogTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    bool taken = false;
    // An error of the log's file reaches the error report; the cell stays.
    guarded([&] {
        taken = window_.editCell(index.row(), index.column(), value.toString().toStdString());
    })();
    if (taken)
        emit dataChanged(this->index(index.row(), 0),
                         this->index(index.row(), kLogColumnCount - 1));
    return taken;
}

LogWindow::~LogWindow() {
    table->setModel(nullptr);
}

LogWindow::LogWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("LogWindow"));
    setWindowTitle(QStringLiteral("Log"));
    resize(900, 480);

    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("logSearchEdit"));
    searchEdit->setPlaceholderText(QStringLiteral("Search"));
    searchEdit->setClearButtonEnabled(true);
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("logCountLabel"));

    model_ = new LogTableModel(*this);
    model_->setParent(this);
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("logTable"));
    table->setModel(model_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->setWordWrap(false);
    // Fixed row heights: a log of years is drawn without measuring its rows.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setStretchLastSection(true);
    const int chars[kLogColumnCount] = {16, 9, 24, 10, 5, 7, 6, 16, 6, 30, 12, 12, 19};
    const int charWidth = table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < kLogColumnCount; ++c) table->setColumnWidth(c, chars[c] * charWidth + 12);

    errorLabel = new QLabel(this);
    errorLabel->setObjectName(QStringLiteral("logErrorLabel"));
    errorLabel->setStyleSheet(QStringLiteral("color: #c00000"));
    deleteButton = new QPushButton(QStringLiteral("Delete"), this);
    deleteButton->setObjectName(QStringLiteral("logDeleteButton"));
    undoButton = new QPushButton(QStringLiteral("Undo"), this);
    undoButton->setObjectName(QStringLiteral("logUndoButton"));
    undoButton->setEnabled(false);
    exportAdifButton = new QPushButton(QStringLiteral("Export ADIF..."), this);
    exportAdifButton->setObjectName(QStringLiteral("logExportAdifButton"));
    exportCsvButton = new QPushButton(QStringLiteral("Export CSV..."), this);
    exportCsvButton->setObjectName(QStringLiteral("logExportCsvButton"));

    auto *top = new QHBoxLayout;
    top->addWidget(searchEdit, 1);
    top->addWidget(countLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton);
    buttons->addWidget(undoButton);
    buttons->addWidget(errorLabel, 1);
    buttons->addWidget(exportAdifButton);
    buttons->addWidget(exportCsvButton);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(table, 1);
    all->addLayout(buttons);

    connect(searchEdit, &QLineEdit::textChanged, this, [this](const QString &t) { search(t); });
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { sortOn(col); });
    connect(deleteButton, &QPushButton::clicked, this, handler([this] { deleteSelected(); }));
    connect(undoButton, &QPushButton::clicked, this, handler([this] { undoDelete(); }));
    connect(exportAdifButton, &QPushButton::clicked, this, handler([this] { exportClick(true); }));
    connect(exportCsvButton, &QPushButton::clicked, this, handler([this] { exportClick(false); }));
    auto *del = new QShortcut(QKeySequence::Delete, table);
    connect(del, &QShortcut::activated, this, handler([this] { deleteSelected(); }));
    auto *undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, handler([this] { undoDelete(); }));
}

void LogWindow::setLog(ReceptionLog *log) {
    log_ = log;
    reload();
}

void LogWindow::reload() {
    all_ = log_ ? log_->entries() : std::vector<LogEntry>();
    sortLogEntries(all_, sortCol_, ascending_);
    refilter();
}

void LogWindow::sortOn(int col) {
    if (col < 0 || col >= kLogColumnCount) return;
    ascending_ = col == sortCol_ ? !ascending_ : true;
    sortCol_ = col;
    sortLogEntries(all_, sortCol_, ascending_);
    table->horizontalHeader()->setSortIndicator(
        col, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    refilter();
}

void LogWindow::search(const QString &text) {
    search_ = text.toStdString();
    refilter();
}

void LogWindow::refilter() {
    shown_.clear();
    shown_.reserve(all_.size());
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (logEntryMatches(all_[i], search_)) shown_.push_back(static_cast<int>(i));
    model_->reset();
    countLabel->setText(
        shown_.size() == all_.size()
            ? QStringLiteral("%1 entries").arg(all_.size())
            : QStringLiteral("%1 of %2 entries").arg(shown_.size()).arg(all_.size()));
}

bool LogWindow::editCell(int row, int col, const std::string &text) {
    if (!log_ || row < 0 || row >= shownCount()) return false;
    LogEntry &shown = all_[shown_[row]];
    LogEntry e = shown;
    const std::string error = editLogCell(e, col, text);
    if (!error.empty()) {
        errorLabel->setText(QString::fromStdString(error));
        return false;
    }
    log_->update(e);
    shown = log_->entry(e.id).value_or(e);
    errorLabel->clear();
    changed();
    return true;
}

void LogWindow::deleteSelected() {
    if (!log_) return;
    std::set<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && table->currentIndex().isValid()) rows.insert(table->currentIndex().row());
    if (rows.empty()) return;
    std::vector<LogEntry> removed;
    for (int row : rows) {
        const LogEntry &e = shownEntry(row);
        if (log_->remove(e.id)) removed.push_back(e);
    }
    if (removed.empty()) return;
    undo_.push_back(std::move(removed));
    undoButton->setEnabled(true);
    reload();
    changed();
}

void LogWindow::undoDelete() {
    if (!log_ || undo_.empty()) return;
    for (const LogEntry &e : undo_.back()) log_->restore(e);
    undo_.pop_back();
    undoButton->setEnabled(!undo_.empty());
    reload();
    changed();
}

void LogWindow::exportTo(const std::string &path, bool adif) {
    std::vector<LogEntry> entries;
    entries.reserve(shown_.size());
    for (int i : shown_) entries.push_back(all_[i]);
    writeFileAtomically(path, adif ? adifText(entries, utcNowText()) : csvText(entries));
}

void LogWindow::exportClick(bool adif) {
    const QString path = QFileDialog::getSaveFileName(
        this, adif ? QStringLiteral("Export ADIF") : QStringLiteral("Export CSV"),
        adif ? QStringLiteral("log.adi") : QStringLiteral("log.csv"),
        adif ? QStringLiteral("ADIF (*.adi)") : QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;
    exportTo(path.toStdString(), adif);
    countLabel->setText(QStringLiteral("%1 entries written to %2").arg(shown_.size()).arg(path));
}

void LogWindow::changed() {
    if (onChanged) onChanged();
}

}  // namespace ondalis
