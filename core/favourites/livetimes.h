// The times the live view of the main window shows and waits for: the running
// clock's text, the moment the list of what is on the air next changes, and
// the minutes until a broadcast starts or ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "query/query.h"

namespace ondalis {

class DatabaseSnapshot;

// The clock beside the time field: the UTC time (local time minus the zone
// offset, as "Now" reads it) and the local time with the offset, as
// "14:05:09 UTC  16:05:09 local (+2)" ("(+5.5)", "(-3)"; none for 0).
std::string clockText(double zoneOffset, const LocalClock &clock);

// The zone offset as the clock writes it: "+2", "-3", "+5.5", ""
// for 0 (at most two decimals, trailing zeros dropped).
std::string zoneOffsetText(double zoneOffset);

// The seconds from t (seconds of the UTC day) to the first moment after it at
// which a broadcast of the held records starts or ends, over midnight: 1 to
// 86400. None when no record has a readable period.
std::optional<int> secondsToNextChange(const DatabaseSnapshot &snapshot, int t);

// The milliseconds from a UTC time of day (in milliseconds) to the next whole
// minute: 1 to 60000.
int msToNextMinute(long long utcMs);

// A result row's "UTC" cell ("1900-2000"): the minutes from t until its
// broadcast starts (when it is not on the air at t) or ends (when it is), over
// midnight, rounded up; starting tells which. None when the cell does not read.
struct LiveMinutes {
    bool onAir = false;
    int minutes = 0;
};
std::optional<LiveMinutes> liveMinutes(std::string_view utcCell, int t);
// "Ends in 12" or "Starts in 5"; empty when the cell does not read.
std::string liveMinutesText(std::string_view utcCell, int t);

}  // namespace ondalis
