#include "query/resultcells.h"

#include <optional>

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {
std::optional<int32_t> readWhole(std::string_view text) {
    try {
        return parseIntStrict(text);
    } catch (const IntOverflowError &) {
        return std::nullopt;
    }
}
}  // namespace

bool frequencyInLimits(std::string_view freqcell, std::string_view low, std::string_view high) {
    std::string s(freqcell);
    const auto f = readWhole(extractField(s, ','));
    const auto lo = readWhole(low);
    const auto hi = readWhole(high);
    return f && lo && hi && *lo <= *f && *f <= *hi;
}

std::string clipboardFrequency(std::string freqcell) {
    if (const std::size_t p = freqcell.find('.'); p != std::string::npos) freqcell.erase(p, 1);
    // The cell's right-aligning blanks are no part of the number.
    return trim(freqcell) + "00";
}

}  // namespace ondalis
