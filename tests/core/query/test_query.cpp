// The query over small station databases written into a temporary program
// directory: time test, limits, most-probable pass, filters, decoding, the grid
// lock and the summary; and the handlers that feed the query's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "codes/maintranslators.h"
#include "codes/tableediting.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/query.h"
#include "query/report.h"
#include "station/bandfile.h"
#include "station/import.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

constexpr int64_t kLocalNow = (9 * 3600 + 5 * 60 + 7) * 1000LL + 42;  // 09:05:07.042

class QueryTest : public ::testing::Test, protected dbtest::QueryHome {
  protected:
    QueryTest()
        : QueryHome("E|English\r\nEN|English (old)\r\nD|German\r\n",
                    "GRC|Greece\r\nI|Italy#2\r\nUSA|United States*official\r\nD|Germany\r\n",
                    "C1|1\r\nC2|2\r\nC3|3\r\nC4|4\r\nC5|5\r\nGRC|4\r\nD|5\r\nI|2\r\n") {}

    QueryResult run(const QueryInputs &in) {
        QueryContext ctx{grid, translators, log, directions, summary, [] { return kLocalNow; }, ""};
        return runQuery(in, ctx);
    }

    // Column c of every record row.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> v;
        for (int r = 1; r < grid.rowCount(); ++r) v.emplace_back(grid.cell(c, r));
        return v;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (const auto &s : column(rcStation)) v.push_back(trim(s));
        return v;
    }
};

Rec station(std::string name, std::string utc, std::string freq = "6070.0", std::string itu = "GRC",
            std::string lang = "E") {
    Rec r;
    r.name = std::move(name);
    r.utc = std::move(utc);
    r.freq = std::move(freq);
    r.itu = std::move(itu);
    r.lang = std::move(lang);
    return r;
}

QueryInputs at(std::string time) {
    QueryInputs in;
    in.time = std::move(time);
    in.decodeLang = false;
    in.decodeItu = false;
    return in;
}

}  // namespace

TEST_F(QueryTest, ResultGridLayout) {
    ASSERT_EQ(grid.colCount(), 11);
    ASSERT_EQ(grid.rowCount(), 1);
    for (int c = 0; c < 11; ++c) EXPECT_EQ(grid.cell(c, 0), kResultHeadings[c]);
    EXPECT_EQ(grid.cell(1, 0), "Freq.");
    EXPECT_EQ(grid.cell(10, 0), "Service");
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.startDataCol(), 1);
    EXPECT_EQ(grid.startDataRow(), 1);
    EXPECT_EQ(grid.sortMode(), SortedDown);
}

TEST_F(QueryTest, TimeWindowsIncludeBothEndsAndRunOverMidnight) {
    writeDb(std::vector<Rec>{
        station("P1300-1500", "1300-1500"),
        station("P1400-1500", "1400-1500"),
        station("P1300-1400", "1300-1400"),
        station("P1500-1600", "1500-1600"),
        station("P2200-0200", "2200-0200"),
        station("P0000-2400", "0000-2400"),
        station("Open end", "0000"),  // blank stop: the end of the day
        station("From noon", "1200"),
        station("P1200-1200", "1200-1200"),
        station("P0000-0100", "0000-0100"),
    });
    struct Case {
        std::string time;
        std::vector<std::string> listed;
    };
    // A period whose start equals its stop runs from the start to 23:59 and from
    // 00:00 to the stop: every time but the last minute's seconds.
    const std::vector<Case> cases = {
        {"14:00:00",
         {"P1300-1500", "P1400-1500", "P1300-1400", "P0000-2400", "Open end", "From noon",
          "P1200-1200"}},
        {"23:30:00", {"P2200-0200", "P0000-2400", "Open end", "From noon", "P1200-1200"}},
        {"01:00:00", {"P2200-0200", "P0000-2400", "Open end", "P1200-1200", "P0000-0100"}},
        {"03:00:00", {"P0000-2400", "Open end", "P1200-1200"}},
        // The first half of a period over midnight ends at 23:59:00.
        {"23:59:00", {"P2200-0200", "P0000-2400", "Open end", "From noon", "P1200-1200"}},
        {"23:59:30", {"P0000-2400", "Open end", "From noon"}},
        {"12:00", {"P0000-2400", "Open end", "From noon", "P1200-1200"}},
        // A time that does not read is 00:00.
        {"soon", {"P2200-0200", "P0000-2400", "Open end", "P1200-1200", "P0000-0100"}},
        {"25:00:00", {"P2200-0200", "P0000-2400", "Open end", "P1200-1200", "P0000-0100"}},
    };
    for (const Case &c : cases) {
        QueryResult r = run(at(c.time));
        EXPECT_EQ(names(), c.listed) << "at " << c.time;
        EXPECT_EQ(r.found, static_cast<int>(c.listed.size()));
    }
    // Empty: no time test at all.
    QueryResult r = run(at(""));
    EXPECT_EQ(r.found, 10);
    EXPECT_EQ(r.foundText, "Found: 10");
}

