#include "places/decimaltext.h"

#include <cstdint>

#include "base/textroutines.h"

namespace ondalis {

std::optional<double> readDecimalText(std::string_view text, bool commaMark) {
    const std::string_view s = trimView(text);
    if (s.empty() || s.size() > 24) return std::nullopt;
    std::size_t p = 0;
    double sign = 1;
    if (s[p] == '-' || s[p] == '+') sign = s[p++] == '-' ? -1 : 1;
    // The digits as one whole number, the point's place counted: one division
    // at the end.
    std::uint64_t whole = 0;
    int decimals = 0, count = 0;
    bool digits = false, point = false;
    for (; p < s.size(); ++p) {
        const char c = s[p];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (++count > 18) return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++decimals;
        } else if ((c == '.' || (commaMark && c == ',')) && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return sign * (static_cast<double>(whole) / kPowers[decimals]);
}

}  // namespace ondalis
