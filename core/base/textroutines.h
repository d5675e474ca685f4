// Text routines over 8-bit (Latin-1) strings: ASCII upper-casing, blanks, fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondalis {

// Short texts: at most 255 characters where a value is cut.
constexpr std::size_t kShortText = 255;
std::string cutToShortText(std::string s);

inline bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text holds blanks only (or nothing).
inline bool allBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

// Upper-cases the ASCII letters a to z only; every other byte stays.
std::string toUpperAscii(std::string s);
// Removes blanks (the space character only) from both ends / the right end.
std::string trim(std::string_view s);
std::string trimRight(std::string_view s);
// The same as a view into s.
inline std::string_view trimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}
// Returns the text before the first delimiter and removes it and the delimiter
// from source; with no delimiter returns all of source and empties it.
std::string extractField(std::string &source, char delimiter);
// The text without its leading blanks.
std::string skipBlanks(std::string s);

}  // namespace ondalis
