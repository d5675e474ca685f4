// The band chart of ondalis-cli chart, laid out by the core: the broadcasts of
// the options' limits, coloured as asked, with the line at --time. Drawing it
// into a file is the part of ondalis-chart, which links Qt.
#pragma once

#include <cstddef>

#include "chart/picture.h"
#include "cli_options.h"

namespace ondalis {

struct CliChart {
    Picture picture;
    std::size_t broadcasts = 0;
};

// Reads the chart from the program directory's station database. Throws
// CliError for a missing database or limits that do not fit whole numbers.
CliChart cliChart(const CliOptions &o);

}  // namespace ondalis
