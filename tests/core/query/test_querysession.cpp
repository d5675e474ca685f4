// The query session: the state queries share between commands, and the query's
// context over it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

#include "base/programdir.h"
#include "base/textroutines.h"
#include "dbtestutil.h"
#include "query/query.h"
#include "query/querysession.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

// A program directory with code lists and a database of two stations on the
// air at 09:00 and one that is not.
struct SessionHome {
    SessionHome() {
        setProgramDir(dir.path());
        dbtest::writeFile(dir.file("lang.csv"), "E|English\r\n");
        dbtest::writeFile(dir.file("itu.lst"), "GRC|Greece\r\nD|Germany\r\n");
        dbtest::writeFile(dir.file("itu.ini"), "GRC|4\r\nD|5\r\n");
        std::vector<std::string> lines;
        for (const auto &[name, utc, itu] : {std::tuple{"Radio One", "0800-1000", "GRC"},
                                             std::tuple{"Radio Two", "0900-0930", "D"},
                                             std::tuple{"Radio Late", "2000-2100", "D"}}) {
            Rec r;
            r.name = name;
            r.utc = utc;
            r.itu = itu;
            lines.push_back(r.line());
        }
        dbtest::writeFile(dir.file("dbase.lst"), dbtest::joinCrLf(lines));
    }
    TempDir dir;
};

QueryInputs atNine() {
    QueryInputs in;
    in.time = "09:05";
    in.decodeLang = false;
    in.decodeItu = false;
    return in;
}

std::vector<std::string> stations(const GridModel &grid) {
    std::vector<std::string> names;
    for (int r = 1; r < grid.rowCount(); ++r) names.push_back(trim(grid.cell(rcStation, r)));
    return names;
}

}  // namespace

TEST(QuerySession, QueriesThroughItsContextFillItsGridAndSummary) {
    SessionHome home;
    for (const bool hold : {false, true}) {
        QuerySession s;
        ASSERT_EQ(s.grid.rowCount(), 1);  // laid out: the heading row
        EXPECT_EQ(s.grid.cell(rcStation, 0), kResultHeadings[rcStation]);
        EXPECT_TRUE(s.loadCodeLists(home.dir.path()).empty());
        s.holdRecords = hold;
        QueryContext ctx = s.context();
        EXPECT_EQ(&ctx.grid, &s.grid);
        EXPECT_EQ(&ctx.translators, &s.translators);
        EXPECT_EQ(&ctx.log, &s.log);
        EXPECT_EQ(&ctx.sortDirections, &s.sortDirections);
        const QueryResult r = runQuery(atNine(), ctx);
        EXPECT_EQ(r.found, 2) << hold;
        EXPECT_EQ(stations(s.grid), (std::vector<std::string>{"Radio One", "Radio Two"}));
        EXPECT_NE(s.summary.text().find("Radio Two"), std::string::npos) << s.summary.text();
        // Held records stay for the next query; without, the file is streamed.
        EXPECT_EQ(s.snapshot.records().size(), hold ? 3u : 0u);
        // The Sort command turns the session's direction of the column.
        const SortMode before = s.sortDirections[rcStation];
        sortResultColumn(s.grid, s.sortDirections, rcStation);
        EXPECT_NE(s.sortDirections[rcStation], before);
    }
}

TEST(QuerySession, LoadsTheChosenListsAndLogsAMissingClassTable) {
    SessionHome home;
    std::remove(home.dir.file("itu.ini").c_str());
    QuerySession s;
    s.log.open(home.dir.path());
    const std::vector<std::string> problems =
        s.loadCodeLists(home.dir.path(), TranslatorChoice{true, false, false, true});
    EXPECT_EQ(problems.size(), 1u);  // the class table; itu.lst was not asked for
    EXPECT_EQ(s.translators.lang.translate("E", ""), "English");
    EXPECT_EQ(s.translators.itu.translate("GRC", ""), "");
    s.log.close();
    const std::string log = dbtest::readFile(home.dir.file("ondalis.dia"));
    EXPECT_NE(log.find("File mancante: " + home.dir.file("itu.ini")), std::string::npos) << log;
}

TEST(QuerySession, ZoneOffsetOfTheLocalZone) {
    const char *saved = std::getenv("TZ");
    const std::string keep = saved ? saved : "";
    for (const auto &[tz, hours] : {std::pair{"XST-05:30", 5.5}, std::pair{"YST+03", -3.0}}) {
        setenv("TZ", tz, 1);
        tzset();
        EXPECT_EQ(QuerySession().zoneOffset, hours) << tz;
    }
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
