#include "cli_bookmarks.h"

#include <cerrno>

#include "base/errors.h"
#include "bookmarks/bookmarkfile.h"
#include "cli_listing.h"
#include "cli_session.h"

namespace ondalis {

void runBookmarks(const CliOptions &o, std::ostream &out) {
    QuerySession &s = commandSession(queryLists(o));
    const QueryInputs in = cliQueryInputs(o, s.zoneOffset);
    const BroadcastSource source{s.translators, s.log, nullptr, "", s.clock};
    std::vector<Broadcast> broadcasts;
    try {
        if (o.nextHours) {
            const auto from = referenceTime(in.time);
            if (!from) throw CliError("--next-hours counts from a time: give --time HH:MM or none");
            broadcasts = broadcastsWithin(in, *from, *o.nextHours, source);
        } else {
            broadcasts = queryBroadcasts(in, source);
        }
    } catch (const IntOverflowError &e) {
        throw CliError(e.what());
    } catch (const IoError &e) {
        if (e.code != ENOENT) throw;  // the database was there, and reading it failed
        throw CliError(noDatabaseText());
    }
    const BookmarkFileResult r =
        writeBookmarkFile(o.out, *bookmarkFormatByName(*o.formatWord), broadcasts);
    out << bookmarkResultText(r, o.out) << '\n';
}

}  // namespace ondalis
