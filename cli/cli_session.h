// What every command of ondalis-cli over the station database shares: the
// session (log, translators, result grid) and the query fields of the options.
#pragma once

#include <string>

#include "base/diaglog.h"
#include "cli_options.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "query/query.h"

namespace ondalis {

// What the program keeps while it runs: the log, the translators and the result.
// The log is opened by its first entry and only the code lists the command uses
// are loaded: a query that logs nothing and decodes nothing reads dbase.lst and
// itu.ini alone.
struct Session {
    DiagLog log;
    MainTranslators translators;
    GridModel grid;
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
    double zoneOffset = 0;

    // Opens the log on its first entry and loads the chosen translators of the
    // program directory.
    explicit Session(const TranslatorChoice &which);
    QueryContext context();
};

// The query fields of the options, as the control panel would hold them: the
// band's limits, --low and --high (either alone bounds one side only), the
// time (absent: the current UTC time), "Today only" and "Next" with the
// reference day (--date, else today's UTC date). Throws CliError for an
// unknown band or "Next" without a time; a limit that does not fit a whole
// number is told by the query.
QueryInputs cliQueryInputs(const CliOptions &o, double zoneOffset);

// Sets the program directory: DIR of --home, else by the program's rule
// (initProgramDir). Throws CliError for an empty --home.
void setProgramDirFor(const CliOptions &o, const char *argv0);

// The message for a missing station database, with how to make one.
std::string noDatabaseText();

// Throws CliError when the program directory does not exist.
void checkHome();

}  // namespace ondalis
