#include "codes/codetable.h"

#include "base/textroutines.h"
#include "codes/columntranslator.h"

namespace ondalis {

void setupCodeTable(GridModel &grid) {
    GridUpdateBlock block(grid);
    grid.setColCount(3);
    grid.setRowCount(1);
    grid.setFixedCols(1);
    grid.setStartDataRow(1);
    grid.setStartDataCol(1);
    grid.setSeparator('|');
    grid.setAutoSize(false);
    grid.setFilename("None");
}

std::string listStemOfTable(const std::string &tablefile) {
    const std::size_t slash = tablefile.find_last_of('/');
    std::string name = slash == std::string::npos ? tablefile : tablefile.substr(slash + 1);
    if (const auto p = toUpperAscii(name).find(".LST"); p != std::string::npos) name.erase(p, 4);
    return name;
}

int openCodeTable(GridModel &grid, const std::string &tablefile, const std::string &chosencode) {
    GridUpdateBlock block(grid);
    for (int c = 0; c <= 2; ++c)
        for (int r = 0; r < grid.rowCount(); ++r) grid.setCell(c, r, "");
    grid.setRowCount(1);

    const std::size_t slash = tablefile.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : tablefile.substr(0, slash + 1);
    ensureListFile(dir, listStemOfTable(tablefile));
    grid.loadFromFile(tablefile);

    grid.setCell(1, 0, "Code");
    grid.setCell(2, 0, "Meaning");
    if (grid.rowCount() > 1) {
        grid.setFixedRows(1);
        grid.setRow(1);
    }
    grid.setSearchMode(smExact);
    return grid.findInColumn(chosencode, 1);
}

std::string chosenCode(const GridModel &grid) {
    return cutToShortText(std::string(grid.cell(1, grid.row())));
}

}  // namespace ondalis
