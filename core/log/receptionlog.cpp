#include "log/receptionlog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "base/programdir.h"
#include "log/sqlitedb.h"

#include <sqlite3.h>

namespace ondalis {

const char *const kLogSchemaVersion1 =
    "CREATE TABLE entry ("
    " id INTEGER PRIMARY KEY,"
    " utc TEXT NOT NULL,"
    " freq_hz INTEGER NOT NULL CHECK (freq_hz > 0),"
    " station TEXT NOT NULL DEFAULT '',"
    " language TEXT NOT NULL DEFAULT '',"
    " itu TEXT NOT NULL DEFAULT '',"
    " target TEXT NOT NULL DEFAULT '',"
    " sinpo TEXT NOT NULL DEFAULT '',"
    " notes TEXT NOT NULL DEFAULT '',"
    " receiver TEXT NOT NULL DEFAULT '',"
    " antenna TEXT NOT NULL DEFAULT '',"
    " written TEXT NOT NULL,"
    " changed TEXT NOT NULL);"
    "CREATE INDEX entry_heard ON entry (utc, freq_hz, station);";

namespace {

// The step from version n to n + 1 is kMigrations[n].
const char *const kMigrations[] = {
    kLogSchemaVersion1,
    // 2: the transmitter site, the listener's place and the distance between.
    "ALTER TABLE entry ADD COLUMN site TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE entry ADD COLUMN place TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE entry ADD COLUMN distance_km REAL;",
};
static_assert(std::size(kMigrations) == kLogSchemaVersion);

constexpr const char *kColumns =
    "id, utc, freq_hz, station, language, itu, target, site, place, distance_km, sinpo, notes,"
    " receiver, antenna, written, changed";

// Binds the fields from utc to changed to parameters 2 to 16 (1 is the id).
void bindFields(SqliteStatement &st, const LogEntry &e) {
    st.bind(2, e.utc);
    st.bind(3, e.freqHz);
    st.bind(4, e.station);
    st.bind(5, e.language);
    st.bind(6, e.itu);
    st.bind(7, e.target);
    st.bind(8, e.site);
    st.bind(9, e.place);
    st.bind(10, e.distanceKm);
    st.bind(11, e.sinpo);
    st.bind(12, e.notes);
    st.bind(13, e.receiver);
    st.bind(14, e.antenna);
    st.bind(15, e.written);
    st.bind(16, e.changed);
}

LogEntry readEntry(const SqliteStatement &st) {
    LogEntry e;
    e.id = st.integer(0);
    e.utc = st.text(1);
    e.freqHz = st.integer(2);
    e.station = st.text(3);
    e.language = st.text(4);
    e.itu = st.text(5);
    e.target = st.text(6);
    e.site = st.text(7);
    e.place = st.text(8);
    e.distanceKm = st.real(9);
    e.sinpo = st.text(10);
    e.notes = st.text(11);
    e.receiver = st.text(12);
    e.antenna = st.text(13);
    e.written = st.text(14);
    e.changed = st.text(15);
    return e;
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

bool containsNoCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return foldAscii(x) == foldAscii(y); }) != text.end();
}

struct DuplicateKeyHash {
    std::size_t operator()(const LogEntry *e) const {
        return std::hash<std::string>()(e->utc) ^ (std::hash<std::string>()(e->station) << 1) ^
               std::hash<int64_t>()(e->freqHz);
    }
};
struct DuplicateKeyEqual {
    bool operator()(const LogEntry *a, const LogEntry *b) const { return isDuplicateOf(*a, *b); }
};

}  // namespace

std::string logFilePath() {
    return programDir() + std::string(kLogFileName);
}

bool passes(const LogFilter &f, const LogEntry &e) {
    if (!f.station.empty() && !containsNoCase(e.station, f.station)) return false;
    if (!f.language.empty() && !equalNoCase(e.language, f.language)) return false;
    if (!f.itu.empty() && !equalNoCase(e.itu, f.itu)) return false;
    if (f.lowHz && e.freqHz < *f.lowHz) return false;
    if (f.highHz && e.freqHz > *f.highHz) return false;
    if (!f.fromUtc.empty() && e.utc < f.fromUtc) return false;
    if (!f.toUtc.empty() && e.utc.compare(0, f.toUtc.size(), f.toUtc) > 0) return false;
    return true;
}

