#include "cli_places.h"

#include <cstdio>
#include <optional>

#include "base/errors.h"
#include "base/inifile.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "places/decimaltext.h"
#include "places/geodesy.h"
#include "places/likelyhere.h"
#include "places/listenerplace.h"
#include "places/sitematch.h"
#include "query/query.h"
#include "settings/settings.h"

namespace ondalis {

std::optional<ListenerPlace> cliListenerPlace(const CliOptions &o) {
    if (o.from) {
        const PlaceLookup r = lookUpPlace(*o.from, cityFilePath());
        if (!r.place) throw CliError(r.error);
        return r.place;
    }
    const IniFile ini(programDir() + std::string(kSettingsFileName));
    const PlaceLookup r = readLocation(ini, cityFilePath());
    if (!r.error.empty()) throw CliError(r.error);
    return r.place;
}

double cliSunspots(const CliOptions &o) {
    if (o.sunspots) return *o.sunspots;
    const IniFile ini(programDir() + std::string(kSettingsFileName));
    return readSunspots(ini);
}

namespace {

std::string degreesText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

}  // namespace

std::unique_ptr<CliPlaces> cliPlaces(const CliOptions &o, QuerySession &s, const QueryInputs &in) {
    if (!o.sites && !o.likely) return nullptr;
    const std::optional<ListenerPlace> place = cliListenerPlace(o);
    if (o.likely && !place)
        throw CliError(
            "--likely needs the listener's place: give --from PLACE (a city of "
            "coord.dat or LAT,LON) or set [Location] in ondalis.ini");
    const std::optional<int> t = referenceTime(in.time);
    if (o.likely && !t)
        throw CliError("--likely reckons at a time: give --time HH:MM or none (now)");
    auto places = std::make_unique<CliPlaces>();
    places->sites = loadSiteFile(siteFilePath());
    PlacesOptions options;
    if (place) options.listener = place->where;
    options.conditions = {in.days.referenceDate, t.value_or(0), cliSunspots(o)};
    options.siteColumns = o.sites;
    options.likely = o.likely;
    options.reasonColumn = o.likely && o.sites;
    places->pass = std::make_unique<PlacesPass>(places->sites, s.translators.cls, options);
    return places;
}

std::string openPathLine(const CliOptions &o, QuerySession &s, const QueryInputs &in, int row) {
    if (!o.from) return {};
    const std::optional<ListenerPlace> place = cliListenerPlace(o);
    const SiteList sites = loadSiteFile(siteFilePath());
    return ondalis::openPathLine(sites, s.grid, row,
                                 in.decodeItu ? &s.translators.reverseItu : nullptr,
                                 in.days.referenceDate, cliSunspots(o), place->where);
}

void runSites(const CliOptions &o, Output &out) {
    if (o.sitesImport) {
        const SiteImportResult r = importSiteList(*o.sitesImport, siteFilePath());
        if (!r.ok) throw CliError(r.message);
        out.line(r.message);
        return;
    }
    const SiteList sites = loadSiteFile(siteFilePath());
    if (sites.empty())
        throw CliError("no transmitter sites: " + siteFilePath() + " is missing or empty");
    const std::optional<ListenerPlace> place = cliListenerPlace(o);
    std::string itu, code;
    bool oneSite = false;
    if (o.sitesLookup) {
        const std::string &w = *o.sitesLookup;
        const std::size_t dash = w.find('-');
        itu = toUpperAscii(w.substr(0, dash));
        if (dash != std::string::npos) {
            code = w.substr(dash + 1);
            oneSite = true;
        }
        if (!sites.hasCountry(itu)) throw CliError("no sites of country \"" + itu + "\"");
        if (oneSite && !sites.find(itu, code))
            throw CliError("no site \"" + code + "\" of country " + itu);
    }
    if (place) out.line("From " + place->name);
    // One line a site: ITU-code (the default site as ITU alone), latitude,
    // longitude, [km, bearing,] name; fields joined by "|".
    for (const TransmitterSite &s : sites.sites()) {
        if (!itu.empty() && s.itu != itu) continue;
        if (oneSite && s.code != code) continue;
        std::string line = s.code.empty() ? s.itu : s.itu + "-" + s.code;
        line += '|';
        if (s.where) line += degreesText(s.where->lat);
        line += '|';
        if (s.where) line += degreesText(s.where->lon);
        if (place) {
            GeodesicPathText path;
            if (s.where) path = geodesicPathText(place->where, *s.where);
            line += '|' + path.km + '|' + path.bearing;
        }
        line += '|' + s.name;
        out.line(line);
    }
}

void runQueryOrFail(const QueryInputs &in, QuerySession &s, CliPlaces *places) {
    QueryContext ctx = s.context();
    if (places) ctx.extension = places->pass.get();
    QueryResult r;
    try {
        r = runQuery(in, ctx);
    } catch (const IntOverflowError &e) {
        // The query names what overflowed: a limit, or a class and its table.
        throw CliError(e.what());
    }
    if (r.databaseMissing) throw CliError(noDatabaseText());
}

}  // namespace ondalis
