// The grid model: shape rules, delimited files, row operations, search and the
// change notification.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors.h"
#include "grid/gridmodel.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-grid-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string &name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

void writefile(const std::string &name, const std::string &content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

std::string readfile(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A grid shaped like the program's tables: a title row and a number column.
void shape(GridModel &g, int cols, int startrow, int startcol) {
    g.setColCount(cols);
    g.setStartDataRow(startrow);
    g.setStartDataCol(startcol);
}

}  // namespace

TEST(GridModel, StartValues) {
    GridModel g;
    EXPECT_EQ(g.sortMode(), SortedUp);
    EXPECT_EQ(g.separator(), '|');
    EXPECT_EQ(g.filename(), "");
    EXPECT_FALSE(g.autoSize());
    EXPECT_EQ(g.startDataRow(), 0);
    EXPECT_EQ(g.startDataCol(), 0);
    EXPECT_EQ(g.undoString(), "");
    EXPECT_EQ(g.searchMode(), smExact);
    EXPECT_EQ(g.sortDataType(), sdLetters);
    EXPECT_FALSE(g.numericSort());
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.cell(3, 3), "");
    EXPECT_EQ(g.cell(-1, 99), "");
}

TEST(GridModel, RowCountAndFixedRows) {
    struct Case {
        int fixed, rows, wantrows, wantfixed;
    };
    const Case cases[] = {
        {1, 0, 1, 0}, {1, -5, 1, 0}, {1, 1, 1, 0}, {2, 2, 2, 1}, {2, 3, 3, 2}, {1, 10, 10, 1},
    };
    for (const Case &c : cases) {
        GridModel g;
        g.setRowCount(10);
        g.setFixedRows(c.fixed);
        g.setRowCount(c.rows);
        EXPECT_EQ(g.rowCount(), c.wantrows) << c.fixed << " " << c.rows;
        EXPECT_EQ(g.fixedRows(), c.wantfixed) << c.fixed << " " << c.rows;
    }

    GridModel g;
    g.setFixedRows(99);
    EXPECT_EQ(g.fixedRows(), g.rowCount() - 1);
    g.setCell(0, 0, "title");
    g.setCell(1, 3, "gone");
    g.setRow(4);
    g.setRowCount(0);
    EXPECT_EQ(g.cell(0, 0), "title");  // row 0 keeps its cells
    EXPECT_EQ(g.row(), 0);
    g.setRowCount(5);
    EXPECT_EQ(g.cell(1, 3), "");  // a removed row's cells do not come back
}

TEST(GridModel, ColCountDropsCellsAndLowersFixedCols) {
    GridModel g;
    g.setCell(4, 1, "x");
    g.setColCount(1);
    EXPECT_EQ(g.fixedCols(), 0);
    g.setColCount(5);
    EXPECT_EQ(g.cell(4, 1), "");
}

TEST(GridModel, RowOperations) {
    GridModel g;
    shape(g, 3, 1, 1);
    g.setRowCount(4);
    for (int r = 0; r < 4; ++r) g.setCell(1, r, "r" + std::to_string(r));

    EXPECT_EQ(g.rowText(2), "\r\nr2\r\n\r\n");
    g.moveRow(1, 3);  // r0 r2 r3 r1
    EXPECT_EQ(g.cell(1, 1), "r2");
    EXPECT_EQ(g.cell(1, 3), "r1");
    g.moveRow(3, 1);  // back: r0 r1 r2 r3
    EXPECT_EQ(g.cell(1, 1), "r1");
    EXPECT_EQ(g.cell(1, 3), "r3");

    g.copyRow(1, 2);
    EXPECT_EQ(g.cell(1, 2), "r1");
    g.clearRow(2);
    EXPECT_EQ(g.cell(1, 2), "");

    g.insertEmptyRow(g.rowCount());  // appends
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.rowText(4), "\r\n\r\n\r\n");
    g.insertEmptyRow(1);
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cell(1, 2), "r1");
    EXPECT_EQ(g.rowCount(), 6);

    g.numberRows(0);
    for (int r = 1; r < g.rowCount(); ++r) EXPECT_EQ(g.cell(0, r), std::to_string(r));
    EXPECT_EQ(g.cell(0, 0), "");

    g.clearData();
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(1, 0), "r0");
    EXPECT_EQ(g.rowText(1), "\r\n\r\n\r\n");
}

