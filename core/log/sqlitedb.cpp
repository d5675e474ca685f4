#include "log/sqlitedb.h"

#include <sqlite3.h>

#include <cstring>

namespace ondalis {

namespace {

std::string failureText(sqlite3 *db, int code, const std::string &path, std::string_view what) {
    std::string text = std::string(what) + " " + path + ": ";
    // The connection's message is the fuller one ("no such column: x"); a
    // connection that could not be opened has only the code's.
    const char *message = db ? sqlite3_errmsg(db) : nullptr;
    text += message && *message ? message : sqlite3_errstr(code);
    // The system's reason, where SQLite had one ("Permission denied").
    if (const int err = db ? sqlite3_system_errno(db) : 0; err != 0)
        text += std::string(" (") + std::strerror(err) + ")";
    else if ((code & 0xFF) == SQLITE_IOERR || (code & 0xFF) == SQLITE_FULL)
        text += " (the system refused to write: the disk may be full)";
    return text;
}

}  // namespace

SqliteDb::SqliteDb(const std::string &path, bool readWrite) : path_(path) {
    const int flags =
        (readWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
        SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = failureText(db_, rc, path, "Cannot open");
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(code, text);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDb::~SqliteDb() {
    sqlite3_close_v2(db_);
}

SqliteError SqliteDb::error(int code, std::string_view what) const {
    const int extended = sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : code;
    return SqliteError(extended, failureText(db_, extended, path_, what));
}

void SqliteDb::fail(int code, std::string_view what) const {
    throw error(code, what);
}

void SqliteDb::exec(const std::string &sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, "Cannot write");
}

std::string SqliteDb::queryText(const std::string &sql) {
    SqliteStatement st(*this, sql);
    return st.step() ? st.text(0) : std::string();
}

int64_t SqliteDb::queryInt(const std::string &sql) {
    SqliteStatement st(*this, sql);
    return st.step() ? st.integer(0) : 0;
}

void SqliteDb::setBusyTimeout(int ms) {
    sqlite3_busy_timeout(db_, ms);
}

int64_t SqliteDb::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDb::changes() const {
    return sqlite3_changes(db_);
}

SqliteStatement::SqliteStatement(SqliteDb &db, std::string_view sql) : db_(db) {
    const int rc =
        sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.fail(rc, "Cannot read");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int i, std::string_view text) {
    const int rc =
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.fail(rc, "Cannot write");
}

void SqliteStatement::bind(int i, int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, i, value);
    if (rc != SQLITE_OK) db_.fail(rc, "Cannot write");
}

void SqliteStatement::bind(int i, std::optional<double> value) {
    const int rc = value ? sqlite3_bind_double(stmt_, i, *value) : sqlite3_bind_null(stmt_, i);
    if (rc != SQLITE_OK) db_.fail(rc, "Cannot write");
}

void SqliteStatement::bindNull(int i) {
    const int rc = sqlite3_bind_null(stmt_, i);
    if (rc != SQLITE_OK) db_.fail(rc, "Cannot write");
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error's text before the reset, which clears the system's reason.
    const SqliteError e = db_.error(rc, sqlite3_stmt_readonly(stmt_) ? "Cannot read" : "Cannot write");
    sqlite3_reset(stmt_);
    throw e;
}

void SqliteStatement::run() {
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::text(int col) const {
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, col));
    if (!p) return {};
    return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
}

int64_t SqliteStatement::integer(int col) const {
    return sqlite3_column_int64(stmt_, col);
}

std::optional<double> SqliteStatement::real(int col) const {
    if (sqlite3_column_type(stmt_, col) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(stmt_, col);
}

SqliteTransaction::SqliteTransaction(SqliteDb &db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

}  // namespace ondalis
