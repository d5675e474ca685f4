#include "codes/citytable.h"

#include "base/textroutines.h"
#include "codes/tableediting.h"

namespace ondalis {

void setupCityTable(GridModel &grid) {
    GridUpdateBlock block(grid);
    grid.setColCount(5);
    grid.setRowCount(1);
    grid.setFixedCols(1);
    grid.setStartDataRow(1);
    grid.setStartDataCol(1);
    grid.setSeparator(',');
    grid.setAutoSize(false);
    grid.setFilename("None");
}

int openCityTable(GridModel &grid, const std::string &path, const std::string &chosencity) {
    GridUpdateBlock block(grid);
    grid.setRowCount(1);
    grid.setFilename(path);
    const char *const headings[] = {"City", "ITU", "Longitude", "Latitude"};
    for (int c = 1; c <= 4; ++c) grid.setCell(c, 0, headings[c - 1]);
    if (grid.rowCount() > 1) {
        grid.setFixedRows(1);
        grid.setRow(1);
    }
    grid.setSearchMode(smIncluded);
    const int found = grid.findInColumn(chosencity, 1);
    showFoundRow(grid, found);
    renumberRows(grid);
    return found;
}

std::string chosenCity(const GridModel &grid) {
    return cutToShortText(std::string(grid.cell(1, grid.row())));
}

bool sameCountryAsCurrent(const GridModel &grid, int row) {
    return grid.cell(2, row) == grid.cell(2, grid.row());
}

}  // namespace ondalis
