// The query's limits beyond the time of day, each off unless asked for:
// "Today only" keeps the broadcasts that run on the reference day (their Days
// and their date window), and "Next" keeps those that start within the next N
// minutes of the reference time instead of those on the air at it, soonest
// first. With both off a query gives what it gave before they existed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civildate.h"

namespace ondalis {

struct DayLimits {
    bool todayOnly = false;
    // "Next": the minutes ahead; replaces the test "on the air at the time".
    std::optional<int> startingWithin;
    // The reference day: the UTC date of "Now" (a typed time is taken on
    // today's UTC date too).
    CivilDate referenceDate;

    bool any() const { return todayOnly || startingWithin.has_value(); }
};

// The default of the minutes ahead of "Next" and its range.
inline constexpr int kDefaultNextMinutes = 60;
inline constexpr int kMaxNextMinutes = 1440;

// The database columns of a record's Days (42 to 49).
std::string_view recordDays(std::string_view record);

// Whether a record passes the day limits, given its on-air period (start and
// stop in seconds, as the query reads them) and the reference time t (nullopt:
// no time test). With "Next", secondsAhead gets how soon it starts. Without
// "Next" the caller has already applied the time test.
//  - "Next": the period must start within the minutes ahead of t (a period of
//    the whole day never starts); without a time t nothing starts.
//  - "Today only": the record must run on the day of its airing (the reference
//    day, the day before for the part after midnight of an airing heard then,
//    the next day for a start after midnight) by its Days and its date window.
bool passesDayLimits(const DayLimits &limits, std::string_view record, std::string_view dates,
                     int start, int stop, std::optional<int> t, int &secondsAhead);

// The records of a "Next" query, handed on soonest first; records that start
// at the same moment keep the order of the database.
class UpcomingRecords {
  public:
    void add(std::string_view record, int secondsAhead);
    std::size_t size() const { return entries_.size(); }
    // The records in order of their start.
    std::vector<std::string_view> soonestFirst();

  private:
    struct Entry {
        int secondsAhead;
        std::string record;
    };
    std::vector<Entry> entries_;
};

}  // namespace ondalis
