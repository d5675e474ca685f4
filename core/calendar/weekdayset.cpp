#include "calendar/weekdayset.h"

#include <array>

#include "base/textroutines.h"

namespace ondalis {

namespace {

constexpr std::array<std::string_view, 7> kDayNames{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The day whose name starts s, taking it off s.
std::optional<Weekday> takeDayName(std::string_view &s) {
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        if (s.substr(0, 2) == kDayNames[i]) {
            s.remove_prefix(2);
            return static_cast<Weekday>(i);
        }
    }
    return std::nullopt;
}

// "1357": every character a day number 1 (Monday) to 7 (Sunday).
std::optional<WeekdaySet> dayNumbers(std::string_view s) {
    WeekdaySet days;
    for (char c : s) {
        if (c < '1' || c > '7') return std::nullopt;
        days.add(static_cast<Weekday>(c - '1'));
    }
    return days;
}

// Names and ranges, one after the other or separated by commas:
// "Mo-Fr", "SaSu", "Tu,Fr", "Mo-We,Sa", "We-Mo".
std::optional<WeekdaySet> dayNames(std::string_view s) {
    WeekdaySet days;
    bool expectItem = true;
    while (!s.empty()) {
        if (!expectItem && s.front() == ',') {
            s.remove_prefix(1);
            expectItem = true;
            continue;
        }
        const auto first = takeDayName(s);
        if (!first) return std::nullopt;
        Weekday last = *first;
        if (!s.empty() && s.front() == '-') {
            s.remove_prefix(1);
            const auto end = takeDayName(s);
            if (!end) return std::nullopt;
            last = *end;
        }
        for (int d = static_cast<int>(*first);; d = (d + 1) % 7) {
            days.add(static_cast<Weekday>(d));
            if (d == static_cast<int>(last)) break;
        }
        expectItem = false;
    }
    if (expectItem) return std::nullopt;  // empty, or ending in a comma
    return days;
}

}  // namespace

int WeekdaySet::count() const {
    int n = 0;
    for (uint8_t b = bits_; b != 0; b &= static_cast<uint8_t>(b - 1)) ++n;
    return n;
}

std::string WeekdaySet::names() const {
    std::string out;
    for (std::size_t i = 0; i < kDayNames.size(); ++i)
        if (contains(static_cast<Weekday>(i))) out += kDayNames[i];
    return out;
}

std::optional<WeekdaySet> parseDays(std::string_view text) {
    std::string_view s = trimView(text);
    if (s.empty()) return std::nullopt;
    if (s.front() >= '0' && s.front() <= '9') {
        if (const auto numbers = dayNumbers(s)) return numbers;
        // "1.Sa": the first Saturday of the month, on no other day.
        if (s.size() > 2 && s[0] >= '1' && s[0] <= '5' && s[1] == '.') return dayNames(s.substr(2));
        return std::nullopt;
    }
    // "irrSu", "altSa": on some of those days, on no other day.
    for (std::string_view prefix : {"irr", "alt"})
        if (s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix)
            return dayNames(s.substr(prefix.size()));
    return dayNames(s);
}

bool daysInclude(std::string_view text, Weekday d) {
    const auto days = parseDays(text);
    return !days || days->contains(d);
}

}  // namespace ondalis
