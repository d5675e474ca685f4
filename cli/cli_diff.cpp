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

// One list: its heading, then its rows in the format; the moved ones each
// after the kHz it moved from.
void printList(const char *heading, const GridModel &grid, CliFormat format, bool moved,
               Output &out) {
    std::string text = heading;
    text += '\n';
    if (format == CliFormat::Table) {
        if (moved) text += "Old kHz ";
        text += tableHeadingLine(grid);
        text += '\n';
    }
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (moved) {
            const std::string &old = grid.cell(kOldKhzColumn, r);
            if (format == CliFormat::Table)
                text += old + std::string(8 - std::min<std::size_t>(old.size(), 7), ' ');
            else
                text += trim(old) + "|";
        }
        if (format == CliFormat::Table)
            appendReportRowLine(text, grid, r);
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
    printList("Added:", grid, o.format, false, out);
    fillResultGrid(grid, diff.removed);
    printList("Removed:", grid, o.format, false, out);
    fillMovedGrid(grid, diff.moved);
    printList("Moved:", grid, o.format, true, out);
}

}  // namespace ondalis
