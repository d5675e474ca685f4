// The code table editor's table: the list name for ensureListFile, loading with
// the first-run default, the preselection, the chosen code, and the new-entry
// row written on save.
#include <gtest/gtest.h>

#include <filesystem>

#include "codetable.h"
#include "dbtestutil.h"
#include "tableediting.h"

namespace fs = std::filesystem;
using dbtest::TempDir;

namespace {

// Opened in the grid, these lines take rows 1 to 4 below the heading, so D is row 2 and the code
// with a comma is row 4.
const char *const kList = "S|Spanish\r\nD|German\r\nE|English\r\nS,E|Spanish, English\r\n";

}  // namespace

TEST(CodeTable, ListStemOfTheTableFile) {
    const struct {
        const char *path, *stem;
    } cases[] = {
        {"/home/u/language.lst", "language"}, {"/home/u/ITU.LST", "ITU"},
        {"/home/u/x.Lst.lst", "x.lst"},       {"/home/u/coord.dat", "coord.dat"},
        {"language.lst", "language"},         {"/a.lst/plain", "plain"},
    };
    for (const auto &c : cases) EXPECT_EQ(listStemOfTable(c.path), c.stem) << c.path;
}

TEST(CodeTable, OpensWithHeadingsAndFindsTheCodeBelowRowOne) {
    TempDir dir;
    dbtest::writeFile(dir.file("language.lst"), kList);
    GridModel g;
    setupCodeTable(g);
    const struct {
        const char *chosen;
        int found;
    } cases[] = {{"E", 3}, {"e", 3}, {"S", -1}, {"", -1}, {"X", -1}, {"S,E", 4}};
    for (const auto &c : cases) {
        EXPECT_EQ(openCodeTable(g, dir.file("language.lst"), c.chosen), c.found) << c.chosen;
        EXPECT_EQ(g.row(), 1);  // the caller puts the found row in place
    }
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.cell(1, 0), "Code");
    EXPECT_EQ(g.cell(2, 0), "Meaning");
    EXPECT_EQ(g.cell(2, 2), "German");
    EXPECT_EQ(g.searchMode(), smExact);
}

TEST(CodeTable, ReopeningForgetsEditsAndOldNumbers) {
    TempDir dir;
    dbtest::writeFile(dir.file("language.lst"), kList);
    GridModel g;
    setupCodeTable(g);
    openCodeTable(g, dir.file("language.lst"), "");
    renumberRows(g);
    g.setCell(2, 1, "edited");
    appendNewEntryRow(g, 1);
    openCodeTable(g, dir.file("language.lst"), "");
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(2, 1), "Spanish");
    EXPECT_EQ(g.cell(0, 1), "");  // numbered by the window after the search
}

TEST(CodeTable, FirstRunDefaultAndMissingList) {
    TempDir dir;
    dbtest::writeFile(dir.file("itu.1st"), "D|Germany\r\nE|Spain\r\n");
    GridModel g;
    setupCodeTable(g);
    EXPECT_EQ(openCodeTable(g, dir.file("itu.lst"), "E"), 2);
    EXPECT_TRUE(fs::exists(dir.file("itu.lst")));
    EXPECT_FALSE(fs::exists(dir.file("itu.1st")));
    EXPECT_EQ(g.cell(2, 1), "Germany");

    // No list, no default: one empty data row below the fixed headings.
    EXPECT_EQ(openCodeTable(g, dir.file("target.lst"), "Eu"), -1);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cell(1, 0), "Code");
    EXPECT_FALSE(fs::exists(dir.file("target.lst")));
}

TEST(CodeTable, ChosenCodeIsTheCodeOfTheCurrentRowWhateverTheColumn) {
    TempDir dir;
    dbtest::writeFile(dir.file("language.lst"), kList);
    GridModel g;
    setupCodeTable(g);
    openCodeTable(g, dir.file("language.lst"), "");
    g.setRow(4);
    for (int col : {0, 1, 2}) {
        g.setCol(col);
        EXPECT_EQ(chosenCode(g), "S,E");
    }
}

TEST(CodeTable, NewEntryRowIsSavedAsABareSeparator) {
    TempDir dir;
    dbtest::writeFile(dir.file("language.lst"), "S|Spanish\r\nD|German\r\n");
    GridModel g;
    setupCodeTable(g);
    openCodeTable(g, dir.file("language.lst"), "");
    renumberRows(g);
    ASSERT_TRUE(appendNewEntryRow(g, 1));
    g.saveToFile(dir.file("language.lst"));
    EXPECT_EQ(dbtest::readFile(dir.file("language.lst")), "S|Spanish\r\nD|German\r\n|\r\n");
}