TEST_F(QueryTest, BadTimeIsOnTheAirAllDayAndLoggedOncePerQuery) {
    Rec bad = station("Bad Start", "2561-0300");
    Rec shortstop = station("Short", "0100-0200");
    std::string cut = shortstop.line().substr(0, 38);  // stop columns hold "02"
    writeDb(std::vector<std::string>{bad.line(), station("Good", "0100-0200").line(), cut});
    run(at("12:00:00"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Bad Start", "Short"}));
    run(at(""));
    std::vector<std::string> bads;
    for (const auto &l : logLines())
        if (l.find("Bad record: ") != std::string::npos) bads.push_back(l);
    ASSERT_EQ(bads.size(), 4u);  // two records, two queries
    EXPECT_EQ(bads[0], "09:05:07  Bad record: " + bad.line());
    EXPECT_EQ(bads[1], "09:05:07  Bad record: " + cut);
}

TEST_F(QueryTest, ClassLimitKeepsHigherClassesAndClassZero) {
    std::vector<Rec> recs;
    for (std::string code : {"C1", "C2", "C3", "C4", "C5", "XX"})
        recs.push_back(station("S" + code, "0000-2400", "6070.0", code));
    writeDb(recs);
    QueryInputs in = at("");
    in.classLimit = 3;
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"SC3", "SC4", "SC5", "SXX"}));
    in.classLimit = 1;
    run(in);
    EXPECT_EQ(grid.rowCount(), 7);
    in.classLimit = 5;
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"SC5", "SXX"}));
}

TEST_F(QueryTest, FrequencyLimitsAreInclusiveOnWholeKilohertz) {
    std::vector<Rec> recs;
    for (std::string f : {"5999.0", "6000.0", "6100.0", "6100.5", "6101.0", "16.4"})
        recs.push_back(station("F" + f, "0000-2400", f));
    writeDb(recs);
    struct Case {
        std::string low, high;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"6000", "6100", {"F6000.0", "F6100.0", "F6100.5"}},
        {"", "6000", {"F5999.0", "F6000.0", "F16.4"}},
        {"6100", "", {"F6100.0", "F6100.5", "F6101.0"}},
        {"x", "", {"F5999.0", "F6000.0", "F6100.0", "F6100.5", "F6101.0", "F16.4"}},
        {"", "x", {}},  // reads as 0
        {"16", "16", {"F16.4"}},
    };
    for (const Case &c : cases) {
        QueryInputs in = at("");
        in.low = c.low;
        in.high = c.high;
        run(in);
        EXPECT_EQ(names(), c.listed) << c.low << " .. " << c.high;
    }
}

