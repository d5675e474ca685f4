// Sorting a grid by a column: keys, order, stability, cuts and what the grid
// looks like afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/textroutines.h"
#include "grid/gridmodel.h"

using namespace ondalis;

namespace {

// A grid with a title row and a number column (startDataRow 1, startDataCol 1),
// one data row per entry of rows, each entry the data cells of the row.
void fill(GridModel &g, const std::vector<std::vector<std::string>> &rows, int cols) {
    g.setColCount(cols);
    g.setStartDataRow(1);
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

std::vector<std::string> column(const GridModel &g, int col) {
    std::vector<std::string> out;
    for (int r = g.startDataRow(); r < g.rowCount(); ++r) out.emplace_back(g.cell(col, r));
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
        EXPECT_EQ(sortKey(c.line, c.field, c.numeric), c.want) << c.line << " " << c.field;
    EXPECT_EQ(sortKey("a,b", 2, false, ','), "b");
}

TEST(GridSort, TextUpAndDownKeepEqualKeysInOrder) {
    struct Case {
        SortMode mode;
        Strings want;
    };
    const Case cases[] = {
        {SortedUp, {"A", "a", "b", "C"}},
        {SortedDown, {"C", "b", "A", "a"}},
        {Unsorted, {"b", "A", "a", "C"}},
    };
    for (const Case &c : cases) {
        GridModel g;
        fill(g, {{"b", "1"}, {"A", "2"}, {"a", "3"}, {"C", "4"}}, 3);
        g.setSortMode(c.mode);
        g.sortColumn(1);
        EXPECT_EQ(column(g, 1), c.want) << c.mode;
    }
    // The rest of each row travels with it.
    GridModel g;
    fill(g, {{"b", "1"}, {"A", "2"}, {"a", "3"}, {"C", "4"}}, 3);
    g.sortColumn(1);
    EXPECT_EQ(column(g, 2), Strings({"2", "3", "1", "4"}));
}

TEST(GridSort, NumericFlag) {
    struct Case {
        bool numeric;
        SortMode mode;
        Strings want;
    };
    const Case cases[] = {
        {true, SortedUp, {"9", "10", " 100 "}},
        {false, SortedUp, {" 100 ", "10", "9"}},
        {true, SortedDown, {" 100 ", "10", "9"}},
        {false, SortedDown, {"9", "10", " 100 "}},
    };
    for (const Case &c : cases) {
        GridModel g;
        fill(g, {{"x", "10"}, {"y", " 100 "}, {"z", "9"}}, 3);
        g.setNumericSort(c.numeric);
        g.setSortMode(c.mode);
        g.sortColumn(2);
        EXPECT_EQ(column(g, 2), c.want) << c.numeric << " " << c.mode;
    }
}

TEST(GridSort, BytesCompareUnsignedAndCaseFolded) {
    GridModel g;
    fill(g, {{"\xE9t\xE9"}, {"zoo"}, {"Zebra"}, {"zeb"}, {"1"}, {" z"}}, 2);
    g.sortColumn(1);
    EXPECT_EQ(column(g, 1), Strings({" z", "1", "zeb", "Zebra", "zoo", "\xE9t\xE9"}));
}

TEST(GridSort, ColumnLeftOfDataSortsOnFirstDataColumn) {
    GridModel g;
    fill(g, {{"6070.0", "B"}, {"5000.0", "C"}, {"9999.0", "A"}}, 3);
    g.sortColumn(0);
    EXPECT_EQ(column(g, 1), Strings({"5000.0", "6070.0", "9999.0"}));
}

TEST(GridSort, AfterTheSort) {
    GridModel g;
    fill(g, {{"b", "1"}, {"a", "2"}}, 3);
    g.setRow(2);
    g.sortColumn(1);
    // The number column comes back empty, the title row stays, fixed rows are released.
    EXPECT_EQ(column(g, 0), Strings({"", ""}));
    EXPECT_EQ(g.cell(1, 0), "H1");
    EXPECT_EQ(g.fixedRows(), 0);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.colCount(), 3);
}

TEST(GridSort, EmptyLinesAreDropped) {
    // One data column: an empty cell gives an empty line.
    GridModel g;
    fill(g, {{"b"}, {""}, {"a"}, {""}}, 2);
    g.sortColumn(1);
    EXPECT_EQ(column(g, 1), Strings({"a", "b"}));

    // Two data columns: the separator keeps the line, the row stays.
    GridModel two;
    fill(two, {{"b", ""}, {"", ""}, {"a", ""}}, 3);
    two.sortColumn(1);
    EXPECT_EQ(column(two, 1), Strings({"", "a", "b"}));

    // Nothing left: the title row alone, as an empty file loads.
    GridModel none;
    fill(none, {{""}, {""}}, 2);
    none.sortColumn(1);
    EXPECT_EQ(none.rowCount(), 1);
    EXPECT_EQ(none.cell(1, 0), "H1");
}

TEST(GridSort, LongRowsAreCutAt255) {
    GridModel g;
    fill(g, {{"b", std::string(300, 'y'), "tail"}, {"a", std::string(10, 'x'), "end"}}, 4);
    g.sortColumn(1);
    EXPECT_EQ(column(g, 1), Strings({"a", "b"}));
    EXPECT_EQ(g.cell(3, 1), "end");
    // "b|" + 253 of the y: the third cell is gone.
    EXPECT_EQ(g.cell(2, 2), std::string(253, 'y'));
    EXPECT_EQ(g.cell(3, 2), "");
}

TEST(GridSort, OtherSeparatorAndLargeGrid) {
    GridModel g;
    g.setSeparator(',');
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({std::to_string((i * 7919) % 2000), "r"});
    fill(g, rows, 3);
    g.setNumericSort(true);
    g.setSortMode(SortedDown);
    g.sortColumn(1);
    ASSERT_EQ(g.rowCount(), 2001);
    for (int r = 1; r <= 2000; ++r) EXPECT_EQ(g.cell(1, r), std::to_string(2000 - r)) << r;
}

namespace {

// The sort done the long way, through a delimited file: every data row as its
// line (cut at 255, empty lines left out), ordered by key with a stable sort,
// written out and loaded back.
void sortthroughfile(GridModel &g, int col, const std::string &file) {
    std::vector<std::string> lines, keys;
    for (int r = g.startDataRow(); r < g.rowCount(); ++r) {
        std::string line;
        for (int c = g.startDataCol(); c < g.colCount(); ++c) {
            if (c > g.startDataCol()) line += g.separator();
            line += g.cell(c, r);
        }
        line = cutToShortText(line);
        if (line.empty()) continue;
        keys.push_back(toUpperAscii(
            sortKey(line, col - g.startDataCol() + 1, g.numericSort(), g.separator())));
        lines.push_back(line);
    }
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    if (g.sortMode() == SortedUp)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[a] < keys[b]; });
    if (g.sortMode() == SortedDown)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[b] < keys[a]; });
    {
        std::ofstream out(file, std::ios::binary);
        for (int i : order) out << lines[i] << "\r\n";
    }
    g.clearData();
    g.loadFromFile(file);
}

}  // namespace

