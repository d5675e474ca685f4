// The commands of ondalis-cli over the core.
#pragma once

#include <iosfwd>

#include "cli_options.h"

// Runs the parsed command in the program directory (already set), writing the
// output lines, each ended by a line feed, to out. Throws CliError for what the
// user must fix.
void runCommand(const CliOptions &o, std::ostream &out);