TEST_F(QueryTest, LimitThatOverflowsRaisesBeforeAnythingChanges) {
    writeDb(std::vector<Rec>{station("A", "0000-2400")});
    run(at(""));
    summary.setText("kept");
    QueryInputs in = at("");
    in.low = "99999999999";
    EXPECT_THROW(run(in), IntOverflowError);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(summary.text(), "kept");
}

TEST_F(QueryTest, MostProbableKeepsTheHighestClassOfEachFrequency) {
    writeDb(std::vector<Rec>{
        station("Two", "0000-2400", "6070.0", "C2"),
        station("Four", "0000-2400", "6070.0", "C4"),
        station("Three A", "0000-2400", "7100.0", "C3"),
        station("Three B", "0000-2400", "7100.0", "C3"),
        station("Zero", "0000-2400", "9500.0", "XX"),
        station("One", "0000-2400", "9500.0", "C1"),
        station("Half", "0000-2400", "6070.5", "C1"),  // another frequency text
        station("Chain 2", "0000-2400", "5000.0", "C2"),
        station("Chain 4", "0000-2400", "5000.0", "C4"),
        station("Chain 3", "0000-2400", "5000.0", "C3"),
        station("Chain 4b", "0000-2400", "5000.0", "C4"),
    });
    QueryInputs in = at("");
    in.mostProbable = true;
    QueryResult r = run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"Chain 4", "Chain 4b", "Four", "Half", "Three A",
                                                 "Three B", "One"}));
    EXPECT_EQ(r.found, 7);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    // The summary lists every station found, in database order, before the pass.
    EXPECT_EQ(summary.text().substr(0, 16), "Two (C2 ) /Four ");
}

TEST_F(QueryTest, MostProbableSortsUpThenDownOnSuccessiveQueries) {
    writeDb(std::vector<Rec>{station("Mid", "0000-2400", "6070.0"),
                             station("Low", "0000-2400", "162.0"),
                             station("High", "0000-2400", "15120.0")});
    QueryInputs in = at("");
    in.mostProbable = true;
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"Low", "Mid", "High"}));
    EXPECT_EQ(directions[0], SortedDown);
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"High", "Mid", "Low"}));
    EXPECT_EQ(directions[0], SortedUp);
    in.mostProbable = false;
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"Mid", "Low", "High"}));  // database order
    EXPECT_EQ(directions[0], SortedUp);
}

TEST_F(QueryTest, FiltersAreExactCodesAndANameSubstring) {
    writeDb(std::vector<Rec>{
        station("Radio Example", "0000-2400", "6070.0", "GRC", "E"),
        station("Big Radio", "0000-2400", "6070.0", "D", "EN"),
        station("Voice of Hellas", "0000-2400", "6070.0", "GRC", "E"),
        station("radio minor", "0000-2400", "6070.0", "I", "E"),
    });
    struct Case {
        std::string lang, itu, name;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"e", "", "", {"Radio Example", "Voice of Hellas", "radio minor"}},
        {" EN ", "", "", {"Big Radio"}},
        {"", "grc", "", {"Radio Example", "Voice of Hellas"}},
        {"", "", "radio", {"Radio Example", "Big Radio", "radio minor"}},
        {"E", "GRC", "radio", {"Radio Example"}},
        {"X", "", "", {}},
    };
    for (const Case &c : cases) {
        QueryInputs in = at("");
        in.lang = c.lang;
        in.itu = c.itu;
        in.name = c.name;
        QueryResult r = run(in);
        EXPECT_EQ(names(), c.listed) << c.lang << "/" << c.itu << "/" << c.name;
        EXPECT_EQ(r.foundText, "Found: " + std::to_string(c.listed.size()));
        EXPECT_EQ(column(0).size(), c.listed.size());
    }
}

