#include "cli_import.h"

#include "base/diaglog.h"
#include "base/programdir.h"
#include "cli_options.h"
#include "station/import.h"

namespace ondalis {

ImportResult cliImport(const std::string &path, DiagLog &log) {
    log.logImportStart();
    log.logImportConverting();
    const ImportResult r = importSchedule(path, log, programDir());
    if (r.noRecords) throw CliError(r.message);
    if (!r.ok) {
        std::string why = std::string(kImportFailedMessage);
        if (r.failedLine > 0) why += " at line " + std::to_string(r.failedLine);
        if (!r.message.empty() && r.message != kImportFailedMessage) why += ": " + r.message;
        throw CliError(why + "; the previous database is kept");
    }
    return r;
}

}  // namespace ondalis
