#include "base/charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstdint>
#include <cstring>

namespace ondalis {

bool localeCharsetIsUtf8() {
    std::setlocale(LC_CTYPE, "");
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

bool isAscii(std::string_view text) {
    // Eight bytes at a time: a listing of a season is a quarter of a megabyte.
    const char *p = text.data();
    const char *const end = p + text.size();
    std::uint64_t high = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        high |= word;
    }
    for (; p < end; ++p) high |= static_cast<unsigned char>(*p);
    return (high & 0x8080808080808080ULL) == 0;
}

std::string latin1ToUtf8(std::string_view latin1) {
    // Counted first, so that the result is written through a pointer into its
    // final size.
    std::size_t high = 0;
    for (const char ch : latin1) high += static_cast<unsigned char>(ch) >> 7;
    if (high == 0) return std::string(latin1);
    std::string out(latin1.size() + high, '\0');
    char *to = out.data();
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            *to++ = ch;
        } else {
            *to++ = static_cast<char>(0xC0 | (c >> 6));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace ondalis
