#include "query/interference.h"

#include <optional>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "codes/codetranslator.h"
#include "grid/gridmodel.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// Slot of an hhmm text: hours * 12 + minutes div 5.
int slotOf(std::string_view hhmm) {
    return parseIntStrict(hhmm.substr(0, 2)) * 12 +
           parseIntStrict(hhmm.size() > 2 ? hhmm.substr(2, 2) : "") / 5;
}

// The whole kHz of a "Freq." cell: the cell less its characters 6 and 7, read
// as an integer. nullopt when the text does not fit an integer: no record
// can then be on that frequency.
std::optional<int> selectedFrequency(std::string cell) {
    if (cell.size() > 5) cell.erase(5, 2);
    return parseInt32(cell);
}

// One pass over the database: calls visit(record) for every accepted record
// on the frequency.
template <typename Visit>
void scan(DatabaseLines &lines, RecordAcceptor &acceptor, std::optional<int> freq, Visit visit) {
    std::string_view line;
    while (lines.next(line)) {
        if (!acceptor.acceptRecord(line)) continue;
        const std::string &rec = acceptor.record();
        if (!freq || parseIntStrict(columns(rec, kWholeKhzColumns)) != *freq) continue;
        visit(rec);
    }
}

std::string listLine(const std::string &record, int cls) {
    return record + "[" + std::to_string(cls) + "]";
}

WhenResult notFoundResult() {
    WhenResult r;
    r.status = WhenResult::DatabaseNotFound;
    r.message = std::string(kDatabaseNotFound);
    return r;
}

}  // namespace

std::vector<SlotRange> periodSlots(std::string_view start, std::string_view end) {
    const int first = slotOf(start);
    int last = slotOf(end);
    if (last < first) last += kDaySlots;
    std::vector<SlotRange> runs;
    for (int k = first; k < last; ++k) {
        // Hours above 24 in a damaged record must not reach outside the day.
        const int slot = ((k % kDaySlots) + kDaySlots) % kDaySlots;
        if (!runs.empty() && runs.back().end == slot)
            ++runs.back().end;
        else
            runs.push_back(SlotRange{slot, slot + 1});
    }
    return runs;
}

void markPeriod(SlotTable &slots, std::string_view start, std::string_view end, int cls) {
    for (const SlotRange &run : periodSlots(start, end))
        for (int k = run.first; k < run.end; ++k)
            if (slots[k] < cls) slots[k] = cls;
}

std::string slotTime(int slot) {
    return std::to_string(slot / 12) + "." + std::to_string((slot % 12) * 5);
}

std::vector<SlotRange> usableRanges(const SlotTable &onair, const SlotTable &marks, int cls) {
    std::vector<SlotRange> ranges;
    bool open = false;
    int from = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        bool usable = onair[i] != 0 && marks[i] <= cls;
        if (usable && !open) {
            from = i;
            open = true;
        } else if (!usable && open) {
            ranges.push_back(SlotRange{from, i});
            open = false;
        }
    }
    return ranges;
}

std::string periodLine(SlotRange range) {
    return "From " + slotTime(range.first) + " to " + slotTime(range.end);
}

std::vector<std::string> usablePeriods(const SlotTable &onair, const SlotTable &marks, int cls) {
    std::vector<std::string> periods;
    for (const SlotRange &r : usableRanges(onair, marks, cls)) periods.push_back(periodLine(r));
    return periods;
}

std::string shownListLine(std::string_view line) {
    // 0-based: the last character of the name, the start time, its "-".
    constexpr std::size_t nameEnd = kStartColumns.first - 2;
    constexpr std::size_t timeStart = kStartColumns.first - 1;
    constexpr std::size_t dash = kStartColumns.last;
    std::string shown(line);
    const bool record =
        line.size() > dash && line[dash] == '-' && line[timeStart] >= '0' && line[timeStart] <= '2';
    if (record && line[nameEnd] != ' ') shown.insert(timeStart, 1, ' ');
    return shown;
}

bool RecordAcceptor::acceptRecord(std::string_view line) {
    if (line.size() < 32 || line[31] < '0' || line[31] > '2') return false;
    if (isContinuation(line)) {
        completeContinuation(line, previous_, work_);
        previous_.swap(work_);
    } else {
        previous_.assign(line);
    }
    return true;
}

WhenResult whenAnalysis(const WhenSelection &sel, bool decodeitu, WhenTranslators tr, DiagLog &log,
                        const std::string &dbpath) {
    const std::optional<int> freq = selectedFrequency(sel.freq);
    SlotTable onair{};
    SlotTable marks{};
    RecordAcceptor acceptor;

    DatabaseLines lines;
    if (!lines.open(dbpath, log)) return notFoundResult();

    const std::string code = decodeitu ? tr.reverseItu.translate(sel.itu, "") : sel.itu;
    const int selclass = classOfCountry(tr.cls, code);

    WhenResult result;
    result.status = WhenResult::Listed;
    result.selection = sel;
    result.selectedClass = selclass;
    scan(lines, acceptor, freq, [&](const std::string &rec) {
        if (columns(rec, kNameColumns) != sel.station) return;
        result.own.push_back(WhenEntry{rec, selclass});
        result.lines.push_back(listLine(rec, selclass));
        markPeriod(onair, columns(rec, kStartColumns), columns(rec, kStopColumns), 1);
    });
    lines.close();

    result.lines.emplace_back(kInterferingHeading);

    // The previous accepted record carries over into the second pass.
    if (!lines.open(dbpath, log)) return notFoundResult();
    scan(lines, acceptor, freq, [&](const std::string &rec) {
        if (columns(rec, kNameColumns) == sel.station) return;
        const int cls = classOfCountry(tr.cls, columns(rec, kItuColumns));
        result.others.push_back(WhenEntry{rec, cls});
        result.lines.push_back(listLine(rec, cls));
        if (cls > selclass)
            markPeriod(marks, columns(rec, kStartColumns), columns(rec, kStopColumns), cls);
    });
    lines.close();

    result.lines.emplace_back(kUsableHeading);
    result.usable = usableRanges(onair, marks, selclass);
    for (const SlotRange &r : result.usable) result.lines.push_back(periodLine(r));
    return result;
}

WhenResult whenAnalysis(const GridModel &grid, int row, bool decodeitu, WhenTranslators tr,
                        DiagLog &log, const std::string &dbpath) {
    if (row <= 0 || row >= grid.rowCount()) return {};
    WhenSelection sel{std::string(grid.cell(rcFreq, row)), std::string(grid.cell(rcStation, row)),
                      std::string(grid.cell(rcItu, row))};
    return whenAnalysis(sel, decodeitu, tr, log, dbpath);
}

WhenResult whenAnalysis(const GridModel &grid, int row, bool decodeitu, WhenTranslators tr,
                        DiagLog &log) {
    return whenAnalysis(grid, row, decodeitu, tr, log, databasePath());
}

}  // namespace ondalis
