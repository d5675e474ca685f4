#include "favourites/livetimes.h"

#include <cmath>
#include <cstdio>

#include "station/databasesnapshot.h"
#include "station/recordfields.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// Seconds from t forward to moment m of the day (0 when m is t).
int secondsAhead(int t, int m) {
    int d = (m - t) % kDaySeconds;
    if (d < 0) d += kDaySeconds;
    return d;
}

int minutesRoundedUp(int seconds) {
    return (seconds + 59) / 60;
}

}  // namespace

std::string zoneOffsetText(double zoneOffset) {
    const long long hundredths = std::llround(zoneOffset * 100.0);
    if (hundredths == 0) return {};
    char buf[32];
    const long long whole = std::llabs(hundredths) / 100;
    const long long part = std::llabs(hundredths) % 100;
    const char sign = hundredths < 0 ? '-' : '+';
    if (part == 0)
        std::snprintf(buf, sizeof buf, "%c%lld", sign, whole);
    else if (part % 10 == 0)
        std::snprintf(buf, sizeof buf, "%c%lld.%lld", sign, whole, part / 10);
    else
        std::snprintf(buf, sizeof buf, "%c%lld.%02lld", sign, whole, part);
    return buf;
}

std::string clockText(double zoneOffset, const LocalClock &clock) {
    const int64_t local = clock();
    const LocalClock same = [local] { return local; };
    const std::string offset = zoneOffsetText(zoneOffset);
    return utcNowText(zoneOffset, same) + " UTC  " + longTimeFromMs(local) + " local" +
           (offset.empty() ? std::string() : " (" + offset + ")");
}

std::optional<int> secondsToNextChange(const DatabaseSnapshot &snapshot, int t) {
    std::optional<int> best;
    const auto consider = [&](int moment) {
        int d = secondsAhead(t, moment);
        if (d == 0) d = kDaySeconds;
        if (!best || d < *best) best = d;
    };
    for (const DatabaseSnapshot::Record &r : snapshot.records()) {
        if (r.start < 0 || r.stop < 0) continue;
        if (r.start == 0 && r.stop == kDaySeconds) continue;  // always on the air
        // On the air from its start up to and including its stop (onTheAir):
        // the list changes at the start and a second after the stop.
        consider(r.start);
        consider(r.stop + 1);
    }
    return best;
}

int msToNextMinute(long long utcMs) {
    long long into = utcMs % 60000;
    if (into < 0) into += 60000;
    return static_cast<int>(60000 - into);
}

std::optional<LiveMinutes> liveMinutes(std::string_view utcCell, int t) {
    if (utcCell.size() < 9) return std::nullopt;
    const int start = recordSeconds(utcCell.substr(0, 4));
    const int stop = recordSeconds(utcCell.substr(5, 4));
    if (start < 0 || stop < 0) return std::nullopt;
    LiveMinutes m;
    m.onAir = onTheAir(start, stop, t);
    if (m.onAir)
        m.minutes = minutesRoundedUp(secondsAhead(t, stop % kDaySeconds));
    else
        m.minutes = minutesRoundedUp(secondsAhead(t, start));
    return m;
}

std::string liveMinutesText(std::string_view utcCell, int t) {
    const std::optional<LiveMinutes> m = liveMinutes(utcCell, t);
    if (!m) return {};
    return (m->onAir ? "Ends in " : "Starts in ") + std::to_string(m->minutes);
}

}  // namespace ondalis
