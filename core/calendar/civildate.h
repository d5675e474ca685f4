// Calendar dates of the proleptic Gregorian calendar, counted in whole days, for
// the seasons, the days of the week and the date windows of the broadcasts.
// Dates here are UTC dates: the program's UTC is the local time less the zone
// offset.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondalis {

// Days of the week, Monday first, as the schedules count them.
enum class Weekday { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

class CivilDate {
  public:
    CivilDate() = default;  // 1 January 1970
    // No check: see isValid.
    constexpr CivilDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

    // The date of a day number (days since 1 January 1970, negative before).
    static CivilDate fromDayNumber(int64_t days);
    int64_t dayNumber() const;

    int year() const { return year_; }
    int month() const { return month_; }  // 1 to 12
    int day() const { return day_; }      // 1 to 31

    // Month 1 to 12 and a day that the month has (29 February in leap years only).
    bool isValid() const;
    Weekday weekday() const;
    CivilDate addDays(int64_t n) const { return fromDayNumber(dayNumber() + n); }

    // "2026-10-25".
    std::string isoText() const;
    // "25 Oct 2026": the day without a leading zero, the English month name cut
    // to three letters.
    std::string displayText() const;

    friend constexpr auto operator<=>(const CivilDate &, const CivilDate &) = default;

  private:
    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1 to 12

// The last Sunday of a month.
CivilDate lastSundayOf(int year, int month);

// Reads YYYY-MM-DD (four-digit year, two-digit month and day, a valid date);
// nullopt for anything else.
std::optional<CivilDate> parseIsoDate(std::string_view text);

// The UTC date of a moment given in seconds since the epoch.
CivilDate utcDateOf(int64_t epochSeconds);
// Today's UTC date as the program reckons it: the local date and time less
// zoneOffset hours (the zone offset of the settings, which the user may shift).
CivilDate utcToday(double zoneOffset);

}  // namespace ondalis
