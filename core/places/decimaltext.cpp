#include "places/decimaltext.h"

#include "base/textroutines.h"

namespace ondalis {

std::optional<double> readDecimalText(std::string_view text, bool commaMark) {
    const std::string_view s = trimView(text);
    if (s.empty() || s.size() > 24) return std::nullopt;
    std::size_t p = 0;
    double sign = 1;
    if (s[p] == '-' || s[p] == '+') sign = s[p++] == '-' ? -1 : 1;
    double v = 0, scale = 1;
    bool digits = false, point = false;
    for (; p < s.size(); ++p) {
        const char c = s[p];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                v += (c - '0') * scale;
            } else {
                v = v * 10 + (c - '0');
            }
        } else if ((c == '.' || (commaMark && c == ',')) && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return sign * v;
}

}  // namespace ondalis
