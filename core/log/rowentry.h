// A new log entry made from what the result grid shows of a broadcast, and
// where it was heard from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "log/logentry.h"

namespace ondalis {

class SiteList;
struct ListenerPlace;

// The cells of a result row as the grid holds them (Latin-1, blanks kept).
struct ResultRowCells {
    std::string_view freq;
    std::string_view station;
    std::string_view language;
    std::string_view itu;
    std::string_view target;
};

// An entry heard at utc (see parseUtcText) of the row: the frequency of its
// "Freq." cell and its texts trimmed, in UTF-8. none when the frequency cell
// does not read as one.
std::optional<LogEntry> entryFromRow(const ResultRowCells &cells, std::string utc);

// With the listener's place set: the record's transmitter site (from its ITU
// code and remarks, as the site list matches them), the place and the distance
// between the two, rounded to 0.1 km. Without a place, or with a site whose
// coordinates are unknown, the fields that cannot be known stay empty.
void placeEntry(LogEntry &e, const SiteList &sites, const std::optional<ListenerPlace> &place,
                std::string_view ituCode, std::string_view remarks);

}  // namespace ondalis
