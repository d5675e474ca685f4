// The favourites: favourites.lst read and written as a code list, the query
// that keeps only the starred stations (with "Today only" and "Next"), the
// reminders before a favourite comes on, the clock's text, the moment the
// on-air list changes and the settings of section "Live".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/inifile.h"
#include "base/textroutines.h"
#include "dbtestutil.h"
#include "favourites/favouritelist.h"
#include "favourites/favouritereminders.h"
#include "favourites/livesettings.h"
#include "favourites/livetimes.h"
#include "query/query.h"
#include "station/databasesnapshot.h"
#include "station/import.h"

using namespace ondalis;
using dbtest::readFile;
using dbtest::TempDir;
using dbtest::writeFile;

namespace {

TEST(FavouriteList, ReadsCodeListLinesAndWritesThemBack) {
    TempDir dir;
    const std::string path = dir.file("favourites.lst");
    EXPECT_TRUE(FavouriteList::read(path).empty());  // no file: no favourites
    // Codes before the first "|", outer blanks dropped, an empty code and a
    // name repeated in other letter case left out, a line without "|" whole.
    writeFile(path, " R Nacional |*\r\n|x\r\nBBC|a|b\r\nr nacional|*\r\nVOA\n");
    FavouriteList list = FavouriteList::read(path);
    EXPECT_EQ(list.names(), (std::vector<std::string>{"R Nacional", "BBC", "VOA"}));
    EXPECT_TRUE(list.contains("  r NACIONAL  "));
    EXPECT_FALSE(list.contains("R Nacional 2"));
    EXPECT_EQ(list.keys(), (std::vector<std::string>{"BBC", "R NACIONAL", "VOA"}));

    EXPECT_FALSE(list.toggle("bbc"));  // starred: the star goes
    EXPECT_TRUE(list.toggle("Radio Habana Cuba "));
    EXPECT_FALSE(list.toggle("   "));
    list.write(path);
    EXPECT_EQ(readFile(path), "R Nacional|*\r\nVOA|*\r\nRadio Habana Cuba|*\r\n");
    EXPECT_EQ(FavouriteList::read(path).names(), list.names());
}

TEST(FavouriteList, WhatCannotBeReadOrWrittenIsSaid) {
    TempDir dir;
    FavouriteList list;
    list.toggle("VOA");
    EXPECT_THROW(list.write(dir.file("no-such-dir/favourites.lst")), IoError);
    EXPECT_THROW(FavouriteList::read(dir.path()), IoError);  // a directory
}

const CivilDate kTuesday(2026, 3, 31);

class FavouritesQueryTest : public ::testing::Test, protected dbtest::QueryHome {
  protected:
    FavouritesQueryTest() : QueryHome("E|English\r\n", "D|Germany\r\n", "D|3\r\n") {
        EXPECT_TRUE(
            importSchedule(std::string(ONDALIS_FIXTURES) + "/days/week-a26.csv", log, dir.path())
                .ok);
    }
    std::vector<std::string> stations(QueryInputs in) {
        in.decodeLang = in.decodeItu = false;
        in.days.referenceDate = kTuesday;
        QueryContext ctx{grid, translators, log, directions, summary, [] { return 0; }, ""};
        const QueryResult r = runQuery(in, ctx);
        EXPECT_EQ(r.found, grid.rowCount() - 1);
        std::vector<std::string> v;
        for (int r = 1; r < grid.rowCount(); ++r) {
            v.push_back(trim(grid.cell(rcStation, r)));
            EXPECT_EQ(grid.cell(rcNumber, r), std::to_string(r));
        }
        return v;
    }
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
};

TEST_F(FavouritesQueryTest, KeepsTheStarredStationsWithTheOtherLimits) {
    FavouriteList fav;
    for (const char *n : {"daily", "Sunday Only", "Weekdays", "Quarter To Midnight", "Too Late"})
        fav.toggle(n);
    QueryInputs in;
    in.time = "12:30";
    in.stations = fav.keys();
    EXPECT_EQ(stations(in), (std::vector<std::string>{"Daily", "Sunday Only", "Weekdays"}));
    in.days.todayOnly = true;  // a Tuesday
    EXPECT_EQ(stations(in), (std::vector<std::string>{"Daily", "Weekdays"}));
    in.name = "week";
    EXPECT_EQ(stations(in), (std::vector<std::string>{"Weekdays"}));
    // "Next": soonest first, over midnight.
    QueryInputs next;
    next.time = "23:40";
    next.stations = fav.keys();
    next.days.startingWithin = 70;
    EXPECT_EQ(stations(next), (std::vector<std::string>{"Quarter To Midnight", "Too Late"}));
    next.stations = std::vector<std::string>{};  // no favourites: nothing
    EXPECT_TRUE(stations(next).empty());
}

TEST_F(FavouritesQueryTest, RemindsOnceOfWhatStartsWithinTheLead) {
    FavouriteList fav;
    fav.toggle("Quarter To Midnight");
    fav.toggle("Too Late");
    QueryInputs in;
    in.time = "23:41:30";
    in.stations = fav.keys();
    in.days.startingWithin = 24 * 60;
    stations(in);
    const int t = 23 * 3600 + 41 * 60 + 30;
    const std::vector<UpcomingBroadcast> up = upcomingBroadcasts(grid, t);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].station, "Quarter To Midnight");
    EXPECT_EQ(up[0].minutesAhead, 4);  // 3 min 30 s, rounded up
    EXPECT_EQ(up[1].minutesAhead, 64);
    FavouriteReminders reminders;
    const auto due = reminders.due(up, 5, kTuesday, t);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(reminderTitle(due[0]), "Quarter To Midnight");
    EXPECT_EQ(reminderText(due[0]), "6150.0 kHz at 2345 UTC, in 4 minutes");
    EXPECT_TRUE(reminders.due(up, 5, kTuesday, t).empty());     // told once
    EXPECT_EQ(reminders.due(up, 120, kTuesday, t).size(), 1u);  // the other, once
    // The next day's airing is another broadcast.
    EXPECT_EQ(reminders.due(up, 5, kTuesday.addDays(1), t).size(), 1u);
}

