// importSchedule over a whole schedule file: every data line is one record or
// one skipped entry, every record has the record length (its dates behind
// it), and a file that is no schedule file keeps the previous database.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "base/diaglog.h"
#include "fuzzinput.h"
#include "station/import.h"
#include "station/recorddates.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    static DiagLog log;
    if (!log.isOpen()) log.open(dir.path());
    dir.write("s.csv", std::string_view(reinterpret_cast<const char *>(data), size));
    const ImportResult r =
        importSchedule(dir.file("s.csv"), log, dir.path(), {.allowShrink = true});
    // A file that is no schedule file (binary, no schedule header, most lines
    // without a record) is refused and keeps the previous database.
    fuzz::require(r.ok != r.notSchedule, "a readable schedule is imported or is no schedule");
    fuzz::require(r.records + r.skipped + (r.cutLastLine ? 1 : 0) == r.lines,
                  "each line a record, a skipped entry or the cut last line");
    if (!r.ok) return 0;
    std::ifstream db(dir.file("dbase.lst"), std::ios::binary);
    long long records = 0;
    for (std::string line; std::getline(db, line); ++records)
        fuzz::require(
            !line.empty() && line.back() == '\r' &&
                splitDates(std::string_view(line).substr(0, line.size() - 1)).record.size() ==
                    kRecordLength,
            "records of the record length (dates behind), ended by CR LF");
    fuzz::require(records == r.records, "dbase.lst holds every record");
    return 0;
}
