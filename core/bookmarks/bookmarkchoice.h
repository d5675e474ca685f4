// What a bookmark export holds: the result grid's rows, what is on the air
// now, what is on the air in the next hours, or a whole band, each within the
// control panel's other limits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bookmarks/broadcasts.h"

namespace ondalis {

class BandTable;
class GridModel;

enum class BookmarkSelection {
    GridRows,   // the rows the result grid shows
    OnAirNow,   // the panel's query at the current UTC time
    NextHours,  // the panel's limits, on the air at some moment of the next hours
    Band,       // every broadcast of a preset band (no time test), the panel's other limits
};

struct BookmarkChoice {
    BookmarkSelection what = BookmarkSelection::OnAirNow;
    int hours = 3;         // NextHours: 1 to 24
    std::size_t band = 0;  // Band: the selector's entry
};

// The broadcasts of a choice. panel: the control panel's inputs; utcNow: the
// current UTC time (HH:MM:SS); grid: the result grid (GridRows); bands: the
// band table (Band). The grid, summary and sort of the window stay as they are.
std::vector<Broadcast> chosenBroadcasts(const BookmarkChoice &choice, QueryInputs panel,
                                        const std::string &utcNow, const GridModel &grid,
                                        const BandTable &bands, const BroadcastSource &source);

// "Keep it current": everything on the air at utcNow, languages and countries
// decoded, no other limit.
std::vector<Broadcast> broadcastsOnAirNow(const std::string &utcNow, const BroadcastSource &source);

}  // namespace ondalis
