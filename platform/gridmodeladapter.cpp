#include "gridmodeladapter.h"

#include <algorithm>

#include "latin1.h"

namespace ondalis {

GridModelAdapter::GridModelAdapter(GridModel &grid, QObject *parent)
    : QAbstractTableModel(parent), grid_(grid) {
    rows_ = grid_.rowCount();
    cols_ = grid_.colCount();
    fixedRows_ = grid_.fixedRows();
    fixedCols_ = grid_.fixedCols();
}

int GridModelAdapter::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : std::max(0, rows_ - fixedRows_);
}

int GridModelAdapter::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : std::max(0, cols_ - fixedCols_);
}

QVariant GridModelAdapter::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // The model takes the column first: with one fixed row and column, view row 0, column 2 reads
    // cell(3, 1).
    return toQString(grid_.cell(index.column() + fixedCols_, index.row() + fixedRows_));
}

QVariant GridModelAdapter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (fixedRows_ < 1) return {};
        return toQString(grid_.cell(section + fixedCols_, 0));
    }
    if (fixedCols_ < 1) return {};
    return toQString(grid_.cell(0, section + fixedRows_));
}

Qt::ItemFlags GridModelAdapter::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModelAdapter::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_) return false;
    const int col = index.column() + fixedCols_, row = index.row() + fixedRows_;
    grid_.setCell(col, row, toLatin1(value.toString()));
    emit cellEdited(col, row);
    return true;
}

QModelIndex GridModelAdapter::indexOfCell(int col, int row) const {
    if (row < fixedRows_ || col < fixedCols_ || row >= rows_ || col >= cols_) return {};
    return index(row - fixedRows_, col - fixedCols_);
}

void GridModelAdapter::refresh() {
    // Qt requires the counts to change only inside this pair, which also invalidates the indexes
    // views hold.
    beginResetModel();
    rows_ = grid_.rowCount();
    cols_ = grid_.colCount();
    fixedRows_ = grid_.fixedRows();
    fixedCols_ = grid_.fixedCols();
    endResetModel();
}

// Clips the rectangle to each area and shifts it to view sections. With one fixed row and column
// in a model of 5 columns and 10 rows, (0, 0) to (2, 3) signals horizontal sections 0 to 1,
// vertical sections 0 to 2 and the items between them. Cell (0, 0) alone gives an end of -1
// everywhere, so nothing is emitted.
void GridModelAdapter::cellsChanged(int c1, int r1, int c2, int r2) {
    if (fixedRows_ >= 1 && r1 == 0) {
        const int a = std::max(c1, fixedCols_) - fixedCols_,
                  b = std::min(c2, cols_ - 1) - fixedCols_;
        if (a <= b) emit headerDataChanged(Qt::Horizontal, a, b);
    }
    if (fixedCols_ >= 1 && c1 == 0) {
        const int a = std::max(r1, fixedRows_) - fixedRows_,
                  b = std::min(r2, rows_ - 1) - fixedRows_;
        if (a <= b) emit headerDataChanged(Qt::Vertical, a, b);
    }
    const int vr1 = std::max(r1, fixedRows_) - fixedRows_,
              vr2 = std::min(r2, rows_ - 1) - fixedRows_;
    const int vc1 = std::max(c1, fixedCols_) - fixedCols_,
              vc2 = std::min(c2, cols_ - 1) - fixedCols_;
    if (vr1 <= vr2 && vc1 <= vc2) emit dataChanged(index(vr1, vc1), index(vr2, vc2));
}

}  // namespace ondalis
