// The days of the week a broadcast is on, read from the schedule's Days column.
//
// The column holds day names (Mo Tu We Th Fr Sa Su) in lists and ranges:
// "Mo-Fr", "SaSu", "Tu,Fr", "Mo-We,Sa"; a range runs forward and wraps over the
// week ("We-Mo" is Wednesday to Monday). A text of the digits 1 to 7 lists days
// by number, 1 Monday to 7 Sunday ("156" is Monday, Friday and Saturday): read
// that way, the weekly patterns of the real seasons fit together without
// overlaps, while a Sunday-first reading makes most of them collide. A nth
// weekday of the month ("1.Sa") and irregular or alternate weeks ("irrSu",
// "altSa") give the days named: the broadcast is on no other day. Everything
// else ("irr", "alt", "25Dec", "15th", "Ram", "Tests", ...) is unknown, and an
// unknown or blank text excludes no day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/civildate.h"

namespace ondalis {

class WeekdaySet {
  public:
    constexpr WeekdaySet() = default;
    static constexpr WeekdaySet all() { return WeekdaySet(0x7F); }

    bool contains(Weekday d) const { return bits_ & bit(d); }
    void add(Weekday d) { bits_ = static_cast<uint8_t>(bits_ | bit(d)); }
    bool empty() const { return bits_ == 0; }
    int count() const;
    bool intersects(WeekdaySet other) const { return (bits_ & other.bits_) != 0; }
    WeekdaySet united(WeekdaySet other) const {
        return WeekdaySet(static_cast<uint8_t>(bits_ | other.bits_));
    }
    // The days as two-letter names, Monday first: "MoWeFr".
    std::string names() const;

    friend bool operator==(WeekdaySet, WeekdaySet) = default;

  private:
    constexpr explicit WeekdaySet(uint8_t bits) : bits_(bits) {}
    static constexpr uint8_t bit(Weekday d) {
        return static_cast<uint8_t>(1u << static_cast<unsigned>(d));
    }
    uint8_t bits_ = 0;
};

// The days of a Days text (blanks around it ignored); nullopt when the text is
// blank or not a pattern of weekdays.
std::optional<WeekdaySet> parseDays(std::string_view text);

// Whether a broadcast whose Days text is text is on the air on day d: an unknown
// or blank text always is.
bool daysInclude(std::string_view text, Weekday d);

}  // namespace ondalis
