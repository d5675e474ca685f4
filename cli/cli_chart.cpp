#include "cli_chart.h"

#include "base/errors.h"
#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "cli_places.h"
#include "cli_session.h"
#include "places/sitelist.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// --color likely: the place of --from (else [Location]), the sites and the
// moment of --time on the query's day.
ChartLikelihood chartLikelihood(const CliOptions &o, const QueryInputs &in, SiteList &sites) {
    const std::optional<ListenerPlace> place = cliListenerPlace(o);
    if (!place)
        throw CliError(
            "--color likely needs the listener's place: give --from PLACE (a city of "
            "coord.dat or LAT,LON) or set [Location] in ondalis.ini");
    const std::optional<int> t = referenceTime(in.time);
    if (!t) throw CliError("--color likely reckons at a time: give --time HH:MM or none (now)");
    sites = loadSiteFile(siteFilePath());
    if (sites.empty())
        throw CliError("no transmitter sites: " + siteFilePath() + " is missing or empty");
    return ChartLikelihood{&sites, *place, {in.days.referenceDate, *t, cliSunspots(o)}};
}

}  // namespace

CliChart cliChart(const CliOptions &o) {
    checkHome();
    // The classes always, the language names when the legend shows them.
    QuerySession s;
    startSession(s, TranslatorChoice{o.decodeLang, false, false, true});
    const QueryInputs in = cliQueryInputs(o, s.zoneOffset);
    ChartLimits limits;
    try {
        limits = chartLimits(in);
    } catch (const IntOverflowError &) {
        throw CliError("a frequency limit does not fit a whole number (low \"" + in.low +
                       "\", high \"" + in.high + "\")");
    }
    ChartOptions options;
    options.coloring = o.colorByClass ? ChartColoring::ItuClass : ChartColoring::Language;
    options.decodeLanguages = o.decodeLang;
    SiteList sites;
    if (o.colorByLikely) {
        options.coloring = ChartColoring::Likely;
        options.likelihood = chartLikelihood(o, in, sites);
    }
    const BandChart chart = readBandChart(databasePath(), limits, options, s.translators.cls,
                                          s.translators.lang, s.log);
    if (chart.databaseMissing) throw CliError(noDatabaseText());

    ChartView view = wholeChartView(chart, o.width, o.height);
    // The line at --time: now when absent, none when empty; a text that is
    // no time is 00:00, as for the query.
    if (o.colorByLikely)
        view.now = chart.likelyMinute;  // the moment it is coloured at
    else if (!o.time)
        view.now = utcMinuteOfDay(s.zoneOffset, systemLocalMs);
    else if (const auto t = referenceTime(*o.time))
        view.now = *t / 60;
    return CliChart{drawBandChart(chart, view), chart.broadcasts.size()};
}

}  // namespace ondalis
