// A small result table for the search tests: a heading row ("Freq.",
// "Station"), then one row per station name with the frequencies 1000, 2000,
// ... in column 1 and the names in column 2; the current cell on the first name.
#pragma once

#include <string>
#include <vector>

#include "grid/gridmodel.h"

namespace ondalis {

inline void fillStationGrid(GridModel &grid, const std::vector<std::string> &names) {
    grid.setColCount(11);
    grid.setRowCount(static_cast<int>(names.size()) + 1);
    grid.setFixedRows(names.empty() ? 0 : 1);
    grid.setCell(1, 0, "Freq.");
    grid.setCell(2, 0, "Station");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(1, r, std::to_string(r * 1000));
        grid.setCell(2, r, names[i]);
    }
    grid.setCol(2);
    grid.setRow(1);
}

// The cells of a column below the heading row.
inline std::vector<std::string> cellsBelowHeading(const GridModel &grid, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < grid.rowCount(); ++r) cells.emplace_back(grid.cell(col, r));
    return cells;
}

}  // namespace ondalis
