#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/inifile.h"
#include "base/numbertext.h"
#include "settings/settings.h"
#include "settingsdump.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
  protected:
    fs::path dir;
    std::string path;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-set-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / "ondalis.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(SettingsFile, DefaultsOnFirstStart) {
    const IniFile ini(path);
    const Settings s = loadSettings(ini);
    EXPECT_FALSE(s.hidePanel);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.left, 0);
    EXPECT_TRUE(s.languagesDecoded);
    EXPECT_TRUE(s.ituDecoded);
    EXPECT_FALSE(s.mostProbable);
    EXPECT_FALSE(s.trayIcon);
    EXPECT_EQ(s.color, -16777201);
    EXPECT_EQ(s.fontColor, 0);
    EXPECT_FALSE(s.stayOnTop);
    EXPECT_FALSE(s.inBackground);
    EXPECT_EQ(s.scheduleAddress.substr(0, 7), "http://");
    EXPECT_TRUE(s.scheduleAddress.ends_with("/dx/sked-a15.csv"));
    for (int32_t w : s.columnWidths) EXPECT_EQ(w, 60);
    EXPECT_EQ(s.serverAddress, "127.0.0.1");
    EXPECT_EQ(s.serverPort, 22222);
    EXPECT_FALSE(readDefaultWindowSize(ini).has_value());
}

TEST_F(SettingsFile, ReadsWhatIsStoredAndDefaultsTheRest) {
    std::ofstream(path) << "[Columns]\nCol3=120\nCol0=100\nCol5=wide\n[Window]\nW=700\n"
                           "[ITU]\nMostprobable=5\nDecoded=0\n[Time Shift]\nUTC=9\n"
                           "[Database]\nName=/x/other.lst\nTalu filename=http://h/x.csv\n"
                           "[Server]\nAddress=0.0.0.0\nPort=70000\n";
    const Settings s = loadSettings(IniFile(path));
    EXPECT_EQ(s.columnWidths[3], 120);
    EXPECT_EQ(s.columnWidths[0], 100);  // as read; the window then sets column 0 to 30
    EXPECT_EQ(s.columnWidths[5], 60);
    EXPECT_EQ(s.width, 700);
    EXPECT_EQ(s.height, 600);
    EXPECT_TRUE(s.mostProbable);
    EXPECT_FALSE(s.ituDecoded);
    EXPECT_EQ(s.zoneOffset, 0.0);   // never read
    EXPECT_EQ(s.databaseName, "");  // never read
    EXPECT_EQ(s.scheduleAddress, "http://h/x.csv");
    EXPECT_EQ(s.serverAddress, "0.0.0.0");
    EXPECT_EQ(s.serverPort, 22222);  // out of range: the default
}

TEST_F(SettingsFile, CloseWritesTheZoneOffsetInTheDecimalMark) {
    // Every key and its place in the file: test_settingskeys.cpp.
    const char savedMark = decimalMark();
    setDecimalMark(',');
    {
        IniFile ini(path);
        saveSettings(ini, settingstest::changedSettings());
        ini.save();
    }
    const IniFile ini(path);
    EXPECT_EQ(ini.readString("Time Shift", "UTC", ""), "-3,5");
    EXPECT_EQ(ini.readString("Database", "Name", ""), "/opt/ondalis/dbase.lst");
    EXPECT_EQ(ini.readString("Appearance", "Hide panel", ""), "1");
    EXPECT_EQ(loadSettings(ini).zoneOffset, 0.0);  // written only
    setDecimalMark(savedMark);
}

TEST_F(SettingsFile, PanelHiddenGeometry) {
    IniFile ini(path);
    writeDefaultWindowSize(ini, {10, 20, 300, 400});
    EXPECT_EQ(ini.readString("Default", "Window size", ""), "10|20|300|400");
    const auto g = readDefaultWindowSize(ini);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->left, 10);
    EXPECT_EQ(g->top, 20);
    EXPECT_EQ(g->width, 300);
    EXPECT_EQ(g->height, 400);

    struct Case {
        const char *stored;
        bool present;
        int32_t width;
    };
    const Case cases[] = {
        {"1|2|3", true, 3},               // a missing field reads 0
        {"a|b|c|d", true, 0},             // unreadable fields read 0
        {"1|2|99999999999|4", false, 0},  // an overflow: as if nothing were stored
    };
    for (const auto &c : cases) {
        ini.writeString("Default", "Window size", c.stored);
        const auto r = readDefaultWindowSize(ini);
        ASSERT_EQ(r.has_value(), c.present) << c.stored;
        if (r) {
            EXPECT_EQ(r->width, c.width) << c.stored;
        }
    }
}

