// The settings of ondalis.ini: every key the program reads or writes, with its
// type and default, and the load and save steps of start-up and close. Both
// steps run over one list of the keys (settingsKeys): a new key is one field of
// Settings, with its default, and one entry of that list (base/inikeys.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/inikeys.h"
#include "query/daylimits.h"
#include "station/schedulecheck.h"

namespace ondalis {

constexpr int kResultColumns = 11;  // result grid columns 0 to 10

// Default schedule address.
inline const std::string kDefaultScheduleUrl = "http://www.ondalis.net/dx/sked-a15.csv";

// What ondalis.ini holds, each field with its default; the key of each field
// is in settingsKeys().
struct Settings {
    // The window's modes and colours.
    bool hidePanel = false;
    bool trayIcon = false;
    int32_t color = -16777201;  // the system button-face colour
    int32_t fontColor = 0;
    bool stayOnTop = false;
    bool inBackground = false;
    // The window's size and place.
    int32_t width = 800;
    int32_t height = 600;
    int32_t top = 0;
    int32_t left = 0;
    // The query's check boxes.
    bool languagesDecoded = true;
    bool ituDecoded = true;
    bool mostProbable = false;
    std::string scheduleAddress = kDefaultScheduleUrl;
    // The result grid's column widths as read (the default for a width outside
    // 0..kMaxColumnWidth of settingsbounds.h). The window sets column 0 to 30
    // after applying them, whatever the file held; the saved value is the width
    // the column has at close.
    std::array<int32_t, kResultColumns> columnWidths{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60};
    // Which of those the file held as numbers: the window gives the others a
    // width that fits their data in its font.
    std::array<bool, kResultColumns> columnWidthStored{};
    // The zone offset in hours and the current database file name: written at
    // close, never read.
    double zoneOffset = 0.0;
    std::string databaseName;
    // Where the frequency server listens.
    std::string serverAddress = "127.0.0.1";
    int32_t serverPort = 22222;

    // Seasons, days and the new-schedule check: keys used once (see
    // IniKeyUse::OnceUsed).
    // The season tag of the imported schedule ("b25"); empty when its name
    // carried none.
    std::string databaseSeason;
    ScheduleCheckState scheduleCheck;
    // "Today only" and how many minutes ahead "Next" looks (1 to 1440).
    bool todayOnly = false;
    int32_t nextMinutes = kDefaultNextMinutes;
    // Before an import replaces the database, a window shows what changes
    // (added, removed and moved broadcasts); off unless the user turns it on.
    bool showChangesBeforeImport = false;
};

// One key of ondalis.ini held by Settings (base/inikeys.h).
using SettingsKey = IniKey<Settings>;

// Every key of Settings, in the order the close step writes them; so a new
// file holds its sections and keys in this order.
const std::vector<SettingsKey> &settingsKeys();

// Reads every key that start-up reads (those written only keep the struct's
// defaults). Missing or unreadable values give the defaults. The window's
// geometry is bounded by the window, which knows the screens
// (settingsbounds.h).
Settings loadSettings(const IniFile &ini);

// Writes what the close step writes: every key, those used once only when used.
// Server/Address and Server/Port are always written, so that the file shows
// where the server listens. Only changes ini in memory: call save().
void saveSettings(IniFile &ini, const Settings &s);

// The settings file of the program directory.
inline constexpr std::string_view kSettingsFileName = "ondalis.ini";

// [Database] Season := the tag of the imported schedule (empty when it had
// none), written as saveSettings writes it: only once used.
void writeDatabaseSeason(IniFile &ini, const std::string &tag);

// Reads the schedule address again (the control panel being hidden reads it
// anew), as loadSettings reads it.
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