namespace {

void expectsamegrids(const GridModel &mem, const GridModel &ref, const std::string &what) {
    ASSERT_EQ(mem.rowCount(), ref.rowCount()) << what;
    ASSERT_EQ(mem.colCount(), ref.colCount()) << what;
    EXPECT_EQ(mem.fixedRows(), ref.fixedRows()) << what;
    EXPECT_EQ(mem.row(), ref.row()) << what;
    for (int r = 0; r < mem.rowCount(); ++r)
        for (int c = 0; c < mem.colCount() + 3; ++c)
            ASSERT_EQ(mem.cell(c, r), ref.cell(c, r)) << what << " cell " << c << "," << r;
}

}  // namespace

TEST(GridSort, SameAsThroughAFile) {
    // Cells with separators inside, long cells, empty cells, upper and lower
    // case, Latin-1 bytes, and hidden cells beyond the last column.
    const std::string pool[] = {"a", "B", "b", " 1", "10", "", "", "x|y", "|", "p||", "\xE9", "Z ",
                                std::string(120, 'L'), std::string(90, 'm'),
                                // Keys around eight, sixteen and 24 bytes, letters
                                // next to the case-folded range, Latin-1 bytes.
                                "abcdefgh", "ABCDEFGH", "abcdefgh`", "abcdefgh{z@[\xE9\xFA",
                                "AbCdEfGhIjKlMnOp", "abcdefghijklmnop\xF7",
                                "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwxy",
                                std::string(40, 'm') + "a"};
    std::mt19937 rng(7);
    const std::string file =
        (std::filesystem::temp_directory_path() / ("ondalis-sort-" + std::to_string(getpid())))
            .string();
    for (int round = 0; round < 300; ++round) {
        const int cols = 1 + static_cast<int>(rng() % 5);
        const int startcol = static_cast<int>(rng() % 2);
        const int startrow = static_cast<int>(rng() % 3);
        const int rows = startrow + static_cast<int>(rng() % 12);
        const int sortcol = static_cast<int>(rng() % (cols + 2));
        const SortMode mode = static_cast<SortMode>(rng() % 3);
        const bool numeric = rng() % 2;
        const bool autosize = rng() % 2;

        GridModel mem, ref;
        for (GridModel *g : {&mem, &ref}) {
            g->setColCount(cols);
            g->setRowCount(rows);
            g->setStartDataCol(startcol);
            g->setStartDataRow(startrow);
            g->setSortMode(mode);
            g->setNumericSort(numeric);
            g->setAutoSize(autosize);
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols + 2; ++c) {
                const std::string &text = pool[rng() % std::size(pool)];
                mem.setCell(c, r, text);
                ref.setCell(c, r, text);
            }
        }
        mem.sortColumn(sortcol);
        sortthroughfile(ref, sortcol, file);
        expectsamegrids(mem, ref, "round " + std::to_string(round));
    }
    std::filesystem::remove(file);
}

