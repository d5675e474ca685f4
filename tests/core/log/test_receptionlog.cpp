// The store of the reception log, in a real SQLite file: entries written,
// changed, removed and put back, the schema brought up from its first version,
// damaged and newer files refused.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "dbtestutil.h"
#include "log/receptionlog.h"
#include "log/sqlitedb.h"
#include "logtestutil.h"

using namespace ondalis;
using dbtest::TempDir;
using logtest::sampleEntry;

TEST(ReceptionLog, EntriesAreWrittenChangedRemovedAndPutBack) {
    TempDir dir;
    const std::string path = dir.file("log.db");
    int64_t first = 0;
    {
        ReceptionLog log(path);
        EXPECT_EQ(log.schemaVersion(), kLogSchemaVersion);
        first = log.add(sampleEntry(1));
        log.add(sampleEntry(2));
        log.add(sampleEntry(3));
    }
    ReceptionLog log(path);  // what was written is there after the file was closed
    ASSERT_EQ(log.count(), 3);
    const std::vector<LogEntry> all = log.entries();
    ASSERT_EQ(all.size(), 3u);
    // By time heard: entry 1 is in January, 2 in February, 3 in March.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(all[i].sameReception(sampleEntry(i + 1))) << i;
    EXPECT_EQ(all[0].written.size(), 19u);
    EXPECT_EQ(all[0].written, all[0].changed);

    LogEntry changed = all[0];
    changed.sinpo = "55555";
    changed.notes = "QSL received";
    EXPECT_TRUE(log.update(changed));
    const LogEntry after = *log.entry(first);
    EXPECT_EQ(after.sinpo, "55555");
    EXPECT_EQ(after.notes, "QSL received");
    EXPECT_EQ(after.written, all[0].written);

    EXPECT_TRUE(log.remove(first));
    EXPECT_FALSE(log.remove(first));
    EXPECT_FALSE(log.entry(first));
    log.restore(after);  // undo: its number and times come back
    const LogEntry back = *log.entry(first);
    EXPECT_TRUE(back.sameReception(after));
    EXPECT_EQ(back.written, after.written);
    EXPECT_EQ(back.changed, after.changed);
    EXPECT_EQ(log.count(), 3);
    EXPECT_EQ(log.stations().size(), 3u);
}

TEST(ReceptionLog, FiltersLikeTheQuery) {
    TempDir dir;
    ReceptionLog log(dir.file("log.db"));
    for (int n = 0; n < 24; ++n) log.add(sampleEntry(n));
    const struct {
        LogFilter filter;
        std::size_t count;
    } cases[] = {
        {{}, 24},
        {{.station = "r gr\xC3\xA8"}, 5},  // part of the name, ASCII case ignored
        {{.language = "cz"}, 8},
        {{.itu = "GRC"}, 16},
        {{.lowHz = 5900000, .highHz = 5950000}, 11},
        {{.fromUtc = "2026-06-01"}, 14},
        {{.toUtc = "2026-01-01"}, 1},  // a date alone: its whole day
        {{.language = "E", .fromUtc = "2026-06-01", .toUtc = "2026-08-31"}, 4},
    };
    for (const auto &c : cases) {
        std::size_t expected = 0;
        for (int n = 0; n < 24; ++n) expected += passes(c.filter, sampleEntry(n));
        EXPECT_EQ(expected, c.count) << c.filter.station << c.filter.language << c.filter.fromUtc;
        EXPECT_EQ(log.entries(c.filter).size(), c.count);
    }
}

TEST(ReceptionLog, FirstSchemaIsBroughtUpKeepingItsEntries) {
    TempDir dir;
    const std::string path = dir.file("log.db");
    {
        SqliteDb db(path, true);
        db.exec(kLogSchemaVersion1);
        db.exec(
            "INSERT INTO entry (utc, freq_hz, station, sinpo, written, changed) VALUES"
            " ('2025-05-01 20:00:00', 6070000, 'R Old', '444', '2025-05-01 20:01:00',"
            " '2025-05-01 20:01:00'); PRAGMA user_version=1");
    }
    ReceptionLog log(path);
    EXPECT_EQ(log.schemaVersion(), kLogSchemaVersion);
    const std::vector<LogEntry> all = log.entries();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].station, "R Old");
    EXPECT_EQ(all[0].sinpo, "444");
    EXPECT_EQ(all[0].site, "");
    EXPECT_FALSE(all[0].distanceKm);
    LogEntry placed = all[0];
    placed.site = "Kavala";
    placed.distanceKm = 835.2;
    EXPECT_TRUE(log.update(placed));
    EXPECT_EQ(log.entry(placed.id)->distanceKm, 835.2);
}

TEST(ReceptionLog, DamagedForeignAndNewerFilesAreRefusedAndLeftAsTheyAre) {
    TempDir dir;
    const std::string path = dir.file("log.db");
    {
        ReceptionLog log(path);
        for (int n = 0; n < 300; ++n) log.add(sampleEntry(n));
    }
    {
        SqliteDb db(path, true);  // the write-ahead log folded into the file
        db.exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE");
    }
    std::string bytes = dbtest::readFile(path);
    ASSERT_GT(bytes.size(), 8192u);
    // A page of the table overwritten: the integrity check finds it.
    std::string damaged = bytes;
    for (std::size_t i = damaged.size() - 4096; i < damaged.size() - 2048; ++i) damaged[i] = 'x';
    const struct {
        const char *what;
        std::string content;
        const char *message;
    } cases[] = {
        {"damaged page", damaged, "is damaged"},
        {"not a database", "Ondalis log\n" + std::string(5000, 'a'), "file is not a database"},
    };
    for (const auto &c : cases) {
        dbtest::writeFile(path, c.content);
        try {
            ReceptionLog log(path);
            ADD_FAILURE() << c.what << " was opened";
        } catch (const SqliteError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_EQ(dbtest::readFile(path), c.content) << c.what;
    }

    dbtest::writeFile(path, bytes);
    {
        SqliteDb db(path, true);
        db.exec("PRAGMA user_version=9");
    }
    const std::string newer = dbtest::readFile(path);
    try {
        ReceptionLog log(path);
        ADD_FAILURE() << "a newer schema was opened";
    } catch (const SqliteError &e) {
        EXPECT_NE(std::string(e.what()).find("newer Ondalis (schema 9"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(dbtest::readFile(path), newer);
}
