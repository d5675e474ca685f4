#include "calendar/civildate.h"

#include <time.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace ondalis {

namespace {

constexpr std::array<const char *, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// The day-number conversions count in eras of 400 years (146097 days), which
// repeat the Gregorian calendar exactly; the year is taken to start on 1 March
// so that the leap day falls at its end.
CivilDate CivilDate::fromDayNumber(int64_t days) {
    days += 719468;  // from 1970-01-01 to 0000-03-01
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate(static_cast<int>(year), month, day);
}

int64_t CivilDate::dayNumber() const {
    const int64_t year = year_ - (month_ <= 2 ? 1 : 0);
    const int64_t era = floorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t shiftedMonth = month_ > 2 ? month_ - 3 : month_ + 9;
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day_ - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool CivilDate::isValid() const {
    return month_ >= 1 && month_ <= 12 && day_ >= 1 && day_ <= daysInMonth(year_, month_);
}

Weekday CivilDate::weekday() const {
    // 1 January 1970 was a Thursday (3 counting from Monday as 0).
    const int64_t index = (dayNumber() % 7 + 7 + 3) % 7;
    return static_cast<Weekday>(index);
}

std::string CivilDate::isoText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year_, month_, day_);
    return buf;
}

std::string CivilDate::displayText() const {
    const char *month = month_ >= 1 && month_ <= 12 ? kMonthNames[month_ - 1] : "?";
    return std::to_string(day_) + " " + month + " " + std::to_string(year_);
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

CivilDate lastSundayOf(int year, int month) {
    const CivilDate last(year, month, daysInMonth(year, month));
    // Monday (0) lies one day after a Sunday, Saturday (5) six days.
    return last.addDays(-((static_cast<int>(last.weekday()) + 1) % 7));
}

std::optional<CivilDate> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const CivilDate date(*y, *m, *d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

CivilDate utcDateOf(int64_t epochSeconds) {
    return CivilDate::fromDayNumber(floorDiv(epochSeconds, 86400));
}

CivilDate utcToday(double zoneOffset) {
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const int64_t localSeconds = static_cast<int64_t>(now) + local.tm_gmtoff;
    return utcDateOf(localSeconds - std::llround(zoneOffset * 3600.0));
}

}  // namespace ondalis
