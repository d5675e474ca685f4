#include "settings/settings.h"

#include <stdexcept>

#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "calendar/civildate.h"
#include "calendar/season.h"
#include "settings/settingsbounds.h"
#include "station/schedulecheck.h"

namespace ondalis {

namespace {

bool isSeasonTag(std::string_view text) {
    return Season::fromTag(text).has_value();
}

bool isIsoDate(std::string_view text) {
    return parseIsoDate(text).has_value();
}

std::vector<SettingsKey> makeSettingsKeys() {
    using Use = SettingsKey::Use;
    std::vector<SettingsKey> keys;
    // The widths as read (a width outside 0..kMaxColumnWidth counts as none
    // stored).
    for (std::size_t n = 0; n < static_cast<std::size_t>(kResultColumns); ++n) {
        keys.push_back({.section = "Columns",
                        .key = "Col" + std::to_string(n),
                        .field = IniField<Settings, int32_t>(
                            [n](Settings &s) -> int32_t & { return s.columnWidths[n]; }),
                        .low = 0,
                        .high = kMaxColumnWidth,
                        .stored = [n](Settings &s) -> bool & { return s.columnWidthStored[n]; }});
    }
    const auto more = {
        SettingsKey{.section = "Window", .key = "W", .field = iniField(&Settings::width)},
        SettingsKey{.section = "Window", .key = "H", .field = iniField(&Settings::height)},
        SettingsKey{.section = "Window", .key = "X", .field = iniField(&Settings::left)},
        SettingsKey{.section = "Window", .key = "Y", .field = iniField(&Settings::top)},
        SettingsKey{.section = "Time Shift",
                    .key = "UTC",
                    .field = iniField(&Settings::zoneOffset),
                    .use = Use::WrittenOnly},
        SettingsKey{.section = "Database",
                    .key = "Name",
                    .field = iniField(&Settings::databaseName),
                    .use = Use::WrittenOnly},
        SettingsKey{.section = "Database",
                    .key = "Talu filename",
                    .field = iniField(&Settings::scheduleAddress),
                    .shortText = true},
        SettingsKey{.section = "Languages",
                    .key = "Decoded",
                    .field = iniField(&Settings::languagesDecoded)},
        SettingsKey{.section = "ITU", .key = "Decoded", .field = iniField(&Settings::ituDecoded)},
        SettingsKey{
            .section = "ITU", .key = "Mostprobable", .field = iniField(&Settings::mostProbable)},
        SettingsKey{
            .section = "Appearance", .key = "Tray icon", .field = iniField(&Settings::trayIcon)},
        SettingsKey{.section = "Appearance",
                    .key = "In background",
                    .field = iniField(&Settings::inBackground)},
        SettingsKey{
            .section = "Appearance", .key = "Stay on top", .field = iniField(&Settings::stayOnTop)},
        SettingsKey{
            .section = "Appearance", .key = "Hide panel", .field = iniField(&Settings::hidePanel)},
        SettingsKey{.section = "Appearance", .key = "Color", .field = iniField(&Settings::color)},
        SettingsKey{
            .section = "Appearance", .key = "Font.Color", .field = iniField(&Settings::fontColor)},
        SettingsKey{.section = "Server",
                    .key = "Address",
                    .field = iniField(&Settings::serverAddress),
                    .shortText = true},
        SettingsKey{.section = "Server",
                    .key = "Port",
                    .field = iniField(&Settings::serverPort),
                    .low = 0,
                    .high = 65535},
        SettingsKey{.section = "Database",
                    .key = "Season",
                    .field = iniField(&Settings::databaseSeason),
                    .use = Use::OnceUsed,
                    .valid = isSeasonTag},
        SettingsKey{.section = "Database",
                    .key = "Check for new schedule",
                    .field = IniField<Settings, bool>(
                        [](Settings &s) -> bool & { return s.scheduleCheck.enabled; }),
                    .use = Use::OnceUsed},
        // A validator damaged in the file is not sent: the check asks without it.
        SettingsKey{.section = "Database",
                    .key = "Last-Modified",
                    .field = IniField<Settings, std::string>(
                        [](Settings &s) -> std::string & { return s.scheduleCheck.lastModified; }),
                    .use = Use::OnceUsed,
                    .valid = validatorUsable},
        SettingsKey{.section = "Database",
                    .key = "ETag",
                    .field = IniField<Settings, std::string>(
                        [](Settings &s) -> std::string & { return s.scheduleCheck.etag; }),
                    .use = Use::OnceUsed,
                    .valid = validatorUsable},
        SettingsKey{.section = "Database",
                    .key = "Last check",
                    .field = IniField<Settings, std::string>(
                        [](Settings &s) -> std::string & { return s.scheduleCheck.lastCheck; }),
                    .use = Use::OnceUsed,
                    .valid = isIsoDate},
        SettingsKey{.section = "Query",
                    .key = "Today only",
                    .field = iniField(&Settings::todayOnly),
                    .use = Use::OnceUsed},
        SettingsKey{.section = "Query",
                    .key = "Next minutes",
                    .field = iniField(&Settings::nextMinutes),
                    .use = Use::OnceUsed,
                    .low = 1,
                    .high = kMaxNextMinutes},
        SettingsKey{.section = "Database",
                    .key = "Show changes before import",
                    .field = iniField(&Settings::showChangesBeforeImport),
                    .use = Use::OnceUsed},
    };
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

const SettingsKey &keyOf(std::string_view section, std::string_view key) {
    for (const SettingsKey &k : settingsKeys())
        if (k.section == section && k.key == key) return k;
    throw std::logic_error("no settings key " + std::string(section) + "/" + std::string(key));
}

}  // namespace

const std::vector<SettingsKey> &settingsKeys() {
    static const std::vector<SettingsKey> keys = makeSettingsKeys();
    return keys;
}

Settings loadSettings(const IniFile &ini) {
    return readIniKeys(ini, settingsKeys());
}

void saveSettings(IniFile &ini, const Settings &s) {
    writeIniKeys(ini, settingsKeys(), s);
}

void writeDatabaseSeason(IniFile &ini, const std::string &tag) {
    Settings value;
    value.databaseSeason = tag;
    Settings defaults;
    writeIniKey(ini, keyOf("Database", "Season"), value, defaults);
}

std::string readScheduleAddress(const IniFile &ini) {
    Settings s;
    readIniKey(ini, keyOf("Database", "Talu filename"), s);
    return s.scheduleAddress;
}

namespace {
// The panel-hidden geometry, "left|top|width|height".
constexpr const char *kWindowSizeSection = "Default";
constexpr const char *kWindowSizeKey = "Window size";
}  // namespace

std::optional<WindowGeometry> readDefaultWindowSize(const IniFile &ini) {
    std::string text = ini.readString(kWindowSizeSection, kWindowSizeKey, "");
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
    ini.writeString(kWindowSizeSection, kWindowSizeKey,
                    std::to_string(g.left) + "|" + std::to_string(g.top) + "|" +
                        std::to_string(g.width) + "|" + std::to_string(g.height));
}

}  // namespace ondalis