ReceptionLog::ReceptionLog(const std::string &path) : path_(path) {
    // The write-ahead log and its index are files beside the log: a directory
    // that cannot be written is said as that, before anything is opened.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw SqliteError(SQLITE_READONLY, "Cannot write the reception log " + path +
                                               ": its directory " + dir + " cannot be written (" +
                                               std::strerror(errno) + ")");
    db_ = std::make_unique<SqliteDb>(path, true);
    db_->setBusyTimeout(10000);
    // Read before anything is written: a file that is not a database, or one
    // that is damaged, is refused as it is.
    std::string check;
    try {
        check = db_->queryText("PRAGMA integrity_check");
    } catch (const SqliteError &e) {
        if ((e.code & 0xFF) != SQLITE_CORRUPT) throw;
        check = e.what();
    }
    if (check != "ok")
        throw SqliteError(SQLITE_CORRUPT, "The reception log " + path + " is damaged (" + check +
                                              "); it is left as it is");
    if (db_->queryText("PRAGMA foreign_key_check") != "")
        throw SqliteError(SQLITE_CORRUPT, "The reception log " + path +
                                              " fails its foreign-key check; it is left as it is");
    const int64_t version = db_->queryInt("PRAGMA user_version");
    if (version > kLogSchemaVersion)
        throw SqliteError(SQLITE_ERROR,
                          "The reception log " + path + " was written by a newer Ondalis (schema " +
                              std::to_string(version) + "; this one knows up to " +
                              std::to_string(kLogSchemaVersion) + "); it is left as it is");
    if (db_->queryText("PRAGMA journal_mode=WAL") != "wal")
        throw SqliteError(SQLITE_ERROR,
                          "Cannot write " + path + ": its write-ahead log cannot be used");
    db_->exec("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON");
    // Each step in a transaction of its own, the version read again inside it:
    // another copy of the program may have taken the step meanwhile.
    for (;;) {
        SqliteTransaction t(*db_);
        const int64_t v = db_->queryInt("PRAGMA user_version");
        if (v >= kLogSchemaVersion) break;
        db_->exec(kMigrations[v]);
        db_->exec("PRAGMA user_version=" + std::to_string(v + 1));
        t.commit();
    }
}

ReceptionLog::~ReceptionLog() = default;

int64_t ReceptionLog::add(LogEntry e) {
    e.written = e.changed = utcNowText();
    SqliteTransaction t(*db_);
    SqliteStatement st(*db_,
                       std::string("INSERT INTO entry (") + kColumns +
                           ") VALUES (NULL,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
    bindFields(st, e);
    st.run();
    const int64_t id = db_->lastInsertId();
    t.commit();
    return id;
}

bool ReceptionLog::update(const LogEntry &e) {
    LogEntry changed = e;
    changed.changed = utcNowText();
    SqliteTransaction t(*db_);
    SqliteStatement st(*db_,
                       "UPDATE entry SET utc=?2, freq_hz=?3, station=?4, language=?5, itu=?6,"
                       " target=?7, site=?8, place=?9, distance_km=?10, sinpo=?11, notes=?12,"
                       " receiver=?13, antenna=?14, changed=?16 WHERE id=?1");
    st.bind(1, e.id);
    bindFields(st, changed);
    st.run();
    const bool found = db_->changes() > 0;
    t.commit();
    return found;
}

bool ReceptionLog::remove(int64_t id) {
    SqliteTransaction t(*db_);
    SqliteStatement st(*db_, "DELETE FROM entry WHERE id=?1");
    st.bind(1, id);
    st.run();
    const bool found = db_->changes() > 0;
    t.commit();
    return found;
}

void ReceptionLog::restore(const LogEntry &e) {
    SqliteTransaction t(*db_);
    SqliteStatement st(*db_,
                       std::string("INSERT INTO entry (") + kColumns +
                           ") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
    st.bind(1, e.id);
    bindFields(st, e);
    st.run();
    t.commit();
}

LogImportOutcome ReceptionLog::addAll(const std::vector<LogEntry> &entries) {
    LogImportOutcome out;
    const std::string now = utcNowText();
    SqliteTransaction t(*db_);
    // Read inside the transaction, so that no other writer adds one meanwhile.
    std::vector<LogEntry> present;
    {
        SqliteStatement all(*db_, "SELECT id, utc, freq_hz, station FROM entry");
        while (all.step()) {
            LogEntry e;
            e.utc = all.text(1);
            e.freqHz = all.integer(2);
            e.station = all.text(3);
            present.push_back(std::move(e));
        }
    }
    std::unordered_set<const LogEntry *, DuplicateKeyHash, DuplicateKeyEqual> seen;
    for (const LogEntry &e : present) seen.insert(&e);
    SqliteStatement st(*db_,
                       std::string("INSERT INTO entry (") + kColumns +
                           ") VALUES (NULL,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
    for (const LogEntry &given : entries) {
        if (!seen.insert(&given).second) {
            ++out.duplicates;
            continue;
        }
        LogEntry e = given;
        if (e.written.empty()) e.written = now;
        if (e.changed.empty()) e.changed = now;
        bindFields(st, e);
        st.run();
        ++out.added;
    }
    t.commit();
    return out;
}

std::vector<LogEntry> ReceptionLog::entries(const LogFilter &filter) const {
    std::vector<LogEntry> out;
    SqliteStatement st(*db_, std::string("SELECT ") + kColumns + " FROM entry ORDER BY utc, id");
    while (st.step()) {
        LogEntry e = readEntry(st);
        if (passes(filter, e)) out.push_back(std::move(e));
    }
    return out;
}

std::optional<LogEntry> ReceptionLog::entry(int64_t id) const {
    SqliteStatement st(*db_, std::string("SELECT ") + kColumns + " FROM entry WHERE id=?1");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    return readEntry(st);
}

int64_t ReceptionLog::count() const {
    return db_->queryInt("SELECT count(*) FROM entry");
}

std::vector<std::string> ReceptionLog::stations() const {
    std::vector<std::string> out;
    SqliteStatement st(*db_, "SELECT DISTINCT station FROM entry ORDER BY station");
    while (st.step()) out.push_back(st.text(0));
    return out;
}

int ReceptionLog::schemaVersion() const {
    return static_cast<int>(db_->queryInt("PRAGMA user_version"));
}

}  // namespace ondalis
