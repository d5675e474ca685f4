// "Today only" and "Next" in the query, over a schedule whose days and dates are
// known (tests/fixtures/days/week-a26.csv) imported as the program imports it;
// the same database without its date columns (as written before dates were
// kept); and "Today only" over a real season when one is at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <iostream>
#include "base/textroutines.h"
#include "calendar/broadcastday.h"
#include "calendar/weekdayset.h"
#include "dbtestutil.h"
#include "query/query.h"
#include "station/import.h"
#include "station/recorddates.h"

using namespace ondalis;

using dbtest::TempDir;

namespace {

const CivilDate kTuesday(2026, 3, 31);  // the third day of the summer season 2026

class QueryDaysTest : public ::testing::Test, protected dbtest::QueryHome {
  protected:
    QueryDaysTest() : QueryHome("E|English\r\n", "D|Germany\r\n", "D|3\r\n") {
        const ImportResult r =
            importSchedule(std::string(ONDALIS_FIXTURES) + "/days/week-a26.csv", log, dir.path());
        EXPECT_TRUE(r.ok);
    }

    std::vector<std::string> stations(const std::string &time, bool todayOnly,
                                      std::optional<int> next = std::nullopt,
                                      CivilDate date = kTuesday) {
        QueryInputs in;
        in.time = time;
        in.decodeLang = in.decodeItu = false;
        in.days.todayOnly = todayOnly;
        in.days.startingWithin = next;
        in.days.referenceDate = date;
        QueryContext ctx{grid, translators, log, directions, summary, [] { return 0; }, ""};
        runQuery(in, ctx);
        std::vector<std::string> v;
        for (int r = 1; r < grid.rowCount(); ++r) v.push_back(trim(grid.cell(rcStation, r)));
        return v;
    }

    // Every row of the grid, cells joined, and the summary.
    std::string gridText() const {
        std::string text;
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < grid.colCount(); ++c) (text += grid.cell(c, r)) += "|";
            text += "\n";
        }
        return text + summary.text();
    }
};

TEST_F(QueryDaysTest, TodayOnlyKeepsWhatRunsOnTheDayByDaysAndDates) {
    const std::vector<std::string> all = {
        "Daily",       "Sunday Only",         "Weekdays",  "Tuesday Friday", "Numbers 246",
        "Numbers 135", "Wednesday To Monday", "Irregular", "Christmas",      "Ended",
        "Not Yet",     "Stopping Today",      "Tag Only",  "All Day"};
    EXPECT_EQ(stations("12:30", false), all);
    EXPECT_EQ(
        stations("12:30", true),
        (std::vector<std::string>{"Daily", "Weekdays", "Tuesday Friday", "Numbers 246", "Irregular",
                                  "Christmas", "Stopping Today", "Tag Only", "All Day"}));
    // A day later the broadcast that stopped on 31 March is gone, and the
    // Wednesday ones are back.
    EXPECT_EQ(
        stations("12:30", true, std::nullopt, CivilDate(2026, 4, 1)),
        (std::vector<std::string>{"Daily", "Weekdays", "Numbers 135", "Wednesday To Monday",
                                  "Irregular", "Christmas", "Not Yet", "Tag Only", "All Day"}));
    // No time test: the day alone.
    const auto untimed = stations("", true);
    EXPECT_NE(std::find(untimed.begin(), untimed.end(), "Tuesday Night"), untimed.end());
    EXPECT_EQ(std::find(untimed.begin(), untimed.end(), "Monday Night"), untimed.end());
}

TEST_F(QueryDaysTest, AnAiringOverMidnightCountsForTheDayItBegan) {
    EXPECT_EQ(stations("00:30", true),
              (std::vector<std::string>{"Monday Night", "Quarter To Midnight", "All Day"}));
    EXPECT_EQ(stations("23:30", true), (std::vector<std::string>{"Tuesday Night", "All Day"}));
}

TEST_F(QueryDaysTest, NextListsWhatStartsWithinTheMinutesSoonestFirstOverMidnight) {
    EXPECT_EQ(
        stations("23:30", false, 60),
        (std::vector<std::string>{"Quarter To Midnight", "Sunday At 0015", "Wednesday At 0015"}));
    // With "Today only" the starts after midnight are taken on Wednesday.
    EXPECT_EQ(stations("23:30", true, 60),
              (std::vector<std::string>{"Quarter To Midnight", "Wednesday At 0015"}));
    EXPECT_EQ(stations("23:30", false, 75).back(), "Too Late");
    EXPECT_EQ(stations("11:00", false, 60).size(), 14u - 1u);  // every noon start but All Day
    EXPECT_TRUE(stations("", false, 60).empty());              // no time, nothing starts
    // The rows are numbered in their new order, and the summary follows it.
    stations("23:30", false, 60);
    EXPECT_EQ(grid.cell(0, 1), "1");
    EXPECT_EQ(summary.text().rfind("Quarter To Midnight (D  ) /", 0), 0u);
}

TEST_F(QueryDaysTest, ImportKeepsTheDatesBehindTheRecord) {
    const std::vector<std::string> lines =
        dbtest::crlfLines(dbtest::readFile(dir.file("dbase.lst")));
    ASSERT_EQ(lines.size(), 20u);
    std::map<std::string, std::string> dates;
    for (const std::string &line : lines) {
        const DatedLine d = splitDates(line);
        EXPECT_EQ(d.record.size(), kRecordLength) << line;
        if (!d.dates.empty())
            dates[trim(std::string(d.record.substr(8, 23)))] =
                std::string(startDateText(d.dates)) + "-" + std::string(stopDateText(d.dates));
    }
    EXPECT_EQ(dates, (std::map<std::string, std::string>{{"Ended", "2510-2803"},
                                                         {"Not Yet", "0104-"},
                                                         {"Stopping Today", "-3103[0326]"},
                                                         {"Tag Only", "-[0326]"}}));
}

