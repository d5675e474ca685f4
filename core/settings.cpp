#include "settings.h"

#include "errors.h"
#include "inifile.h"
#include "numbertext.h"
#include "textroutines.h"

namespace {

// Loading and saving both build the key here, so the column numbers in the file, Col0 to Col10,
// stay the same on both sides.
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
    for (int n = 0; n < kResultColumns; ++n)
        s.columnWidths[static_cast<std::size_t>(n)] =
            ini.readInteger("Columns", colKey(n), s.columnWidths[static_cast<std::size_t>(n)]);
    s.serverAddress = cutToShortText(ini.readString("Server", "Address", s.serverAddress));
    const int32_t port = ini.readInteger("Server", "Port", s.serverPort);
    if (port >= 0 && port <= 65535) s.serverPort = port;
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
}

std::string readScheduleAddress(const IniFile &ini) {
    // loadSettings uses this too, so both ways of reading the address share one default and one
    // length limit.
    return cutToShortText(ini.readString("Database", "Talu filename", kDefaultScheduleUrl));
}

std::optional<WindowGeometry> readDefaultWindowSize(const IniFile &ini) {
    std::string text = ini.readString("Default", "Window size", "");
    if (text.empty()) return std::nullopt;
    WindowGeometry g;
    // Each extractField call takes the next field off the front of text, so these lines must keep
    // the order in which writeDefaultWindowSize joins them: "10|20|800|600" gives left 10, top 20,
    // width 800 and height 600. An overflow in one field discards all four. Whether the window
    // fits a screen is not tested here; saneWindowGeometry does that.
    try {
        g.left = parseIntStrict(extractField(text, '|'));
        g.top = parseIntStrict(extractField(text, '|'));
        g.width = parseIntStrict(extractField(text, '|'));
        g.height = parseIntStrict(extractField(text, '|'));
    } catch (const IntOverflowError &) {
        // A damaged value: behave as if nothing was stored.
        return std::nullopt;
    }
    return g;
}

void writeDefaultWindowSize(IniFile &ini, const WindowGeometry &g) {
    ini.writeString("Default", "Window size",
                    std::to_string(g.left) + "|" + std::to_string(g.top) + "|" +
                        std::to_string(g.width) + "|" + std::to_string(g.height));
}
