#include "calendar/broadcastday.h"

#include "calendar/weekdayset.h"

namespace ondalis {

namespace {

constexpr int kDay = 86400;
constexpr int kLastMinute = 86340;  // the first half of a period over midnight ends at 23:59

}  // namespace

CivilDate airingDate(const CivilDate &referenceDate, int start, int stop, std::optional<int> t) {
    if (!t) return referenceDate;
    const bool overMidnight = !(start == 0 && stop == kDay) && stop <= start;
    const bool beforeMidnightPart = start <= *t && *t <= kLastMinute;
    if (overMidnight && !beforeMidnightPart && *t <= stop) return referenceDate.addDays(-1);
    return referenceDate;
}

bool runsOn(std::string_view daysText, const DateWindow &window, const CivilDate &date) {
    return daysInclude(daysText, date.weekday()) && window.contains(date);
}

std::optional<int> secondsUntilStart(int start, int stop, int t) {
    if (start == 0 && stop == kDay) return std::nullopt;
    const int ahead = start - t;
    return ahead >= 0 ? ahead : ahead + kDay;
}

bool startsWithin(int start, int stop, int t, int minutes) {
    const auto ahead = secondsUntilStart(start, stop, t);
    return ahead && *ahead <= minutes * 60;
}

CivilDate nextStartDate(const CivilDate &referenceDate, int start, int t) {
    return start >= t ? referenceDate : referenceDate.addDays(1);
}

}  // namespace ondalis