// Rows that never held a cell (a table of empty lines), more of them than the
// numbering looks ahead: each gets its number (found by fuzz_citytable: the
// look-ahead pointed past the storage of a row without any).
TEST(GridModel, NumberingRowsThatHoldNoCells) {
    GridModel g;
    shape(g, 5, 1, 1);
    g.setRowCount(20);
    g.numberRows(0);
    for (int r = 1; r < g.rowCount(); ++r) EXPECT_EQ(g.cell(0, r), std::to_string(r));
}

TEST(GridModel, RemoveRow) {
    GridModel g;
    shape(g, 3, 1, 1);
    g.setRowCount(3);
    g.setCell(1, 1, "a");
    g.setCell(2, 2, "b");
    g.setRow(2);
    g.removeRow(1);
    EXPECT_EQ(g.undoString(), "\r\na\r\n\r\n");
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(2, 1), "b");
    EXPECT_EQ(g.row(), 1);

    // A long row: the undo text is cut at 255.
    g.setCell(1, 1, std::string(300, 'z'));
    g.removeRow(1);
    EXPECT_EQ(g.undoString(), "\r\n" + std::string(253, 'z'));

    // One row left: it stays with its cells; the undo text holds it all the same.
    GridModel one;
    one.setColCount(2);
    one.setRowCount(1);
    one.setCell(0, 0, "p");
    one.setCell(1, 0, "q");
    one.removeRow(0);
    EXPECT_EQ(one.rowCount(), 1);
    EXPECT_EQ(one.cell(0, 0), "p");
    EXPECT_EQ(one.cell(1, 0), "q");
    EXPECT_EQ(one.undoString(), "p\r\nq\r\n");

    // An index outside the grid changes nothing.
    one.setUndoString("keep");
    one.removeRow(5);
    EXPECT_EQ(one.undoString(), "keep");
    EXPECT_EQ(one.rowCount(), 1);
}

TEST(GridModel, LoadDelimitedFile) {
    // The same two lines whatever the line ends and the end of the file.
    const std::string contents[] = {"a|b\r\nc||d\r\n", "a|b\nc||d\n", "a|b\r\nc||d"};
    for (const std::string &content : contents) {
        TempDir dir;
        writefile(dir.file("t.txt"), content);
        GridModel g;
        shape(g, 3, 1, 1);
        g.setCell(1, 0, "Title");
        g.setCell(0, 1, "1");
        g.loadFromFile(dir.file("t.txt"));
        EXPECT_EQ(g.rowCount(), 3);
        EXPECT_EQ(g.fixedRows(), 0);
        EXPECT_EQ(g.colCount(), 3);
        EXPECT_EQ(g.cell(1, 0), "Title");
        EXPECT_EQ(g.cell(0, 1), "");
        EXPECT_EQ(g.cell(1, 1), "a");
        EXPECT_EQ(g.cell(2, 1), "b");
        EXPECT_EQ(g.cell(1, 2), "c");
        EXPECT_EQ(g.cell(2, 2), "");
        EXPECT_EQ(g.cell(3, 2), "d");  // beyond the last column, not shown
    }
}

TEST(GridModel, LoadEmptyMissingAndNoFile) {
    TempDir dir;
    writefile(dir.file("empty.txt"), "");

    GridModel g;
    shape(g, 3, 1, 1);
    g.setCell(1, 0, "Title");
    g.setCell(1, 2, "old");
    g.loadFromFile(dir.file("empty.txt"));
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.cell(1, 0), "Title");

    g.setRowCount(4);
    g.setCell(1, 1, "old");
    g.loadFromFile(dir.file("missing.txt"));  // not reported
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(1, 0), "Title");
    EXPECT_EQ(g.cell(1, 1), "");

    // A grid without title rows gets one empty data row too.
    GridModel flat;
    flat.setCell(0, 0, "old");
    flat.loadFromFile(dir.file("missing.txt"));
    EXPECT_EQ(flat.rowCount(), 1);
    EXPECT_EQ(flat.cell(0, 0), "");

    // "None" and the empty name load nothing; another name loads.
    writefile(dir.file("one.txt"), "x|y\r\n");
    for (const std::string name : {"None", ""}) {
        GridModel n;
        n.setCell(1, 1, "kept");
        n.setFilename(name);
        EXPECT_EQ(n.filename(), name);
        EXPECT_EQ(n.rowCount(), 5);
        EXPECT_EQ(n.cell(1, 1), "kept");
    }
    GridModel n;
    n.setFilename(dir.file("one.txt"));
    EXPECT_EQ(n.rowCount(), 1);
    EXPECT_EQ(n.cell(1, 0), "y");

    // A directory cannot be read: that is raised.
    EXPECT_THROW(n.loadFromFile(dir.file("")), IoError);
}

