// What every command of ondalis-cli over the station database shares: the
// query session (log, translators, result grid) and the query fields of the
// options.
#pragma once

#include <string>

#include "cli_options.h"
#include "codes/maintranslators.h"
#include "query/query.h"
#include "query/querysession.h"

namespace ondalis {

// Readies a session for the command: the log of the program directory is
// opened by its first entry and only the code lists the command uses are
// loaded, so a query that logs nothing and decodes nothing reads dbase.lst and
// itu.ini alone. Each command runs one query: the database is streamed.
void startSession(QuerySession &s, const TranslatorChoice &which);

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
