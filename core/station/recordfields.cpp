#include "station/recordfields.h"

#include <optional>

namespace ondalis {

namespace {

// Two characters of a record time: optional leading blanks, then one or two
// decimal digits.
std::optional<int> twoDigits(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) return std::nullopt;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

int recordSeconds(std::string_view hhmm) {
    if (hhmm.size() != 4) return -1;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    int h, m;
    if (digit(hhmm[0]) && digit(hhmm[1]) && digit(hhmm[2]) && digit(hhmm[3])) {
        h = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
        m = (hhmm[2] - '0') * 10 + (hhmm[3] - '0');
        if (h == 24 && m == 0) return kDaySeconds;  // "2400"
    } else {
        auto hh = twoDigits(hhmm.substr(0, 2));
        auto mm = twoDigits(hhmm.substr(2, 2));
        if (!hh || !mm) return -1;
        h = *hh;
        m = *mm;
    }
    if (h > 23 || m > 59) return -1;
    return h * 3600 + m * 60;
}

}  // namespace ondalis
