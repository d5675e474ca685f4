// The fields of a station record that every reading of the database works
// out: its on-air period and its whole kHz. Inline: the query asks for them of
// every record.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/textroutines.h"
#include "station/stationdb.h"

namespace ondalis {

inline constexpr int kDaySeconds = 86400;
inline constexpr int kLastMinute = 86340;  // 23:59, where the first half of a
                                           // period over midnight ends

// The time test for a period start..stop (seconds) at reference time t: the whole
// day (0 to 86400) always passes; a period with stop > start passes when
// start <= t <= stop; any other (over midnight, or start = stop) when
// start <= t <= 23:59 or t <= stop.
inline bool onTheAir(int start, int stop, int t) {
    if (start == 0 && stop == kDaySeconds) return true;
    if (stop > start) return start <= t && t <= stop;
    return (start <= t && t <= kLastMinute) || t <= stop;
}

// A four-character hhmm record time as seconds of the day ("2400" is 86400):
// hours 0-23 and minutes 0-59, each two characters of decimal digits (leading
// blanks allowed); -1 when unreadable.
int recordSeconds(std::string_view hhmm);

// Four digits hhmm at p as seconds ("2400" is the end of the day), -1 for
// anything else (blanks, other characters, times out of range). Read as one
// word: the four characters are tested and paired into hours and minutes
// together.
inline int fourDigits(const char *p) {
    unsigned h, m;
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        // Every byte 0x30 to 0x39: its high half is 3, also with 6 added.
        if ((v & 0xF0F0F0F0u) != 0x30303030u || ((v + 0x06060606u) & 0xF0F0F0F0u) != 0x30303030u)
            return -1;
        const uint32_t d = v - 0x30303030u;        // the digits, first in the low byte
        const uint32_t pairs = d * 10 + (d >> 8);  // byte 0: hours, byte 2: minutes
        h = pairs & 0xFF;
        m = (pairs >> 16) & 0xFF;
    } else {
        const unsigned d0 = static_cast<unsigned char>(p[0]) - '0';
        const unsigned d1 = static_cast<unsigned char>(p[1]) - '0';
        const unsigned d2 = static_cast<unsigned char>(p[2]) - '0';
        const unsigned d3 = static_cast<unsigned char>(p[3]) - '0';
        if ((d0 | d1 | d2 | d3) >= 10) return -1;
        h = d0 * 10 + d1;
        m = d2 * 10 + d3;
    }
    if (h < 24 && m < 60) return static_cast<int>(h * 3600 + m * 60);
    return h == 24 && m == 0 ? kDaySeconds : -1;
}

// The start or stop time of a record in seconds: `blank` when the columns hold
// only blanks, -1 when they do not read as a time.
inline int periodEnd(std::string_view hhmm, int blank) {
    if (hhmm.size() == 4) {
        const int s = fourDigits(hhmm.data());
        if (s >= 0) return s;
    }
    return allBlank(hhmm) ? blank : recordSeconds(hhmm);
}

// The on-air period of a record in seconds: start (blank columns: 0) and stop
// (blank columns: the end of the day), either -1 when it does not read as a
// time. A record that reaches its stop columns with four digits in both,
// nearly every one, is read in place.
struct Period {
    int start;
    int stop;
};
// The period of a record that periodOf's quick reading does not give; kept
// out of line, so that the quick reading is inlined where every record passes.
[[gnu::noinline, gnu::cold]] inline Period periodOfOtherRecord(std::string_view record) {
    return {periodEnd(columns(record, kStartColumns), 0),
            periodEnd(columns(record, kStopColumns), kDaySeconds)};
}
[[gnu::always_inline]] inline Period periodOf(std::string_view record) {
    if (record.size() >= kStopColumns.last) {
        const int start = fourDigits(record.data() + kStartColumns.first - 1);
        const int stop = fourDigits(record.data() + kStopColumns.first - 1);
        if (start >= 0 && stop >= 0) return {start, stop};
    }
    return periodOfOtherRecord(record);
}

// valint of the whole-kHz columns: five characters cannot overflow, so the
// range test of parseIntStrict is left out; blanks, a sign, then digits up to
// the first other character.
inline int32_t wholeKhz(std::string_view record) {
    const std::string_view s = columns(record, kWholeKhzColumns);
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int32_t value = 0;
    for (; i < s.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) break;
        value = value * 10 + static_cast<int32_t>(d);
    }
    return negative ? -value : value;
}

}  // namespace ondalis
