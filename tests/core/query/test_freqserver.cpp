// The frequency server's requests and replies, and one request end to end over
// a small station database.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/diaglog.h"
#include "codes/maintranslators.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/freqserver.h"
#include "query/query.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

TEST(FreqRequest, FrequencyBeforeTheFirstSlashMarkerAfter) {
    struct Case {
        std::string received;
        const char *frequency;
        const char *marker;
        bool front;
    };
    const Case cases[] = {
        {"6070/I", "6070", "I", false},  {"6070", "6070", "", true},
        {"6070/X", "6070", "X", true},   {"6070/i", "6070", "i", true},
        {"6070/I ", "6070", "I ", true}, {"6070/I/x", "6070", "I/x", true},
        {"/I", "", "I", false},          {"", "", "", true},
        {"abc", "abc", "", true},
    };
    for (const auto &c : cases) {
        const FreqRequest r = parseRequest(c.received);
        EXPECT_EQ(r.frequency, c.frequency) << c.received;
        EXPECT_EQ(r.marker, c.marker) << c.received;
        EXPECT_EQ(r.front, c.front) << c.received;
    }
    // The frequency as a whole number, when it fits 32 bits.
    const std::pair<const char *, std::optional<int32_t>> numbers[] = {
        {"6070/I", 6070},
        {"  7200.5/I", 7200},
        {"abc", 0},
        {"", 0},
        {"1000000000", 1000000000},
        {"2147483648/I", std::nullopt},
        {"-1000000000", -1000000000},
        {"99999999999", std::nullopt},
    };
    for (const auto &[received, khz] : numbers)
        EXPECT_EQ(parseRequest(received).khz, khz) << received;
    // Only the first 255 characters count: the marker beyond them is lost.
    const FreqRequest r = parseRequest(std::string(255, '1') + "/I");
    EXPECT_EQ(r.frequency.size(), 255u);
    EXPECT_TRUE(r.front);
}

TEST(FreqReply, SummaryLessItsLastCharacter) {
    EXPECT_EQ(makeReply(""), "- No Station Found -");
    EXPECT_EQ(makeReply("Example Radio (GRC) /Other Radio (D  ) /"),
              "Example Radio (GRC) /Other Radio (D  ) ");
    EXPECT_EQ(makeReply("No data!  "), "No data! ");
}

TEST(FreqReply, TuningMessage) {
    EXPECT_EQ(tuningMessage(" 6070.0"), "f: 6070.000");
    EXPECT_EQ(tuningMessage(" 6070,0"), "f: 6070.000");  // comma decimal mark
    EXPECT_EQ(tuningMessage("1,5,0"), "f:1.5,000");      // only the first comma
    EXPECT_EQ(tuningMessage(""), "f:00");
}

namespace {

constexpr int64_t kLocalNow = (9 * 3600 + 5 * 60 + 7) * 1000LL;  // 09:05:07

class FreqServer : public ::testing::Test, protected dbtest::QueryHome {
  protected:
    FreqServer() : QueryHome("E|English\r\n", "GRC|Greece\r\nD|Germany\r\n", "GRC|4\r\nD|5\r\n") {}

    FreqReply request(std::string_view text) {
        QueryContext ctx{grid, translators, log, directions, summary, [] { return kLocalNow; }, ""};
        return handleRequest(text, in, ctx, 0.0);
    }

    QueryInputs in;
};

Rec station(std::string name, std::string freq, std::string utc, std::string itu) {
    Rec r;
    r.name = std::move(name);
    r.freq = std::move(freq);
    r.utc = std::move(utc);
    r.itu = std::move(itu);
    return r;
}

}  // namespace

TEST_F(FreqServer, RequestRunsNowOnThatFrequency) {
    writeDb({station("Example Radio", "6070.0", "0900-1000", "GRC"),
             station("Other Radio", "6070.5", "0000-2400", "D"),
             station("Example Radio", "6070.0", "0905-0910", "GRC"),  // listed once
             station("Later Radio", "6070.0", "1000-1100", "GRC"),    // not on the air
             station("Next Radio", "6071.0", "0000-2400", "GRC")});
    in.classLimit = 1;
    const FreqReply r = request("6070/I");
    EXPECT_FALSE(r.front);
    EXPECT_TRUE(r.queried);
    EXPECT_FALSE(r.databaseMissing);
    EXPECT_EQ(r.reply, "Example Radio (GRC) /Other Radio (D  ) ");
    EXPECT_EQ(in.low, "6070");
    EXPECT_EQ(in.high, "6070");
    EXPECT_EQ(in.time, "09:05:07");
    EXPECT_EQ(grid.rowCount(), 4);  // heading and three records

    const FreqReply front = request("6070.5");  // whole kHz: the same frequency
    EXPECT_TRUE(front.front);
    EXPECT_EQ(front.reply, r.reply);
}

