// Reading the small text files of places (the site list) whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondalis {

// No list of places is anywhere near this big; a larger file is not one.
inline constexpr std::size_t kMaxPlaceFileBytes = 8u << 20;

// The whole file into text; false when it cannot be opened or read, or is
// longer than limit bytes.
bool readWholeFile(const std::string &path, std::string &text,
                   std::size_t limit = kMaxPlaceFileBytes);

}  // namespace ondalis
