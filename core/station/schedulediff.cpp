#include "station/schedulediff.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "station/import.h"
#include "station/recorddates.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// The columns of an imported record (import.h).
constexpr ColumnRange kKhz{1, 7};
constexpr ColumnRange kStation{9, 31};
constexpr ColumnRange kTime{32, 41};
constexpr ColumnRange kDays{42, 49};
constexpr ColumnRange kLanguage{50, 68};
constexpr ColumnRange kTarget{69, 77};
constexpr ColumnRange kItu{78, 85};

std::string_view trimmedColumns(std::string_view record, ColumnRange r) {
    std::string_view s = columns(record, r);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The fields that make a broadcast the same, joined by a byte that no record
// holds. The kHz goes in with "." for its decimal mark, whatever the mark of
// the import that wrote it.
void appendKey(std::string &key, std::string_view record, bool withKhzAndItu) {
    key.clear();
    if (withKhzAndItu) {
        for (char c : trimmedColumns(record, kKhz)) key.push_back(c == ',' ? '.' : c);
        key.push_back('\n');
        key.append(trimmedColumns(record, kItu)).push_back('\n');
    }
    for (ColumnRange r : {kStation, kTime, kDays, kLanguage, kTarget})
        key.append(trimmedColumns(record, r)).push_back('\n');
}

// The kHz as a number, either decimal mark read, whatever the locale.
double khzValue(std::string_view record) {
    const std::string_view text = trimmedColumns(record, kKhz);
    char buf[16];
    const std::size_t n = std::min(text.size(), sizeof buf);
    for (std::size_t i = 0; i < n; ++i) buf[i] = text[i] == ',' ? '.' : text[i];
    double value = 0;
    std::from_chars(buf, buf + n, value);
    return value;
}

// By station, then kHz, then time.
bool stationOrder(std::string_view a, std::string_view b) {
    const int byStation = trimmedColumns(a, kStation).compare(trimmedColumns(b, kStation));
    if (byStation != 0) return byStation < 0;
    const double ka = khzValue(a), kb = khzValue(b);
    if (ka != kb) return ka < kb;
    return columns(a, kTime) < columns(b, kTime);
}

// The records of one side whose broadcast the other side lacks, each broadcast
// once, in the order of the side.
std::vector<std::string> missingFrom(const std::vector<std::string> &side,
                                     const std::unordered_set<std::string> &otherKeys) {
    std::vector<std::string> missing;
    std::unordered_set<std::string> seen;
    std::string key;
    for (const std::string &record : side) {
        appendKey(key, record, true);
        if (otherKeys.count(key) || !seen.insert(key).second) continue;
        missing.push_back(record);
    }
    return missing;
}

std::unordered_set<std::string> keysOf(const std::vector<std::string> &side) {
    std::unordered_set<std::string> keys;
    keys.reserve(side.size() * 2);
    std::string key;
    for (const std::string &record : side) {
        appendKey(key, record, true);
        keys.insert(key);
    }
    return keys;
}

}  // namespace

std::string_view recordKhz(std::string_view record) {
    return trimmedColumns(record, kKhz);
}

std::string_view recordStation(std::string_view record) {
    return trimmedColumns(record, kStation);
}

std::vector<std::string> readScheduleRecords(const std::string &path) {
    ScheduleLineReader in(path);
    std::vector<std::string> records;
    const char mark = decimalMark();
    std::string record;
    std::string_view text;
    while (in.next(text)) {
        if (in.cut() || !convertLine(text, mark, record)) continue;
        records.emplace_back(splitDates(record).record);
    }
    in.close();
    return records;
}

std::vector<std::string> readDatabaseRecords(const std::string &path, DiagLog &log) {
    DatabaseLines lines;
    if (!lines.open(path, log))
        throw IoError(lines.openError(),
                      "cannot open " + path + ": " + std::strerror(lines.openError()));
    std::vector<std::string> records;
    std::string_view line;
    while (lines.next(line))
        if (!allBlank(line)) records.emplace_back(line);
    lines.close();
    return records;
}

ScheduleDiff diffSchedules(const std::vector<std::string> &older,
                           const std::vector<std::string> &newer) {
    ScheduleDiff diff;
    std::vector<std::string> added = missingFrom(newer, keysOf(older));
    std::vector<std::string> removed = missingFrom(older, keysOf(newer));

    // The removed broadcasts by what stays when a station moves: its name,
    // language, time, days and target.
    std::unordered_map<std::string, std::vector<std::size_t>> removedByPlace;
    std::string key;
    for (std::size_t i = 0; i < removed.size(); ++i) {
        appendKey(key, removed[i], false);
        removedByPlace[key].push_back(i);
    }
    // Every added broadcast with a removed one of the same place is a pair to
    // be; of all such pairs the nearest kHz go together first.
    struct Pair {
        double distance;
        std::size_t added;
        std::size_t removed;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < added.size(); ++i) {
        appendKey(key, added[i], false);
        const auto found = removedByPlace.find(key);
        if (found == removedByPlace.end()) continue;
        const double khz = khzValue(added[i]);
        for (std::size_t r : found->second) {
            // The same kHz written otherwise, or another ITU code on the same
            // kHz, is no move.
            const double distance = std::fabs(khz - khzValue(removed[r]));
            if (distance > 0) pairs.push_back({distance, i, r});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.added != b.added) return a.added < b.added;
        return a.removed < b.removed;
    });
    std::vector<bool> addedPaired(added.size()), removedPaired(removed.size());
    for (const Pair &p : pairs) {
        if (addedPaired[p.added] || removedPaired[p.removed]) continue;
        addedPaired[p.added] = removedPaired[p.removed] = true;
        diff.moved.push_back({removed[p.removed], added[p.added]});
    }
    for (std::size_t i = 0; i < added.size(); ++i)
        if (!addedPaired[i]) diff.added.push_back(std::move(added[i]));
    for (std::size_t i = 0; i < removed.size(); ++i)
        if (!removedPaired[i]) diff.removed.push_back(std::move(removed[i]));

    std::sort(diff.added.begin(), diff.added.end(), stationOrder);
    std::sort(diff.removed.begin(), diff.removed.end(), stationOrder);
    std::sort(diff.moved.begin(), diff.moved.end(),
              [](const MovedBroadcast &a, const MovedBroadcast &b) {
                  return stationOrder(a.after, b.after);
              });
    return diff;
}

ImportPreview previewImport(const std::string &schedulePath, const std::string &databasePath,
                            DiagLog &log) {
    ImportPreview p;
    const std::vector<std::string> newer = readScheduleRecords(schedulePath);
    std::vector<std::string> older;
    if (::access(databasePath.c_str(), F_OK) == 0) older = readDatabaseRecords(databasePath, log);
    p.records = static_cast<long long>(newer.size());
    p.previousRecords = static_cast<long long>(older.size());
    if (p.records * 2 < p.previousRecords)
        p.shrinkText = shrinkMessage(p.records, p.previousRecords);
    p.diff = diffSchedules(older, newer);
    return p;
}

std::string diffCountsLine(const ScheduleDiff &diff) {
    return std::to_string(diff.added.size()) + " added, " + std::to_string(diff.removed.size()) +
           " removed, " + std::to_string(diff.moved.size()) + " moved";
}

}  // namespace ondalis
