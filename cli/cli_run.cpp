#include "cli_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <ostream>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/inifile.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "base/timeofday.h"
#include "calendar/civildate.h"
#include "calendar/season.h"
#include "cli_bookmarks.h"
#include "cli_diff.h"
#include "cli_import.h"
#include "cli_listing.h"
#include "cli_places.h"
#include "cli_season.h"
#include "cli_session.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "query/commandlinefrequency.h"
#include "query/freqserver.h"
#include "query/interference.h"
#include "query/query.h"
#include "query/report.h"
#include "settings/settings.h"
#include "station/bandfile.h"
#include "station/import.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// The import keeps the season of the schedule's name in the settings, where the
// program shows it and tells when it has ended.
void keepDatabaseSeason(const std::string &schedule, std::ostream &out) {
    const std::string path = programDir() + std::string(kSettingsFileName);
    IniFile ini(path);
    writeDatabaseSeason(ini, importedSeasonTag(schedule, ""));
    // The file is read afresh for the comparison, so a season already recorded leads to no write.
    if (ini.text() == IniFile(path).text()) return;
    try {
        // The database has been written by now, so a failed save costs one line of output and the
        // import still counts as done.
        ini.save();
    } catch (const IoError &e) {
        out << "The season could not be kept in " << path << ": " << e.what() << '\n';
    }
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
        case CliCommand::Map:
            throw CliError("the map command runs in ondalis-chart");
        case CliCommand::Import: {
            DiagLog log;
            log.open(programDir());
            const ImportResult r = cliImport(o.file, log, o.force, std::cerr);
            stream << r.records << (r.records == 1 ? " record" : " records") << " written to "
                   << databasePath();
            if (r.skipped > 0)
                stream << " (" << r.skipped << " skipped: frequency longer than 7 characters)";
            stream << '\n';
            keepDatabaseSeason(o.file, stream);
            return;
        }
        case CliCommand::Diff:
            runDiff(o, out);
            return;
        case CliCommand::Season: {
            runSeason(o.date, o.seasonName, stream);
            return;
        }
        case CliCommand::Sites:
            runSites(o, out);
            return;
        case CliCommand::Find:
        case CliCommand::Next: {
            QuerySession &s = commandSession(queryLists(o));
            const QueryInputs in = cliQueryInputs(o, s.zoneOffset);
            const std::unique_ptr<CliPlaces> places = cliPlaces(o, s, in);
            runQueryOrFail(in, s, places.get());
            printResult(o, in, s, out);
            return;
        }
        case CliCommand::When: {
            // The analysis turns a decoded country back into its code.
            TranslatorChoice lists = queryLists(o);
            lists.reverseItu = o.decodeItu;
            QuerySession &s = commandSession(lists);
            const QueryInputs in = cliQueryInputs(o, s.zoneOffset);
            runQueryOrFail(in, s, nullptr);
            const int row = *o.row;
            if (row < 1 || row >= s.grid.rowCount())
                throw CliError("no result row " + std::to_string(row) + ": the query found " +
                               std::to_string(s.grid.rowCount() - 1) + " rows");
            const WhenResult w = whenAnalysis(s.grid, row, in.decodeItu,
                                              {s.translators.reverseItu, s.translators.cls}, s.log);
            if (w.status == WhenResult::DatabaseNotFound) throw CliError(w.message);
            // As the window shows them: a name of the full 23 characters one
            // blank apart from its start time.
            for (const std::string &line : w.lines) out.line(shownListLine(line));
            if (const std::string open = openPathLine(o, s, in, row); !open.empty()) out.line(open);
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
            QuerySession &s = commandSession(queryLists(o));
            listFrequency(o, s, freq, out);
            return;
        }
        case CliCommand::Bookmarks:
            runBookmarks(o, stream);
            return;
        case CliCommand::Log:
            // Kept by ondalis-log, which main() hands the command line to.
            throw CliError("the log command runs in ondalis-log");
        case CliCommand::Rig:
            // Followed by ondalis-rig, which main() hands the command line to.
            throw CliError("the rig command runs in ondalis-rig");
    }
}

}  // namespace ondalis
