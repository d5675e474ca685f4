// The diff command of ondalis-cli: what changed between the station database
// (or an older schedule file) and a schedule file, as lists in the formats of
// find. Nothing is written.
#pragma once

#include "cli_listing.h"
#include "cli_options.h"

namespace ondalis {

// Prints "N added, M removed, K moved", then the lists "Added:", "Removed:" and
// "Moved:", each as find prints its rows in o.format (table: with a heading
// row; delimited: the ten fields of "Save delimited"); a moved broadcast's line
// starts with the kHz it moved from. Throws CliError for a file that cannot be
// read or is not a schedule file and for a missing station database.
void runDiff(const CliOptions &o, Output &out);

}  // namespace ondalis
