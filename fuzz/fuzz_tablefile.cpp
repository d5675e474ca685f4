// The code table editor's table file, read by GridModel::loadFromFile with the
// editor's setup and with the other layouts a grid file may have (separator,
// first data row and column, columns added for surplus fields): any file loads,
// each line becomes a row, every cell is a short text, and what the grid writes
// loads back as the same file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "codes/codetable.h"
#include "fuzzinput.h"
#include "grid/gridmodel.h"

using namespace ondalis;

namespace {

// The number of lines loadFromFile makes of a text: LF ends a line, and a last
// line without its end counts.
int lineCount(const std::string &text) {
    int n = 0;
    for (const char c : text) n += c == '\n';
    return n + (!text.empty() && text.back() != '\n');
}

// The grid of the input's layout: the editor's, or one of its own.
void setUp(GridModel &grid, const std::string &layout) {
    if (layout.size() < 4) {
        setupCodeTable(grid);
        return;
    }
    GridUpdateBlock block(grid);
    grid.setColCount(1 + static_cast<unsigned char>(layout[0]) % 6);
    grid.setSeparator(layout[1] == '\n' || layout[1] == '\r' ? '|' : layout[1]);
    grid.setStartDataRow(static_cast<unsigned char>(layout[2]) % 3);
    grid.setStartDataCol(static_cast<unsigned char>(layout[3]) % 3);
    grid.setAutoSize(layout.size() > 4 && layout[4] == 'A');
}

}  // namespace

// Input: the layout (empty or shorter than 4 bytes: the code table editor's;
// else column count, separator, first data row, first data column, 'A' for
// columns added), %%, the table file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    const auto in = fuzz::parts(data, size, 2);
    dir.write("table.lst", in[1]);

    GridModel grid;
    setUp(grid, in[0]);
    const int cols = grid.colCount();
    grid.loadFromFile(dir.file("table.lst"));
    fuzz::require(grid.fixedRows() == 0, "a load releases the fixed rows");
    fuzz::require(grid.rowCount() == std::max(1, grid.startDataRow() + lineCount(in[1])),
                  "each line is a row");
    fuzz::require(grid.autoSize() || grid.colCount() == cols, "without Autosize the columns stay");
    for (int r = grid.startDataRow(); r < grid.rowCount(); ++r)
        fuzz::require(grid.delimitedRow(r).size() <= 254, "a written line is a short text");

    // Written and loaded again: after one round (lines cut, surplus fields left
    // out) the file stays the same.
    grid.saveToFile(dir.file("table1.lst"));
    grid.loadFromFile(dir.file("table1.lst"));
    grid.saveToFile(dir.file("table2.lst"));
    fuzz::require(fuzz::readFile(dir.file("table1.lst")) == fuzz::readFile(dir.file("table2.lst")),
                  "the grid writes what it loaded");
    return 0;
}