TEST(LiveTimes, ClockTextShowsUtcAndLocalTimeWithTheOffset) {
    const LocalClock clock = [] { return int64_t{(16 * 3600 + 5 * 60 + 9) * 1000 + 999}; };
    EXPECT_EQ(clockText(2, clock), "14:05:09 UTC  16:05:09 local (+2)");
    EXPECT_EQ(clockText(0, clock), "16:05:09 UTC  16:05:09 local");
    EXPECT_EQ(clockText(-5, clock), "21:05:09 UTC  16:05:09 local (-5)");
    EXPECT_EQ(clockText(17, clock), "23:05:09 UTC  16:05:09 local (+17)");
    EXPECT_EQ(zoneOffsetText(5.5), "+5.5");
    EXPECT_EQ(zoneOffsetText(-9.75), "-9.75");
    EXPECT_EQ(msToNextMinute(0), 60000);
    EXPECT_EQ(msToNextMinute(59999), 1);
    EXPECT_EQ(msToNextMinute(-1), 1);
}

TEST(LiveTimes, MinutesUntilAStartOrEnd) {
    struct Case {
        const char *utc;
        int t;
        bool onAir;
        int minutes;
    } cases[] = {
        {"1200-1300", 12 * 3600 + 30 * 60, true, 30},
        {"1200-1300", 11 * 3600 + 59 * 60 + 1, false, 1},
        {"1200-1300", 13 * 3600 + 1, false, 23 * 60},  // 22 h 59 min 59 s
        {"2300-0100", 23 * 3600 + 59 * 60, true, 61},
        {"2300-0100", 0, true, 60},
        {"0000-2400", 6 * 3600, true, 18 * 60},
    };
    for (const Case &c : cases) {
        const auto m = liveMinutes(c.utc, c.t);
        ASSERT_TRUE(m) << c.utc;
        EXPECT_EQ(m->onAir, c.onAir) << c.utc << " " << c.t;
        EXPECT_EQ(m->minutes, c.minutes) << c.utc << " " << c.t;
    }
    EXPECT_EQ(liveMinutesText("1200-1300", 12 * 3600), "Ends in 60");
    EXPECT_EQ(liveMinutesText("1200-1300", 11 * 3600), "Starts in 60");
    EXPECT_EQ(liveMinutesText("12x0-1300", 0), "");
    EXPECT_FALSE(liveMinutes("", 0));
}

TEST_F(FavouritesQueryTest, NextChangeIsTheNextStartOrASecondAfterAStop) {
    DatabaseSnapshot snapshot;
    snapshot.refresh(dir.file("dbase.lst"), log);
    ASSERT_FALSE(snapshot.records().empty());
    // The fixture's periods start at 1200, 2300, 2345, 0015 and 0045 and stop
    // at 1300, 0100, 0030, 0100 and 0200.
    EXPECT_EQ(secondsToNextChange(snapshot, 12 * 3600), 3600 + 1);
    EXPECT_EQ(secondsToNextChange(snapshot, 13 * 3600 + 1), 10 * 3600 - 1);
    EXPECT_EQ(secondsToNextChange(snapshot, 23 * 3600 + 50 * 60), 25 * 60);
    EXPECT_EQ(secondsToNextChange(snapshot, 2 * 3600 + 1), 10 * 3600 - 1);
    EXPECT_FALSE(secondsToNextChange(DatabaseSnapshot{}, 0));
}

TEST(LiveSettings, OffByDefaultAndWrittenOnlyOnceUsed) {
    TempDir dir;
    IniFile ini(dir.file("ondalis.ini"));
    EXPECT_EQ(loadLiveSettings(ini), LiveSettings{});
    saveLiveSettings(ini, LiveSettings{});
    EXPECT_FALSE(ini.sectionExists("Live"));
    LiveSettings s;
    s.clock = true;
    s.remindMinutes = 10;
    saveLiveSettings(ini, s);
    EXPECT_EQ(loadLiveSettings(ini), s);
    EXPECT_FALSE(ini.valueExists("Live", "Live now"));
    ini.writeInteger("Live", "Remind minutes", 500);  // out of bounds: the default
    EXPECT_EQ(loadLiveSettings(ini).remindMinutes, kDefaultReminderMinutes);
}

}  // namespace
