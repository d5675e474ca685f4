// The code table editor's table: the list name for ensureListFile, loading with
// the first-run default, the preselection, the chosen code, and the new-entry
// row written on save.
#include <gtest/gtest.h>

#include <filesystem>

#include "codes/codetable.h"
#include "codes/tableediting.h"
#include "tablefiletest.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

const char *const kList = "S|Spanish\r\nD|German\r\nE|English\r\nS,E|Spanish, English\r\n";

class CodeTable : public TableFileTest {
  protected:
    CodeTable() : TableFileTest("language.lst") { setupCodeTable(grid); }
    int open(const std::string &chosen = "") { return openCodeTable(grid, path, chosen); }
};

}  // namespace

TEST_F(CodeTable, ListStemOfTheTableFile) {
    const struct {
        const char *path, *stem;
    } cases[] = {
        {"/home/u/language.lst", "language"}, {"/home/u/ITU.LST", "ITU"},
        {"/home/u/x.Lst.lst", "x.lst"},       {"/home/u/coord.dat", "coord.dat"},
        {"language.lst", "language"},         {"/a.lst/plain", "plain"},
    };
    for (const auto &c : cases) EXPECT_EQ(listStemOfTable(c.path), c.stem) << c.path;
}

TEST_F(CodeTable, OpensWithHeadingsAndFindsTheCodeBelowRowOne) {
    writeTable(kList);
    const struct {
        const char *chosen;
        int found;
    } cases[] = {{"E", 3}, {"e", 3}, {"S", -1}, {"", -1}, {"X", -1}, {"S,E", 4}};
    for (const auto &c : cases) {
        EXPECT_EQ(open(c.chosen), c.found) << c.chosen;
        EXPECT_EQ(grid.row(), 1);  // the caller puts the found row in place
    }
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.cell(1, 0), "Code");
    EXPECT_EQ(grid.cell(2, 0), "Meaning");
    EXPECT_EQ(grid.cell(2, 2), "German");
    EXPECT_EQ(grid.searchMode(), smExact);
}

TEST_F(CodeTable, ReopeningForgetsEditsAndOldNumbers) {
    writeTable(kList);
    open();
    renumberRows(grid);
    grid.setCell(2, 1, "edited");
    appendNewEntryRow(grid, 1);
    open();
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(2, 1), "Spanish");
    EXPECT_EQ(grid.cell(0, 1), "");  // numbered by the window after the search
}

TEST_F(CodeTable, FirstRunDefaultAndMissingList) {
    dbtest::writeFile(dir.file("itu.1st"), "D|Germany\r\nE|Spain\r\n");
    EXPECT_EQ(openCodeTable(grid, dir.file("itu.lst"), "E"), 2);
    EXPECT_TRUE(fs::exists(dir.file("itu.lst")));
    EXPECT_FALSE(fs::exists(dir.file("itu.1st")));
    EXPECT_EQ(grid.cell(2, 1), "Germany");

    // No list, no default: one empty data row below the fixed headings.
    EXPECT_EQ(openCodeTable(grid, dir.file("target.lst"), "Eu"), -1);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(1, 0), "Code");
    EXPECT_FALSE(fs::exists(dir.file("target.lst")));
}

TEST_F(CodeTable, ChosenCodeIsTheCodeOfTheCurrentRowWhateverTheColumn) {
    writeTable(kList);
    open();
    grid.setRow(4);
    for (int col : {0, 1, 2}) {
        grid.setCol(col);
        EXPECT_EQ(chosenCode(grid), "S,E");
    }
}

TEST_F(CodeTable, NewEntryRowIsSavedAsABareSeparator) {
    writeTable("S|Spanish\r\nD|German\r\n");
    open();
    renumberRows(grid);
    ASSERT_TRUE(appendNewEntryRow(grid, 1));
    EXPECT_EQ(saveAndRead(), "S|Spanish\r\nD|German\r\n|\r\n");
}
