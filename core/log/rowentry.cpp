#include "log/rowentry.h"

#include <cmath>

#include "base/charset.h"
#include "base/textroutines.h"
#include "places/geodesy.h"
#include "places/listenerplace.h"
#include "places/sitelist.h"
#include "places/sitematch.h"

namespace ondalis {

std::optional<LogEntry> entryFromRow(const ResultRowCells &cells, std::string utc) {
    const auto hz = parseKhz(cells.freq);
    if (!hz) return std::nullopt;
    LogEntry e;
    e.utc = std::move(utc);
    e.freqHz = *hz;
    e.station = latin1ToUtf8(trim(cells.station));
    e.language = latin1ToUtf8(trim(cells.language));
    e.itu = latin1ToUtf8(trim(cells.itu));
    e.target = latin1ToUtf8(trim(cells.target));
    return e;
}

void placeEntry(LogEntry &e, const SiteList &sites, const std::optional<ListenerPlace> &place,
                std::string_view ituCode, std::string_view remarks) {
    if (!place) return;
    e.place = latin1ToUtf8(place->name);
    const SiteMatch m = matchSite(sites, ituCode, remarks);
    if (m.site) e.site = latin1ToUtf8(m.site->name);
    if (m.where) e.distanceKm = std::round(geodesicPath(place->where, *m.where).km * 10) / 10;
}

}  // namespace ondalis
