#include "map/worldmap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <cstdio>

#include "base/textroutines.h"
#include "chart/chartcolors.h"
#include "codes/codetranslator.h"
#include "grid/gridmodel.h"
#include "places/likelyhere.h"
#include "places/sitematch.h"
#include "query/query.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// The colour keys: as the band chart's legend, counted in sites. A site takes
// the language of most of its broadcasts (the first of them on a tie).
void languageLegend(WorldMap &map) {
    std::vector<std::string> siteLanguage(map.sites.size());
    std::map<std::string, int> count;
    for (std::size_t i = 0; i < map.sites.size(); ++i) {
        std::map<std::string, int> own;
        int best = 0;
        for (const std::size_t b : map.sites[i].broadcasts) {
            const std::string &lang = map.broadcasts[b].language;
            if (++own[lang] > best) {
                best = own[lang];
                siteLanguage[i] = lang;
            }
        }
        ++count[siteLanguage[i]];
    }
    ColorLegend legend = languageColorLegend(count, [&map](const std::string &code) {
        for (const MapBroadcast &b : map.broadcasts)
            if (b.language == code && !b.languageName.empty()) return b.languageName;
        return std::string();
    });
    for (std::size_t i = 0; i < map.sites.size(); ++i)
        map.sites[i].key = legend.entryOf(siteLanguage[i]);
    map.legend = std::move(legend.entries);
}

// A site takes the strongest class of its broadcasts (1 the strongest, 0 not listed).
void classLegend(WorldMap &map) {
    std::vector<int> siteClass(map.sites.size(), 0);
    std::map<int, int> count;
    for (std::size_t i = 0; i < map.sites.size(); ++i) {
        int best = -1;
        for (const std::size_t b : map.sites[i].broadcasts) {
            const int c = map.broadcasts[b].cls;
            if (best < 0 || (c != 0 && (best == 0 || c < best))) best = c;
        }
        siteClass[i] = std::max(best, 0);
        ++count[siteClass[i]];
    }
    ColorLegend legend = classColorLegend(count);
    for (std::size_t i = 0; i < map.sites.size(); ++i)
        map.sites[i].key = legend.entryOf(std::to_string(siteClass[i]));
    map.legend = std::move(legend.entries);
}

std::string countryName(CodeTranslator *itu, const std::string &code) {
    if (!itu || code.empty()) return code;
    std::string text = itu->translate(code, "");
    std::string name = extractField(text, '*');
    name = extractField(name, '#');
    name = trim(name);
    return name.empty() ? code : name;
}

}  // namespace

WorldMap buildWorldMap(const GridModel &grid, const SiteList &sites, MapTranslators translators,
                       const WorldMapOptions &options) {
    WorldMap map;
    map.coloring = options.coloring;
    map.listener = options.listener;
    if (options.date) map.sun = solarPosition(*options.date, options.secondsOfDay);

    ClassCache classes(translators.cls);
    // A decoded country back to its code, once a name.
    std::unordered_map<std::string, std::string> codeOf;
    const auto ituCodes = [&](const std::string &name) -> std::string {
        auto it = codeOf.find(name);
        if (it == codeOf.end()) {
            std::string code = trim(translators.reverseItu->translate(name, ""));
            it = codeOf.emplace(name, code.empty() ? name : code).first;
        }
        return it->second;
    };
    std::unordered_map<std::string, std::string> languageNames;
    // The map's site of each place: by its coordinates, exactly.
    std::map<std::pair<double, double>, std::size_t> siteAt;
    for (int r = 1; r < grid.rowCount(); ++r) {
        ++map.rows;
        std::string itu = trim(grid.cell(rcItu, r));
        std::string shownCountry;
        if (translators.reverseItu && !itu.empty()) {
            shownCountry = itu;
            itu = ituCodes(itu);
        }
        const SiteMatch m = matchSite(sites, itu, grid.cell(rcNote, r));
        if (!m.site || !m.site->where) {
            ++map.rowsWithoutSite;
            continue;
        }
        MapBroadcast b;
        b.freq = trim(grid.cell(rcFreq, r));
        b.station = trim(grid.cell(rcStation, r));
        b.utc = trim(grid.cell(rcUtc, r));
        b.days = trim(grid.cell(rcDays, r));
        b.language = trim(grid.cell(rcLanguage, r));
        b.target = trim(grid.cell(rcTarget, r));
        b.itu = itu;
        b.cls = classes(b.itu);
        b.row = r;
        if (translators.lang && !b.language.empty()) {
            auto it = languageNames.find(b.language);
            if (it == languageNames.end())
                it = languageNames
                         .emplace(b.language, trim(translators.lang->translate(b.language, "")))
                         .first;
            b.languageName = it->second;
        }
        const GeoPoint where = *m.site->where;
        auto [it, fresh] = siteAt.try_emplace({where.lat, where.lon}, map.sites.size());
        if (fresh) {
            MapSite s;
            s.itu = m.site->itu;
            s.code = m.site->code;
            s.name = m.site->name;
            s.country = !shownCountry.empty() && s.itu == itu ? shownCountry
                                                              : countryName(translators.itu, s.itu);
            s.where = where;
            if (map.listener) s.fromListener = geodesicPath(map.listener->where, where);
            map.sites.push_back(std::move(s));
        }
        map.sites[it->second].broadcasts.push_back(map.broadcasts.size());
        map.broadcasts.push_back(std::move(b));
    }
    if (map.coloring == ChartColoring::Language)
        languageLegend(map);
    else
        classLegend(map);
    return map;
}

std::string describeSite(const WorldMap &map, std::size_t site, std::size_t maxBroadcasts) {
    const MapSite &s = map.sites.at(site);
    std::string text = s.name + " (" + s.country + ")";
    if (s.fromListener)
        text += "\n" + kilometreText(s.fromListener->km) + " km, bearing " +
                std::to_string(static_cast<int>(std::lround(s.fromListener->bearing)) % 360) +
                " deg";
    std::size_t shown = 0;
    for (const std::size_t i : s.broadcasts) {
        if (shown == maxBroadcasts) {
            text += "\n... and " + std::to_string(s.broadcasts.size() - shown) + " more";
            break;
        }
        const MapBroadcast &b = map.broadcasts[i];
        text += "\n" + b.freq + " kHz  " + b.station + "  " + b.utc + "  " +
                (b.languageName.empty() ? b.language : b.languageName);
        ++shown;
    }
    return text;
}

std::string worldMapTitle(const WorldMap &map) {
    std::string t = "Map of " + std::to_string(map.sites.size()) +
                    (map.sites.size() == 1 ? " site, " : " sites, ") +
                    std::to_string(map.broadcasts.size()) +
                    (map.broadcasts.size() == 1 ? " broadcast" : " broadcasts");
    if (map.listener) t += ", from " + map.listener->name;
    if (map.sun) {
        const int minutes = static_cast<int>(map.sun->utcMinutes + 0.5);
        char buf[16];
        std::snprintf(buf, sizeof buf, ", %02d:%02d UTC", minutes / 60 % 24, minutes % 60);
        t += buf;
    }
    return t;
}

}  // namespace ondalis
