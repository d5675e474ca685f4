// The city coordinates table: coord.dat with "," between the fields, the
// position on the chosen city, the marks of the current row's country.
#include <gtest/gtest.h>

#include "codes/citytable.h"
#include "tablefiletest.h"

using namespace ondalis;

namespace {

const char *const kCities =
    "Roma,I,12.5E,41.9N\r\nBerlin,D,13.4E,52.5N\r\nMilano,I,9.2E,45.5N\r\nMonaco di "
    "Baviera,D,11.6E,48.1N\r\n";

class CityTable : public TableFileTest {
  protected:
    CityTable() : TableFileTest("coord.dat") { setupCityTable(grid); }
    int open(const std::string &chosen = "") { return openCityTable(grid, path, chosen); }
};

}  // namespace

TEST_F(CityTable, OpensOnTheChosenCityBelowRowOne) {
    writeTable(kCities);
    const struct {
        const char *chosen;
        int found;
        int row;
    } cases[] = {
        {"Milano", 3, 3}, {"baviera", 4, 4}, {"Roma", -1, 1}, {"", -1, 1}, {"o", 3, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(open(c.chosen), c.found) << c.chosen;
        EXPECT_EQ(grid.row(), c.row) << c.chosen;
        if (c.found > 0) {
            EXPECT_EQ(grid.topRow(), c.found);
        }
    }
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.fixedRows(), 1);
    const char *const headings[] = {"", "City", "ITU", "Longitude", "Latitude"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.cell(c, 0), headings[c]);
    EXPECT_EQ(grid.cell(3, 2), "13.4E");
    EXPECT_EQ(grid.cell(0, 4), "4");
    EXPECT_EQ(grid.searchMode(), smIncluded);
}

TEST_F(CityTable, MissingAndEmptyFiles) {
    open();
    EXPECT_EQ(grid.rowCount(), 2);  // one empty row to type in
    EXPECT_EQ(grid.fixedRows(), 1);
    // The first save creates the file.
    grid.setCell(1, 1, "Oslo");
    grid.setCell(2, 1, "NOR");
    EXPECT_EQ(saveAndRead(), "Oslo,NOR,,\r\n");

    writeTable("");
    open();
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.cell(1, 0), "City");
}

TEST_F(CityTable, ExtraFieldsAreNotWrittenBack) {
    writeTable("Roma,I,12.5E,41.9N,extra,more\r\n");
    open();
    EXPECT_EQ(saveAndRead(), "Roma,I,12.5E,41.9N\r\n");
}

TEST_F(CityTable, SameCountryFollowsTheCurrentRow) {
    writeTable(kCities);
    open();
    auto marked = [this] {
        std::vector<int> rows;
        for (int r = 1; r < grid.rowCount(); ++r)
            if (sameCountryAsCurrent(grid, r)) rows.push_back(r);
        return rows;
    };
    EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
    grid.setRow(2);
    EXPECT_EQ(marked(), (std::vector<int>{2, 4}));
    EXPECT_EQ(chosenCity(grid), "Berlin");
}
