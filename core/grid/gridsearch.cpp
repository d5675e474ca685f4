#include "grid/gridsearch.h"

#include "base/textroutines.h"

namespace ondalis {

bool searchMatch(std::string_view cell, std::string_view text) {
    if (text.empty()) return false;
    return toUpperAscii(std::string(cell)).find(toUpperAscii(std::string(text))) !=
           std::string::npos;
}

int searchDown(const GridModel &grid, std::string_view text) {
    if (text.empty()) return -1;
    const int col = grid.col();
    for (int r = grid.row() + 1; r < grid.rowCount(); ++r)
        if (searchMatch(grid.cell(col, r), text)) return r;
    return -1;
}

int searchUp(const GridModel &grid, std::string_view text) {
    if (text.empty()) return -1;
    const int col = grid.col();
    for (int r = grid.row() - 1; r >= 1; --r)
        if (searchMatch(grid.cell(col, r), text)) return r;
    return -1;
}

void backupGrid(const GridModel &grid, GridModel &backup) {
    GridUpdateBlock block(backup);
    backup.setRowCount(grid.rowCount());
    backup.setColCount(grid.colCount());
    backup.setFixedRows(grid.fixedRows());
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) backup.setCell(c, r, grid.cell(c, r));
    // The current cell goes with the copy: the next Do looks at its column.
    backup.setCol(grid.col());
    backup.setRow(grid.row());
}

void restoreGrid(GridModel &grid, const GridModel &backup) {
    GridUpdateBlock block(grid);
    grid.setRowCount(backup.rowCount());
    // Dropping every data row releases the fixed heading row; it comes back
    // with the rows.
    grid.setFixedRows(backup.fixedRows());
    for (int r = 1; r < backup.rowCount(); ++r)
        for (int c = 0; c < backup.colCount(); ++c) grid.setCell(c, r, backup.cell(c, r));
    grid.setCol(backup.col());
    grid.setRow(backup.row());
}

int compactGrid(GridModel &grid, std::string_view text, bool remove) {
    if (text.empty()) return 0;
    GridUpdateBlock block(grid);
    const int col = grid.col();
    int dropped = 0;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const bool match = searchMatch(grid.cell(col, r), text);
        if (dropped > 0) grid.copyRow(r, r - dropped);
        if (match == remove) ++dropped;
    }
    if (dropped > 0) grid.setRowCount(grid.rowCount() - dropped);
    return dropped;
}

}  // namespace ondalis
