#include "settings/settings.h"

#include <limits>

#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "calendar/civildate.h"
#include "calendar/season.h"
#include "settings/settingsbounds.h"

namespace ondalis {

namespace {

std::string colKey(int n) {
    return "Col" + std::to_string(n);
}

}  // namespace

Settings loadSettings(const IniFile &ini) {
    Settings s;
    s.hidePanel = ini.readBool("Appearance", "Hide panel", s.hidePanel);
    s.width = ini.readInteger("Window", "W", s.width);
    s.height = ini.readInteger("Window", "H", s.height);
    s.top = ini.readInteger("Window", "Y", s.top);
    s.left = ini.readInteger("Window", "X", s.left);
    s.languagesDecoded = ini.readBool("Languages", "Decoded", s.languagesDecoded);
    s.ituDecoded = ini.readBool("ITU", "Decoded", s.ituDecoded);
    s.mostProbable = ini.readBool("ITU", "Mostprobable", s.mostProbable);
    s.trayIcon = ini.readBool("Appearance", "Tray icon", s.trayIcon);
    s.color = ini.readInteger("Appearance", "Color", s.color);
    s.fontColor = ini.readInteger("Appearance", "Font.Color", s.fontColor);
    s.stayOnTop = ini.readBool("Appearance", "Stay on top", s.stayOnTop);
    s.inBackground = ini.readBool("Appearance", "In background", s.inBackground);
    s.scheduleAddress = readScheduleAddress(ini);
    for (int n = 0; n < kResultColumns; ++n) {
        // A width outside the bounds counts as none stored.
        constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
        const int32_t width = boundColumnWidth(ini.readInteger("Columns", colKey(n), kNone), kNone);
        const auto i = static_cast<std::size_t>(n);
        s.columnWidthStored[i] = width != kNone;
        if (width != kNone) s.columnWidths[i] = width;
    }
    s.serverAddress = cutToShortText(ini.readString("Server", "Address", s.serverAddress));
    const int32_t port = ini.readInteger("Server", "Port", s.serverPort);
    if (port >= 0 && port <= 65535) s.serverPort = port;

    const std::string season = ini.readString("Database", "Season", "");
    if (Season::fromTag(season)) s.databaseSeason = season;
    s.scheduleCheck.enabled =
        ini.readBool("Database", "Check for new schedule", s.scheduleCheck.enabled);
    s.scheduleCheck.lastModified = cutToShortText(ini.readString("Database", "Last-Modified", ""));
    s.scheduleCheck.etag = cutToShortText(ini.readString("Database", "ETag", ""));
    const std::string lastCheck = ini.readString("Database", "Last check", "");
    if (parseIsoDate(lastCheck)) s.scheduleCheck.lastCheck = lastCheck;
    s.todayOnly = ini.readBool("Query", "Today only", s.todayOnly);
    const int32_t minutes = ini.readInteger("Query", "Next minutes", s.nextMinutes);
    if (minutes >= 1 && minutes <= kMaxNextMinutes) s.nextMinutes = minutes;
    return s;
}

void saveSettings(IniFile &ini, const Settings &s) {
    for (int n = 0; n < kResultColumns; ++n)
        ini.writeInteger("Columns", colKey(n), s.columnWidths[static_cast<std::size_t>(n)]);
    ini.writeInteger("Window", "W", s.width);
    ini.writeInteger("Window", "H", s.height);
    ini.writeInteger("Window", "X", s.left);
    ini.writeInteger("Window", "Y", s.top);
    ini.writeFloat("Time Shift", "UTC", s.zoneOffset);
    ini.writeString("Database", "Name", s.databaseName);
    ini.writeString("Database", "Talu filename", s.scheduleAddress);
    ini.writeBool("Languages", "Decoded", s.languagesDecoded);
    ini.writeBool("ITU", "Decoded", s.ituDecoded);
    ini.writeBool("ITU", "Mostprobable", s.mostProbable);
    ini.writeBool("Appearance", "Tray icon", s.trayIcon);
    ini.writeBool("Appearance", "In background", s.inBackground);
    ini.writeBool("Appearance", "Stay on top", s.stayOnTop);
    ini.writeBool("Appearance", "Hide panel", s.hidePanel);
    ini.writeInteger("Appearance", "Color", s.color);
    ini.writeInteger("Appearance", "Font.Color", s.fontColor);
    ini.writeString("Server", "Address", s.serverAddress);
    ini.writeInteger("Server", "Port", s.serverPort);

    const Settings defaults;
    auto keep = [&ini](const char *section, const char *key, bool isDefault) {
        return !isDefault || ini.valueExists(section, key);
    };
    writeDatabaseSeason(ini, s.databaseSeason);
    const ScheduleCheckState &check = s.scheduleCheck;
    if (keep("Database", "Check for new schedule", !check.enabled))
        ini.writeBool("Database", "Check for new schedule", check.enabled);
    if (keep("Database", "Last-Modified", check.lastModified.empty()))
        ini.writeString("Database", "Last-Modified", check.lastModified);
    if (keep("Database", "ETag", check.etag.empty()))
        ini.writeString("Database", "ETag", check.etag);
    if (keep("Database", "Last check", check.lastCheck.empty()))
        ini.writeString("Database", "Last check", check.lastCheck);
    if (keep("Query", "Today only", s.todayOnly == defaults.todayOnly))
        ini.writeBool("Query", "Today only", s.todayOnly);
    if (keep("Query", "Next minutes", s.nextMinutes == defaults.nextMinutes))
        ini.writeInteger("Query", "Next minutes", s.nextMinutes);
}

void writeDatabaseSeason(IniFile &ini, const std::string &tag) {
    if (!tag.empty() || ini.valueExists("Database", "Season"))
        ini.writeString("Database", "Season", tag);
}

std::string readScheduleAddress(const IniFile &ini) {
    return cutToShortText(ini.readString("Database", "Talu filename", kDefaultScheduleUrl));
}

std::optional<WindowGeometry> readDefaultWindowSize(const IniFile &ini) {
    std::string text = ini.readString("Default", "Window size", "");
    if (text.empty()) return std::nullopt;
    // A damaged value: behave as if nothing was stored.
    const auto left = parseInt32(extractField(text, '|'));
    const auto top = parseInt32(extractField(text, '|'));
    const auto width = parseInt32(extractField(text, '|'));
    const auto height = parseInt32(extractField(text, '|'));
    if (!left || !top || !width || !height) return std::nullopt;
    return WindowGeometry{*left, *top, *width, *height};
}

void writeDefaultWindowSize(IniFile &ini, const WindowGeometry &g) {
    ini.writeString("Default", "Window size",
                    std::to_string(g.left) + "|" + std::to_string(g.top) + "|" +
                        std::to_string(g.width) + "|" + std::to_string(g.height));
}

}  // namespace ondalis
