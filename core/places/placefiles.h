// Reading and writing the small text files of places (the site list).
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

// Writes content to a temporary file beside path, flushes it to disk and
// renames it into place; raises IoError naming the file and the reason, with
// the old file left whole.
void writePlaceFile(const std::string &path, std::string_view content);

}  // namespace ondalis
