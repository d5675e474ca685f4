// The bookmarks command: the stations of a query (or of the next hours)
// written as the bookmark file of an SDR program.
#pragma once

#include <ostream>

#include "cli_options.h"

namespace ondalis {

// Writes the file of --out in the format of --format and says what it holds.
// Throws CliError for a query that cannot run (no database, a limit too
// large), IoError for a file that cannot be written.
void runBookmarks(const CliOptions &o, std::ostream &out);

}  // namespace ondalis