TEST_F(SettingsFile, ScheduleAddressIsShortText) {
    std::ofstream(path) << "[Database]\nTalu filename=http://h/" << std::string(400, 'p') << "\n";
    EXPECT_EQ(readScheduleAddress(IniFile(path)).size(), 255u);
}

TEST_F(SettingsFile, SeasonDaysAndCheckKeysOnlyOnceUsed) {
    // Never used: the file is written as before, without them.
    {
        IniFile ini(path);
        saveSettings(ini, Settings());
        ini.save();
    }
    const std::string untouched = IniFile(path).text();
    for (const char *key : {"Season", "Check for new schedule", "Last-Modified", "ETag",
                            "Last check", "Today only", "Next minutes"})
        EXPECT_EQ(untouched.find(key), std::string::npos) << key;

    Settings s;
    s.databaseSeason = "b25";
    s.scheduleCheck = {true, "Sun, 26 Oct 2025 01:00:00 GMT", "\"x1\"", "2025-11-02"};
    s.todayOnly = true;
    s.nextMinutes = 90;
    {
        IniFile ini(path);
        saveSettings(ini, s);
        ini.save();
    }
    const Settings back = loadSettings(IniFile(path));
    EXPECT_EQ(back.databaseSeason, "b25");
    EXPECT_TRUE(back.scheduleCheck.enabled);
    EXPECT_EQ(back.scheduleCheck.lastModified, "Sun, 26 Oct 2025 01:00:00 GMT");
    EXPECT_EQ(back.scheduleCheck.etag, "\"x1\"");
    EXPECT_EQ(back.scheduleCheck.lastCheck, "2025-11-02");
    EXPECT_TRUE(back.todayOnly);
    EXPECT_EQ(back.nextMinutes, 90);

    // Turned off again: the keys that are there follow.
    {
        IniFile ini(path);
        saveSettings(ini, Settings());
        ini.save();
    }
    const IniFile again(path);
    EXPECT_EQ(again.readString("Query", "Today only", ""), "0");
    EXPECT_EQ(again.readString("Database", "Check for new schedule", ""), "0");
    EXPECT_EQ(again.readString("Database", "Season", "x"), "");
}

TEST_F(SettingsFile, DamagedSeasonDaysAndCheckValuesGiveDefaults) {
    std::ofstream(path) << "[Database]\nSeason=winter\nLast check=yesterday\n"
                           "[Query]\nNext minutes=0\nToday only=yes\n";
    Settings s = loadSettings(IniFile(path));
    EXPECT_EQ(s.databaseSeason, "");
    EXPECT_EQ(s.scheduleCheck.lastCheck, "");
    EXPECT_EQ(s.nextMinutes, 60);
    EXPECT_FALSE(s.todayOnly);
    std::ofstream(path) << "[Query]\nNext minutes=1441\n";
    EXPECT_EQ(loadSettings(IniFile(path)).nextMinutes, 60);
    EXPECT_FALSE(loadSettings(IniFile(path)).scheduleCheck.enabled);
}

// A server may send any validator: one that cannot go back as it came (control
// characters, blanks at its ends, longer than a short text) is not kept, so
// the next check asks without it; sound ones are kept and read back exactly.
TEST_F(SettingsFile, OnlyValidatorsThatGoBackAsTheyCameAreKept) {
    struct Case {
        std::string sent;
        bool kept;
    } cases[] = {
        {"\"5f3a-1b2c\"", true},
        {"W/\"weak\"", true},
        {"Tue, 03 Mar 2026 10:00:00 GMT", true},
        {"\"tab\tinside\"", true},
        {"\"trailing\" ", false},
        {" \"leading\"", false},
        {"\"bell\x07\"", false},
        {std::string("\"nul\0\"", 6), false},
        {"\"del\x7f\"", false},
        {"\"" + std::string(300, 'x') + "\"", false},
        {"", false},
    };
    for (const Case &c : cases) {
        Settings s;
        rememberDownload(s.scheduleCheck, c.sent, c.sent);
        IniFile ini(path);
        saveSettings(ini, s);
        ini.save();
        const ScheduleCheckState back = loadSettings(IniFile(path)).scheduleCheck;
        EXPECT_EQ(back.etag, c.kept ? c.sent : "") << c.sent;
        EXPECT_EQ(back.lastModified, c.kept ? c.sent : "") << c.sent;
    }
    // Damaged in the file: not sent.
    std::ofstream(path) << "[Database]\nETag=\"ok\"\x01\nLast-Modified=Tue, 03 Mar 2026\n";
    const ScheduleCheckState read = loadSettings(IniFile(path)).scheduleCheck;
    EXPECT_EQ(read.etag, "");
    EXPECT_EQ(read.lastModified, "Tue, 03 Mar 2026");
}
