// QuerySession: what the queries of a running program share from one command to
// the next, kept once by whoever runs them (the main window, ondalis-cli): the
// diagnostic log, the translators, the result grid, the sort directions, the
// summary of the last query, the database's records between queries, the local
// clock and the zone offset. context() is the query's view of them.
#pragma once

#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/timeofday.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "query/query.h"
#include "station/databasesnapshot.h"

namespace ondalis {

class QuerySession {
  public:
    // The result grid laid out by setupResultGrid.
    QuerySession();
    QuerySession(const QuerySession &) = delete;
    QuerySession &operator=(const QuerySession &) = delete;

    // Checks the class table of dir (checkClassTable) and loads the chosen
    // translators from it; problems are logged and returned, one message each.
    std::vector<std::string> loadCodeLists(const std::string &dir,
                                           const TranslatorChoice &which = {});

    // The query's context over this session: its grid, translators, log, sort
    // directions, summary and clock, the program directory's dbase.lst, and the
    // held records when holdRecords is set.
    QueryContext context();

    DiagLog log;
    MainTranslators translators;
    GridModel grid;  // a window's table shows it
    SortDirections sortDirections = initialSortDirections();
    QuerySummary summary;  // the stations of the last query
    // The station database's records between queries, while its file is
    // unchanged; a program that runs one query streams the file instead.
    DatabaseSnapshot snapshot;
    bool holdRecords = false;
    QueryMemory memory;  // what the queries into the grid keep
    LocalClock clock = systemLocalMs;
    double zoneOffset = -utcBias() / 60.0;  // hours east of UTC, of the C library's zone
};

}  // namespace ondalis
