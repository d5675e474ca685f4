#include "query/daylimits.h"

#include <algorithm>

#include "calendar/broadcastday.h"
#include "station/recorddates.h"

namespace ondalis {

namespace {

constexpr std::size_t kDaysFirst = 42;  // columns 42-49 of a record
constexpr std::size_t kDaysWidth = 8;

}  // namespace

std::string_view recordDays(std::string_view record) {
    if (record.size() < kDaysFirst) return {};
    return record.substr(kDaysFirst - 1, kDaysWidth);
}

bool passesDayLimits(const DayLimits &limits, std::string_view record, std::string_view dates,
                     int start, int stop, std::optional<int> t, int &secondsAhead) {
    CivilDate day = limits.referenceDate;
    if (limits.startingWithin) {
        if (!t || !startsWithin(start, stop, *t, *limits.startingWithin)) return false;
        secondsAhead = *secondsUntilStart(start, stop, *t);
        day = nextStartDate(limits.referenceDate, start, *t);
    } else {
        day = airingDate(limits.referenceDate, start, stop, t);
    }
    return !limits.todayOnly || runsOn(recordDays(record), dateWindowOf(dates), day);
}

void UpcomingRecords::add(std::string_view record, int secondsAhead) {
    entries_.push_back({secondsAhead, std::string(record)});
}

std::vector<std::string_view> UpcomingRecords::soonestFirst() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) {
        return a.secondsAhead < b.secondsAhead;
    });
    std::vector<std::string_view> out;
    out.reserve(entries_.size());
    for (const Entry &e : entries_) out.push_back(e.record);
    return out;
}

}  // namespace ondalis
