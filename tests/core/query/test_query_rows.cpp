// How the query writes its rows: each row in one go, over the rows the previous
// query left, numbered and decoded as it is written when no later pass needs
// the codes. What the grid shows must not depend on what it held before.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/textroutines.h"
#include "codes/maintranslators.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/query.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

class QueryRowsTest : public ::testing::Test, protected dbtest::QueryHome {
  protected:
    QueryRowsTest()
        : QueryHome("E|English\r\nD|German\r\n", "GRC|Greece\r\nD|Germany\r\nUSA|United States\r\n",
                    "GRC|4\r\nD|5\r\nUSA|3\r\n") {}

    QueryResult run(const QueryInputs &in) {
        QueryContext ctx{grid, translators, log, directions, summary, [] { return 0LL; }, ""};
        return runQuery(in, ctx);
    }

    // Every cell of every row, heading included, as the grid shows them.
    std::vector<std::vector<std::string>> cells() const {
        std::vector<std::vector<std::string>> all;
        for (int r = 0; r < grid.rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < grid.colCount(); ++c) row.emplace_back(grid.cell(c, r));
            all.push_back(row);
        }
        return all;
    }

    std::vector<std::string> column(int c) const {
        std::vector<std::string> v;
        for (int r = 1; r < grid.rowCount(); ++r) v.emplace_back(grid.cell(c, r));
        return v;
    }
};

Rec rec(std::string name, std::string itu, std::string lang) {
    Rec r;
    r.name = std::move(name);
    r.utc = "0000-2400";
    r.itu = std::move(itu);
    r.lang = std::move(lang);
    return r;
}

QueryInputs everything(bool decode) {
    QueryInputs in;
    in.decodeLang = in.decodeItu = decode;
    return in;
}

}  // namespace

// A long line (with a service and a modulation) leaves every cell of its row
// filled; the next query, over short lines, must show them empty, and the same
// query on a fresh grid must give the very same cells.
TEST_F(QueryRowsTest, RowsLeftOverFromTheLastQueryAreWrittenOverCompletely) {
    Rec a = rec("Radio Long Line", "GRC", "E");
    std::string longline = a.line();
    longline.replace(81, 3, "USB");
    longline += std::string(6, ' ') + "Service of the long";
    ASSERT_EQ(longline.size(), 120u);
    const std::vector<std::string> shortlines{rec("Short A", "D", "D").line().substr(0, 60),
                                              rec("Short B", "USA", "E").line()};

    for (bool decode : {false, true}) {
        SCOPED_TRACE(decode ? "decoded" : "coded");
        writeDb({longline, longline, longline});
        run(everything(decode));
        ASSERT_EQ(grid.rowCount(), 4);
        EXPECT_EQ(grid.cell(rcService, 1), "Service of the long");
        EXPECT_EQ(grid.cell(rcMod, 1), "USB");

        writeDb(shortlines);
        run(everything(decode));
        const auto reused = cells();

        GridModel fresh;
        setupResultGrid(fresh);
        QueryContext ctx{fresh, translators, log, directions, summary, [] { return 0LL; }, ""};
        runQuery(everything(decode), ctx);
        std::vector<std::vector<std::string>> expected;
        for (int r = 0; r < fresh.rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < fresh.colCount(); ++c) row.emplace_back(fresh.cell(c, r));
            expected.push_back(row);
        }
        EXPECT_EQ(reused, expected);
        ASSERT_EQ(grid.rowCount(), 3);
        EXPECT_EQ(grid.cell(0, 1), "1");
        EXPECT_EQ(grid.cell(0, 2), "2");
        // The first short line ends in the language column: the rest is empty.
        EXPECT_EQ(grid.cell(rcItu, 1), "");
        EXPECT_EQ(grid.cell(rcMod, 1), "");
        EXPECT_EQ(grid.cell(rcService, 1), "");
        EXPECT_EQ(grid.cell(rcService, 2), "");
        EXPECT_EQ(grid.cell(rcItu, 2), decode ? "United States" : "USA");
    }
}

// A translator whose error handler raises: the decoding ends at the first code
// it cannot translate, the language of a row before its country, and every
// cell after that stays coded.
TEST_F(QueryRowsTest, ADecodingErrorLeavesTheRestCoded) {
    writeDb({rec("One", "GRC", "E").line(), rec("Two", "D", "XX").line(),
             rec("Three", "USA", "D").line()});
    translators.lang.onError = [](CodeTranslator &, int) { throw std::runtime_error("no code"); };
    run(everything(true));
    EXPECT_EQ(column(rcLanguage),
              (std::vector<std::string>{"English", dbtest::fix("XX", 18), dbtest::fix("D", 18)}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Greece", "D  ", "USA"}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3"}));

    translators.lang.onError = nullptr;
    translators.itu.onError = [](CodeTranslator &, int) { throw std::runtime_error("no code"); };
    writeDb({rec("One", "GRC", "E").line(), rec("Two", "XYZ", "D").line(),
             rec("Three", "USA", "D").line()});
    run(everything(true));
    EXPECT_EQ(column(rcLanguage),
              (std::vector<std::string>{"English", "German", dbtest::fix("D", 18)}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Greece", "XYZ", "USA"}));
}

// A grid with many more rows than the next result: the rows beyond it go, and
// a result larger than the grid adds rows.
TEST_F(QueryRowsTest, TheGridShrinksAndGrowsWithTheResult) {
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back(rec("S" + std::to_string(i), "GRC", "E").line());
    writeDb(many);
    run(everything(true));
    ASSERT_EQ(grid.rowCount(), 301);
    EXPECT_EQ(grid.cell(0, 300), "300");

    writeDb({many[0], many[1]});
    QueryResult r = run(everything(true));
    EXPECT_EQ(r.found, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(rcStation, 300), "");

    writeDb(many);
    run(everything(false));
    ASSERT_EQ(grid.rowCount(), 301);
    EXPECT_EQ(trim(grid.cell(rcStation, 300)), "S299");
    EXPECT_EQ(grid.cell(rcItu, 300), "GRC");
}
