#include "bookmarks/broadcasts.h"

#include <cerrno>

#include "base/errors.h"
#include "base/textroutines.h"
#include "grid/gridmodel.h"
#include "station/recordfields.h"
#include "station/stationdb.h"

namespace ondalis {

std::optional<std::int64_t> frequencyHz(std::string_view freqcell) {
    const std::string_view s = trimView(freqcell);
    std::size_t i = 0;
    std::int64_t khz = 0;
    std::size_t digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 12; ++i, ++digits)
        khz = khz * 10 + (s[i] - '0');
    std::int64_t hz = khz * 1000;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        std::int64_t scale = 100;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
            hz += (s[i] - '0') * scale;
            scale /= 10;
        }
    }
    if (digits == 0) return std::nullopt;
    return hz;
}

std::vector<Broadcast> broadcastsOfGrid(const GridModel &grid) {
    std::vector<Broadcast> out;
    const int first = grid.startDataRow();
    if (grid.colCount() < kResultColumnCount) return out;
    out.reserve(static_cast<std::size_t>(std::max(0, grid.rowCount() - first)));
    for (int row = first; row < grid.rowCount(); ++row) {
        const auto hz = frequencyHz(grid.cell(rcFreq, row));
        if (!hz) continue;
        Broadcast b;
        b.hz = *hz;
        b.utc = trim(grid.cell(rcUtc, row));
        // "0600-0800": start in the first four characters, stop in the last four;
        // blanks give the start and the end of the day, as the query reads them.
        const std::string_view utc = grid.cell(rcUtc, row);
        b.start = periodEnd(columns(utc, 1, 4), 0);
        b.stop = periodEnd(columns(utc, 6, 9), kDaySeconds);
        if (b.start < 0 || b.stop < 0) continue;
        b.station = trim(grid.cell(rcStation, row));
        b.days = trim(grid.cell(rcDays, row));
        b.language = trim(grid.cell(rcLanguage, row));
        b.target = trim(grid.cell(rcTarget, row));
        b.itu = trim(grid.cell(rcItu, row));
        b.modulation = trim(grid.cell(rcMod, row));
        b.note = trim(grid.cell(rcNote, row));
        out.push_back(std::move(b));
    }
    return out;
}

namespace {

// A period as at most two stretches [from, to) of the day.
struct Stretches {
    int n = 0;
    int from[2]{};
    int to[2]{};
};

Stretches stretchesOf(int start, int stop) {
    Stretches s;
    if (start == stop || (start == 0 && stop >= kDaySeconds)) {
        s.n = 1;
        s.to[0] = kDaySeconds;
    } else if (stop > start) {
        s.n = 1;
        s.from[0] = start;
        s.to[0] = stop;
    } else {
        s.n = 2;
        s.from[0] = start;
        s.to[0] = kDaySeconds;
        s.from[1] = 0;
        s.to[1] = stop;
    }
    return s;
}

bool stretchesMeet(const Stretches &a, const Stretches &b) {
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < b.n; ++j)
            if (a.from[i] < b.to[j] && b.from[j] < a.to[i]) return true;
    return false;
}

}  // namespace

bool periodsOverlap(int start1, int stop1, int start2, int stop2) {
    return stretchesMeet(stretchesOf(start1, stop1), stretchesOf(start2, stop2));
}

bool onAirWithin(int start, int stop, int from, int seconds) {
    if (seconds <= 0) return false;
    if (seconds >= kDaySeconds) return true;
    from = ((from % kDaySeconds) + kDaySeconds) % kDaySeconds;
    const int end = from + seconds;
    // The stretch asked for, split at midnight when it runs past it.
    const Stretches asked = end <= kDaySeconds
                                ? stretchesOf(from, end)
                                : Stretches{2, {from, 0}, {kDaySeconds, end - kDaySeconds}};
    return stretchesMeet(stretchesOf(start, stop), asked);
}

std::vector<Broadcast> onAirWithin(const std::vector<Broadcast> &all, int from, int hours) {
    std::vector<Broadcast> out;
    for (const Broadcast &b : all)
        if (onAirWithin(b.start, b.stop, from, hours * 3600)) out.push_back(b);
    return out;
}

std::vector<Broadcast> queryBroadcasts(QueryInputs in, const BroadcastSource &source) {
    in.lock = false;
    GridModel grid;
    setupResultGrid(grid);
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
    QueryContext ctx{grid,    source.translators, source.log,          directions,
                     summary, source.clock,       source.databaseFile, source.snapshot};
    const QueryResult result = runQuery(in, ctx);
    if (result.databaseMissing)
        throw IoError(ENOENT,
                      "cannot open the station database " +
                          (source.databaseFile.empty() ? databasePath() : source.databaseFile));
    return broadcastsOfGrid(grid);
}

std::vector<Broadcast> broadcastsWithin(QueryInputs in, int from, int hours,
                                        const BroadcastSource &source) {
    in.time.clear();
    in.days.startingWithin.reset();
    return onAirWithin(queryBroadcasts(std::move(in), source), from, hours);
}

}  // namespace ondalis