TEST(GridModel, SaveDelimitedFile) {
    TempDir dir;
    GridModel g;
    shape(g, 4, 1, 1);
    g.setRowCount(4);
    g.setCell(1, 0, "Title");
    g.setCell(0, 1, "1");
    g.setCell(1, 1, "x");
    // Row 2: 100 + 100 + 100 characters: written as its first 254 characters.
    g.setCell(1, 2, std::string(100, 'a'));
    g.setCell(2, 2, std::string(100, 'b'));
    g.setCell(3, 2, std::string(100, 'c'));
    g.setCell(3, 3, "z");
    g.saveToFile(dir.file("out.txt"));

    const std::string longline =
        std::string(100, 'a') + "|" + std::string(100, 'b') + "|" + std::string(52, 'c');
    ASSERT_EQ(longline.size(), 254u);
    EXPECT_EQ(readfile(dir.file("out.txt")), "x||\r\n" + longline + "\r\n||z\r\n");

    GridModel back;
    shape(back, 4, 1, 1);
    back.loadFromFile(dir.file("out.txt"));
    EXPECT_EQ(back.rowCount(), 4);
    EXPECT_EQ(back.cell(1, 1), "x");
    EXPECT_EQ(back.cell(2, 1), "");
    EXPECT_EQ(back.cell(3, 1), "");
    EXPECT_EQ(back.cell(3, 2), std::string(52, 'c'));
    EXPECT_EQ(back.cell(3, 3), "z");

    // A data column start beyond the last column writes empty lines.
    GridModel wide;
    shape(wide, 2, 0, 5);
    wide.setRowCount(2);
    wide.saveToFile(dir.file("empty.txt"));
    EXPECT_EQ(readfile(dir.file("empty.txt")), "\r\n\r\n");

    EXPECT_THROW(g.saveToFile(dir.file("no/such/dir.txt")), IoError);
}

TEST(GridModel, FillRowAndDelimited) {
    struct Case {
        bool autosize;
        std::string text;
        int wantcols;
        std::vector<std::string> cells;  // columns 0.. of the row
    };
    const Case cases[] = {
        {false, "a|b|c|d", 3, {"", "a", "b", "c", "d"}},
        {true, "a|b|c|d", 5, {"", "a", "b", "c", "d"}},
        {true, "a|", 3, {"", "a", ""}},
        {true, "|", 3, {"", "", ""}},
        {true, "a||b|", 4, {"", "a", "", "b"}},
        {false, "", 3, {"", "", ""}},
    };
    for (const Case &c : cases) {
        GridModel g;
        shape(g, 3, 1, 1);
        g.setAutoSize(c.autosize);
        g.setCell(0, 1, "9");
        g.setCell(4, 1, "old");
        g.fillRow(c.text, 1);
        EXPECT_EQ(g.colCount(), c.wantcols) << c.text;
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(g.cell(static_cast<int>(i), 1), c.cells[i]) << c.text << " col " << i;
        if (c.cells.size() < 5) {
            EXPECT_EQ(g.cell(4, 1), "") << c.text;
        }
    }

    GridModel g;
    shape(g, 4, 1, 1);
    g.setRow(2);
    g.setDelimited("p||q");
    EXPECT_EQ(g.cell(1, 2), "p");
    EXPECT_EQ(g.cell(3, 2), "q");
    EXPECT_EQ(g.delimited(), "p||q");
    g.setCell(3, 2, "");
    EXPECT_EQ(g.delimited(), "p||");
    g.setCell(1, 2, std::string(300, 'x'));
    EXPECT_EQ(g.delimited(), std::string(254, 'x'));
    g.setCol(1);
    EXPECT_EQ(g.currentCellText(), std::string(255, 'x'));
    g.setUndoString(std::string(256, 'u'));
    EXPECT_EQ(g.undoString().size(), 255u);
}

