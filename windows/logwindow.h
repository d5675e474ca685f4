// LogWindow: the "Log" window, the entries of the reception log in a table.
// A click on a heading sorts on that column (again: the other way), the search
// field keeps the entries holding its text, a double click edits a cell in
// place (the log takes it at once, or the window says why not), "Delete" (and
// the Delete key) removes the selected entries and "Undo" (Ctrl+Z) puts the
// last removed back; the export buttons write the entries shown as ADIF or CSV.
// Columns, cells, edits, sorts and the search are the core's (log/logtable.h).
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "log/logentry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ondalis {

class LogWindow;
class ReceptionLog;

// The table's rows: the entries the window shows.
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit LogTableModel(LogWindow &window) : window_(window) {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    LogWindow &window_;
};

class LogWindow : public QWidget {
    Q_OBJECT
  public:
    explicit LogWindow(QWidget *parent = nullptr);
    // The table lets go of the model first: the window's own destruction
    // hides the table, which would ask the model, and so this window, for its
    // rows when it is no LogWindow any more.
    ~LogWindow() override;

    QLineEdit *searchEdit;
    QTableView *table;
    QLabel *countLabel;  // "12 of 340 entries"
    QLabel *errorLabel;  // why an edit was not taken
    QPushButton *deleteButton;
    QPushButton *undoButton;
    QPushButton *exportAdifButton;
    QPushButton *exportCsvButton;

    // The log shown (kept by the caller); reads its entries.
    void setLog(ReceptionLog *log);
    // Reads the entries again, keeping the sort and the search.
    void reload();
    // A heading click: sorts on col, the other way when it is sorted on col.
    void sortOn(int col);
    int sortColumn() const { return sortCol_; }
    bool ascending() const { return ascending_; }
    // The search text changed.
    void search(const QString &text);
    // Takes the text typed into a cell of a shown row; false (and the reason
    // shown) when the entry cannot take it. Raises SqliteError when the log
    // cannot be written.
    bool editCell(int row, int col, const std::string &text);
    void deleteSelected();
    void undoDelete();
    // Writes the entries shown, in their order, as ADIF or CSV (a file beside
    // path renamed into place). Raises IoError when it cannot be written.
    void exportTo(const std::string &path, bool adif);

    int shownCount() const { return static_cast<int>(shown_.size()); }
    const LogEntry &shownEntry(int row) const { return all_[shown_[row]]; }

    // After every change of the log made here (the grid's mark follows it).
    std::function<void()> onChanged;

  private:
    void exportClick(bool adif);
    void refilter();
    void changed();

    ReceptionLog *log_ = nullptr;
    std::vector<LogEntry> all_;  // every entry, in the order of the sort
    std::vector<int> shown_;     // the entries the search keeps, indices into all_
    std::string search_;
    int sortCol_ = 0;
    bool ascending_ = true;
    std::vector<std::vector<LogEntry>> undo_;  // entries removed, one group a delete
    LogTableModel *model_;
};

}  // namespace ondalis
