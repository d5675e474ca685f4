// What the result grid's handlers make of a row's cells: the frequency painted
// inside the limits, and the frequency copied to the clipboard.
#pragma once

#include <string>
#include <string_view>

namespace ondalis {

// True when the "Freq." cell's whole kHz (the text up to its first comma) lies
// inside the limit texts, both ends included; an empty limit reads as 0. A
// number too large for 32 bits, in the cell or a limit, gives false.
bool frequencyInLimits(std::string_view freqcell, std::string_view low, std::string_view high);

// The "Freq." cell with its first point and its blanks removed and "00"
// appended: with a point decimal mark " 6070.0" becomes "6070000", the
// frequency in Hz.
std::string clipboardFrequency(std::string freqcell);

// How many characters of its data a result column shows at its first-start
// width: five digits of row number, the frequency, a 23-character station name,
// the on-air period, the days, a language name, the target code, a country
// name, the modulation, the note and the service codes.
inline constexpr int kDefaultColumnChars[] = {5, 7, 23, 9, 7, 18, 8, 20, 4, 15, 20};

}  // namespace ondalis
