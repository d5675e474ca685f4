#include "codes/itulist.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/linereader.h"
#include "base/textroutines.h"

namespace ondalis {

void loadItuList(GridModel &grid, const std::string &path) {
    GridUpdateBlock block(grid);
    grid.setColCount(2);
    grid.setRowCount(1);
    grid.setFixedRows(0);
    grid.setFixedCols(1);
    grid.clearRow(0);

    LineReader reader(kShortText);
    if (const int err = reader.open(path))
        throw IoError(err, "Cannot open file \"" + path + "\". " + std::strerror(err));
    int row = 0;
    for (std::string_view view; reader.next(view);) {
        std::string line(view);
        grid.setCell(0, row, extractField(line, '|'));
        grid.setCell(1, row, extractField(line, '|'));
        grid.setRowCount(++row + 1);
    }
    if (const int err = reader.close())
        throw IoError(err, "Cannot close file \"" + path + "\". " + std::strerror(err));
}

int findCountry(const GridModel &grid, const std::string &text, int from) {
    if (text.empty()) return -1;
    const std::string wanted = toUpperAscii(text);
    for (int r = std::max(from, 0); r < grid.rowCount(); ++r)
        if (toUpperAscii(std::string(grid.cell(1, r))).find(wanted) != std::string::npos) return r;
    return -1;
}

}  // namespace ondalis