TEST(GridModel, FindInColumn) {
    struct Case {
        SearchMode mode;
        std::string text;
        int current;
        int want;
    };
    // Rows 1..5 of column 1: "  abc ", " abc", "xabcx", "", "   ".
    const Case cases[] = {
        {smExact, "ABC", 0, 1},     {smExact, "abc ", 0, -1},  {smExact, "abc", 1, 2},
        {smExact, "", 0, 4},        {smExact, "", 4, 5},       {smInitial, "abc", 0, -1},
        {smInitial, "  A", 0, 1},   {smInitial, "xab", 0, 3},  {smInitial, "", 0, -1},
        {smIncluded, "abc", 1, 2},  {smIncluded, "BCX", 0, 3}, {smIncluded, "", 0, -1},
        {smIncluded, "abc", 3, -1}, {smIncluded, "  ", 3, 5},  {smExact, "ABC", 5, -1},
    };
    GridModel g;
    shape(g, 2, 1, 1);
    g.setRowCount(6);
    const char *cells[] = {"  abc ", " abc", "xabcx", "", "   "};
    for (int r = 1; r <= 5; ++r) g.setCell(1, r, cells[r - 1]);
    for (const Case &c : cases) {
        g.setSearchMode(c.mode);
        g.setRow(c.current);
        EXPECT_EQ(g.findInColumn(c.text, 1), c.want)
            << "mode " << c.mode << " '" << c.text << "' from " << c.current;
        EXPECT_EQ(g.row(), c.current);
    }
}

namespace {

struct Counts {
    int reset = 0, cells = 0, current = 0;
    int c1 = -1, r1 = -1, c2 = -1, r2 = -1;
};

void listen(GridModel &g, Counts &n) {
    g.setListener({[&n] { ++n.reset; },
                   [&n](int c1, int r1, int c2, int r2) {
                       ++n.cells;
                       n.c1 = c1, n.r1 = r1, n.c2 = c2, n.r2 = r2;
                   },
                   [&n] { ++n.current; }});
}

}  // namespace

TEST(GridModel, NotificationOutsideBlocks) {
    GridModel g;
    Counts n;
    listen(g, n);
    g.setCell(2, 3, "x");
    EXPECT_EQ(n.cells, 1);
    EXPECT_EQ(std::vector<int>({n.c1, n.r1, n.c2, n.r2}), std::vector<int>({2, 3, 2, 3}));
    g.setCell(2, 3, "x");       // no change, no notice
    g.setCell(9, 3, "hidden");  // not a shown column
    EXPECT_EQ(n.cells, 1);
    g.setRowCount(10);
    EXPECT_EQ(n.reset, 1);
    g.setRow(7);
    EXPECT_EQ(n.current, 1);
    g.numberRows(0);  // one notice for the whole column
    EXPECT_EQ(n.cells, 2);
    EXPECT_EQ(std::vector<int>({n.c1, n.r1, n.c2, n.r2}), std::vector<int>({0, 0, 0, 9}));
    EXPECT_EQ(n.reset, 1);
}

TEST(GridModel, OneNotificationPerUpdateBlock) {
    GridModel g;
    shape(g, 11, 1, 1);
    Counts n;
    listen(g, n);

    // A query: rows appended one by one, cells filled, current row moved.
    g.beginUpdate();
    g.setRowCount(1);
    for (int i = 0; i < 1000; ++i) {
        g.setRowCount(g.rowCount() + 1);
        g.setRow(g.rowCount() - 1);
        g.beginUpdate();  // nested
        for (int c = 1; c < 11; ++c) g.setCell(c, g.rowCount() - 1, "v" + std::to_string(i));
        g.endUpdate();
    }
    EXPECT_EQ(n.reset + n.cells + n.current, 0);
    g.endUpdate();
    EXPECT_EQ(n.reset, 1);
    EXPECT_EQ(n.cells, 0);
    EXPECT_EQ(n.current, 1);

    // Cells only: one rectangle that bounds them all.
    n = Counts{};
    {
        GridUpdateBlock block(g);
        g.setCell(3, 10, "a");
        g.setCell(5, 4, "b");
    }
    EXPECT_EQ(n.reset, 0);
    EXPECT_EQ(n.cells, 1);
    EXPECT_EQ(std::vector<int>({n.c1, n.r1, n.c2, n.r2}), std::vector<int>({3, 4, 5, 10}));

    // Whole operations send one reset each.
    TempDir dir;
    g.saveToFile(dir.file("g.txt"));
    n = Counts{};
    g.loadFromFile(dir.file("g.txt"));
    EXPECT_EQ(n.reset, 1);
    EXPECT_EQ(n.cells, 0);
    n = Counts{};
    g.sortColumn(2);
    EXPECT_EQ(n.reset, 1);
    EXPECT_EQ(n.cells, 0);
    n = Counts{};
    g.removeRow(5);
    g.insertEmptyRow(5);
    g.clearData();
    EXPECT_EQ(n.reset, 3);
    EXPECT_EQ(n.cells, 0);

    // An unbalanced endUpdate is ignored.
    g.endUpdate();
    EXPECT_EQ(g.updateDepth(), 0);
}
