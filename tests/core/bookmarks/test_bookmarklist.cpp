// The rules bookmarks are made by: frequencies in Hz, on the air within a
// stretch of the day, broadcasts joined per frequency and time, JSON strings,
// and the settings of section "Bookmarks".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/inifile.h"
#include "bookmarks/bookmarklist.h"
#include "bookmarks/bookmarksettings.h"
#include "dbtestutil.h"

using namespace ondalis;

namespace {

int hhmm(int h, int m) {
    return h * 3600 + m * 60;
}

Broadcast broadcast(std::int64_t hz, std::string station, int start, int stop,
                    std::string language = "English") {
    Broadcast b;
    b.hz = hz;
    b.station = std::move(station);
    b.start = start;
    b.stop = stop;
    char utc[16];
    std::snprintf(utc, sizeof utc, "%02d%02d-%02d%02d", start / 3600, start / 60 % 60, stop / 3600,
                  stop / 60 % 60);
    b.utc = utc;
    b.language = std::move(language);
    return b;
}

TEST(BookmarkRules, FrequencyCellsInHz) {
    const std::vector<std::pair<const char *, std::optional<std::int64_t>>> cases{
        {" 6070.0", 6070000}, {"6070,5", 6070500},    {"  16.3", 16300},  {"9420.55", 9420550},
        {"17", 17000},        {"5000.1239", 5000123}, {"", std::nullopt}, {"  x", std::nullopt}};
    for (const auto &[cell, hz] : cases) EXPECT_EQ(frequencyHz(cell), hz) << cell;
}

TEST(BookmarkRules, OnTheAirWithinAStretch) {
    struct Case {
        int start, stop, from, seconds;
        bool on;
    };
    const std::vector<Case> cases{
        {hhmm(6, 0), hhmm(7, 0), hhmm(5, 0), 3600, false},      // ends where it starts
        {hhmm(6, 0), hhmm(7, 0), hhmm(5, 1), 3600, true},       // a minute of it
        {hhmm(6, 0), hhmm(7, 0), hhmm(7, 0), 3600, false},      // over at its stop
        {hhmm(6, 0), hhmm(7, 0), hhmm(6, 59), 60, true},        // its last minute
        {hhmm(23, 0), hhmm(1, 0), hhmm(0, 30), 60, true},       // over midnight, after it
        {hhmm(23, 0), hhmm(1, 0), hhmm(12, 0), 3600, false},    // over midnight, not at noon
        {hhmm(2, 0), hhmm(3, 0), hhmm(23, 0), 4 * 3600, true},  // the stretch runs past midnight
        {hhmm(2, 0), hhmm(3, 0), hhmm(23, 0), 3 * 3600, false},
        {0, kDaySeconds, hhmm(13, 0), 60, true},                  // all day
        {hhmm(5, 0), hhmm(5, 0), hhmm(13, 0), 60, true},          // start = stop: all day
        {hhmm(6, 0), hhmm(7, 0), hhmm(8, 0), kDaySeconds, true},  // a whole day takes all
        {hhmm(6, 0), hhmm(7, 0), hhmm(6, 30), 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(onAirWithin(c.start, c.stop, c.from, c.seconds), c.on)
            << c.start << "-" << c.stop << " from " << c.from << " for " << c.seconds;
}

TEST(BookmarkRules, BroadcastsAtOneTimeOnOneFrequencyAreJoined) {
    const std::vector<Broadcast> all{
        broadcast(6070000, "Channel 292", 0, kDaySeconds, "German"),
        broadcast(9420000, "Late", hhmm(22, 0), hhmm(23, 0)),
        broadcast(6070000, "CFRX Toronto", 0, kDaySeconds),
        broadcast(9420000, "Early", hhmm(6, 0), hhmm(7, 0)),
        // A chain: 0630-0800 meets Early and 0730-0900, which does not meet Early.
        broadcast(9420000, "Bridge", hhmm(6, 30), hhmm(8, 0)),
        broadcast(9420000, "Later", hhmm(7, 30), hhmm(9, 0)),
        // Early again, meeting Later: one name with both its periods.
        broadcast(9420000, "Early", hhmm(8, 30), hhmm(9, 30)),
        // The same station again (another line of days) adds nothing to the name.
        broadcast(6070000, "Channel 292", 0, kDaySeconds, "German"),
    };
    const auto bms = makeBookmarks(all);
    ASSERT_EQ(bms.size(), 3u);
    EXPECT_EQ(bms[0].hz, 6070000);
    EXPECT_EQ(bms[0].name, "Channel 292 / CFRX Toronto");
    EXPECT_EQ(bms[0].timedName, "Channel 292 / CFRX Toronto (0000-2400)");
    EXPECT_EQ(bms[0].tags, (std::vector<std::string>{"German", "English"}));
    EXPECT_EQ(bms[0].members, (std::vector<std::size_t>{0, 2, 7}));
    EXPECT_EQ(bms[1].timedName,
              "Early (0600-0700, 0830-0930) / Bridge (0630-0800) / Later (0730-0900)");
    EXPECT_EQ(bms[1].utc, "0600-0700 / 0630-0800 / 0730-0900 / 0830-0930");
    EXPECT_EQ(bms[2].timedName, "Late (2200-2300)");

    const auto perFrequency = makeBookmarks(all, BookmarkJoin::SameFrequency);
    ASSERT_EQ(perFrequency.size(), 2u);
    EXPECT_EQ(perFrequency[1].name, "Late / Early / Bridge / Later");
}

TEST(BookmarkRules, NamesAreUtf8AndSideBandsNarrow) {
    Broadcast b = broadcast(7000000,
                            "Radio Fran\xE7"
                            "a",
                            0, hhmm(1, 0),
                            "Fran\xE7"
                            "ais");
    b.modulation = "usb";
    Broadcast none = broadcast(8000000, "Nobody", 0, hhmm(1, 0), "");
    const auto bms = makeBookmarks({b, none});
    EXPECT_EQ(bms[0].name,
              "Radio Fran\xC3\xA7"
              "a");
    EXPECT_EQ(bms[0].tags, (std::vector<std::string>{"Fran\xC3\xA7"
                                                     "ais"}));
    EXPECT_EQ(bms[0].mode, BookmarkMode::Usb);
    EXPECT_EQ(bms[0].bandwidth, 2800);
    EXPECT_EQ(bms[1].tags, (std::vector<std::string>{kUntaggedTag}));
    EXPECT_EQ(bms[1].bandwidth, 10000);
}

TEST(BookmarkRules, JsonStringsParseBackToTheirText) {
    const std::vector<std::string> texts{"plain",
                                         "quote \" and \\ backslash",
                                         "tab\tline\nend\r",
                                         std::string("nul\0byte", 8),
                                         "\x01\x1f\x7f",
                                         "Fran\xC3\xA7"
                                         "ais \xE2\x82\xAC",
                                         "</script>"};
    for (const std::string &t : texts)
        EXPECT_EQ(nlohmann::json::parse(jsonString(t)).get<std::string>(), t);
}

TEST(BookmarkRules, SettingsStayOutOfAFileThatNeverUsedThem) {
    dbtest::TempDir dir;
    const std::string path = dir.file("ondalis.ini");
    dbtest::writeFile(path, "[Window]\r\nW=800\r\n");
    IniFile ini(path);
    saveBookmarkSettings(ini, BookmarkSettings{});
    ini.save();
    EXPECT_EQ(dbtest::readFile(path), "[Window]\r\nW=800\r\n");

    BookmarkSettings s;
    s.format = BookmarkFormat::OpenWebRx;
    s.file = "/srv/owrx/bookmarks.json";
    s.hours = 6;
    s.keepCurrent = true;
    s.minutes = 5;
    saveBookmarkSettings(ini, s);
    ini.save();
    EXPECT_EQ(loadBookmarkSettings(IniFile(path)), s);
    // Back to the defaults: the section stays, with the defaults.
    saveBookmarkSettings(ini, BookmarkSettings{});
    ini.save();
    EXPECT_EQ(loadBookmarkSettings(IniFile(path)), BookmarkSettings{});
}

TEST(BookmarkRules, DamagedSettingsGiveTheirDefaults) {
    dbtest::TempDir dir;
    const std::string path = dir.file("ondalis.ini");
    dbtest::writeFile(
        path, "[Bookmarks]\r\nFormat=winrad\r\nHours=25\r\nMinutes=0\r\nKeep current=1\r\n");
    const BookmarkSettings s = loadBookmarkSettings(IniFile(path));
    EXPECT_EQ(s.format, BookmarkFormat::Gqrx);
    EXPECT_EQ(s.hours, BookmarkSettings::kDefaultHours);
    EXPECT_EQ(s.minutes, BookmarkSettings::kDefaultMinutes);
    EXPECT_FALSE(s.keepCurrent);  // no file to keep current
}

}  // namespace
