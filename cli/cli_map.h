// The map of ondalis-cli map, laid out by the core: the sites of the query's
// result, the listener of --from (else [Location]), the night side at the
// reference time. Drawing it into a file is the part of ondalis-chart.
#pragma once

#include <cstddef>

#include "chart/picture.h"
#include "cli_options.h"

namespace ondalis {

struct CliMap {
    Picture picture;
    std::size_t sites = 0;
    std::size_t broadcasts = 0;
    std::size_t rowsWithoutSite = 0;
};

// Runs the query and lays the map out. Throws CliError for a missing database,
// a place that is not known, the azimuthal map without a place, limits that do
// not fit whole numbers, and a missing site list.
CliMap cliMap(const CliOptions &o);

// "12 sites and 30 broadcasts drawn into map.svg; 2 rows without a known site"
std::string cliMapLine(const CliMap &map, const std::string &out);

}  // namespace ondalis
