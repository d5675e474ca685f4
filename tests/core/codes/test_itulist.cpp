// The ITU picker's list: reading itu.lst and the country search, which ignores
// letter case.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "codes/itulist.h"
#include "dbtestutil.h"

using namespace ondalis;

using dbtest::TempDir;

TEST(ItuList, ReadsCodeAndNameAndAddsAnEmptyRow) {
    TempDir dir;
    const std::string longname(300, 'x');
    dbtest::writeFile(dir.file("itu.lst"),
                      "D|Germany\r\nI|Italy|ignored\r\nXYZ\r\nL|" + longname + "\r\nE|Spain");
    GridModel g;
    loadItuList(g, dir.file("itu.lst"));
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.colCount(), 2);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.fixedRows(), 0);
    const struct {
        int row;
        const char *code;
        std::string name;
    } cases[] = {{0, "D", "Germany"}, {1, "I", "Italy"},
                 {2, "XYZ", ""},      {3, "L", longname.substr(0, 253)},
                 {4, "E", "Spain"},   {5, "", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(g.cell(0, c.row), c.code) << c.row;
        EXPECT_EQ(g.cell(1, c.row), c.name) << c.row;
    }
}

TEST(ItuList, MissingFileRaisesAndLeavesOneEmptyRow) {
    TempDir dir;
    GridModel g;
    g.setRowCount(4);
    g.setCell(1, 2, "old");
    EXPECT_THROW(loadItuList(g, dir.file("itu.lst")), IoError);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.cell(0, 0), "");
    EXPECT_EQ(g.cell(1, 0), "");
}

TEST(ItuList, CountrySearchIgnoresLetterCase) {
    TempDir dir;
    dbtest::writeFile(dir.file("itu.lst"),
                      "D|Germany\r\nDDR|German Democratic Republic\r\nI|Italy\r\nUSA|UNITED "
                      "STATES\r\n");
    GridModel g;
    loadItuList(g, dir.file("itu.lst"));
    const struct {
        const char *text;
        int from, row;
    } cases[] = {
        {"italy", 0, 2}, {"Italy", 0, 2}, {"ITALY", 0, 2},  {"germ", 0, 0},
        {"germ", 1, 1},  {"germ", 2, -1}, {"states", 0, 3}, {"", 0, -1},
        {"x", 0, -1},    {"ly", 9, -1},   {"a", -3, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findCountry(g, c.text, c.from), c.row) << c.text << " from " << c.from;
}
