// What changed between two schedules: the station database and a schedule
// file, or two schedule files. Both sides are compared as the station database
// holds them, every schedule line converted as the import converts it
// (import.h), so that what a listener sees after an import is what the
// difference said.
//
// A broadcast is the same on both sides when its kHz, time, days, ITU code,
// station, language and target are the same, each with its blanks trimmed and
// its letter case as the import keeps it (the decimal mark of the kHz does not
// count). A broadcast that a side lists twice counts once. One that is in the
// newer schedule only is added, one in the older only removed; an added and a
// removed broadcast with the same station, language, time, days and target but
// another kHz are one moved broadcast instead (the nearest kHz are paired when
// a station has several).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

class DiagLog;

// The records of a schedule file as the import would write them into the
// station database (without the dates kept behind them): every line after the
// header converted by convertLine, lines with an overlong frequency and the
// cut last line of a file cut short left out.
// A file that cannot be opened raises IoError naming it and the reason.
std::vector<std::string> readScheduleRecords(const std::string &path);
// The records of a station database (without their dates); its lines that are
// blank are left out. A database that cannot be opened raises IoError.
std::vector<std::string> readDatabaseRecords(const std::string &path, DiagLog &log);

struct MovedBroadcast {
    std::string before;  // the record of the older schedule
    std::string after;   // the record of the newer one
};

struct ScheduleDiff {
    // Each list by station, then kHz, then time (moved ones by their new kHz).
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<MovedBroadcast> moved;

    bool empty() const { return added.empty() && removed.empty() && moved.empty(); }
};

ScheduleDiff diffSchedules(const std::vector<std::string> &older,
                           const std::vector<std::string> &newer);

// "12 added, 3 removed, 1 moved".
std::string diffCountsLine(const ScheduleDiff &diff);

// What is shown before an import replaces the station database: what changes,
// the records the new database would hold and those of the one it replaces,
// and, when the new one would hold fewer than half, the import's question
// about it (shrinkMessage, import.h); empty otherwise.
struct ImportPreview {
    ScheduleDiff diff;
    long long records = 0;
    long long previousRecords = 0;
    std::string shrinkText;
};
// The preview of importing the schedule file over the database at
// databasePath (a missing database is an empty one). Raises IoError when the
// schedule file cannot be read.
ImportPreview previewImport(const std::string &schedulePath, const std::string &databasePath,
                            DiagLog &log);

// The fields of a record that the comparison reads, blanks trimmed.
std::string_view recordKhz(std::string_view record);
std::string_view recordStation(std::string_view record);

}  // namespace ondalis