TEST_F(QueryTest, DecodingShowsNamesCutAtStarAndHash) {
    writeDb(std::vector<Rec>{
        station("A", "0000-2400", "6070.0", "I", "E"),
        station("B", "0000-2400", "6070.0", "USA", "D"),
        station("C", "0000-2400", "6070.0", "ZZZ", "QQ"),
    });
    QueryInputs in = at("");
    in.lang = "e";  // filters work on the codes, before decoding
    in.decodeLang = true;
    in.decodeItu = true;
    run(in);
    EXPECT_EQ(column(rcLanguage), (std::vector<std::string>{"English"}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Italy"}));

    in.lang.clear();
    run(in);
    EXPECT_EQ(column(rcLanguage), (std::vector<std::string>{"English", "German", ""}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Italy", "United States", ""}));

    in.decodeLang = false;
    run(in);
    EXPECT_EQ(column(rcLanguage)[0], "E" + std::string(17, ' '));
    EXPECT_EQ(column(rcItu)[1], "United States");
    in.decodeItu = false;
    run(in);
    EXPECT_EQ(column(rcItu)[1], "USA");
}

TEST_F(QueryTest, DecodingComesAfterTheMostProbablePassAndTheFilters) {
    writeDb(std::vector<Rec>{
        station("Weak", "0000-2400", "6070.0", "I", "E"),    // class 2
        station("Strong", "0000-2400", "6070.0", "D", "D"),  // class 5
        station("Other", "0000-2400", "7070.0", "GRC", "E"),
    });
    QueryInputs in = at("");
    in.decodeLang = true;
    in.decodeItu = true;
    in.mostProbable = true;
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"Strong", "Other"}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Germany", "Greece"}));
    EXPECT_EQ(column(rcLanguage), (std::vector<std::string>{"German", "English"}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2"}));

    in.mostProbable = false;
    in.itu = "grc";
    run(in);
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Greece"}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"1"}));

    in.itu.clear();
    in.name = "o";
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"Strong", "Other"}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Germany", "Greece"}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2"}));
}

TEST_F(QueryTest, LockKeepsTheGridButRebuildsTheSummary) {
    writeDb(std::vector<Rec>{station("Radio Example", "0000-2400"), station("Other", "0000-2400")});
    QueryInputs in = at("");
    run(in);
    ASSERT_EQ(grid.rowCount(), 3);
    const std::string before(grid.cell(rcStation, 1));

    writeDb(std::vector<Rec>{station("Radio Example", "0000-2400")});
    in.lock = true;
    in.mostProbable = true;
    in.name = "nothing matches";
    QueryResult r = run(in);
    EXPECT_FALSE(r.gridChanged);
    EXPECT_EQ(r.foundText, "");
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(rcStation, 1), before);
    EXPECT_EQ(directions[0], SortedUp);  // no most-probable sort either
    // With the lock on the name is the untrimmed station column.
    EXPECT_EQ(summary.text(), "Radio Example" + std::string(9, ' ') + "(GRC) /");
}

TEST_F(QueryTest, SummaryListsEachStationOnceInDatabaseOrder) {
    writeDb(std::vector<Rec>{
        station("Example Radio", "0000-2400", "6070.0", "GRC"),
        station("Example Radio", "0000-2400", "7070.0", "GRC"),
        station("Other Radio", "0000-2400", "6070.0", "D"),
        station("Big Radio", "0000-2400", "6070.0", "D"),
        station("Radio", "0000-2400", "6070.0", "D"),
    });
    run(at(""));
    EXPECT_EQ(summary.text(), "Example Radio (GRC) /Other Radio (D  ) /Big Radio (D  ) /");
    EXPECT_EQ(grid.rowCount(), 6);
}

TEST_F(QueryTest, ContinuationRecordsAndNamesWithABlankInSecondPlace) {
    Rec nacional = station("R Nacional, Canal A", "0000-0100", "4949.7", "AGL", "P");
    Rec first = station("Radio Example", "0500-0600");
    std::string cont = std::string(31, ' ') + "1000-1100";
    writeDb(std::vector<std::string>{first.line(), cont, nacional.line(), cont});
    run(at(""));
    EXPECT_EQ(names(), (std::vector<std::string>{"Radio Example", "Radio Example",
                                                 "R Nacional, Canal A", "R Nacional, Canal A"}));
    EXPECT_EQ(column(rcFreq),
              (std::vector<std::string>{" 6070.0", " 6070.0", " 4949.7", " 4949.7"}));
    EXPECT_EQ(column(rcUtc)[3], "1000-1100");
    EXPECT_EQ(column(rcItu)[2], "AGL");
}

