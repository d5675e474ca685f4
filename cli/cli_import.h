// The import of ondalis-cli: a schedule file into the program directory's
// station database, as the program's import converts it.
#pragma once

#include <iosfwd>
#include <string>

#include "station/import.h"

namespace ondalis {

class DiagLog;

// Converts the schedule file at path into programDir() + "dbase.lst" and
// returns what the conversion did (records written, entries skipped). The log
// gets the lines of the program's Dbase Preferences command and of the
// conversion; a last line cut short of a finished import is told on notes. Throws CliError when the
// file is no schedule file, when the database would shrink to fewer than half
// its records and force is not set, or when the file cannot be read or the
// database cannot be written (the previous database then stays whole).
ImportResult cliImport(const std::string &path, DiagLog &log, bool force, std::ostream &notes);

}  // namespace ondalis
