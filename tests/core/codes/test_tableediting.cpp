// The rules the editable tables share: search modes, the new-entry row, row
// numbers, heading sort and "Sort", the search box's new search and "Find next".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/tableediting.h"

using namespace ondalis;

namespace {

using Cells = std::vector<std::string>;

// A table as the editors hold it: row 0 the headings, data from row 1 in
// columns 1 and 2, numbers in column 0, the heading row fixed.
void fillTable(GridModel &g, const std::vector<Cells> &rows) {
    g.setColCount(3);
    g.setStartDataRow(1);
    g.setStartDataCol(1);
    g.setRowCount(static_cast<int>(rows.size()) + 1);
    g.setCell(1, 0, "Code");
    g.setCell(2, 0, "Meaning");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.setCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    g.setFixedRows(1);
    renumberRows(g);
}

Cells column(const GridModel &g, int col) {
    Cells out;
    for (int r = 1; r < g.rowCount(); ++r) out.emplace_back(g.cell(col, r));
    return out;
}

}  // namespace

TEST(TableEditing, SearchModeOfEachChoice) {
    const struct {
        int index;
        SearchMode mode;
    } cases[] = {{0, smExact}, {1, smInitial}, {2, smIncluded}, {-1, smIncluded}, {3, smIncluded}};
    for (const auto &c : cases) EXPECT_EQ(searchModeOfChoice(c.index), c.mode) << c.index;
}

TEST(TableEditing, NewEntryRowOnlyAfterAFilledLastRow) {
    GridModel g;
    fillTable(g, {{"A", "Alpha"}, {"B", "Beta"}});
    EXPECT_TRUE(appendNewEntryRow(g, 1));
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3"}));
    EXPECT_EQ(column(g, 1), (Cells{"A", "B", ""}));
    // The empty row is there: no second one.
    EXPECT_FALSE(appendNewEntryRow(g, 1));
    EXPECT_EQ(g.rowCount(), 4);
    // A meaning alone does not count, the code does.
    g.setCell(2, 3, "Gamma");
    EXPECT_FALSE(appendNewEntryRow(g, 1));
    g.setCell(1, 3, "C");
    EXPECT_TRUE(appendNewEntryRow(g, 1));
    EXPECT_EQ(g.rowCount(), 5);
}

TEST(TableEditing, HeadingSortFlipsAndRenumbers) {
    GridModel g;
    fillTable(g, {{"b", "2"}, {"A", "1"}, {"a", "3"}, {"C", "4"}});
    g.setCol(2);
    // The grid starts sorting up, so the first click sorts down.
    sortByHeading(g, 1);
    EXPECT_EQ(column(g, 1), (Cells{"C", "b", "A", "a"}));
    EXPECT_EQ(column(g, 2), (Cells{"4", "2", "1", "3"}));
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3", "4"}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.cell(1, 0), "Code");
    EXPECT_EQ(g.col(), 2);  // searches keep their column

    sortByHeading(g, 1);
    EXPECT_EQ(column(g, 1), (Cells{"A", "a", "b", "C"}));  // equal keys keep their order
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3", "4"}));
    EXPECT_EQ(g.sortMode(), SortedUp);

    // "Sort" keeps the direction and sorts the current column.
    sortCurrentColumn(g);
    EXPECT_EQ(column(g, 2), (Cells{"1", "2", "3", "4"}));
    EXPECT_EQ(column(g, 1), (Cells{"A", "b", "a", "C"}));
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3", "4"}));
    EXPECT_EQ(g.fixedRows(), 1);
}

TEST(TableEditing, HeadingSortKeepsTheFirstVisibleRow) {
    GridModel g;
    std::vector<Cells> rows;
    for (int i = 0; i < 30; ++i) rows.push_back({std::to_string(100 + i), "x"});
    fillTable(g, rows);
    g.setTopRow(12);
    sortByHeading(g, 1);
    EXPECT_EQ(g.topRow(), 12);
    EXPECT_EQ(g.cell(1, 1), "129");
}

TEST(TableEditing, InsertAndDeleteRowRenumber) {
    GridModel g;
    fillTable(g, {{"A", "Alpha"}, {"B", "Beta"}, {"C", "Gamma"}});
    g.setRow(2);
    insertRowAtCurrent(g);
    EXPECT_EQ(column(g, 1), (Cells{"A", "", "B", "C"}));
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3", "4"}));
    g.setRow(3);
    deleteCurrentRow(g);
    EXPECT_EQ(column(g, 1), (Cells{"A", "", "C"}));
    EXPECT_EQ(column(g, 0), (Cells{"1", "2", "3"}));
    EXPECT_EQ(g.undoString(), "3\r\nB\r\nBeta\r\n");
}

TEST(TableEditing, NewSearchStartsBelowRowOneAndFindNextStopsAtTheLastMatch) {
    GridModel g;
    fillTable(g, {{"S", "Spanish"},
                  {"E", "English"},
                  {"S,E", "Spanish, English"},
                  {"Q,S", "Quechua, Spanish"}});
    g.setSearchMode(smIncluded);
    g.setCol(2);
    g.setRow(4);

    EXPECT_EQ(startSearch(g, "span"), 3);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.topRow(), 3);
    EXPECT_EQ(findNext(g, "span"), 4);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(findNext(g, "span"), -1);
    EXPECT_EQ(g.row(), 4);

    // A text that only row 1 holds: row 1 stays current, nothing is found.
    g.setSearchMode(smExact);
    g.setCol(1);
    EXPECT_EQ(startSearch(g, "s"), -1);
    EXPECT_EQ(g.row(), 1);
    // The search column is the current one.
    g.setSearchMode(smInitial);
    EXPECT_EQ(startSearch(g, "q"), 4);
    g.setCol(2);
    EXPECT_EQ(startSearch(g, "q"), 4);
    EXPECT_EQ(startSearch(g, "e"), 2);
}
