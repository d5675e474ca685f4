// The reception log's store: log.db in the program directory, an SQLite
// database in write-ahead-log mode.
//
// Opening checks the file (SQLite's integrity check and the foreign-key check)
// and brings its schema up to the current version, each step of the way in a
// transaction of its own; a file that fails the check, or one written by a
// newer version of the program, is refused and left as it is. Every change is
// one transaction, synced to disk before it returns (synchronous FULL): a
// writer killed halfway loses at most the entry it was writing. Writers of
// several processes wait for each other (busy timeout), so two copies of the
// program logging at once both keep their entries.
//
// Failures raise SqliteError with a text that names the file and the reason
// ("Cannot write /x/log.db: database or disk is full").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/logentry.h"

namespace ondalis {

class SqliteDb;

inline constexpr std::string_view kLogFileName = "log.db";
// The schema this program writes; older files are brought up to it.
inline constexpr int kLogSchemaVersion = 2;
// The statements that made the first schema, for tests of the migration.
extern const char *const kLogSchemaVersion1;

// programDir() + "log.db".
std::string logFilePath();

// Which entries a listing shows; empty fields pass everything. Texts are
// compared ignoring ASCII letter case; station is a part of the name.
struct LogFilter {
    std::string station = {};
    std::string language = {};
    std::string itu = {};
    std::optional<int64_t> lowHz = {};
    std::optional<int64_t> highHz = {};
    std::string fromUtc = {};  // from this time on ("YYYY-MM-DD" or a whole time)
    std::string toUtc = {};    // up to this time; a date alone takes its whole day
};
bool passes(const LogFilter &f, const LogEntry &e);

struct LogImportOutcome {
    std::size_t added = 0;
    std::size_t duplicates = 0;  // already in the log, or twice in what was given
};

class ReceptionLog {
  public:
    // Opens (creates when missing) the log at path; raises SqliteError.
    explicit ReceptionLog(const std::string &path);
    ~ReceptionLog();
    ReceptionLog(const ReceptionLog &) = delete;
    ReceptionLog &operator=(const ReceptionLog &) = delete;

    // Writes a new entry (its written and changed times are now); returns its number.
    int64_t add(LogEntry entry);
    // Writes the fields of entry e.id (changed := now); false when there is none.
    bool update(const LogEntry &e);
    // Removes entry id; false when there is none.
    bool remove(int64_t id);
    // Puts back an entry removed before, with its number and time stamps.
    void restore(const LogEntry &e);
    // Writes the entries that are not duplicates of one in the log or of an
    // earlier one given, all in one transaction.
    LogImportOutcome addAll(const std::vector<LogEntry> &entries);

    // The entries that pass the filter, by time heard, then number.
    std::vector<LogEntry> entries(const LogFilter &filter = {}) const;
    std::optional<LogEntry> entry(int64_t id) const;
    int64_t count() const;
    // The station names logged, each once.
    std::vector<std::string> stations() const;

    int schemaVersion() const;
    const std::string &path() const { return path_; }

  private:
    std::string path_;
    std::unique_ptr<SqliteDb> db_;
};

}  // namespace ondalis
