#include "cli_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <ostream>

#include "bandfile.h"
#include "charset.h"
#include "civildate.h"
#include "cli_import.h"
#include "cli_rig.h"
#include "cli_season.h"
#include "cli_session.h"
#include "commandlinefrequency.h"
#include "diaglog.h"
#include "errors.h"
#include "freqserver.h"
#include "gridmodel.h"
#include "import.h"
#include "inifile.h"
#include "interference.h"
#include "maintranslators.h"
#include "programdir.h"
#include "query.h"
#include "receiverfollow.h"
#include "report.h"
#include "season.h"
#include "settings.h"
#include "stationdb.h"
#include "textroutines.h"
#include "timeofday.h"

namespace {

// Where the lines of a command go: the program's Latin-1 texts written in the
// character set of the terminal's locale.
struct Output {
    std::ostream &out;
    bool utf8;

    void line(std::string_view latin1) {
        write(latin1);
        out << '\n';
    }
    void lines(const std::vector<std::string> &all) {
        for (const std::string &l : all) line(l);
    }
    // Many lines at once, in one write. ASCII text, nearly all of a listing,
    // goes out as it is.
    void write(std::string_view latin1) {
        if (utf8 && !isAscii(latin1)) {
            const std::string text = latin1ToUtf8(latin1);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        } else {
            out.write(latin1.data(), static_cast<std::streamsize>(latin1.size()));
        }
    }
};

// The session of the one command this process runs. It is left for the end of
// the process to take back: freeing the result grid cell by cell would cost a
// good part of what the query itself costs.
// It stays reachable from here, so that leak checkers do not count it. The
// pointer is volatile: a variable that is only written is otherwise dropped by
// the optimiser, and the session would then be reachable from nowhere.
Session *volatile keptSession = nullptr;

Session &commandSession(const TranslatorChoice &which) {
    keptSession = new Session(which);
    return *keptSession;
}

// The code lists a query needs: the classes always, the names of what it decodes.
TranslatorChoice queryLists(const CliOptions &o) {
    return {o.decodeLang, o.decodeItu, false, true};
}

// Today's local date in the user's short date format.
std::string todayText() {
    std::setlocale(LC_TIME, "");
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, "%x", &tm);
    // The locale writes the date in its own character set; the report is Latin-1.
    std::string date(buf, n), latin1;
    if (utf8ToLatin1(date, latin1)) date = latin1;
    return date;
}

// The import keeps the season of the schedule's name in the settings, where the
// program shows it and tells when it has ended.
void keepDatabaseSeason(const std::string &schedule, std::ostream &out) {
    const std::string path = programDir() + std::string(kSettingsFileName);
    IniFile ini(path);
    writeDatabaseSeason(ini, importedSeasonTag(schedule, ""));
    if (ini.text() == IniFile(path).text()) return;
    try {
        ini.save();
    } catch (const IoError &e) {
        out << "The season could not be kept in " << path << ": " << e.what() << '\n';
    }
}

void runQueryOrFail(const QueryInputs &in, Session &s) {
    QueryContext ctx = s.context();
    QueryResult r;
    try {
        r = runQuery(in, ctx);
    } catch (const IntOverflowError &e) {
        // The query names what overflowed: a limit, or a class and its table.
        throw CliError(e.what());
    }
    if (r.databaseMissing) throw CliError(noDatabaseText());
}

