#include "codes/tableediting.h"

namespace ondalis {

SearchMode searchModeOfChoice(int index) {
    switch (index) {
        case 0:
            return smExact;
        case 1:
            return smInitial;
        default:
            return smIncluded;
    }
}

void renumberRows(GridModel &grid) {
    grid.numberRows(0);
}

bool appendNewEntryRow(GridModel &grid, int keycol) {
    if (grid.cell(keycol, grid.rowCount() - 1).empty()) return false;
    GridUpdateBlock block(grid);
    grid.setRowCount(grid.rowCount() + 1);
    renumberRows(grid);
    return true;
}

void restoreHeaderRow(GridModel &grid) {
    if (grid.rowCount() > 1) grid.setFixedRows(grid.startDataRow());
}

SortMode flippedSortMode(SortMode mode) {
    return mode == SortedUp ? SortedDown : SortedUp;
}

namespace {

// Sorts and fixes the heading row again; fixing it starts over at the first
// cell, so the current column (the one searches look in) is put back.
void sortKeepingColumn(GridModel &grid, int sortcol) {
    const int col = grid.col();
    grid.sortColumn(sortcol);
    restoreHeaderRow(grid);
    grid.setCol(col);
}

}  // namespace

void sortByHeading(GridModel &grid, int col) {
    GridUpdateBlock block(grid);
    const int top = grid.topRow();
    grid.setSortMode(flippedSortMode(grid.sortMode()));
    sortKeepingColumn(grid, col);
    grid.setTopRow(top);
    renumberRows(grid);
}

void sortCurrentColumn(GridModel &grid) {
    GridUpdateBlock block(grid);
    sortKeepingColumn(grid, grid.col());
    renumberRows(grid);
}

void insertRowAtCurrent(GridModel &grid) {
    GridUpdateBlock block(grid);
    grid.insertEmptyRow(grid.row());
    renumberRows(grid);
}

void deleteCurrentRow(GridModel &grid) {
    GridUpdateBlock block(grid);
    grid.removeRow(grid.row());
    renumberRows(grid);
}

void showFoundRow(GridModel &grid, int row) {
    if (row < 0) return;
    grid.setRow(row);
    grid.setTopRow(row);
}

int startSearch(GridModel &grid, const std::string &text) {
    grid.setRow(1);
    const int found = grid.findInColumn(text, grid.col());
    showFoundRow(grid, found);
    return found;
}

int findNext(GridModel &grid, const std::string &text) {
    const int found = grid.findInColumn(text, grid.col());
    showFoundRow(grid, found);
    return found;
}

}  // namespace ondalis