TEST(GridSort, SameAsThroughAFileAfterEdits) {
    // The sort knows each row's line from counts that every write keeps: any
    // edit between the fill and the sort, and between two sorts, must leave
    // them true. Cells hold both separators in use, and rows get near 255.
    const std::string pool[] = {"a",
                                "B",
                                "",
                                "",
                                "x|y",
                                "|",
                                "p,q",
                                ",",
                                "10",
                                "abcdefghijklmnopq",
                                "abcdefg|",
                                "abcdefghijklmn,p",
                                "ab|defghijk",
                                std::string(120, 'L'),
                                std::string(200, 'Q'),
                                "k|" + std::string(130, 'w'),
                                std::string(60, 'n') + ",v"};
    std::mt19937 rng(11);
    const auto text = [&] { return pool[rng() % std::size(pool)]; };
    const std::string file =
        (std::filesystem::temp_directory_path() / ("ondalis-sort-" + std::to_string(getpid())))
            .string();
    for (int round = 0; round < 1000; ++round) {
        GridModel mem, ref;
        const int cols = 1 + static_cast<int>(rng() % 4);
        const int rows = 1 + static_cast<int>(rng() % 10);
        const int startrow = static_cast<int>(rng() % 2);
        for (GridModel *g : {&mem, &ref}) {
            g->setColCount(cols);
            g->setRowCount(rows);
            g->setStartDataCol(1);
            g->setStartDataRow(startrow);
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols + 1; ++c) {
                const std::string t = text();
                mem.setCell(c, r, t);
                ref.setCell(c, r, t);
            }
        for (int sort = 0; sort < 2; ++sort) {
            for (int edit = 0; edit < 8; ++edit) {
                const int n = mem.rowCount();
                const int r1 = static_cast<int>(rng() % n), r2 = static_cast<int>(rng() % n);
                const int c = static_cast<int>(rng() % (mem.colCount() + 2));
                const std::string t1 = text(), t2 = text();
                const std::string line = t1 + mem.separator() + t2 + mem.separator() + text();
                const std::string_view run[] = {t1, t2};
                const unsigned op = rng() % 14;
                const int count = 1 + static_cast<int>(rng() % 6);
                const int startcol = static_cast<int>(rng() % 3);
                const char sep = rng() % 2 ? '|' : ',';
                const bool autosize = rng() % 2;
                for (GridModel *g : {&mem, &ref}) {
                    switch (op) {
                        case 0:
                            g->setCell(c, r1, t1);
                            break;
                        case 1:
                            g->setRowCells(r1, c, run);
                            break;
                        case 2:
                            g->copyRow(r1, r2);
                            break;
                        case 3:
                            g->clearRow(r1);
                            break;
                        case 4:
                            g->moveRow(r1, r2);
                            break;
                        case 5:
                            g->fillRow(line, r1);
                            break;
                        case 6:
                            g->insertEmptyRow(r1);
                            break;
                        case 7:
                            g->removeRow(r1);
                            break;
                        case 8:
                            g->numberRows(c);
                            break;
                        case 9:
                            g->setColCount(count);
                            break;
                        case 10:
                            g->setStartDataCol(startcol);
                            break;
                        case 11:
                            g->setSeparator(sep);
                            break;
                        case 12:
                            g->setAutoSize(autosize);
                            break;
                        default:
                            g->setRowCount(n + count - 3);
                            break;
                    }
                }
            }
            const int sortcol = static_cast<int>(rng() % (mem.colCount() + 1));
            const SortMode mode = static_cast<SortMode>(rng() % 3);
            const bool numeric = rng() % 2;
            for (GridModel *g : {&mem, &ref}) {
                g->setSortMode(mode);
                g->setNumericSort(numeric);
            }
            mem.sortColumn(sortcol);
            sortthroughfile(ref, sortcol, file);
            expectsamegrids(mem, ref,
                            "round " + std::to_string(round) + " sort " + std::to_string(sort));
        }
    }
    std::filesystem::remove(file);
}

TEST(GridSort, SeparatorInsideACellSplitsTheRow) {
    // The line "b|x|y" reads back as three fields: the row shifts as it would
    // through a sort file.
    GridModel g;
    fill(g, {{"b", "x|y"}, {"a", "z"}}, 3);
    g.sortColumn(1);
    EXPECT_EQ(column(g, 1), Strings({"a", "b"}));
    EXPECT_EQ(column(g, 2), Strings({"z", "x"}));
    EXPECT_EQ(g.cell(3, 2), "y");
}
