// Search, Remove, Extract and their undo on a grid model.
#include "grid/gridsearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stationgrid.h"

using namespace ondalis;

TEST(SearchMatch, UpperCasesBothSidesAndFindsTheTextAnywhere) {
    EXPECT_TRUE(searchMatch("BBC World", "bbc"));
    EXPECT_TRUE(searchMatch("bbc", "BBC"));
    EXPECT_TRUE(searchMatch("Radio Bbc", "c"));
    EXPECT_FALSE(searchMatch("DW", "BBC"));
    EXPECT_FALSE(searchMatch("BB C", "BBC"));
    EXPECT_FALSE(searchMatch("anything", ""));
    // Only ASCII letters fold: Latin-1 e-acute and E-acute differ.
    EXPECT_FALSE(searchMatch("\xe9t\xe9", "\xc9T\xc9"));
}

TEST(Search, DownStepsThroughTheMatchesAndStopsAtTheEnd) {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI", "BBC Arabic"});
    grid.setRow(1);
    EXPECT_EQ(searchDown(grid, "bbc"), 3);
    grid.setRow(3);
    EXPECT_EQ(searchDown(grid, "bbc"), 5);
    grid.setRow(5);
    EXPECT_EQ(searchDown(grid, "bbc"), -1);
    // From row 0 the first data row counts; from the row above the last, the last.
    grid.setRow(0);
    EXPECT_EQ(searchDown(grid, "BBC"), 1);
    grid.setRow(4);
    EXPECT_EQ(searchDown(grid, "arabic"), 5);
    EXPECT_EQ(searchDown(grid, ""), -1);
}

TEST(Search, UpNeverReachesTheHeadingRow) {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI", "BBC Arabic"});
    grid.setCell(2, 0, "bbc heading");
    grid.setRow(5);
    EXPECT_EQ(searchUp(grid, "bbc"), 3);
    grid.setRow(3);
    EXPECT_EQ(searchUp(grid, "bbc"), 1);
    grid.setRow(1);
    EXPECT_EQ(searchUp(grid, "bbc"), -1);
    grid.setRow(0);
    EXPECT_EQ(searchUp(grid, "bbc"), -1);
    grid.setRow(5);
    EXPECT_EQ(searchUp(grid, ""), -1);
}

TEST(Search, WorksOnTheCurrentColumnOnly) {
    GridModel grid;
    fillStationGrid(grid, {"BBC", "DW"});
    grid.setCol(1);
    grid.setRow(0);
    EXPECT_EQ(searchDown(grid, "BBC"), -1);
    EXPECT_EQ(searchDown(grid, "2000"), 2);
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
        GridModel grid;
        fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI"});
        const int dropped = compactGrid(grid, c.text, c.remove);
        EXPECT_EQ(dropped, 4 - static_cast<int>(c.kept.size())) << c.name;
        EXPECT_EQ(cellsBelowHeading(grid, 2), c.kept) << c.name;
        EXPECT_EQ(grid.cell(2, 0), "Station") << c.name;
    }
}

TEST(Compact, WholeRowsMoveTogether) {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc"});
    compactGrid(grid, "dw", true);
    EXPECT_EQ(cellsBelowHeading(grid, 1), (std::vector<std::string>{"1000", "3000"}));
}

TEST(Compact, OneNotificationPerPass) {
    GridModel grid;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI"});
    int resets = 0, cells = 0;
    grid.setListener({[&] { ++resets; }, [&](int, int, int, int) { ++cells; }, nullptr});
    compactGrid(grid, "BBC", true);
    EXPECT_EQ(resets + cells, 1);
}

TEST(BackupRestore, RemovingEveryRowAndUndo) {
    GridModel grid, backup;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI"});
    grid.setCell(3, 4, "extra");

    // Removing a text every data row contains leaves only the heading row,
    // which then is no longer a fixed row.
    backupGrid(grid, backup);
    EXPECT_EQ(compactGrid(grid, " ", false), 3);  // only "BBC World" has a blank
    EXPECT_EQ(compactGrid(grid, "o", true), 1);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.cell(2, 0), "Station");

    // The backup was taken before the first of the two: undo brings all back,
    // heading fixed again.
    restoreGrid(grid, backup);
    EXPECT_EQ(cellsBelowHeading(grid, 2),
              (std::vector<std::string>{"BBC World", "DW", "bbc", "RFI"}));
    EXPECT_EQ(cellsBelowHeading(grid, 1),
              (std::vector<std::string>{"1000", "2000", "3000", "4000"}));
    EXPECT_EQ(grid.cell(3, 4), "extra");
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.cell(2, 0), "Station");
}

TEST(BackupRestore, TwoDosThenUndoGiveTheTableBeforeTheSecond) {
    GridModel grid, backup;
    fillStationGrid(grid, {"BBC World", "DW", "bbc", "RFI"});
    backupGrid(grid, backup);
    compactGrid(grid, "DW", true);
    backupGrid(grid, backup);
    compactGrid(grid, "BBC", false);
    EXPECT_EQ(cellsBelowHeading(grid, 2), (std::vector<std::string>{"BBC World", "bbc"}));
    restoreGrid(grid, backup);
    EXPECT_EQ(cellsBelowHeading(grid, 2), (std::vector<std::string>{"BBC World", "bbc", "RFI"}));
    // Again: the same copy once more, whatever the table holds by then.
    fillStationGrid(grid, {"other"});
    restoreGrid(grid, backup);
    EXPECT_EQ(cellsBelowHeading(grid, 2), (std::vector<std::string>{"BBC World", "bbc", "RFI"}));
}
