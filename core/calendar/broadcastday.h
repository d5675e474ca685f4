// Which day a broadcast is heard on, and whether it runs on that day: the rules
// behind "Today only" and "Next". Times are seconds of the UTC day as the query
// reads them (0 to 86400); a period whose stop is not after its start runs over
// midnight.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/civildate.h"
#include "calendar/datewindow.h"

namespace ondalis {

// The date on which the airing heard at reference time t began. An airing over
// midnight that is heard after midnight (t up to stop, before start) began the
// day before the reference date; every other one on the reference date. Without
// a time test (t nullopt) the reference date.
CivilDate airingDate(const CivilDate &referenceDate, int start, int stop, std::optional<int> t);

// Whether a broadcast with this Days text and date window runs on date: its days
// include the weekday (an unknown or blank Days text always does) and the date
// lies inside its window (a broadcast without dates always does).
bool runsOn(std::string_view daysText, const DateWindow &window, const CivilDate &date);

// "Next": the seconds from reference time t to the next start of the period,
// 0 when it starts at t, counting over midnight (at 23:30 a start at 00:15 is
// 2700 seconds away). A period that lasts the whole day (0 to 86400) never
// starts: nullopt.
std::optional<int> secondsUntilStart(int start, int stop, int t);

// Whether the period starts within the next `minutes` minutes of t, both ends
// included.
bool startsWithin(int start, int stop, int t, int minutes);

// The date of the next start of a period seen from reference time t on the
// reference date: the next day when the start lies before t.
CivilDate nextStartDate(const CivilDate &referenceDate, int start, int t);

}  // namespace ondalis
