// The frame of the programs of the command line (ondalis-cli, ondalis-chart and
// ondalis-rig): the options parsed and the command run, its output flushed, and
// any problem written as one line on standard error with exit status 2.
#pragma once

#include <functional>
#include <string>

#include "cli_options.h"

namespace ondalis {

// Writes that line ("ondalis-cli: " and the message) after what standard output
// holds, and gives the exit status 2.
int reportCliFailure(const std::string &message);

// Parses argv[1..] and gives the options to run, which returns the exit status.
// A problem that either raises, or output that could not be written, is
// reported as reportCliFailure does.
int runCliProgram(int argc, char **argv, const std::function<int(CliOptions &)> &run);

// Readies the process for a command over the program directory: the directory
// of --home or of the program's rule, the decimal mark of the locale, and the
// option texts in the stored character set when the terminal writes UTF-8.
// Returns whether it does.
bool enterProgramDir(CliOptions &o, const char *argv0);

}  // namespace ondalis
