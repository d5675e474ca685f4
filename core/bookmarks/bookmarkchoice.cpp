#include "bookmarks/bookmarkchoice.h"

#include <algorithm>

#include "station/bandfile.h"

namespace ondalis {

std::vector<Broadcast> chosenBroadcasts(const BookmarkChoice &choice, QueryInputs panel,
                                        const std::string &utcNow, const GridModel &grid,
                                        const BandTable &bands, const BroadcastSource &source) {
    switch (choice.what) {
        case BookmarkSelection::GridRows:
            return broadcastsOfGrid(grid);
        case BookmarkSelection::OnAirNow:
            panel.time = utcNow;
            panel.days.startingWithin.reset();
            return queryBroadcasts(std::move(panel), source);
        case BookmarkSelection::NextHours:
            return broadcastsWithin(std::move(panel), referenceTime(utcNow).value_or(0),
                                    std::clamp(choice.hours, 1, kMaxBookmarkHours), source);
        case BookmarkSelection::Band:
            break;
    }
    selectBand(panel, bands, choice.band);
    panel.time.clear();
    panel.days.startingWithin.reset();
    return queryBroadcasts(std::move(panel), source);
}

std::vector<Broadcast> broadcastsOnAirNow(const std::string &utcNow,
                                          const BroadcastSource &source) {
    QueryInputs in;
    in.time = utcNow;
    return queryBroadcasts(std::move(in), source);
}

}  // namespace ondalis
