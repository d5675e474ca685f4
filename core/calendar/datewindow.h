// The dates between which a broadcast runs: the schedule's Start and Stop
// columns, each a day and month DDMM ("0111" is 1 November). A stop date may
// carry a bracketed tag ("3004[0414]"), and a stop column may hold the tag alone
// ("[0925]"), which is no date. Either end may be missing.
//
// The dates carry no year: they belong to the season of the day asked about. A
// summer season lies inside one calendar year; a winter season runs over New
// Year, so its dates from July to December are in the year it begins and those
// from January to June in the next one. A window whose start comes after its
// stop runs over the turn of that frame (an off-season window: on before its
// stop and after its start).
#pragma once

#include <optional>
#include <string_view>

#include "calendar/civildate.h"

namespace ondalis {

struct DayAndMonth {
    int day;
    int month;
    friend bool operator==(const DayAndMonth &, const DayAndMonth &) = default;
};

// Four digits DDMM naming a day of the year (29 February included), blanks
// around them ignored; nullopt for anything else.
std::optional<DayAndMonth> parseStartDate(std::string_view text);
// The same, optionally followed by a bracketed tag; a text that is a tag alone,
// or anything else, gives nullopt.
std::optional<DayAndMonth> parseStopDate(std::string_view text);

class DateWindow {
  public:
    DateWindow() = default;  // open at both ends
    DateWindow(std::optional<DayAndMonth> start, std::optional<DayAndMonth> stop)
        : start_(start), stop_(stop) {}
    static DateWindow fromTexts(std::string_view start, std::string_view stop) {
        return DateWindow(parseStartDate(start), parseStopDate(stop));
    }

    const std::optional<DayAndMonth> &start() const { return start_; }
    const std::optional<DayAndMonth> &stop() const { return stop_; }
    bool isOpen() const { return !start_ && !stop_; }

    // Whether the broadcast runs on date (both ends included).
    bool contains(const CivilDate &date) const;

  private:
    std::optional<DayAndMonth> start_;
    std::optional<DayAndMonth> stop_;
};

}  // namespace ondalis
