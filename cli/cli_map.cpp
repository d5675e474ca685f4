#include "cli_map.h"

#include "base/errors.h"
#include "cli_listing.h"
#include "cli_places.h"
#include "cli_session.h"
#include "map/mappicture.h"
#include "map/worldmap.h"
#include "map/worldoutline.h"
#include "places/sitelist.h"

namespace ondalis {

CliMap cliMap(const CliOptions &o) {
    checkHome();
    const std::optional<ListenerPlace> place = cliListenerPlace(o);
    if (o.azimuthal && !place)
        throw CliError(
            "the azimuthal map is centred on the listener's place: give --from PLACE (a city "
            "of coord.dat or LAT,LON) or set [Location] in ondalis.ini");
    const SiteList sites = loadSiteFile(siteFilePath());
    if (sites.empty())
        throw CliError("no transmitter sites: " + siteFilePath() + " is missing or empty");

    TranslatorChoice lists = queryLists(o);
    lists.itu = true;  // the countries of the sites
    QuerySession &s = commandSession(lists);
    QueryInputs in = cliQueryInputs(o, s.zoneOffset);
    // The sites are looked up by the codes: the grid stays coded, and the map
    // decodes what it shows.
    in.decodeLang = false;
    in.decodeItu = false;
    runQueryOrFail(in, s, nullptr);

    WorldMapOptions options;
    options.coloring = o.colorByClass ? ChartColoring::ItuClass : ChartColoring::Language;
    options.listener = place;
    // The night side at the reference time: --time (else now) on the query's day.
    if (const auto t = referenceTime(in.time)) {
        options.date = in.days.referenceDate;
        options.secondsOfDay = *t;
    }
    const WorldMap map = buildWorldMap(
        s.grid, sites,
        MapTranslators{s.translators.cls, o.decodeLang ? &s.translators.lang : nullptr,
                       &s.translators.itu},
        options);
    MapView view;
    view.width = o.width;
    view.height = o.height;
    view.projection = o.azimuthal ? MapProjection::Azimuthal : MapProjection::World;
    const WorldOutline outline = readWorldOutline(worldOutlinePath());
    if (outline.missing) throw CliError("no world outline: " + worldOutlinePath() + " is missing");
    CliMap out;
    out.picture = layOutWorldMap(map, outline, view).picture;
    out.sites = map.sites.size();
    out.broadcasts = map.broadcasts.size();
    out.rowsWithoutSite = map.rowsWithoutSite;
    return out;
}

std::string cliMapLine(const CliMap &map, const std::string &out) {
    return std::to_string(map.sites) + (map.sites == 1 ? " site and " : " sites and ") +
           std::to_string(map.broadcasts) + (map.broadcasts == 1 ? " broadcast" : " broadcasts") +
           " drawn into " + out + "; " + std::to_string(map.rowsWithoutSite) +
           (map.rowsWithoutSite == 1 ? " row" : " rows") + " without a known site";
}

}  // namespace ondalis
