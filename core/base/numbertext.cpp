#include "base/numbertext.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

char g_decimalMark = '.';

}  // namespace

std::optional<int32_t> parseInt32(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    s.remove_prefix(first);
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int64_t value = 0;
    for (char c : s) {
        if (!isAsciiDigit(c)) break;
        // The range test is made on the character code before '0' is taken off.
        const int64_t step = value * 10 + static_cast<unsigned char>(c);
        if (step > kMaxInt) return std::nullopt;
        value = step - '0';
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t parseIntStrict(std::string_view s) {
    if (const auto value = parseInt32(s)) return *value;
    throw IntOverflowError("Integer overflow");
}

int32_t textToInt(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    s.remove_prefix(first);
    bool negative = false;
    if (s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int64_t value = 0;
    for (char c : s) {
        if (c == '.') continue;
        if (!isAsciiDigit(c)) break;
        const int64_t step = value * 10 + static_cast<unsigned char>(c);
        if (step > kMaxInt) break;
        value = step - '0';
    }
    return static_cast<int32_t>(negative ? -value : value);
}

double textToReal(std::string_view text) {
    if (text.empty()) return 0.0;
    std::string s = toUpperAscii(std::string(text));
    if (s.front() == 'E') return 0.0;
    s = skipBlanks(std::move(s));
    const char d = g_decimalMark;
    if (const auto dot = s.find('.'); dot != std::string::npos) s[dot] = d;
    std::size_t keep = 0;
    while (keep < s.size()) {
        const char c = s[keep];
        if (!(isAsciiDigit(c) || c == '+' || c == '-' || c == 'E' || c == d)) break;
        ++keep;
    }
    s.resize(keep);
    if (s.empty()) return 0.0;
    if (s.find(d) == std::string::npos) {
        if (const auto e = s.find('E'); e != std::string::npos) s.insert(e, 1, d);
    }
    std::string rest = s;
    std::string ipart = extractField(rest, d);
    bool negative = false;
    if (!ipart.empty() && (ipart.front() == '-' || ipart.front() == '+')) {
        negative = ipart.front() == '-';
        ipart.erase(0, 1);
    }
    double value = 0.0;
    for (char c : ipart) value = value * 10.0 + (static_cast<unsigned char>(c) - 48);
    std::string fraction = extractField(rest, 'E');
    const std::string &exponent = rest;
    for (std::size_t k = 0; k < fraction.size(); ++k)
        value +=
            (static_cast<unsigned char>(fraction[k]) - 48) / power10(static_cast<int32_t>(k + 1));
    if (!exponent.empty()) value = power10(textToInt(exponent)) * value;
    return negative ? -value : value;
}

double power10(int32_t n) {
    if (n == std::numeric_limits<int32_t>::min()) throw IntOverflowError("Integer overflow");
    double value = 1.0;
    if (n > 0) {
        // Once infinite the product stays infinite: stop there.
        for (int32_t i = 0; i < n && value != std::numeric_limits<double>::infinity(); ++i)
            value *= 10.0;
    } else {
        for (int32_t i = 0; i < -n && value != 0.0; ++i) value /= 10.0;
    }
    return value;
}

std::string generalFloatText(double value) {
    char buf[64];
    const auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, ec == std::errc() ? ptr : buf);
    for (char &c : s)
        if (c == '.') c = decimalMark();
    return s;
}

std::string intToHex(uint32_t value, int width) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    while (value != 0) {
        s.insert(s.begin(), kDigits[value & 0xF]);
        value >>= 4;
    }
    if (width > 0 && s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return cutToShortText(std::move(s));
}

char decimalMark() {
    return g_decimalMark;
}

void setDecimalMark(char mark) {
    g_decimalMark = mark;
}

void initDecimalMark() {
    char mark = '.';
    // A locale object of its own: the process's global locale stays untouched.
    if (locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        const char *radix = ::nl_langinfo_l(RADIXCHAR, loc);
        if (radix && radix[0] != '\0' && radix[1] == '\0') mark = radix[0];
        ::freelocale(loc);
    }
    g_decimalMark = mark;
}

}  // namespace ondalis
