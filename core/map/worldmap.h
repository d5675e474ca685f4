// The map's data: the transmitter sites of a query's rows, each with its
// broadcasts and the colour key of its language or class, the listener's
// place and the sun at the reference time.
//
// A row's site is its record's site (matchSite): the site named, or the
// country's default site. A row whose country has no default site, or whose
// site has no coordinates, has no known site and is counted, not drawn. Sites
// at the same place (the same coordinates) are one site of the map, named by
// the first of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calendar/civildate.h"
#include "chart/bandchart.h"
#include "places/geodesy.h"
#include "places/listenerplace.h"
#include "places/solar.h"

namespace ondalis {

class CodeTranslator;
class GridModel;
class SiteList;

struct MapBroadcast {
    std::string freq;  // "Freq." text
    std::string station;
    std::string utc;
    std::string days;
    std::string language;      // code
    std::string languageName;  // with decoded languages, else empty
    std::string target;
    std::string itu;
    int cls = 0;
    int row = 0;  // the row of the result grid
};

struct MapSite {
    std::string itu;   // the host country's code
    std::string code;  // the site's code; empty for the default site
    std::string name;
    std::string country;  // the host country's name, or its code
    GeoPoint where;
    std::vector<std::size_t> broadcasts;  // of WorldMap::broadcasts, in row order
    int key = 0;                          // its legend entry: of most of its broadcasts
    std::optional<GeodesicPath> fromListener;
};

struct WorldMapOptions {
    ChartColoring coloring = ChartColoring::Language;
    std::optional<ListenerPlace> listener;
    // The reference moment of the terminator; none: no terminator.
    std::optional<CivilDate> date;
    int secondsOfDay = 0;
};

struct WorldMap {
    ChartColoring coloring = ChartColoring::Language;
    std::vector<MapBroadcast> broadcasts;  // the rows with a known site
    std::vector<MapSite> sites;            // in the order of their first row
    std::vector<LegendEntry> legend;       // bars: the sites in that colour
    std::size_t rows = 0;
    std::size_t rowsWithoutSite = 0;
    std::optional<ListenerPlace> listener;
    std::optional<SolarPosition> sun;
};

// The translators a map reads with: cls always; lang and itu when the
// language and country names are to be shown (else nullptr); reverseItu when
// the grid's ITU cells hold decoded country names, to find their codes (and
// the names are shown as they are).
struct MapTranslators {
    CodeTranslator &cls;
    CodeTranslator *lang = nullptr;
    CodeTranslator *itu = nullptr;
    CodeTranslator *reverseItu = nullptr;
};

// The map of the rows of a result grid: its cells coded (a query run without
// decoding), or with the countries decoded and reverseItu given.
WorldMap buildWorldMap(const GridModel &grid, const SiteList &sites, MapTranslators translators,
                       const WorldMapOptions &options);

// What hovering shows of a site: its name and country, the distance and the
// bearing from the listener, and its broadcasts, one a line (at most
// maxBroadcasts, then "... and N more"):
//   Nauen (Germany)
//   1,120 km, bearing 8 deg
//   6070.0 kHz  Radio Example  0600-0800  E
std::string describeSite(const WorldMap &map, std::size_t site, std::size_t maxBroadcasts = 12);

// The one-line heading: "Map of 12 sites, 30 broadcasts, from Rome, 18:00 UTC 2025-12-01".
std::string worldMapTitle(const WorldMap &map);

}  // namespace ondalis
