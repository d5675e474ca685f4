#include "favourites/favouritereminders.h"

#include <algorithm>
#include "base/textroutines.h"
#include "favourites/favouritelist.h"

#include "grid/gridmodel.h"
#include "station/recordfields.h"
#include "station/stationdb.h"

namespace ondalis {

std::vector<UpcomingBroadcast> upcomingBroadcasts(const GridModel &grid, int t) {
    std::vector<UpcomingBroadcast> list;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string utc = trim(grid.cell(rcUtc, r));
        if (utc.size() < 9) continue;
        const int start = recordSeconds(std::string_view(utc).substr(0, 4));
        if (start < 0) continue;
        int ahead = (start % kDaySeconds - t) % kDaySeconds;
        if (ahead < 0) ahead += kDaySeconds;
        list.push_back(
            {trim(grid.cell(rcFreq, r)), trim(grid.cell(rcStation, r)), utc, (ahead + 59) / 60});
    }
    return list;
}

std::vector<UpcomingBroadcast> favouritesStartingWithin(const FavouriteList &favourites,
                                                        const std::string &utcTime,
                                                        const CivilDate &today, int minutes,
                                                        const FavouriteSource &source) {
    if (favourites.empty()) return {};
    QueryInputs in;
    in.time = utcTime;
    in.decodeLang = in.decodeItu = false;
    in.stations = favourites.keys();
    in.days.todayOnly = true;
    in.days.startingWithin = std::clamp(minutes, 1, kMaxNextMinutes);
    in.days.referenceDate = today;
    GridModel grid;
    setupResultGrid(grid);
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
    QueryContext ctx{grid,    source.translators, source.log,          directions,
                     summary, systemLocalMs,      source.databaseFile, source.snapshot};
    const QueryResult r = runQuery(in, ctx);
    if (r.databaseMissing) return {};
    return upcomingBroadcasts(grid, referenceTime(utcTime).value_or(0));
}

std::vector<UpcomingBroadcast> FavouriteReminders::due(
    const std::vector<UpcomingBroadcast> &upcoming, int leadMinutes, const CivilDate &today,
    int t) {
    std::vector<UpcomingBroadcast> now;
    for (const UpcomingBroadcast &b : upcoming) {
        if (b.minutesAhead > std::max(1, leadMinutes)) continue;
        // The day it starts on: past midnight when its start lies ahead over it.
        const bool tomorrow = t + b.minutesAhead * 60 >= kDaySeconds;
        const std::string key = (tomorrow ? today.addDays(1) : today).isoText() + "|" + b.freq +
                                "|" + b.station + "|" + b.utc;
        if (!told_.insert(key).second) continue;
        now.push_back(b);
    }
    return now;
}

std::string reminderTitle(const UpcomingBroadcast &b) {
    return b.station;
}

std::string reminderText(const UpcomingBroadcast &b) {
    std::string when = b.minutesAhead == 0   ? "now"
                       : b.minutesAhead == 1 ? "in 1 minute"
                                             : "in " + std::to_string(b.minutesAhead) + " minutes";
    return b.freq + " kHz at " + b.utc.substr(0, 4) + " UTC, " + when;
}

}  // namespace ondalis
