#include "cli_chart.h"

#include "base/errors.h"
#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "cli_session.h"
#include "station/stationdb.h"

namespace ondalis {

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
    const BandChart chart = readBandChart(databasePath(), limits, options, s.translators.cls,
                                          s.translators.lang, s.log);
    if (chart.databaseMissing) throw CliError(noDatabaseText());

    ChartView view = wholeChartView(chart, o.width, o.height);
    // The line at --time: now when absent, none when empty; a text that is
    // no time is 00:00, as for the query.
    if (!o.time)
        view.now = utcMinuteOfDay(s.zoneOffset, systemLocalMs);
    else if (const auto t = referenceTime(*o.time))
        view.now = *t / 60;
    return CliChart{drawBandChart(chart, view), chart.broadcasts.size()};
}

}  // namespace ondalis
