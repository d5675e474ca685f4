// The new-schedule check follows the season: once today's season is newer than
// the station database's, it asks the user's address turned to today's season,
// and says the file is not published yet until the server has it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/civildate.h"
#include "station/schedulecheck.h"

using namespace ondalis;

TEST(ScheduleCheckSeason, TheAddressOfTodaysSeasonOnceTheDatabasesHasEnded) {
    const struct {
        const char *address;
        const char *databaseSeason;
        CivilDate today;
        std::optional<std::string> asked;
    } cases[] = {
        // b25 ran from 26 Oct 2025 to 28 Mar 2026; b26 begins on 25 Oct 2026.
        {"http://www.example.net/dx/sked-b25.csv", "b25", {2026, 3, 28}, std::nullopt},
        {"http://www.example.net/dx/sked-b25.csv",
         "b25",
         {2026, 3, 29},
         "http://www.example.net/dx/sked-a26.csv"},
        {"http://www.example.net/dx/sked-b25.csv",
         "b25",
         {2027, 1, 2},
         "http://www.example.net/dx/sked-b26.csv"},
        // Host, path and the letter's case kept; only the tag changes.
        {"https://b25.example.net:8080/b25/SKED-B25.CSV",
         "b25",
         {2027, 1, 2},
         "https://b25.example.net:8080/b25/SKED-B26.CSV"},
        // The database's season counts, not the address's.
        {"http://h/sked-a26.csv", "b26", {2027, 1, 2}, std::nullopt},
        {"http://h/sked-b26.csv", "a26", {2027, 1, 2}, "http://h/sked-b26.csv"},
        // No season known for the database: the address's own.
        {"http://h/sked-a26.csv", "", {2026, 9, 1}, std::nullopt},
        {"http://h/sked-a26.csv", "", {2026, 11, 1}, "http://h/sked-b26.csv"},
        // An address that names no season is asked as it is.
        {"http://h/Taludbase.csv", "b25", {2027, 1, 2}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.databaseSeason + " " + c.today.isoText());
        EXPECT_EQ(nextSeasonAddress(c.address, c.databaseSeason, c.today), c.asked);
    }
}

TEST(ScheduleCheckSeason, NotPublishedYet) {
    EXPECT_EQ(notPublishedYetText("http://www.example.net/dx/sked-b26.csv"),
              "sked-b26.csv is not published yet at http://www.example.net/dx/");
    EXPECT_TRUE(notPublishedStatus(404));
    EXPECT_TRUE(notPublishedStatus(410));
    EXPECT_FALSE(notPublishedStatus(500));
    EXPECT_FALSE(notPublishedStatus(0));
}