TEST_F(FreqServer, NothingOnTheAirAndGarbage) {
    writeDb({station("Example Radio", "6070.0", "1200-1300", "GRC")});
    EXPECT_EQ(request("6070/I").reply, "- No Station Found -");
    const FreqReply g = request("garbage");
    EXPECT_EQ(g.reply, "- No Station Found -");  // reads as 0 kHz
    EXPECT_TRUE(g.queried);
    EXPECT_TRUE(g.front);
}

TEST_F(FreqServer, OverlongNumberIsAnsweredAndLoggedWithoutAQuery) {
    writeDb({station("Example Radio", "6070.0", "0000-2400", "GRC")});
    in.low = "6000";
    in.high = "6100";
    const FreqReply r = request("99999999999/I");
    EXPECT_EQ(r.reply, "- No Station Found -");
    EXPECT_FALSE(r.queried);
    EXPECT_FALSE(r.front);
    EXPECT_EQ(in.low, "6000");  // the limits stay as they were
    EXPECT_EQ(in.high, "6100");
    EXPECT_EQ(logLines(), (std::vector<std::string>{"frequenza non valida: 99999999999"}));
    // The next request is served as usual.
    EXPECT_EQ(request("6070/I").reply, "Example Radio (GRC) ");
}

TEST_F(FreqServer, MissingDatabaseIsAnsweredNoStationFoundAndLogged) {
    const FreqReply r = request("6070/I");
    EXPECT_TRUE(r.databaseMissing);
    EXPECT_EQ(r.reply, "- No Station Found -");
    const std::vector<std::string> log = logLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "richiesta senza database: 6070");
}

TEST(FreqServerDamagedClassTable, FailedQueryIsAnsweredLoggedAndTheNextServed) {
    // A class that does not fit an integer: a request whose query meets it (any
    // request while that station is on the air, as every record on the air is
    // classed) is answered, its reason names the code, the value and the
    // table, and the log says so.
    dbtest::QueryHome home("E|English\r\n", "GRC|Greece\r\nKRE|Korea\r\n",
                           "GRC|4\r\nKRE|99999999999\r\n");
    home.writeDb({station("Voice of Korea", "6070.0", "0900-0930", "KRE"),
                  station("Example Radio", "7200.0", "0000-2400", "GRC")});
    QueryInputs in;
    int64_t now = kLocalNow;  // 09:05:07: Voice of Korea is on the air
    QueryContext ctx{home.grid,    home.translators,       home.log, home.directions,
                     home.summary, [&now] { return now; }, ""};
    const FreqReply bad = handleRequest("7200/I", in, ctx, 0.0);
    EXPECT_EQ(bad.reply, "- No Station Found -");
    EXPECT_FALSE(bad.queried);
    for (const char *part : {"\"KRE\"", "\"99999999999\"", "itu.ini", "Integer overflow"})
        EXPECT_NE(bad.failure.find(part), std::string::npos) << part << " in " << bad.failure;
    EXPECT_EQ(home.logLines(),
              (std::vector<std::string>{"richiesta non riuscita: 7200: " + bad.failure}));
    now += 3600 * 1000;  // 10:05:07: Voice of Korea is off the air
    const FreqReply next = handleRequest("7200/I", in, ctx, 0.0);
    EXPECT_TRUE(next.failure.empty()) << next.failure;
    EXPECT_EQ(next.reply, "Example Radio (GRC) ");
}

TEST(FreqServerDamagedClassTable, UnreadableDatabaseIsAnsweredAndLogged) {
    // A directory where the database should be: it opens but cannot be read.
    dbtest::QueryHome home("E|English\r\n", "GRC|Greece\r\n", "GRC|4\r\n");
    std::filesystem::create_directory(home.dir.file("dbase.lst"));
    QueryInputs in;
    QueryContext ctx{home.grid,    home.translators,         home.log, home.directions,
                     home.summary, [] { return kLocalNow; }, ""};
    const FreqReply r = handleRequest("6070/I", in, ctx, 0.0);
    EXPECT_EQ(r.reply, "- No Station Found -");
    EXPECT_FALSE(r.failure.empty());
    ASSERT_EQ(home.logLines().size(), 1u);
    EXPECT_EQ(home.logLines()[0].rfind("richiesta non riuscita: 6070: ", 0), 0u);
}
