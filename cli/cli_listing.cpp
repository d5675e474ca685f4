#include "cli_listing.h"

#include <clocale>
#include <ctime>

#include "base/charset.h"
#include "base/errors.h"
#include "calendar/shortdate.h"
#include "cli_places.h"
#include "query/freqserver.h"
#include "query/report.h"
#include "station/import.h"

namespace ondalis {

namespace {

// The session of the one command this process runs. It is left for the end of
// the process to take back: freeing the result grid cell by cell would cost a
// good part of what the query itself costs.
// It stays reachable from here, so that leak checkers do not count it. The
// pointer is volatile: a variable that is only written is otherwise dropped by
// the optimiser, and the session would then be reachable from nowhere.
QuerySession *volatile keptSession = nullptr;

// Today's local date in the user's short date format; ISO 8601 (2027-01-02)
// where the locale gives none.
std::string todayText() {
    const char *locale = std::setlocale(LC_TIME, "");
    if (!locale) locale = std::setlocale(LC_TIME, nullptr);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const CivilDate today(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return unambiguousShortDate(today, locale ? locale : "", [&tm](const CivilDate &) {
        char buf[64];
        const std::size_t n = std::strftime(buf, sizeof buf, "%x", &tm);
        // The locale writes the date in its own character set; the report is Latin-1.
        std::string date(buf, n), latin1;
        if (utf8ToLatin1(date, latin1)) date = latin1;
        return date;
    });
}

}  // namespace

QuerySession &commandSession(const TranslatorChoice &which) {
    keptSession = new QuerySession;
    startSession(*keptSession, which);
    return *keptSession;
}

TranslatorChoice queryLists(const CliOptions &o) {
    return {o.decodeLang, o.decodeItu, false, true};
}

// The output of a query, written in pieces of about 64 KiB: the text of a
// large result is never held whole (fresh memory costs a page fault for every
// 4 KiB, more than writing it out does).
void printResult(const CliOptions &o, const QueryInputs &in, QuerySession &s, Output &out) {
    constexpr std::size_t kPiece = 1 << 16;
    const GridModel &grid = s.grid;
    std::string text;
    text.reserve(kPiece + 1024);
    const auto endLine = [&text, &out] {
        text += '\n';
        if (text.size() >= kPiece) {
            out.write(text);
            text.clear();
        }
    };
    switch (o.format) {
        case CliFormat::Table: {
            const TableLayout layout = tableLayout(grid);
            text += tableHeadingLine(grid, layout);
            endLine();
            for (int r = 1; r < grid.rowCount(); ++r) {
                appendTableRowLine(text, grid, r, layout);
                endLine();
            }
            break;
        }
        case CliFormat::Delimited:
            for (int r = 1; r < grid.rowCount(); ++r) {
                appendDelimitedLine(text, grid, r);
                endLine();
            }
            break;
        case CliFormat::Report: {
            const std::string date = todayText();
            for (const std::string &line :
                 reportHeadingLines(ReportHeading{in, o.band.value_or(""), date})) {
                text += line;
                endLine();
            }
            for (int r = 0; r < grid.rowCount(); ++r) {
                appendReportRowLine(text, grid, r);
                endLine();
            }
            break;
        }
        case CliFormat::Summary:
            text += makeReply(s.summary.text());
            endLine();
            break;
    }
    out.write(text);
}

void listFrequency(const CliOptions &o, QuerySession &s, const std::string &freq, Output &out) {
    QueryInputs in = cliQueryInputs(o, s.zoneOffset);
    QueryContext ctx = s.context();
    const std::unique_ptr<CliPlaces> places = cliPlaces(o, s, in);
    if (places) ctx.extension = places->pass.get();
    const FreqReply reply = handleRequest(freq + "/I", in, ctx, s.zoneOffset);
    if (!reply.failure.empty()) throw CliError(reply.failure);
    if (!reply.queried)
        throw CliError("the frequency \"" + freq + "\" does not fit a whole number");
    if (reply.databaseMissing) throw CliError(noDatabaseText());
    printResult(o, in, s, out);
}

}  // namespace ondalis
