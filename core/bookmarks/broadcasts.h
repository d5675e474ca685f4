// The broadcasts a bookmark file is made of: the rows of the result grid (or
// of a query run into a grid of its own), each with its frequency in Hz and
// its on-air period, and the choice of those on the air within a stretch of
// the day ("on the air in the next N hours").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "query/query.h"

namespace ondalis {

class DatabaseSnapshot;
class DiagLog;
class GridModel;
struct MainTranslators;

// One broadcast as a row of the result grid shows it; texts are the cells
// trimmed of blanks, in the program's Latin-1.
struct Broadcast {
    std::int64_t hz = 0;
    std::string station;
    std::string utc;  // the "UTC" cell, "0600-0800"
    int start = 0;    // its period in seconds of the day; a period over
    int stop = 0;     // midnight has stop <= start
    std::string days, language, target, itu, modulation, note;
};

// The frequency in Hz of a "Freq." cell (kHz with "." or "," as the decimal
// mark, at most three decimals read): " 6070,0" gives 6070000. nullopt for a
// cell that holds no number.
std::optional<std::int64_t> frequencyHz(std::string_view freqcell);

// The data rows of a grid laid out by setupResultGrid, in their order. Rows
// whose frequency or period cannot be read are left out.
std::vector<Broadcast> broadcastsOfGrid(const GridModel &grid);

// Whether a period (seconds, as Broadcast holds it) is on the air at some moment
// of the stretch from `from` lasting `seconds` (it may run past midnight;
// a day or more takes everything). A period is on the air from its start up
// to, not including, its stop; a period whose start and stop are equal, or
// 0000-2400, runs all day.
bool onAirWithin(int start, int stop, int from, int seconds);

// Whether two periods share a moment of the day.
bool periodsOverlap(int start1, int stop1, int start2, int stop2);

// The broadcasts of `all` on the air in the stretch of `hours` from `from`.
std::vector<Broadcast> onAirWithin(const std::vector<Broadcast> &all, int from, int hours);

// What a query for bookmarks reads: the window's (or the command line's)
// translators, log and database, but a grid, summary and sort of its own, so
// that an export leaves the result grid as it is.
struct BroadcastSource {
    MainTranslators &translators;
    DiagLog &log;
    DatabaseSnapshot *snapshot = nullptr;  // none: the file is streamed
    std::string databaseFile;              // empty: programDir() + "dbase.lst"
    LocalClock clock = systemLocalMs;
};

// Runs the query of `in` (its lock ignored) and gives its rows. Throws
// IoError when the database is missing or cannot be read, IntOverflowError for
// a frequency limit that does not fit 32 bits.
std::vector<Broadcast> queryBroadcasts(QueryInputs in, const BroadcastSource &source);

// "On the air in the next N hours": the broadcasts within the limits of `in`
// (its time field ignored) on the air at some moment of the hours from `from`
// (seconds of the day, UTC).
std::vector<Broadcast> broadcastsWithin(QueryInputs in, int from, int hours,
                                        const BroadcastSource &source);

// The longest stretch "next N hours" takes: a whole day holds every broadcast.
inline constexpr int kMaxBookmarkHours = 24;

}  // namespace ondalis
