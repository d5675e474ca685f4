// The station database held in memory between queries: every query over it
// gives what the query over the file gives (rows, summary, counts, log lines,
// failures), and a changed file is seen by the next query.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "dbtestutil.h"
#include "query/query.h"
#include "station/databasesnapshot.h"
#include "station/import.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::stationRecord;

namespace {

constexpr int64_t kLocalNow = (9 * 3600 + 5 * 60 + 7) * 1000LL;
const CivilDate kTuesday(2026, 3, 31);

constexpr const char *kLang = "E|English\r\nD|German\r\n";
constexpr const char *kItu = "GRC|Greece\r\nD|Germany\r\nI|Italy#2\r\n";
constexpr const char *kClasses = "GRC|4\r\nD|5\r\nI|2\r\nKRE|1\r\n";

// A record whose columns 1 to 31 are blank: it continues the one before.
std::string continuation(const Rec &r) {
    std::string line = r.line();
    line.replace(0, 31, std::string(31, ' '));
    return line;
}

// The week fixture as the import writes it (records with Days and dates),
// followed by records of other kinds: shared frequencies, a continuation, a
// period that does not read as a time, one over midnight, a code without a
// class, a name with a blank in second place, a line that is no record.
void writeDatabase(const dbtest::QueryHome &home) {
    DiagLog importLog;
    ASSERT_TRUE(importSchedule(std::string(ONDALIS_FIXTURES) + "/days/week-a26.csv", importLog,
                               home.dir.path())
                    .ok);
    std::string db = dbtest::readFile(home.dir.file("dbase.lst"));
    std::vector<std::string> more = {
        stationRecord("6070.0", "Radio Example", "0600-0700", "GRC").line(),
        continuation(stationRecord("", "", "1200-1300", "GRC")),
        stationRecord("6070.5", "Radio Half", "0000-2400", "I").line(),
        stationRecord("6070.0", "Radio Other", "0630-1300", "D").line(),
        stationRecord("6070", "Bad Time", "2561-0700", "GRC").line(),
        stationRecord("9420.0", "Night Radio", "2200-0200", "GRC").line(),
        stationRecord("9420.0", "Unknown Land", "0000-2400", "XYZ").line(),
        stationRecord("6000.0", "R Nacional", "0600-1300", "KRE").line(),
        "no record here",
        stationRecord("15400.0", "Radio Example", "1200-1300", "D").line(),
    };
    db += dbtest::joinCrLf(more);
    dbtest::writeFile(home.dir.file("dbase.lst"), db);
}

// Every visible outcome of one query.
struct Outcome {
    std::string failure;
    QueryResult result;
    std::string grid;
    std::string summary;

    bool operator==(const Outcome &o) const {
        return failure == o.failure && grid == o.grid && summary == o.summary &&
               result.databaseMissing == o.result.databaseMissing &&
               result.gridChanged == o.result.gridChanged && result.found == o.result.found &&
               result.foundText == o.result.foundText && result.records == o.result.records &&
               result.onAir == o.result.onAir;
    }
};

std::ostream &operator<<(std::ostream &os, const Outcome &o) {
    return os << "failure \"" << o.failure << "\" found " << o.result.found << " records "
              << o.result.records << " onAir " << o.result.onAir << "\nsummary \"" << o.summary
              << "\"\n"
              << o.grid;
}

// A program directory whose queries go either through the file or through a
// snapshot.
struct Home : dbtest::QueryHome {
    explicit Home(bool held, const char *classes = kClasses) : QueryHome(kLang, kItu, classes) {
        if (held) context.snapshot = &snapshot;
    }

    Outcome run(const QueryInputs &in) {
        Outcome o;
        try {
            o.result = runQuery(in, context);
        } catch (const std::exception &e) {
            // Without the directory, which differs from one home to the other.
            o.failure = e.what();
            if (const auto at = o.failure.find(dir.path()); at != std::string::npos)
                o.failure.erase(at, dir.path().size());
        }
        o.grid = "fixed " + std::to_string(grid.fixedRows()) + "\n";
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < grid.colCount(); ++c) (o.grid += grid.cell(c, r)) += "|";
            o.grid += "\n";
        }
        o.summary = summary.text();
        return o;
    }

    DatabaseSnapshot snapshot;
    QueryContext context{grid,
                         translators,
                         log,
                         directions,
                         summary,
                         [] { return kLocalNow; },
                         dir.file("dbase.lst")};
};

