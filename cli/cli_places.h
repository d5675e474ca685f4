// The places of ondalis-cli: --from, --sites and --likely over a query, and
// the sites command (look sites up, import the publisher's list).
#pragma once

#include <memory>
#include <optional>

#include "cli_listing.h"
#include "cli_options.h"
#include "places/listenerplace.h"
#include "places/placespass.h"
#include "places/sitelist.h"
#include "query/querysession.h"

namespace ondalis {

// The site list and the pass a query of the options runs with; none when the
// options ask for no places.
struct CliPlaces {
    SiteList sites;
    std::unique_ptr<PlacesPass> pass;
};

// Throws CliError (one line) for an unknown city, bad coordinates, damaged
// [Location] settings, and --likely without a place or a reference time.
std::unique_ptr<CliPlaces> cliPlaces(const CliOptions &o, QuerySession &s, const QueryInputs &in);

// The listener's place: --from, else [Location] of the settings; none when
// neither names one. Throws CliError as cliPlaces.
std::optional<ListenerPlace> cliListenerPlace(const CliOptions &o);

// The sunspot number: --sunspots, else Sunspots of [Location], else the default.
double cliSunspots(const CliOptions &o);

// Runs the query of the session with the places' pass; throws CliError for a
// limit that does not fit or a missing database.
void runQueryOrFail(const QueryInputs &in, QuerySession &s, CliPlaces *places);

// The open hours of the path from the transmitter of result row `row` to the
// place of --from, as the last line of when; empty without --from.
std::string openPathLine(const CliOptions &o, QuerySession &s, const QueryInputs &in, int row);

// sites [--from PLACE] [ITU[-CODE]] and sites import FILE.
void runSites(const CliOptions &o, Output &out);

}  // namespace ondalis
