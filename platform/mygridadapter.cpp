/*
 * Presents the grid's cells to Qt views: the cells past the fixed rows and columns form the table,
 * and row 0 and column 0 serve as header data when they are fixed. Texts are read from the grid on
 * each request, while the counts are copies that refresh renews. Edits enter through setData, and
 * cellsChanged turns grid ranges into Qt's signals.
 */
#include "mygridadapter.h"

#include <algorithm>

#include "latin1.h"

MyGridAdapter::MyGridAdapter(MyGridModel &grid, QObject *parent)
    : QAbstractTableModel(parent), grid_(grid) {
    rows_ = grid_.RowCount();
    cols_ = grid_.ColCount();
    fr_ = grid_.FixedRows();
    fc_ = grid_.FixedCols();
}

int MyGridAdapter::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : std::max(0, rows_ - fr_);
}

int MyGridAdapter::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : std::max(0, cols_ - fc_);
}

QVariant MyGridAdapter::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return toQString(grid_.Cells(index.column() + fc_, index.row() + fr_));
}

QVariant MyGridAdapter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (fr_ < 1) return {};
        return toQString(grid_.Cells(section + fc_, 0));
    }
    if (fc_ < 1) return {};
    return toQString(grid_.Cells(0, section + fr_));
}

Qt::ItemFlags MyGridAdapter::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

bool MyGridAdapter::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_) return false;
    const int col = index.column() + fc_, row = index.row() + fr_;
    grid_.setCell(col, row, toLatin1(value.toString()));
    // Sent after the text is handed to the grid, with grid coordinates rather than view indexes.
    emit cellEdited(col, row);
    return true;
}

QModelIndex MyGridAdapter::indexOfCell(int col, int row) const {
    if (row < fr_ || col < fc_ || row >= rows_ || col >= cols_) return {};
    return index(row - fr_, col - fc_);
}

void MyGridAdapter::refresh() {
    // Views rely on the counts between resets, so all four change together inside the two reset
    // calls.
    beginResetModel();
    rows_ = grid_.RowCount();
    cols_ = grid_.ColCount();
    fr_ = grid_.FixedRows();
    fc_ = grid_.FixedCols();
    endResetModel();
}

void MyGridAdapter::cellsChanged(int c1, int r1, int c2, int r2) {
    if (fr_ >= 1 && r1 == 0) {
        // Cuts the inclusive range to the existing sections: with 5 columns, one of them fixed,
        // columns 0 to 9 become sections 0 to 3.
        const int a = std::max(c1, fc_) - fc_, b = std::min(c2, cols_ - 1) - fc_;
        if (a <= b) emit headerDataChanged(Qt::Horizontal, a, b);
    }
    if (fc_ >= 1 && c1 == 0) {
        const int a = std::max(r1, fr_) - fr_, b = std::min(r2, rows_ - 1) - fr_;
        if (a <= b) emit headerDataChanged(Qt::Vertical, a, b);
    }
    const int vr1 = std::max(r1, fr_) - fr_, vr2 = std::min(r2, rows_ - 1) - fr_;
    const int vc1 = std::max(c1, fc_) - fc_, vc2 = std::min(c2, cols_ - 1) - fc_;
    // A change in row 0 alone, with one fixed row, gives vr2 = -1, so no data cell is reported.
    if (vr1 <= vr2 && vc1 <= vc2) emit dataChanged(index(vr1, vc1), index(vr2, vc2));
}
