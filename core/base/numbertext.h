// Numbers read from and written as text, and the decimal mark of the user's
// number format. The readers never reject malformed text: they read as far as
// they can. Only parseIntStrict raises, on an integer overflow; parseInt32 is
// its form for callers to whom an overflow is an expected outcome.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondalis {

// Reads a signed decimal integer ("+" or "-" allowed); throws IntOverflowError
// when the value leaves the 32-bit range.
int32_t parseIntStrict(std::string_view s);
// The same reading; nullopt where parseIntStrict throws.
std::optional<int32_t> parseInt32(std::string_view s);
// Reads a decimal integer ignoring full stops; "-" allowed, "+" ends the scan;
// an overflow ends the scan silently.
int32_t textToInt(std::string_view s);
// Reads a decimal number with an optional exponent, in "." or the decimal mark.
double textToReal(std::string_view s);
// 10 raised to n, by n successive multiplications (or divisions) of doubles.
double power10(int32_t n);
// A number in general format (up to 15 significant digits, no trailing zeros)
// with the decimal mark of the process: 5.5 or 5,5; 2 without decimals.
std::string generalFloatText(double value);
// Upper-case hexadecimal text without prefix, zero-filled to at least width.
std::string intToHex(uint32_t value, int width);
// Decimal mark of the user's number format, read once at start-up.
char decimalMark();
void setDecimalMark(char mark);
// Reads LC_NUMERIC of the user's locale; "." when it gives none.
void initDecimalMark();

}  // namespace ondalis
