#include "log/logentry.h"

#include <cstdio>
#include <ctime>

#include "base/charset.h"
#include "calendar/civildate.h"

namespace ondalis {

namespace {

bool digits(std::string_view t, std::size_t at, std::size_t n, int &value) {
    if (at + n > t.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        value = value * 10 + (t[i] - '0');
    }
    return true;
}

// Whole units and up to `scale` decimals (mark "." or ",") as a count of the
// smallest unit; none for anything else or above limit.
std::optional<int64_t> parseDecimal(std::string_view t, int scale, int64_t limit) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    int64_t whole = 0;
    std::size_t i = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        whole = whole * 10 + (t[i] - '0');
        if (whole > limit) return std::nullopt;
        any = true;
    }
    int64_t frac = 0;
    int places = 0;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            any = true;
            if (places == scale) {
                if (t[i] != '0') return std::nullopt;  // finer than the unit
                continue;
            }
            frac = frac * 10 + (t[i] - '0');
            ++places;
        }
    }
    if (!any || i != t.size()) return std::nullopt;
    for (; places < scale; ++places) frac *= 10;
    int64_t unit = 1;
    for (int k = 0; k < scale; ++k) unit *= 10;
    const int64_t value = whole * unit + frac;
    if (value <= 0 || value > limit * unit) return std::nullopt;
    return value;
}

std::string decimalText(int64_t value, int scale, int minPlaces) {
    int64_t unit = 1;
    for (int k = 0; k < scale; ++k) unit *= 10;
    std::string frac = std::to_string(value % unit);
    frac.insert(0, static_cast<std::size_t>(scale) - frac.size(), '0');
    while (frac.size() > static_cast<std::size_t>(minPlaces) && frac.back() == '0') frac.pop_back();
    std::string text = std::to_string(value / unit);
    if (!frac.empty()) text += "." + frac;
    return text;
}

constexpr int64_t kMaxKhz = 1000000000;

}  // namespace

bool LogEntry::sameReception(const LogEntry &o) const {
    return utc == o.utc && freqHz == o.freqHz && station == o.station && language == o.language &&
           itu == o.itu && target == o.target && site == o.site && place == o.place &&
           distanceKm == o.distanceKm && sinpo == o.sinpo && notes == o.notes &&
           receiver == o.receiver && antenna == o.antenna;
}

bool isDuplicateOf(const LogEntry &a, const LogEntry &b) {
    return a.utc == b.utc && a.freqHz == b.freqHz && a.station == b.station;
}

bool isValidSinpo(std::string_view text) {
    if (text.size() > 5) return false;
    bool grade = false;
    for (char c : text) {
        if (c >= '1' && c <= '5')
            grade = true;
        else if (c != '-')
            return false;
    }
    return text.empty() || grade;
}

std::optional<int64_t> parseKhz(std::string_view text) {
    return parseDecimal(text, 3, kMaxKhz);
}

std::string khzText(int64_t hz) {
    return decimalText(hz, 3, 0);
}

std::string mhzText(int64_t hz) {
    return decimalText(hz, 6, 3);
}

std::optional<int64_t> parseMhz(std::string_view text) {
    return parseDecimal(text, 6, kMaxKhz / 1000);
}

std::optional<std::string> parseUtcText(std::string_view t) {
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.remove_suffix(1);
    if (t.size() != 16 && t.size() != 19) return std::nullopt;
    const auto date = parseIsoDate(t.substr(0, 10));
    if (!date || (t[10] != ' ' && t[10] != 'T') || t[13] != ':') return std::nullopt;
    int h = 0, m = 0, s = 0;
    if (!digits(t, 11, 2, h) || !digits(t, 14, 2, m) || h > 23 || m > 59) return std::nullopt;
    if (t.size() == 19 && (t[16] != ':' || !digits(t, 17, 2, s) || s > 59)) return std::nullopt;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", date->isoText().c_str(), h, m, s);
    return std::string(buf);
}

std::string utcText(int64_t epochSeconds) {
    const CivilDate d = utcDateOf(epochSeconds);
    int64_t secs = epochSeconds % 86400;
    if (secs < 0) secs += 86400;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", d.isoText().c_str(),
                  static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    return buf;
}

std::string utcNowText() {
    return utcText(static_cast<int64_t>(std::time(nullptr)));
}

bool isValidUtf8(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        int more = 0;
        unsigned min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= t.size()) return false;
        unsigned cp = c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto n = static_cast<unsigned char>(t[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::string asUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    return latin1ToUtf8(text);
}

}  // namespace ondalis
