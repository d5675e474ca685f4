#include "resultcells.h"

#include <optional>

#include "routines2.h"

namespace {
std::optional<int32_t> readwhole(std::string_view text) {
    try {
        return valint(text);
    } catch (const IntOverflowError &) {
        return std::nullopt;
    }
}
}  // namespace

bool frequencyinlimits(std::string_view freqcell, std::string_view low, std::string_view high) {
    std::string s(freqcell);
    const auto f = readwhole(extractfield(s, ','));
    const auto lo = readwhole(low);
    const auto hi = readwhole(high);
    return f && lo && hi && *lo <= *f && *f <= *hi;
}

std::string clipboardfrequency(std::string freqcell) {
    if (const std::size_t p = freqcell.find('.'); p != std::string::npos) freqcell.erase(p, 1);
    return freqcell + "00";
}
