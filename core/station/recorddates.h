// The Start and Stop dates of a broadcast in the station database. They stand
// behind every column the readers of a record use (the "Service" cell ends at
// column 121), so that those readers see each record as before:
//
//   columns   content
//   1-95      the record
//   96-121    blanks
//   122       "@": the dates follow
//   123-128   Start, as the schedule gives it (DDMM), blank-padded
//   129-140   Stop, as the schedule gives it (DDMM, a bracketed tag), blank-padded
//
// A record without dates ends at column 95 as before, and a database written
// before dates were kept simply has none. The database reader takes the dates
// off each line and hands the record on without them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/datewindow.h"

namespace ondalis {

inline constexpr std::size_t kDatedRecordLength = 95;  // what the dates follow
inline constexpr std::size_t kDatesMarkColumn = 122;
inline constexpr char kDatesMark = '@';
inline constexpr std::size_t kStartDateWidth = 6;
inline constexpr std::size_t kStopDateWidth = 12;

// Appends the dates to a record of kDatedRecordLength characters; texts trimmed
// of blanks, cut to their widths. Two empty texts append nothing, and neither
// does a record of another length.
void appendDates(std::string &record, std::string_view start, std::string_view stop);

// A database line split into the record the readers use and its date columns
// (from column 123 on; empty for a line without dates).
struct DatedLine {
    std::string_view record;
    std::string_view dates;
};
// A line carries dates when column 122 holds the mark and columns 96 to 121
// are blank; its record is then columns 1 to 95.
inline DatedLine splitDates(std::string_view line) {
    if (line.size() < kDatesMarkColumn || line[kDatesMarkColumn - 1] != kDatesMark)
        return {line, {}};
    // The blank columns compared at once (the compiler makes a few word
    // comparisons of it), not character by character.
    static constexpr char kBlanks[] = "                          ";
    static_assert(sizeof kBlanks - 1 == kDatesMarkColumn - 1 - kDatedRecordLength);
    if (std::memcmp(line.data() + kDatedRecordLength, kBlanks, sizeof kBlanks - 1) != 0)
        return {line, {}};
    return {line.substr(0, kDatedRecordLength), line.substr(kDatesMarkColumn)};
}

// The Start and Stop texts of date columns, trimmed of blanks.
std::string_view startDateText(std::string_view dates);
std::string_view stopDateText(std::string_view dates);
// The date window of date columns: open for empty columns.
DateWindow dateWindowOf(std::string_view dates);

}  // namespace ondalis