TEST_F(QueryTest, MissingDatabaseGivesNoDataAndLeavesTheGridCut) {
    writeDb(std::vector<Rec>{station("A", "0000-2400")});
    run(at(""));
    ASSERT_EQ(grid.rowCount(), 2);
    std::remove(dir.file("dbase.lst").c_str());
    QueryResult r = run(at(""));
    EXPECT_TRUE(r.databaseMissing);
    EXPECT_EQ(summary.text(), "No data!  ");
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(logLines().back(), "errore apertura database: 2");
}

TEST_F(QueryTest, EmptyResultLeavesNoFixedRow) {
    writeDb(std::vector<Rec>{station("A", "0100-0200")});
    QueryResult r = run(at("12:00:00"));
    EXPECT_EQ(r.foundText, "Found: 0");
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(summary.text(), "");
}

TEST_F(QueryTest, ImportedScheduleIsFound) {
    dbtest::writeFile(dir.file("sked.csv"),
                      "kHz;Time;Days;ITU;Station;Lng;Target;Remarks\r\n"
                      "6070;0600-0700;Mo-Fr;GRC;Radio Example;E;Eu;k\r\n"
                      "9420.5;1900-2000;;I;R Italia;I;Eu;/D\r\n");
    setDecimalMark('.');
    ImportResult imp = importSchedule(dir.file("sked.csv"), log, dir.path());
    ASSERT_TRUE(imp.ok);
    QueryInputs in = at("06:30:00");
    in.decodeItu = true;
    run(in);
    EXPECT_EQ(names(), (std::vector<std::string>{"Radio Example"}));
    EXPECT_EQ(column(rcItu), (std::vector<std::string>{"Greece"}));
    EXPECT_EQ(column(rcNote), (std::vector<std::string>{"/GRC-k    "}));
}

TEST_F(QueryTest, SortCommandFlipsItsColumnAndLogsForTheHeadingClick) {
    writeDb(std::vector<Rec>{station("Bravo", "0000-2400"), station("alpha", "0000-2400"),
                             station("Charlie", "0000-2400")});
    run(at(""));
    sortResultColumn(grid, directions, rcStation, &log);
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(directions[rcStation], SortedDown);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3"}));
    sortResultColumn(grid, directions, rcStation);
    EXPECT_EQ(names(), (std::vector<std::string>{"Charlie", "Bravo", "alpha"}));
    EXPECT_EQ(directions[rcStation], SortedUp);
    auto lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("inizio sortStation"), std::string::npos);
    EXPECT_NE(lines.back().find("fine sortStation"), std::string::npos);
    EXPECT_EQ(lines.back()[0], '{');
}

