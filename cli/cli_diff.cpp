#include "cli_diff.h"

#include <cstring>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/programdir.h"
#include "grid/gridmodel.h"
#include "query/diffgrid.h"
#include "query/query.h"
#include "query/report.h"
#include "station/import.h"
#include "station/schedulediff.h"
#include "station/schedulefile.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

std::vector<std::string> scheduleRecords(const std::string &path) {
    const ScheduleFileCheck check = checkScheduleFile(path);
    if (!check.isSchedule) throw CliError(path + " is not a schedule file: " + check.reason);
    try {
        return readScheduleRecords(path);
    } catch (const IoError &e) {
        throw CliError(e.what());
    }
}

std::vector<std::string> databaseRecords() {
    DiagLog log;
    log.open(programDir());
    try {
        return readDatabaseRecords(databasePath(), log);
    } catch (const IoError &) {
        throw CliError(noDatabaseText());
    }
}

// One list: its heading, then its rows in the format; with the kHz the
// broadcasts moved from (one for each row), each row after its own.
void printList(const char *heading, const GridModel &grid, CliFormat format,
               const std::vector<std::string> *movedFrom, Output &out) {
    std::string text = heading;
    text += '\n';
    const TableLayout layout = format == CliFormat::Table ? tableLayout(grid) : TableLayout{};
    if (format == CliFormat::Table) {
        if (movedFrom) text += "Old kHz ";
        text += tableHeadingLine(grid, layout);
        text += '\n';
    }
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (movedFrom) {
            const std::string &old = (*movedFrom)[static_cast<std::size_t>(r - 1)];
            if (format == CliFormat::Table)
                text += padLeft(old, kFreqWidth) + " ";
            else
                text += old + "|";
        }
        if (format == CliFormat::Table)
            appendTableRowLine(text, grid, r, layout);
        else
            appendDelimitedLine(text, grid, r);
        text += '\n';
    }
    out.write(text);
}

}  // namespace

void runDiff(const CliOptions &o, Output &out) {
    const std::vector<std::string> older =
        o.against ? scheduleRecords(*o.against) : databaseRecords();
    const ScheduleDiff diff = diffSchedules(older, scheduleRecords(o.file));
    out.line(diffCountsLine(diff));
    GridModel grid;
    fillResultGrid(grid, diff.added);
    printList("Added:", grid, o.format, nullptr, out);
    fillResultGrid(grid, diff.removed);
    printList("Removed:", grid, o.format, nullptr, out);
    std::vector<std::string> after, movedFrom;
    for (const MovedBroadcast &m : diff.moved) {
        after.push_back(m.after);
        movedFrom.emplace_back(recordKhz(m.before));
    }
    fillResultGrid(grid, after);
    printList("Moved:", grid, o.format, &movedFrom, out);
}

}  // namespace ondalis
