// The city coordinates table: coord.dat with "," between the fields, the
// position on the chosen city, the marks of the current row's country.
#include <gtest/gtest.h>

#include "citytable.h"
#include "dbtestutil.h"

using dbtest::TempDir;

namespace {

// Rows 1 and 3 are in I, rows 2 and 4 in D, so the marks of one country are never neighbours.
const char *const kCities =
    "Roma,I,12.5E,41.9N\r\nBerlin,D,13.4E,52.5N\r\nMilano,I,9.2E,45.5N\r\nMonaco di "
    "Baviera,D,11.6E,48.1N\r\n";

}  // namespace

TEST(CityTable, OpensOnTheChosenCityBelowRowOne) {
    TempDir dir;
    dbtest::writeFile(dir.file("coord.dat"), kCities);
    GridModel g;
    setupCityTable(g);
    const struct {
        const char *chosen;
        int found;
        int row;
    } cases[] = {
        {"Milano", 3, 3}, {"baviera", 4, 4}, {"Roma", -1, 1}, {"", -1, 1}, {"o", 3, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(openCityTable(g, dir.file("coord.dat"), c.chosen), c.found) << c.chosen;
        EXPECT_EQ(g.row(), c.row) << c.chosen;
        if (c.found > 0) {
            EXPECT_EQ(g.topRow(), c.found);
        }
    }
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.fixedRows(), 1);
    const char *const headings[] = {"", "City", "ITU", "Longitude", "Latitude"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.cell(c, 0), headings[c]);
    EXPECT_EQ(g.cell(3, 2), "13.4E");
    EXPECT_EQ(g.cell(0, 4), "4");
    EXPECT_EQ(g.searchMode(), smIncluded);
}

TEST(CityTable, MissingAndEmptyFiles) {
    TempDir dir;
    GridModel g;
    setupCityTable(g);
    openCityTable(g, dir.file("coord.dat"), "");
    EXPECT_EQ(g.rowCount(), 2);  // one empty row to type in
    EXPECT_EQ(g.fixedRows(), 1);
    // The first save creates the file.
    g.setCell(1, 1, "Oslo");
    g.setCell(2, 1, "NOR");
    g.saveToFile(dir.file("coord.dat"));
    EXPECT_EQ(dbtest::readFile(dir.file("coord.dat")), "Oslo,NOR,,\r\n");

    dbtest::writeFile(dir.file("coord.dat"), "");
    openCityTable(g, dir.file("coord.dat"), "");
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.fixedRows(), 0);
    EXPECT_EQ(g.cell(1, 0), "City");
}

TEST(CityTable, ExtraFieldsAreNotWrittenBack) {
    TempDir dir;
    dbtest::writeFile(dir.file("coord.dat"), "Roma,I,12.5E,41.9N,extra,more\r\n");
    GridModel g;
    setupCityTable(g);
    openCityTable(g, dir.file("coord.dat"), "");
    g.saveToFile(dir.file("coord.dat"));
    EXPECT_EQ(dbtest::readFile(dir.file("coord.dat")), "Roma,I,12.5E,41.9N\r\n");
}

TEST(CityTable, SameCountryFollowsTheCurrentRow) {
    TempDir dir;
    dbtest::writeFile(dir.file("coord.dat"), kCities);
    GridModel g;
    setupCityTable(g);
    openCityTable(g, dir.file("coord.dat"), "");
    auto marked = [&g] {
        std::vector<int> rows;
        for (int r = 1; r < g.rowCount(); ++r)
            if (sameCountryAsCurrent(g, r)) rows.push_back(r);
        return rows;
    };
    EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
    g.setRow(2);
    EXPECT_EQ(marked(), (std::vector<int>{2, 4}));
    EXPECT_EQ(chosenCity(g), "Berlin");
}
