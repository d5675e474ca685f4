#include "gridsearch.h"

#include "routines2.h"

bool searchmatch(std::string_view cell, std::string_view text) {
    if (text.empty()) return false;
    return upcase(std::string(cell)).find(upcase(std::string(text))) != std::string::npos;
}

int searchdown(const MyGridModel &grid, std::string_view text) {
    if (text.empty()) return -1;
    const int col = grid.Col();
    for (int r = grid.Row() + 1; r < grid.RowCount(); ++r)
        if (searchmatch(grid.Cells(col, r), text)) return r;
    return -1;
}

int searchup(const MyGridModel &grid, std::string_view text) {
    if (text.empty()) return -1;
    const int col = grid.Col();
    for (int r = grid.Row() - 1; r >= 1; --r)
        if (searchmatch(grid.Cells(col, r), text)) return r;
    return -1;
}

void backupgrid(const MyGridModel &grid, MyGridModel &backup) {
    GridUpdateBlock block(backup);
    backup.setRowCount(grid.RowCount());
    backup.setColCount(grid.ColCount());
    backup.setFixedRows(grid.FixedRows());
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) backup.setCell(c, r, grid.Cells(c, r));
}

void restoregrid(MyGridModel &grid, const MyGridModel &backup) {
    GridUpdateBlock block(grid);
    grid.setRowCount(backup.RowCount());
    // Dropping every data row releases the fixed heading row; it comes back
    // with the rows.
    grid.setFixedRows(backup.FixedRows());
    for (int r = 1; r < backup.RowCount(); ++r)
        for (int c = 0; c < backup.ColCount(); ++c) grid.setCell(c, r, backup.Cells(c, r));
}

int compactgrid(MyGridModel &grid, std::string_view text, bool remove) {
    if (text.empty()) return 0;
    GridUpdateBlock block(grid);
    const int col = grid.Col();
    int dropped = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const bool match = searchmatch(grid.Cells(col, r), text);
        if (dropped > 0) grid.copyRow(r, r - dropped);
        if (match == remove) ++dropped;
    }
    if (dropped > 0) grid.setRowCount(grid.RowCount() - dropped);
    return dropped;
}
