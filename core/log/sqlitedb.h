// A small RAII layer over SQLite's C library: a connection, a prepared
// statement and a transaction, each released on every path out. Failures
// raise SqliteError with SQLite's extended result code and a text that names
// the database file and what was being done.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ondalis {

struct SqliteError : std::runtime_error {
    int code;  // SQLite's extended result code
    SqliteError(int c, const std::string &what) : std::runtime_error(what), code(c) {}
};

class SqliteDb {
  public:
    // Opens (readWrite: creates when missing) the database file. Raises
    // SqliteError when the file cannot be opened.
    SqliteDb(const std::string &path, bool readWrite);
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // Runs statements that return no rows; raises SqliteError.
    void exec(const std::string &sql);
    // The first column of the first row of a query, as text (empty when no row).
    std::string queryText(const std::string &sql);
    int64_t queryInt(const std::string &sql);

    void setBusyTimeout(int ms);
    int64_t lastInsertId() const;
    int changes() const;
    // The error of the last call that failed with code, while doing what
    // ("Cannot write"), and the same raised.
    SqliteError error(int code, std::string_view what) const;
    [[noreturn]] void fail(int code, std::string_view what) const;

    const std::string &path() const { return path_; }
    sqlite3 *handle() const { return db_; }

  private:
    std::string path_;
    sqlite3 *db_ = nullptr;
};

class SqliteStatement {
  public:
    SqliteStatement(SqliteDb &db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameters counted from 1.
    void bind(int i, std::string_view text);
    void bind(int i, int64_t value);
    void bind(int i, std::optional<double> value);  // none: NULL
    void bindNull(int i);

    // Steps once: true while a row is there, false when done.
    bool step();
    // Runs a statement that returns no rows, then readies it for new values.
    void run();
    void reset();

    std::string text(int col) const;  // columns counted from 0; NULL reads ""
    int64_t integer(int col) const;
    std::optional<double> real(int col) const;  // NULL: none

  private:
    SqliteDb &db_;
    sqlite3_stmt *stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction (so that a writer waits for another's write
// within the busy timeout, never halfway through its own), COMMIT on commit(),
// ROLLBACK when it is left without a commit.
class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteDb &db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

  private:
    SqliteDb &db_;
    bool open_ = true;
};

}  // namespace ondalis
