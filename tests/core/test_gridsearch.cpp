// Search, Remove, Extract and their undo on a grid model.
#include "gridsearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid with a heading row and one data row per text, the texts in column 2.
void fill(MyGridModel &grid, const std::vector<std::string> &texts) {
    grid.setColCount(4);
    grid.setRowCount(static_cast<int>(texts.size()) + 1);
    grid.setFixedRows(texts.empty() ? 0 : 1);
    grid.setCell(1, 0, "Freq.");
    grid.setCell(2, 0, "Station");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(1, r, std::to_string(r * 1000));
        grid.setCell(2, r, texts[i]);
    }
    grid.setCol(2);
    grid.setRow(1);
}

std::vector<std::string> column(const MyGridModel &grid, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < grid.RowCount(); ++r) cells.push_back(grid.Cells(col, r));
    return cells;
}

}  // namespace

TEST(SearchMatch, UpperCasesBothSidesAndFindsTheTextAnywhere) {
    EXPECT_TRUE(searchmatch("BBC World", "bbc"));
    EXPECT_TRUE(searchmatch("bbc", "BBC"));
    EXPECT_TRUE(searchmatch("Radio Bbc", "c"));
    EXPECT_FALSE(searchmatch("DW", "BBC"));
    EXPECT_FALSE(searchmatch("BB C", "BBC"));
    EXPECT_FALSE(searchmatch("anything", ""));
    // Only ASCII letters fold: Latin-1 e-acute and E-acute differ.
    EXPECT_FALSE(searchmatch("\xe9t\xe9", "\xc9T\xc9"));
}

TEST(Search, DownStepsThroughTheMatchesAndStopsAtTheEnd) {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc", "RFI", "BBC Arabic"});
    grid.setRow(1);
    EXPECT_EQ(searchdown(grid, "bbc"), 3);
    grid.setRow(3);
    EXPECT_EQ(searchdown(grid, "bbc"), 5);
    grid.setRow(5);
    EXPECT_EQ(searchdown(grid, "bbc"), -1);
    // From row 0 the first data row counts; from the row above the last, the last.
    grid.setRow(0);
    EXPECT_EQ(searchdown(grid, "BBC"), 1);
    grid.setRow(4);
    EXPECT_EQ(searchdown(grid, "arabic"), 5);
    EXPECT_EQ(searchdown(grid, ""), -1);
}

TEST(Search, UpNeverReachesTheHeadingRow) {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc", "RFI", "BBC Arabic"});
    grid.setCell(2, 0, "bbc heading");
    grid.setRow(5);
    EXPECT_EQ(searchup(grid, "bbc"), 3);
    grid.setRow(3);
    EXPECT_EQ(searchup(grid, "bbc"), 1);
    grid.setRow(1);
    EXPECT_EQ(searchup(grid, "bbc"), -1);
    grid.setRow(0);
    EXPECT_EQ(searchup(grid, "bbc"), -1);
    grid.setRow(5);
    EXPECT_EQ(searchup(grid, ""), -1);
}

TEST(Search, WorksOnTheCurrentColumnOnly) {
    MyGridModel grid;
    fill(grid, {"BBC", "DW"});
    grid.setCol(1);
    grid.setRow(0);
    EXPECT_EQ(searchdown(grid, "BBC"), -1);
    EXPECT_EQ(searchdown(grid, "2000"), 2);
}

TEST(Compact, RemoveAndExtractKeepTheOrderOfTheKeptRows) {
    struct Case {
        const char *name;
        std::string text;
        bool remove;
        std::vector<std::string> kept;
    } cases[] = {
        {"extract BBC", "BBC", false, {"BBC World", "bbc"}},
        {"remove BBC", "BBC", true, {"DW", "RFI"}},
        {"extract none", "VOA", false, {}},
        {"remove none", "VOA", true, {"BBC World", "DW", "bbc", "RFI"}},
        {"remove all", "", true, {"BBC World", "DW", "bbc", "RFI"}},
    };
    for (const Case &c : cases) {
        MyGridModel grid;
        fill(grid, {"BBC World", "DW", "bbc", "RFI"});
        const int dropped = compactgrid(grid, c.text, c.remove);
        EXPECT_EQ(dropped, 4 - static_cast<int>(c.kept.size())) << c.name;
        EXPECT_EQ(column(grid, 2), c.kept) << c.name;
        EXPECT_EQ(grid.Cells(2, 0), "Station") << c.name;
    }
}

TEST(Compact, WholeRowsMoveTogether) {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc"});
    compactgrid(grid, "dw", true);
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"1000", "3000"}));
}

TEST(Compact, OneNotificationPerPass) {
    MyGridModel grid;
    fill(grid, {"BBC World", "DW", "bbc", "RFI"});
    int resets = 0, cells = 0;
    grid.setListener({[&] { ++resets; }, [&](int, int, int, int) { ++cells; }, nullptr});
    compactgrid(grid, "BBC", true);
    EXPECT_EQ(resets + cells, 1);
}

TEST(BackupRestore, RemovingEveryRowAndUndo) {
    MyGridModel grid, backup;
    fill(grid, {"BBC World", "DW", "bbc", "RFI"});
    grid.setCell(3, 4, "extra");

    // Removing a text every data row contains leaves only the heading row,
    // which then is no longer a fixed row.
    backupgrid(grid, backup);
    EXPECT_EQ(compactgrid(grid, " ", false), 3);  // only "BBC World" has a blank
    EXPECT_EQ(compactgrid(grid, "o", true), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Cells(2, 0), "Station");

    // The backup was taken before the first of the two: undo brings all back,
    // heading fixed again.
    restoregrid(grid, backup);
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"BBC World", "DW", "bbc", "RFI"}));
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"1000", "2000", "3000", "4000"}));
    EXPECT_EQ(grid.Cells(3, 4), "extra");
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cells(2, 0), "Station");
}

TEST(BackupRestore, TwoDosThenUndoGiveTheTableBeforeTheSecond) {
    MyGridModel grid, backup;
    fill(grid, {"BBC World", "DW", "bbc", "RFI"});
    backupgrid(grid, backup);
    compactgrid(grid, "DW", true);
    backupgrid(grid, backup);
    compactgrid(grid, "BBC", false);
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"BBC World", "bbc"}));
    restoregrid(grid, backup);
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"BBC World", "bbc", "RFI"}));
    // Again: the same copy once more, whatever the table holds by then.
    fill(grid, {"other"});
    restoregrid(grid, backup);
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"BBC World", "bbc", "RFI"}));
}
