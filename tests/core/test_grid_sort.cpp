// Sorting a grid by a column: keys, order, stability, cuts and what the grid
// looks like afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "myGrid1class.h"

namespace {

// A grid with a title row and a number column (StartDatarow 1, StartDataCol 1),
// one data row per entry of rows, each entry the data cells of the row.
void fill(MyGridModel &g, const std::vector<std::vector<std::string>> &rows, int cols) {
    g.setColCount(cols);
    g.setStartDatarow(1);
    g.setStartDataCol(1);
    g.setRowCount(static_cast<int>(rows.size()) + 1);
    g.setFixedRows(1);
    for (int c = 1; c < cols; ++c) g.setCell(c, 0, "H" + std::to_string(c));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        g.setCell(0, row, std::to_string(row));
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.setCell(static_cast<int>(c) + 1, row, rows[r][c]);
    }
}

std::vector<std::string> column(const MyGridModel &g, int col) {
    std::vector<std::string> out;
    for (int r = g.StartDatarow(); r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(SortKey, Fields) {
    struct Case {
        std::string line;
        int field;
        bool numeric;
        std::string want;
    };
    const Case cases[] = {
        {"a|b|c", 2, false, "b"},
        {"a|b|c", 1, false, "a"},
        {"a|b|c", 0, false, "a"},
        {"a|b|c", -3, false, "a"},
        {"a|b|c", 4, false, ""},
        {"a|b|", 3, false, ""},
        {"a||c", 2, false, ""},
        {" x |y", 1, false, " x "},
        {" 100 |y", 1, true, "       100"},
        {"12345678901|y", 1, true, "12345678901"},
        {"a|b", 5, true, "          "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sortkey(c.line, c.field, c.numeric), c.want) << c.line << " " << c.field;
    EXPECT_EQ(sortkey("a,b", 2, false, ','), "b");
}

TEST(GridSort, TextUpAndDownKeepEqualKeysInOrder) {
    struct Case {
        tsortmodes mode;
        Strings want;
    };
    const Case cases[] = {
        {SortedUp, {"A", "a", "b", "C"}},
        {SortedDown, {"C", "b", "A", "a"}},
        {Unsorted, {"b", "A", "a", "C"}},
    };
    for (const Case &c : cases) {
        MyGridModel g;
        fill(g, {{"b", "1"}, {"A", "2"}, {"a", "3"}, {"C", "4"}}, 3);
        g.setSortmode(c.mode);
        g.sortcolumn(1);
        EXPECT_EQ(column(g, 1), c.want) << c.mode;
    }
    // The rest of each row travels with it.
    MyGridModel g;
    fill(g, {{"b", "1"}, {"A", "2"}, {"a", "3"}, {"C", "4"}}, 3);
    g.sortcolumn(1);
    EXPECT_EQ(column(g, 2), Strings({"2", "3", "1", "4"}));
}

TEST(GridSort, NumericFlag) {
    struct Case {
        bool numeric;
        tsortmodes mode;
        Strings want;
    };
    const Case cases[] = {
        {true, SortedUp, {"9", "10", " 100 "}},
        {false, SortedUp, {" 100 ", "10", "9"}},
        {true, SortedDown, {" 100 ", "10", "9"}},
        {false, SortedDown, {"9", "10", " 100 "}},
    };
    for (const Case &c : cases) {
        MyGridModel g;
        fill(g, {{"x", "10"}, {"y", " 100 "}, {"z", "9"}}, 3);
        g.setNumericSort(c.numeric);
        g.setSortmode(c.mode);
        g.sortcolumn(2);
        EXPECT_EQ(column(g, 2), c.want) << c.numeric << " " << c.mode;
    }
}

TEST(GridSort, BytesCompareUnsignedAndCaseFolded) {
    MyGridModel g;
    fill(g, {{"\xE9t\xE9"}, {"zoo"}, {"Zebra"}, {"zeb"}, {"1"}, {" z"}}, 2);
    g.sortcolumn(1);
    EXPECT_EQ(column(g, 1), Strings({" z", "1", "zeb", "Zebra", "zoo", "\xE9t\xE9"}));
}

TEST(GridSort, ColumnLeftOfDataSortsOnFirstDataColumn) {
    MyGridModel g;
    fill(g, {{"6070.0", "B"}, {"5000.0", "C"}, {"9999.0", "A"}}, 3);
    g.sortcolumn(0);
    EXPECT_EQ(column(g, 1), Strings({"5000.0", "6070.0", "9999.0"}));
}

TEST(GridSort, AfterTheSort) {
    MyGridModel g;
    fill(g, {{"b", "1"}, {"a", "2"}}, 3);
    g.setRow(2);
    g.sortcolumn(1);
    // The number column comes back empty, the title row stays, fixed rows are released.
    EXPECT_EQ(column(g, 0), Strings({"", ""}));
    EXPECT_EQ(g.Cells(1, 0), "H1");
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.ColCount(), 3);
}

TEST(GridSort, EmptyLinesAreDropped) {
    // One data column: an empty cell gives an empty line.
    MyGridModel g;
    fill(g, {{"b"}, {""}, {"a"}, {""}}, 2);
    g.sortcolumn(1);
    EXPECT_EQ(column(g, 1), Strings({"a", "b"}));

    // Two data columns: the separator keeps the line, the row stays.
    MyGridModel two;
    fill(two, {{"b", ""}, {"", ""}, {"a", ""}}, 3);
    two.sortcolumn(1);
    EXPECT_EQ(column(two, 1), Strings({"", "a", "b"}));

    // Nothing left: the title row alone, as an empty file loads.
    MyGridModel none;
    fill(none, {{""}, {""}}, 2);
    none.sortcolumn(1);
    EXPECT_EQ(none.RowCount(), 1);
    EXPECT_EQ(none.Cells(1, 0), "H1");
}

TEST(GridSort, LongRowsAreCutAt255) {
    MyGridModel g;
    fill(g, {{"b", std::string(300, 'y'), "tail"}, {"a", std::string(10, 'x'), "end"}}, 4);
    g.sortcolumn(1);
    EXPECT_EQ(column(g, 1), Strings({"a", "b"}));
    EXPECT_EQ(g.Cells(3, 1), "end");
    // "b|" + 253 of the y: the third cell is gone.
    EXPECT_EQ(g.Cells(2, 2), std::string(253, 'y'));
    EXPECT_EQ(g.Cells(3, 2), "");
}

TEST(GridSort, OtherSeparatorAndLargeGrid) {
    MyGridModel g;
    g.setSeparator(',');
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({std::to_string((i * 7919) % 2000), "r"});
    fill(g, rows, 3);
    g.setNumericSort(true);
    g.setSortmode(SortedDown);
    g.sortcolumn(1);
    ASSERT_EQ(g.RowCount(), 2001);
    for (int r = 1; r <= 2000; ++r) EXPECT_EQ(g.Cells(1, r), std::to_string(2000 - r)) << r;
}