// The query's inputs in many combinations: frequency limits, reference times,
// and the other fields.
std::vector<QueryInputs> manyInputs() {
    const std::pair<const char *, const char *> limits[] = {
        {"", ""},
        {"6070", "6070"},
        {"6000", "6100"},
        {"6100", "6000"},
        {"6070", ""},
        {"", "6050"},
        {"9420", "9420"},
        {"x", "x"},
        {"-5", "6070"},
        {"15400", "15400"},
        {"6071", "6071"},
        {"1", "1"},
        // Ranges over most of the records, whose records are not in frequency
        // order in the file.
        {"0", "99999"},
        {"6000", ""},
        {"", "15400"},
        {"6070", "15400"}};
    const char *times[] = {"", "12:30:00", "06:30:00", "23:30:00", "01:00", "no time"};
    std::vector<QueryInputs> all;
    for (const auto &[low, high] : limits)
        for (const char *time : times)
            for (int variant = 0; variant < 7; ++variant) {
                QueryInputs in;
                in.low = low;
                in.high = high;
                in.time = time;
                in.days.referenceDate = kTuesday;
                switch (variant) {
                    case 0:
                        in.decodeLang = in.decodeItu = false;
                        break;
                    case 1:
                        break;  // decoded
                    case 2:
                        in.classLimit = 3;
                        in.mostProbable = true;
                        break;
                    case 3:
                        in.lock = true;
                        break;
                    case 4:
                        in.lang = "e";
                        in.name = "radio";
                        break;
                    case 5:
                        in.days.todayOnly = true;
                        break;
                    case 6:
                        in.days.startingWithin = 60;
                        break;
                }
                all.push_back(in);
            }
    return all;
}

void expectSameOutcomes(const char *classes) {
    Home streamed(false, classes);
    Home held(true, classes);
    writeDatabase(streamed);
    writeDatabase(held);
    int i = 0;
    for (const QueryInputs &in : manyInputs()) {
        SCOPED_TRACE("inputs " + std::to_string(i++) + ": low \"" + in.low + "\" high \"" +
                     in.high + "\" time \"" + in.time + "\"");
        EXPECT_EQ(held.run(in), streamed.run(in));
    }
    EXPECT_EQ(held.snapshot.reads(), 1u);
    // The same log lines ("Bad record: " of every query), in the same order.
    EXPECT_EQ(held.logLines(), streamed.logLines());
    EXPECT_FALSE(held.logLines().empty());
}

}  // namespace

TEST(DatabaseSnapshot, QueriesGiveWhatTheFileGives) {
    expectSameOutcomes(kClasses);
}

TEST(DatabaseSnapshot, ADamagedClassTableFailsTheSameQueriesTheSameWay) {
    // The class of KRE (6000 kHz, 0600-1300) does not fit a whole number: a query
    // fails when that record is on the air, whatever its frequency limits.
    expectSameOutcomes("GRC|4\r\nD|5\r\nI|2\r\nKRE|99999999999\r\n");
}