TEST_F(QueryDaysTest, ADatabaseWithoutDatesGivesTheSameResultsAndHasNoDates) {
    // The database as an import before dates were kept would have written it.
    std::vector<std::string> old;
    for (const std::string &line : dbtest::crlfLines(dbtest::readFile(dir.file("dbase.lst"))))
        old.emplace_back(splitDates(line).record);
    const std::string dated = (stations("12:30", false), gridText());
    const std::string datedNext = (stations("23:30", false, 60), gridText());
    writeDb(old);
    EXPECT_EQ((stations("12:30", false), gridText()), dated);
    EXPECT_EQ((stations("23:30", false, 60), gridText()), datedNext);
    // Without dates only the days count: "Ended" and "Not Yet" run every day.
    const auto today = stations("12:30", true);
    EXPECT_NE(std::find(today.begin(), today.end(), "Ended"), today.end());
    EXPECT_NE(std::find(today.begin(), today.end(), "Not Yet"), today.end());
    EXPECT_EQ(std::find(today.begin(), today.end(), "Sunday Only"), today.end());
}

// ---- a real season ---------------------------------------------------------------

std::string realSeason(const char *name) {
    const char *env = std::getenv("ONDALIS_SCHEDULES");
    const std::string dir = env && *env ? env : "/work/shared/data/schedules";
    return dir + "/" + name;
}

TEST(QueryDaysRealSeasonTest, OnATuesdayTodayOnlyHidesSundayOnlyAndEndedBroadcasts) {
    const std::string schedule = realSeason("sked-a26.csv");
    if (!std::filesystem::exists(schedule)) GTEST_SKIP() << "no real season at " << schedule;
    dbtest::QueryHome home("", "", "");
    ASSERT_TRUE(importSchedule(schedule, home.log, home.dir.path()).ok);
    const CivilDate tuesday(2026, 6, 16);

    // The whole day (no time test), with and without "Today only": the rows
    // stand in database order, so they can be matched with the records.
    auto run = [&](bool todayOnly) {
        QueryInputs in;
        in.time = "";
        in.decodeLang = in.decodeItu = false;
        in.days.todayOnly = todayOnly;
        in.days.referenceDate = tuesday;
        QueryContext ctx{home.grid,    home.translators, home.log,     home.directions,
                         home.summary, [] { return 0; }, std::string()};
        runQuery(in, ctx);
        std::vector<std::string> rows;
        for (int r = 1; r < home.grid.rowCount(); ++r) {
            std::string row;  // the cells of the record, without the row number
            for (int c = 1; c < home.grid.colCount(); ++c) (row += home.grid.cell(c, r)) += "|";
            rows.push_back(row);
        }
        return rows;
    };
    const std::vector<std::string> all = run(false);
    const std::vector<std::string> today = run(true);

    // The records with their days and dates, as the database holds them.
    struct Entry {
        std::string days, start, stop;
    };
    std::vector<Entry> entries;
    DatabaseLines lines;
    ASSERT_TRUE(lines.open(home.dir.file("dbase.lst"), home.log));
    StationRecords records(lines);
    for (std::string_view r = records.nextRecord(); r.data(); r = records.nextRecord())
        entries.push_back({trim(std::string(r.substr(41, 8))),
                           std::string(startDateText(records.dates())),
                           std::string(stopDateText(records.dates()))});
    lines.close();
    ASSERT_EQ(entries.size(), all.size());

    // Rows with the same cells (the same broadcast with other dates) are told
    // apart by their number only: compare how many of each are kept.
    std::map<std::string, int> expected, actual, notEnded, plain;
    int sundayOnly = 0, ended = 0, keptTuesday = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry &e = entries[i];
        const bool runs = runsOn(e.days, DateWindow::fromTexts(e.start, e.stop), tuesday);
        expected[all[i]] += runs ? 1 : 0;
        if (e.days == "Su") ++sundayOnly;
        // Stopped before the day (a summer season lies inside one year).
        const auto stop = parseStopDate(e.stop);
        const auto start = parseStartDate(e.start);
        const bool stopped =
            stop && stop->month * 100 + stop->day < 616 &&
            (!start || start->month * 100 + start->day <= stop->month * 100 + stop->day);
        if (stopped)
            ++ended;
        else
            ++notEnded[all[i]];
        // Every day, or Tuesday among its days, and no dates.
        if (e.start.empty() && e.stop.empty() &&
            (e.days.empty() || e.days == "Mo-Fr" || e.days == "Tu" || e.days == "Mo-Sa")) {
            ++plain[all[i]];
            if (e.days == "Tu") ++keptTuesday;
        }
    }
    for (const std::string &row : today) {
        ++actual[row];
        EXPECT_EQ(row.find("|Su     |"), std::string::npos) << row;  // no Sunday-only one
    }
    EXPECT_EQ(today.size(), [&] {
        std::size_t n = 0;
        for (const auto &[row, kept] : expected) n += std::size_t(kept);
        return n;
    }());
    for (const auto &[row, n] : expected) {
        EXPECT_LE(actual[row], notEnded[row]) << row;  // no ended one
        EXPECT_EQ(actual[row], n) << row;              // the rest by days and dates
    }
    for (const auto &[row, n] : plain) EXPECT_GE(actual[row], n) << row;  // kept
    EXPECT_GT(sundayOnly, 100);
    EXPECT_GT(ended, 100);
    EXPECT_GT(keptTuesday, 10);
    std::cout << all.size() << " broadcasts, " << today.size() << " on Tuesday 16 June 2026 ("
              << sundayOnly << " Sunday-only and " << ended << " ended ones hidden)\n";
}

}  // namespace
