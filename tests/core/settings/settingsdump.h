// The settings of ondalis.ini as text, one field a line, for comparing what
// loadSettings reads with a stored dump; and the settings with every field off
// its default, for the files saveSettings writes.
#pragma once

#include <string>

#include "base/numbertext.h"
#include "settings/settings.h"

namespace ondalis::settingstest {

inline std::string dump(const Settings &s) {
    std::string out;
    const auto line = [&out](const char *name, const std::string &value) {
        out += std::string(name) + "=" + value + "\n";
    };
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    line("hidePanel", flag(s.hidePanel));
    line("trayIcon", flag(s.trayIcon));
    line("color", std::to_string(s.color));
    line("fontColor", std::to_string(s.fontColor));
    line("stayOnTop", flag(s.stayOnTop));
    line("inBackground", flag(s.inBackground));
    line("width", std::to_string(s.width));
    line("height", std::to_string(s.height));
    line("top", std::to_string(s.top));
    line("left", std::to_string(s.left));
    line("languagesDecoded", flag(s.languagesDecoded));
    line("ituDecoded", flag(s.ituDecoded));
    line("mostProbable", flag(s.mostProbable));
    line("scheduleAddress", s.scheduleAddress);
    for (std::size_t i = 0; i < s.columnWidths.size(); ++i)
        line(("column" + std::to_string(i)).c_str(),
             std::to_string(s.columnWidths[i]) + (s.columnWidthStored[i] ? " stored" : ""));
    line("zoneOffset", generalFloatText(s.zoneOffset));
    line("databaseName", s.databaseName);
    line("serverAddress", s.serverAddress);
    line("serverPort", std::to_string(s.serverPort));
    line("databaseSeason", s.databaseSeason);
    line("checkEnabled", flag(s.scheduleCheck.enabled));
    line("lastModified", s.scheduleCheck.lastModified);
    line("etag", s.scheduleCheck.etag);
    line("lastCheck", s.scheduleCheck.lastCheck);
    line("todayOnly", flag(s.todayOnly));
    line("nextMinutes", std::to_string(s.nextMinutes));
    return out;
}

// Every field off its default.
inline Settings changedSettings() {
    Settings s;
    s.hidePanel = true;
    s.trayIcon = true;
    s.color = 0x00FF8000;
    s.fontColor = 255;
    s.stayOnTop = true;
    s.inBackground = true;
    s.width = 700;
    s.height = 500;
    s.top = 12;
    s.left = -4;
    s.languagesDecoded = false;
    s.ituDecoded = false;
    s.mostProbable = true;
    s.scheduleAddress = "http://example.org/dx/sked-b25.csv";
    for (std::size_t i = 0; i < s.columnWidths.size(); ++i)
        s.columnWidths[i] = static_cast<int32_t>(30 + 7 * i);
    s.zoneOffset = -3.5;
    s.databaseName = "/opt/ondalis/dbase.lst";
    s.serverAddress = "0.0.0.0";
    s.serverPort = 2222;
    s.databaseSeason = "b25";
    s.scheduleCheck = {true, "Sun, 26 Oct 2025 01:00:00 GMT", "\"x1\"", "2025-11-02"};
    s.todayOnly = true;
    s.nextMinutes = 90;
    return s;
}

}  // namespace ondalis::settingstest
