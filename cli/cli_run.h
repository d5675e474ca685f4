// The commands of ondalis-cli over the core.
#pragma once

#include <iosfwd>

#include "cli_options.h"

namespace ondalis {

// Runs the parsed command in the program directory (already set), writing the
// output lines, each ended by a line feed, to out: the station texts in UTF-8
// when utf8, else as the database stores them (Latin-1). Throws CliError for
// what the user must fix.
void runCommand(const CliOptions &o, std::ostream &out, bool utf8);

}  // namespace ondalis