// The output of a query, written in pieces of about 64 KiB: the text of a
// large result is never held whole (fresh memory costs a page fault for every
// 4 KiB, more than writing it out does).
void printResult(const CliOptions &o, const QueryInputs &in, Session &s, Output &out) {
    constexpr std::size_t kPiece = 1 << 16;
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
        case CliFormat::Table:
            text += tableHeadingLine(s.grid);
            endLine();
            for (int r = 1; r < s.grid.rowCount(); ++r) {
                appendReportRowLine(text, s.grid, r);
                endLine();
            }
            break;
        case CliFormat::Delimited:
            for (int r = 1; r < s.grid.rowCount(); ++r) {
                appendDelimitedLine(text, s.grid, r);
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
            for (int r = 0; r < s.grid.rowCount(); ++r) {
                appendReportRowLine(text, s.grid, r);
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

// What is on the air now on freq (kHz), as a frequency request lists it.
void listFrequency(const CliOptions &o, Session &s, const std::string &freq, Output &out) {
    QueryInputs in = cliQueryInputs(o, s.zoneOffset);
    QueryContext ctx = s.context();
    const FreqReply reply = handleRequest(freq + "/I", in, ctx, s.zoneOffset);
    if (!reply.failure.empty()) throw CliError(reply.failure);
    if (!reply.queried)
        throw CliError("the frequency \"" + freq + "\" does not fit a whole number");
    if (reply.databaseMissing) throw CliError(noDatabaseText());
    printResult(o, in, s, out);
}

}  // namespace

void runCommand(const CliOptions &o, std::ostream &stream, bool utf8) {
    checkHome();
    Output out{stream, utf8};
    switch (o.command) {
        case CliCommand::Help:
        case CliCommand::Version:
            return;
        case CliCommand::Chart:
            // Drawn by ondalis-chart, which main() hands the command line to.
            throw CliError("the chart command runs in ondalis-chart");
        case CliCommand::Import: {
            DiagLog log;
            log.open(programDir());
            const ImportResult r = cliImport(o.file, log);
            stream << r.records << (r.records == 1 ? " record" : " records") << " written to "
                   << databasePath();
            if (r.skipped > 0)
                stream << " (" << r.skipped << " skipped: frequency longer than 7 characters)";
            stream << '\n';
            keepDatabaseSeason(o.file, stream);
            return;
        }
        case CliCommand::Season: {
            runSeason(o.date, o.seasonName, stream);
            return;
        }
        case CliCommand::Find: {
            Session &s = commandSession(queryLists(o));
            const QueryInputs in = cliQueryInputs(o, s.zoneOffset);
            runQueryOrFail(in, s);
            printResult(o, in, s, out);
            return;
        }
        case CliCommand::When: {
            // The analysis turns a decoded country back into its code.
            TranslatorChoice lists = queryLists(o);
            lists.reverseItu = o.decodeItu;
            Session &s = commandSession(lists);
            const QueryInputs in = cliQueryInputs(o, s.zoneOffset);
            runQueryOrFail(in, s);
            const int row = *o.row;
            if (row < 1 || row >= s.grid.rowCount())
                throw CliError("no result row " + std::to_string(row) + ": the query found " +
                               std::to_string(s.grid.rowCount() - 1) + " rows");
            const WhenResult w = whenAnalysis(s.grid, row, in.decodeItu,
                                              {s.translators.reverseItu, s.translators.cls}, s.log);
            if (w.status == WhenResult::DatabaseNotFound) throw CliError(w.message);
            out.lines(w.lines);
            return;
        }
        case CliCommand::Frequency: {
            std::string freq;
            try {
                freq = commandLineFrequency(o.frequency);
            } catch (const IoError &e) {
                throw CliError(std::string(e.what()) + " (" + std::strerror(e.code) + ")");
            }
            if (trim(freq).empty()) throw CliError("no frequency in " + o.frequency);
            Session &s = commandSession(queryLists(o));
            listFrequency(o, s, freq, out);
            return;
        }
        case CliCommand::Rig: {
            const ReceiverSettings radio =
                rigSettings(IniFile(programDir() + "ondalis.ini"), o.rig);
            Session &s = commandSession(queryLists(o));
            installRigStopSignals();
            followRig(
                radio, o.rig.follow,
                [&](int khz, const ReceiverStatus &status) {
                    if (o.rig.follow) out.line(receiverStatusText(status));
                    listFrequency(o, s, std::to_string(khz), out);
                    out.out.flush();
                    return bool(out.out);
                },
                std::cerr, rigStopRequested);
            return;
        }
    }
}
