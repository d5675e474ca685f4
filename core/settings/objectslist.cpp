#include "settings/objectslist.h"

#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "codes/tableediting.h"
#include "query/report.h"

namespace ondalis {

std::string yesNo(bool flag) {
    return flag ? "Yes" : "No";
}

int32_t colorNumber(int red, int green, int blue) {
    return static_cast<int32_t>((red & 0xff) | (green & 0xff) << 8 | (blue & 0xff) << 16);
}

void setupObjectList(GridModel &grid, int cols) {
    GridUpdateBlock block(grid);
    grid.setColCount(cols);
    grid.setFixedCols(1);
    grid.setStartDataCol(0);
    grid.setStartDataRow(1);
    grid.setSeparator('|');
    grid.setAutoSize(false);
    grid.setFilename("None");
}

void fillWindowsList(GridModel &grid, const std::vector<WindowEntry> &windows) {
    GridUpdateBlock block(grid);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c <= 6; ++c) grid.setCell(c, r, "");
    const char *const headings[] = {"#", "Window", "x", "y", "W", "H", "Vis."};
    for (int c = 0; c <= 6; ++c) grid.setCell(c, 0, headings[c]);
    grid.setRowCount(static_cast<int>(windows.size()) + 1);
    int r = 1;
    for (const WindowEntry &w : windows) {
        const std::string cells[] = {std::to_string(r - 1),   w.name,
                                     std::to_string(w.left),  std::to_string(w.top),
                                     std::to_string(w.width), std::to_string(w.height),
                                     w.visible ? "1" : "0"};
        for (int c = 0; c <= 6; ++c) grid.setCell(c, r, cells[c].empty() ? " " : cells[c]);
        ++r;
    }
    grid.setFixedRows(1);
}

void fillControlsList(GridModel &grid, const std::vector<ControlEntry> &controls) {
    GridUpdateBlock block(grid);
    grid.setRowCount(1);
    for (int c = 0; c < grid.colCount(); ++c) grid.setCell(c, 0, "");
    grid.setRowCount(static_cast<int>(controls.size()) + 1);
    int r = 1;
    for (const ControlEntry &e : controls) {
        const std::string cells[] = {std::to_string(e.index),
                                     e.name,
                                     e.className,
                                     e.owner,
                                     e.parent,
                                     std::to_string(e.left),
                                     std::to_string(e.top),
                                     std::to_string(e.width),
                                     std::to_string(e.height),
                                     yesNo(e.enabled),
                                     yesNo(e.visible),
                                     std::to_string(e.color),
                                     e.fontName};
        for (int c = 1; c <= 13; ++c) grid.setCell(c, r, cells[c - 1]);
        ++r;
    }
    const char *const headings[] = {"Index", "Name",  "Class",  "Owner",   "Parent", "Left",
                                    "Top",   "Width", "Height", "Enabled", "Visible"};
    for (int c = 1; c <= 11; ++c) grid.setCell(c, 0, headings[c - 1]);
    grid.setFixedRows(1);
    renumberRows(grid);
}

void sortKeepingObjects(GridModel &list, GridModel &map, int col, bool numeric, int namecol,
                        std::vector<int> &rowobjects) {
    GridUpdateBlock block(list);
    const int rows = list.rowCount();
    rowobjects.resize(static_cast<std::size_t>(rows), -1);
    map.setColCount(2);
    map.setRowCount(rows);
    std::vector<int> mapobjects(static_cast<std::size_t>(rows), -1);
    for (int r = 1; r < rows; ++r) {
        const int number = textToInt(list.cell(0, r));
        if (number < 0 || number >= rows) continue;
        map.setCell(0, number, list.cell(namecol, r));
        mapobjects[static_cast<std::size_t>(number)] = rowobjects[static_cast<std::size_t>(r)];
    }

    const int top = list.topRow();
    list.setSortMode(flippedSortMode(list.sortMode()));
    list.setNumericSort(numeric);
    list.sortColumn(col);
    list.setFixedRows(1);
    list.setTopRow(top);

    rowobjects.assign(static_cast<std::size_t>(list.rowCount()), -1);
    for (int r = 1; r < list.rowCount(); ++r) {
        const int number = textToInt(list.cell(0, r));
        if (number >= 0 && number < rows)
            rowobjects[static_cast<std::size_t>(r)] = mapobjects[static_cast<std::size_t>(number)];
    }
}

std::vector<std::string> objectsFileLines(const GridModel &windows) {
    std::vector<std::string> lines{"[Windows]"};
    for (int r = 1; r < windows.rowCount(); ++r) {
        std::string line;
        for (int c = wcName; c <= 6; ++c) (line += windows.cell(c, r)) += "|";
        lines.push_back(cutToShortText(std::move(line)));
    }
    return lines;
}

void writeObjectsFile(const std::string &path, const GridModel &windows) {
    writeCrLfLines(path, objectsFileLines(windows));
}

}  // namespace ondalis