TEST(DatabaseSnapshot, AChangedFileIsSeenByTheNextQuery) {
    Home home(true);
    QueryInputs in;
    in.low = in.high = "6070";
    in.decodeLang = in.decodeItu = false;
    home.writeDb({stationRecord("6070.0", "Radio One", "0000-2400", "GRC")});
    home.run(in);
    EXPECT_EQ(home.summary.text(), "Radio One (GRC) /");
    home.run(in);
    EXPECT_EQ(home.snapshot.reads(), 1u);

    // Rewritten in place with the same length: only its times tell.
    home.writeDb({stationRecord("6070.0", "Radio Two", "0000-2400", "GRC")});
    home.run(in);
    EXPECT_EQ(home.summary.text(), "Radio Two (GRC) /");
    EXPECT_EQ(home.snapshot.reads(), 2u);

    // Replaced by another file, as the import does.
    const std::string fresh = home.dir.file("dbase.new");
    dbtest::writeFile(
        fresh, dbtest::joinCrLf({stationRecord("6070.0", "Radio Three", "0000-2400", "D").line()}));
    ASSERT_EQ(std::rename(fresh.c_str(), home.dir.file("dbase.lst").c_str()), 0);
    home.run(in);
    EXPECT_EQ(home.summary.text(), "Radio Three (D  ) /");

    // Gone: "No data!" as without a snapshot; back: found again.
    std::filesystem::remove(home.dir.file("dbase.lst"));
    const Outcome missing = home.run(in);
    EXPECT_TRUE(missing.result.databaseMissing);
    EXPECT_EQ(home.summary.text(), "No data!  ");
    home.writeDb({stationRecord("6070.0", "Radio Four", "0000-2400", "GRC")});
    home.run(in);
    EXPECT_EQ(home.summary.text(), "Radio Four (GRC) /");
}

TEST(DatabaseSnapshot, AChangedClassTableIsSeenByTheNextQuery) {
    Home home(true);
    QueryInputs in;
    in.classLimit = 3;
    in.decodeLang = in.decodeItu = false;
    home.writeDb({stationRecord("6070.0", "Radio Greece", "0000-2400", "GRC")});
    home.run(in);
    EXPECT_EQ(home.summary.text(), "Radio Greece (GRC) /");
    dbtest::writeFile(home.dir.file("itu.ini"), "GRC|2\r\n");
    home.translators.cls.setFilename(home.dir.file("itu.ini"));
    home.run(in);
    EXPECT_EQ(home.summary.text(), "");
    EXPECT_EQ(home.snapshot.reads(), 1u);
}

TEST(DatabaseSnapshot, AFileAboveTheBoundIsStreamed) {
    Home home(true);
    home.writeDb({stationRecord("6070.0", "Radio One", "0000-2400", "GRC"),
                  stationRecord("6080.0", "Radio Two", "0000-2400", "GRC")});
    home.snapshot = DatabaseSnapshot(100);  // less than the two records
    QueryInputs in;
    in.decodeLang = in.decodeItu = false;
    home.run(in);
    EXPECT_EQ(home.summary.text(), "Radio One (GRC) /Radio Two (GRC) /");
    EXPECT_TRUE(home.snapshot.records().empty());
}

TEST(DatabaseSnapshot, RecordsWithinLimitsComeInDatabaseOrder) {
    // Frequencies out of order, repeated, narrow and wide ranges: every way of
    // gathering the positions gives those a pass over the file would give.
    Home home(true);
    const int khz[] = {9420, 6070, 15400, 6000, 6070, 7300, 9420, 5950, 6070, 11700,
                       6000, 7300, 17800, 6070, 5950, 9420, 6100, 6070, 7300, 6000};
    std::vector<Rec> recs;
    for (const int k : khz)
        recs.push_back(stationRecord(std::to_string(k) + ".0", "Radio", "0000-2400", "GRC"));
    home.writeDb(recs);
    ASSERT_EQ(home.snapshot.refresh(home.dir.file("dbase.lst"), home.log),
              DatabaseSnapshot::State::Current);
    const std::optional<std::int32_t> bounds[] = {std::nullopt, 0,    5950, 6000,  6069,  6070,
                                                  7300,         9420, 9999, 15400, 17800, 20000};
    for (const auto low : bounds)
        for (const auto high : bounds) {
            SCOPED_TRACE("low " + (low ? std::to_string(*low) : "-") + " high " +
                         (high ? std::to_string(*high) : "-"));
            std::vector<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < std::size(khz); ++i)
                if ((!low || khz[i] >= *low) && (!high || khz[i] <= *high)) expected.push_back(i);
            std::vector<std::uint32_t> visited;
            home.snapshot.forEachWithin(low, high, [&](std::uint32_t i) { visited.push_back(i); });
            EXPECT_EQ(visited, expected);
            const auto within = home.snapshot.recordsWithin(low, high);
            EXPECT_EQ(std::vector<std::uint32_t>(within.begin(), within.end()), expected);
        }
}
