// ondalis-cli log add|list|export|import: the reception log log.db of the
// program directory.
#pragma once

#include "cli_listing.h"
#include "cli_options.h"

namespace ondalis {

void runLog(const CliOptions &o, Output &out);

}  // namespace ondalis
