// The yardstick of the grid benchmarks: a plain QAbstractTableModel over rows of
// 8-bit strings, shown by a plain QTableView. Nothing of the program's grid is
// in it (no fixed rows or columns as headings, no notification blocks, no
// per-row counts): filling it is a copy of the cells and one model reset,
// sorting it a stable sort of the rows on one column and one layout change.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ondalis {

namespace benchsetup {

class PlainTableModel : public QAbstractTableModel {
  public:
    using Row = std::vector<std::string>;

    // The rows shown from now on, copied cell by cell.
    void fill(const std::vector<Row> &rows, int columns) {
        beginResetModel();
        columns_ = columns;
        rows_.assign(rows.begin(), rows.end());
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const Row &row = rows_[static_cast<std::size_t>(index.row())];
        const auto c = static_cast<std::size_t>(index.column());
        return c < row.size() ? QString::fromLatin1(row[c].data(), qsizetype(row[c].size()))
                              : QString();
    }
    void sort(int column, Qt::SortOrder order) override {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const auto c = static_cast<std::size_t>(column);
        const auto key = [c](const Row &r) -> const std::string & {
            static const std::string none;
            return c < r.size() ? r[c] : none;
        };
        if (order == Qt::AscendingOrder)
            std::stable_sort(rows_.begin(), rows_.end(),
                             [&](const Row &a, const Row &b) { return key(a) < key(b); });
        else
            std::stable_sort(rows_.begin(), rows_.end(),
                             [&](const Row &a, const Row &b) { return key(b) < key(a); });
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

  private:
    std::vector<Row> rows_;
    int columns_ = 0;
};

}  // namespace benchsetup

}  // namespace ondalis
