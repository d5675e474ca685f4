// The settings of ondalis.ini: every key the program reads or writes, with its
// type and default, and the load and save steps of start-up and close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "query/daylimits.h"
#include "station/schedulecheck.h"

namespace ondalis {

class IniFile;

constexpr int kResultColumns = 11;  // result grid columns 0 to 10

// Default schedule address.
inline const std::string kDefaultScheduleUrl = "http://www.ondalis.net/dx/sked-a15.csv";

struct Settings {
    // [Appearance]
    bool hidePanel = false;     // Hide panel
    bool trayIcon = false;      // Tray icon
    int32_t color = -16777201;  // Color (system button-face colour)
    int32_t fontColor = 0;      // Font.Color
    bool stayOnTop = false;     // Stay on top
    bool inBackground = false;  // In background
    // [Window]
    int32_t width = 800;   // W
    int32_t height = 600;  // H
    int32_t top = 0;       // Y
    int32_t left = 0;      // X
    // [Languages] Decoded
    bool languagesDecoded = true;
    // [ITU] Decoded, Mostprobable
    bool ituDecoded = true;
    bool mostProbable = false;
    // [Database] Talu filename
    std::string scheduleAddress = kDefaultScheduleUrl;
    // [Columns] Col0..Col10: the widths as read (the default for a width
    // outside 0..kMaxColumnWidth of settingsbounds.h). The window sets column 0 to 30
    // after applying them, whatever Col0 held; the saved value is the width the
    // column has at close.
    std::array<int32_t, kResultColumns> columnWidths{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60};
    // Which of those the file held as numbers: the window gives the others a
    // width that fits their data in its font.
    std::array<bool, kResultColumns> columnWidthStored{};
    // [Time Shift] UTC: zone offset in hours; written at close, never read.
    double zoneOffset = 0.0;
    // [Database] Name: current database file name; written at close, never read.
    std::string databaseName;
    // [Server] Address, Port: where the frequency server listens.
    std::string serverAddress = "127.0.0.1";
    int32_t serverPort = 22222;

    // Seasons, days and the new-schedule check. Each key is written only when
    // it differs from its default or the file holds it already, so that a
    // program that never used them writes the file as before.
    // [Database] Season: the season tag of the imported schedule ("b25"); empty
    // when its name carried none.
    std::string databaseSeason;
    // [Database] Check for new schedule, Last-Modified, ETag, Last check.
    ScheduleCheckState scheduleCheck;
    // [Query] Today only, Next minutes (1 to 1440).
    bool todayOnly = false;
    int32_t nextMinutes = kDefaultNextMinutes;
};

// Reads every key that start-up reads (Time Shift/UTC and Database/Name are
// never read: they keep the struct's defaults). Missing or unreadable values
// give the defaults. The window's geometry is bounded by the window, which
// knows the screens (settingsbounds.h).
Settings loadSettings(const IniFile &ini);

// Writes what the close step writes: the keys of loadSettings plus Time Shift/UTC
// and Database/Name. Server/Address and Server/Port are written too, so that the
// file shows where the server listens. Only changes ini in memory: call save().
void saveSettings(IniFile &ini, const Settings &s);

// The settings file of the program directory.
inline constexpr std::string_view kSettingsFileName = "ondalis.ini";

// [Database] Season := the tag of the imported schedule (empty when it had
// none), written as saveSettings writes it: only once used.
void writeDatabaseSeason(IniFile &ini, const std::string &tag);

// Reads the schedule address again (the control panel being hidden reads it anew).
std::string readScheduleAddress(const IniFile &ini);

// [Default] Window size: "left|top|width|height", used while the control panel
// is hidden.
struct WindowGeometry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};
// The geometry stored; nullopt when the key is empty or missing.
std::optional<WindowGeometry> readDefaultWindowSize(const IniFile &ini);
void writeDefaultWindowSize(IniFile &ini, const WindowGeometry &g);

}  // namespace ondalis
