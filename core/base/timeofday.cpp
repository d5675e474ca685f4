#include "base/timeofday.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

#include "base/errors.h"
#include "base/textroutines.h"

namespace ondalis {

double utcBias() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        throw RangeError("Time zone information not available");
    return -static_cast<double>(local.tm_gmtoff) / 60.0;
}

std::string logTimestamp() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    return logTimestampOf(local.tm_hour, local.tm_min, local.tm_sec,
                          static_cast<int>(ts.tv_nsec / 1000000));
}

std::string logTimestampOf(int h, int m, int s, int ms) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%02d:%02d:%02d.%03d} ", h, m, s, ms);
    return buf;
}

std::string longTimeText(int h, int m, int s) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

std::optional<double> readTimeOfDay(std::string_view text) {
    const std::string s = trim(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (true) {
        if (count == 3) return std::nullopt;
        std::size_t digits = 0;
        int v = 0;
        while (i < s.size() && isAsciiDigit(s[i]) && digits < 3) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 2) return std::nullopt;
        parts[count++] = v;
        if (i == s.size()) break;
        if (s[i] != ':') return std::nullopt;
        ++i;
    }
    if (count < 2) return std::nullopt;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

}  // namespace ondalis
