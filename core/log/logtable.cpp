#include "log/logtable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ondalis {

namespace {

constexpr const char *kHeadings[kLogColumnCount] = {
    "UTC",  "kHz", "Station", "Language", "ITU",     "Target", "SINPO",
    "Site", "km",  "Notes",   "Receiver", "Antenna", "Changed"};

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Negative, 0 or positive as a is before, with or after b, ASCII case ignored.
int compareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

std::string *textField(LogEntry &e, int col) {
    switch (col) {
        case lcStation:
            return &e.station;
        case lcLanguage:
            return &e.language;
        case lcItu:
            return &e.itu;
        case lcTarget:
            return &e.target;
        case lcSite:
            return &e.site;
        case lcNotes:
            return &e.notes;
        case lcReceiver:
            return &e.receiver;
        case lcAntenna:
            return &e.antenna;
        default:
            return nullptr;
    }
}

}  // namespace

const char *logColumnHeading(int col) {
    return col >= 0 && col < kLogColumnCount ? kHeadings[col] : "";
}

std::string logCellText(const LogEntry &e, int col) {
    switch (col) {
        case lcUtc:
            return e.utc.size() == 19 && e.utc.compare(16, 3, ":00") == 0 ? e.utc.substr(0, 16)
                                                                          : e.utc;
        case lcKhz:
            return khzText(e.freqHz);
        case lcSinpo:
            return e.sinpo;
        case lcKm:
            return e.distanceKm ? std::to_string(std::lround(*e.distanceKm)) : std::string();
        case lcChanged:
            return e.changed;
        default: {
            const std::string *field = textField(const_cast<LogEntry &>(e), col);
            return field ? *field : std::string();
        }
    }
}

bool logColumnEditable(int col) {
    return col >= 0 && col < kLogColumnCount && col != lcKm && col != lcChanged;
}

std::string editLogCell(LogEntry &e, int col, std::string_view text) {
    text = trimmed(text);
    switch (col) {
        case lcUtc: {
            const auto utc = parseUtcText(text);
            if (!utc) return "\"" + std::string(text) + "\" is not a UTC time YYYY-MM-DD HH:MM";
            e.utc = *utc;
            return "";
        }
        case lcKhz: {
            const auto hz = parseKhz(text);
            if (!hz) return "\"" + std::string(text) + "\" is not a frequency in kHz";
            e.freqHz = *hz;
            return "";
        }
        case lcSinpo:
            if (!isValidSinpo(text))
                return "\"" + std::string(text) +
                       "\" is not a SINPO report: up to five grades 1 to 5, \"-\" for one not "
                       "given";
            e.sinpo = std::string(text);
            return "";
        default:
            if (std::string *field = textField(e, col)) {
                *field = asUtf8(text);
                return "";
            }
            return std::string(logColumnHeading(col)) + " is not edited";
    }
}

void sortLogEntries(std::vector<LogEntry> &entries, int col, bool ascending) {
    // The text keys once per entry, not once per comparison.
    const bool text = col != lcUtc && col != lcKhz && col != lcKm;
    std::vector<std::string> keys;
    if (text) {
        keys.reserve(entries.size());
        for (const LogEntry &e : entries) keys.push_back(logCellText(e, col));
    }
    // The key's order alone: -1, 0 or 1.
    const auto key = [&](std::size_t i, std::size_t j) -> int {
        const LogEntry &a = entries[i], &b = entries[j];
        switch (col) {
            case lcUtc:
                return a.utc < b.utc ? -1 : a.utc == b.utc ? 0 : 1;
            case lcKhz:
                return a.freqHz < b.freqHz ? -1 : a.freqHz == b.freqHz ? 0 : 1;
            case lcKm:
                if (a.distanceKm.has_value() != b.distanceKm.has_value())
                    return a.distanceKm ? -1 : 1;
                if (!a.distanceKm || *a.distanceKm == *b.distanceKm) return 0;
                return *a.distanceKm < *b.distanceKm ? -1 : 1;
            default: {
                const int c = compareText(keys[i], keys[j]);
                return c < 0 ? -1 : c > 0 ? 1 : 0;
            }
        }
    };
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const int k = key(i, j);
        // An unknown distance goes last whichever way the column is sorted.
        if (col == lcKm && entries[i].distanceKm.has_value() != entries[j].distanceKm.has_value())
            return entries[i].distanceKm.has_value();
        if (k != 0) return ascending ? k < 0 : k > 0;
        const LogEntry &a = entries[i], &b = entries[j];
        if (a.utc != b.utc) return a.utc < b.utc;
        return a.id < b.id;
    });
    std::vector<LogEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

bool logEntryMatches(const LogEntry &e, std::string_view text) {
    if (text.empty()) return true;
    for (int col = 0; col < kLogColumnCount; ++col) {
        const std::string cell = logCellText(e, col);
        const auto at = std::search(cell.begin(), cell.end(), text.begin(), text.end(),
                                    [](char x, char y) { return fold(x) == fold(y); });
        if (at != cell.end()) return true;
    }
    return false;
}

std::string heardStationKey(std::string_view station) {
    std::string key(trimmed(station));
    for (char &c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

}  // namespace ondalis
