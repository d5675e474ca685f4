#include "query/resultcells.h"

#include <optional>

#include "base/numbertext.h"
#include "base/textroutines.h"

namespace ondalis {

bool frequencyInLimits(std::string_view freqcell, std::string_view low, std::string_view high) {
    std::string s(freqcell);
    const auto f = parseInt32(extractField(s, ','));
    const auto lo = parseInt32(low);
    const auto hi = parseInt32(high);
    return f && lo && hi && *lo <= *f && *f <= *hi;
}

std::string clipboardFrequency(std::string freqcell) {
    if (const std::size_t p = freqcell.find('.'); p != std::string::npos) freqcell.erase(p, 1);
    // The cell's right-aligning blanks are no part of the number.
    return trim(freqcell) + "00";
}

}  // namespace ondalis