// The empty row a key appends for a new entry stays last, both ways, and is
// neither saved nor printed; a row with a cell typed in is sorted as any.
TEST_F(QueryTest, SortKeepsTheNewEntryRowLast) {
    writeDb(std::vector<Rec>{station("Bravo", "0000-2400"), station("alpha", "1200-1300"),
                             station("Charlie", "0600-0700")});
    run(at(""));
    ASSERT_TRUE(appendNewEntryRow(grid, rcFreq));
    for (int pass = 0; pass < 2; ++pass) {
        sortResultColumn(grid, directions, rcUtc);
        ASSERT_EQ(grid.rowCount(), 5);
        EXPECT_EQ(grid.cell(rcStation, 4), "");
        EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3", "4"}));
        EXPECT_EQ(writtenRowCount(grid), 4);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Charlie", "Bravo", ""}));
    grid.setCell(rcStation, 4, "Delta");
    sortResultColumn(grid, directions, rcStation);
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Bravo", "Charlie", "Delta"}));
}

// ---- the handlers that feed the inputs --------------------------------------

TEST(QueryInputsTest, ClearEmptiesTheTextFieldsOnly) {
    QueryInputs in{"12:00", "E",    false,  "GRC", false, true, 4,
                   "radio", "6000", "7000", true,  {},    {}};
    clearQueryInputs(in);
    EXPECT_EQ(in.time + in.lang + in.itu + in.name + in.low + in.high, "");
    EXPECT_FALSE(in.decodeLang);
    EXPECT_FALSE(in.decodeItu);
    EXPECT_TRUE(in.mostProbable);
    EXPECT_EQ(in.classLimit, 4);
    EXPECT_TRUE(in.lock);
}

TEST(QueryInputsTest, LowLimitAboveTheHighLimitIsCopied) {
    struct Case {
        std::string low, high, want;
    };
    for (const Case &c : std::vector<Case>{{"6000", "", "6000"},
                                           {"6000", "7000", "7000"},
                                           {"8000", "7000", "8000"},
                                           {"", "7000", "7000"},
                                           {"x", "", ""}}) {
        QueryInputs in;
        in.low = c.low;
        in.high = c.high;
        lowLimitChanged(in);
        EXPECT_EQ(in.high, c.want) << c.low << "/" << c.high;
    }
}

TEST(QueryInputsTest, BandSelectionTakesTheLimitsOfTheRow) {
    BandTable bands;
    bands.load({{"MW", "530", "1700"}, {"49 mb", "5900", "6200"}});
    QueryInputs in;
    selectBand(in, bands, 1);
    EXPECT_EQ(in.low, "5900");
    EXPECT_EQ(in.high, "6200");
    selectBand(in, bands, 2);  // the new-band row: no limits
    EXPECT_EQ(in.low, "");
    EXPECT_EQ(in.high, "");
}

TEST(QueryTimes, NowIsLocalTimeLessTheZoneOffset) {
    auto clock = [] { return (1 * 3600 + 30 * 60 + 5) * 1000LL + 999; };  // 01:30:05.999
    EXPECT_EQ(utcNowText(0, clock), "01:30:05");
    EXPECT_EQ(utcNowText(2, clock), "23:30:05");
    EXPECT_EQ(utcNowText(5.5, clock), "20:00:05");
    EXPECT_EQ(utcNowText(-10, clock), "11:30:05");
    EXPECT_EQ(utcMinuteOfDay(0, clock), 90);
    EXPECT_EQ(utcMinuteOfDay(2, clock), 23 * 60 + 30);
    EXPECT_EQ(utcMinuteOfDay(5.5, clock), 20 * 60);
    QueryInputs in;
    setTimeToNow(in, 1, clock);
    EXPECT_EQ(in.time, "00:30:05");
}

TEST(QueryTimes, RecordTimesAndReferenceTimes) {
    EXPECT_EQ(recordTime("0000"), 0);
    EXPECT_EQ(recordTime("2400"), 86400);
    EXPECT_EQ(recordTime("2359"), 86340);
    EXPECT_EQ(recordTime(" 930"), 9 * 3600 + 30 * 60);
    EXPECT_EQ(recordTime("09 5"), 9 * 3600 + 5 * 60);
    for (std::string bad : {"2561", "2400 ", "24", "", "2401", "12ab", "1260", "  00", "+100"})
        EXPECT_FALSE(recordTime(bad).has_value()) << bad;

    EXPECT_FALSE(referenceTime("").has_value());
    EXPECT_EQ(referenceTime("14:05:09"), 14 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(referenceTime("7:05"), 7 * 3600 + 5 * 60);
    EXPECT_EQ(referenceTime("later"), 0);
    EXPECT_EQ(referenceTime(" "), 0);
}
