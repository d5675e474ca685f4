#include "cli_import.h"

#include <ostream>

#include "base/diaglog.h"
#include "base/programdir.h"
#include "cli_options.h"
#include "station/import.h"

namespace ondalis {

ImportResult cliImport(const std::string &path, DiagLog &log, bool force, std::ostream &notes) {
    log.logImportStart();
    log.logImportConverting();
    ImportOptions options;
    options.allowShrink = force;
    const ImportResult r = importSchedule(path, log, programDir(), options);
    if (r.notSchedule) throw CliError(r.message);
    if (r.shrinkRefused)
        throw CliError(r.message + " Nothing was imported; --force imports it all the same.");
    if (!r.ok) {
        std::string why = std::string(kImportFailedMessage);
        // A failed write is no fault of the line it happened at.
        if (r.readFailed && r.failedLine > 0) why += " at line " + std::to_string(r.failedLine);
        if (!r.reason.empty()) why += ": " + r.reason;
        throw CliError(why + "; the previous database is kept");
    }
    if (r.cutLastLine) notes << cutLastLineMessage(path, r.cutLineText) << '\n';
    return r;
}

}  // namespace ondalis
