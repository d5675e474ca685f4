#include "settings/settings.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "calendar/civildate.h"
#include "calendar/season.h"
#include "settings/settingsbounds.h"

namespace ondalis {

namespace {

template <class T>
SettingsField<T> of(T Settings::*member) {
    return [member](Settings &s) -> T & { return s.*member; };
}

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
                        .field = SettingsField<int32_t>(
                            [n](Settings &s) -> int32_t & { return s.columnWidths[n]; }),
                        .low = 0,
                        .high = kMaxColumnWidth,
                        .stored = [n](Settings &s) -> bool & { return s.columnWidthStored[n]; }});
    }
    const auto more = {
        SettingsKey{.section = "Window", .key = "W", .field = of(&Settings::width)},
        SettingsKey{.section = "Window", .key = "H", .field = of(&Settings::height)},
        SettingsKey{.section = "Window", .key = "X", .field = of(&Settings::left)},
        SettingsKey{.section = "Window", .key = "Y", .field = of(&Settings::top)},
        SettingsKey{.section = "Time Shift",
                    .key = "UTC",
                    .field = of(&Settings::zoneOffset),
                    .use = Use::WrittenOnly},
        SettingsKey{.section = "Database",
                    .key = "Name",
                    .field = of(&Settings::databaseName),
                    .use = Use::WrittenOnly},
        SettingsKey{.section = "Database",
                    .key = "Talu filename",
                    .field = of(&Settings::scheduleAddress),
                    .shortText = true},
        SettingsKey{
            .section = "Languages", .key = "Decoded", .field = of(&Settings::languagesDecoded)},
        SettingsKey{.section = "ITU", .key = "Decoded", .field = of(&Settings::ituDecoded)},
        SettingsKey{.section = "ITU", .key = "Mostprobable", .field = of(&Settings::mostProbable)},
        SettingsKey{.section = "Appearance", .key = "Tray icon", .field = of(&Settings::trayIcon)},
        SettingsKey{
            .section = "Appearance", .key = "In background", .field = of(&Settings::inBackground)},
        SettingsKey{
            .section = "Appearance", .key = "Stay on top", .field = of(&Settings::stayOnTop)},
        SettingsKey{
            .section = "Appearance", .key = "Hide panel", .field = of(&Settings::hidePanel)},
        SettingsKey{.section = "Appearance", .key = "Color", .field = of(&Settings::color)},
        SettingsKey{
            .section = "Appearance", .key = "Font.Color", .field = of(&Settings::fontColor)},
        SettingsKey{.section = "Server",
                    .key = "Address",
                    .field = of(&Settings::serverAddress),
                    .shortText = true},
        SettingsKey{.section = "Server",
                    .key = "Port",
                    .field = of(&Settings::serverPort),
                    .low = 0,
                    .high = 65535},
        SettingsKey{.section = "Database",
                    .key = "Season",
                    .field = of(&Settings::databaseSeason),
                    .use = Use::OnceUsed,
                    .valid = isSeasonTag},
        SettingsKey{.section = "Database",
                    .key = "Check for new schedule",
                    .field = SettingsField<bool>(
                        [](Settings &s) -> bool & { return s.scheduleCheck.enabled; }),
                    .use = Use::OnceUsed},
        SettingsKey{.section = "Database",
                    .key = "Last-Modified",
                    .field = SettingsField<std::string>(
                        [](Settings &s) -> std::string & { return s.scheduleCheck.lastModified; }),
                    .use = Use::OnceUsed,
                    .shortText = true},
        SettingsKey{.section = "Database",
                    .key = "ETag",
                    .field = SettingsField<std::string>(
                        [](Settings &s) -> std::string & { return s.scheduleCheck.etag; }),
                    .use = Use::OnceUsed,
                    .shortText = true},
        SettingsKey{.section = "Database",
                    .key = "Last check",
                    .field = SettingsField<std::string>(
                        [](Settings &s) -> std::string & { return s.scheduleCheck.lastCheck; }),
                    .use = Use::OnceUsed,
                    .valid = isIsoDate},
        SettingsKey{.section = "Query",
                    .key = "Today only",
                    .field = of(&Settings::todayOnly),
                    .use = Use::OnceUsed},
        SettingsKey{.section = "Query",
                    .key = "Next minutes",
                    .field = of(&Settings::nextMinutes),
                    .use = Use::OnceUsed,
                    .low = 1,
                    .high = kMaxNextMinutes},
    };
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

void readKey(const IniFile &ini, const SettingsKey &k, Settings &s) {
    std::visit(Overloaded{
                   [&](const SettingsField<bool> &f) {
                       bool &v = f(s);
                       v = ini.readBool(k.section, k.key, v);
                   },
                   [&](const SettingsField<int32_t> &f) {
                       int32_t &v = f(s);
                       const auto within = [&k](int32_t x) { return x >= k.low && x <= k.high; };
                       if (k.stored) {
                           // Read so that a value that is no number shows.
                           constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
                           const int32_t read = ini.readInteger(k.section, k.key, kNone);
                           k.stored(s) = read != kNone && within(read);
                           if (k.stored(s)) v = read;
                       } else if (const int32_t read = ini.readInteger(k.section, k.key, v);
                                  within(read)) {
                           v = read;
                       }
                   },
                   [&](const SettingsField<std::string> &f) {
                       std::string &v = f(s);
                       std::string read = ini.readString(k.section, k.key, v);
                       if (k.shortText) read = cutToShortText(std::move(read));
                       if (!k.valid || k.valid(read)) v = std::move(read);
                   },
                   [&](const SettingsField<double> &f) {
                       double &v = f(s);
                       v = ini.readFloat(k.section, k.key, v);
                   },
               },
               k.field);
}

void writeKey(IniFile &ini, const SettingsKey &k, Settings &s, Settings &defaults) {
    std::visit(
        [&](const auto &f) {
            const auto &v = f(s);
            if (k.use == SettingsKey::Use::OnceUsed && v == f(defaults) &&
                !ini.valueExists(k.section, k.key))
                return;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                ini.writeBool(k.section, k.key, v);
            else if constexpr (std::is_same_v<T, int32_t>)
                ini.writeInteger(k.section, k.key, v);
            else if constexpr (std::is_same_v<T, std::string>)
                ini.writeString(k.section, k.key, v);
            else
                ini.writeFloat(k.section, k.key, v);
        },
        k.field);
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
    Settings s;
    for (const SettingsKey &k : settingsKeys())
        if (k.use != SettingsKey::Use::WrittenOnly) readKey(ini, k, s);
    return s;
}

void saveSettings(IniFile &ini, const Settings &s) {
    Settings value = s;
    Settings defaults;
    for (const SettingsKey &k : settingsKeys()) writeKey(ini, k, value, defaults);
}

void writeDatabaseSeason(IniFile &ini, const std::string &tag) {
    Settings value;
    value.databaseSeason = tag;
    Settings defaults;
    writeKey(ini, keyOf("Database", "Season"), value, defaults);
}

std::string readScheduleAddress(const IniFile &ini) {
    Settings s;
    readKey(ini, keyOf("Database", "Talu filename"), s);
    return s.scheduleAddress;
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
