// The "When" analysis: own records, interfering records, usable periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diaglog.h"
#include "codes/codetranslator.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/interference.h"
#include "query/query.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::stationRecord;
using dbtest::TempDir;

namespace {

class When : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::writeFile(dir.file("itu.ini"), "GRC|2\r\nD|3\r\nB|1\r\nCHN|5\r\n");
        dbtest::writeFile(dir.file("itu.lst"), "GRC|Greece\r\nD|Germany\r\nB|Brazil\r\n");
        cls.setFilename(dir.file("itu.ini"));
        revitu.setReverse(true);
        revitu.setFilename(dir.file("itu.lst"));
    }

    void database(const std::vector<std::string> &lines) {
        dbtest::writeFile(dir.file("dbase.lst"), dbtest::joinCrLf(lines));
    }

    // The selection of the row made from a record, as the query fills it.
    static WhenSelection select(const Rec &r) {
        const std::string line = r.line();
        return {std::string(resultCell(line, rcFreq)), std::string(resultCell(line, rcStation)),
                std::string(resultCell(line, rcItu))};
    }

    WhenResult run(const WhenSelection &sel, bool decode = false) {
        return whenAnalysis(sel, decode, {revitu, cls}, log, dir.file("dbase.lst"));
    }

    // The lines after the "Usable periods" heading.
    static std::vector<std::string> periods(const WhenResult &w) {
        std::vector<std::string> out;
        bool after = false;
        for (const auto &l : w.lines) {
            if (after) out.push_back(l);
            if (l == kUsableHeading) after = true;
        }
        return out;
    }

    TempDir dir;
    DiagLog log;
    CodeTranslator cls;
    CodeTranslator revitu;
};

using Periods = std::vector<std::string>;

}  // namespace

TEST(WhenText, HeadingsAreSixtyFiveCharacters) {
    EXPECT_EQ(kInterferingHeading.size(), 65u);
    EXPECT_EQ(kUsableHeading.size(), 65u);
    EXPECT_EQ(std::string(kInterferingHeading), "--- Interfering stations " + std::string(40, '-'));
    EXPECT_EQ(std::string(kUsableHeading), "--- Usable periods " + std::string(46, '-'));
}

// A name of the full 23 characters is kept apart from the time by one blank;
// the lines of shorter names, the headings and the periods stay as they are.
TEST(WhenText, ShownLinesKeepTheNameApartFromTheTime) {
    const auto record = [](const std::string &name) {
        std::string line = " 6070.0 " + name;
        line.resize(31, ' ');
        return line + "1130-1200 Mo-Fr   G                  Eu       D       /D-b      [2]";
    };
    const std::string full = record("Evang.Missionsgemeinden");
    ASSERT_EQ(full.substr(8, 27), "Evang.Missionsgemeinden1130");
    std::string apart = full;
    apart.insert(31, " ");
    const struct {
        std::string line, shown;
    } cases[] = {
        {full, apart},
        {record("Evang.Missionsgemeinde"), record("Evang.Missionsgemeinde")},
        {record("Short"), record("Short")},
        {std::string(kInterferingHeading), std::string(kInterferingHeading)},
        {std::string(kUsableHeading), std::string(kUsableHeading)},
        {"From 11.30 to 12.0", "From 11.30 to 12.0"},
        {"", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(shownListLine(c.line), c.shown) << c.line;
    EXPECT_EQ(shownListLine(full).substr(8, 28), "Evang.Missionsgemeinden 1130");
}

TEST(WhenText, SlotTimes) {
    EXPECT_EQ(slotTime(0), "0.0");
    EXPECT_EQ(slotTime(84), "7.0");
    EXPECT_EQ(slotTime(85), "7.5");
    EXPECT_EQ(slotTime(90), "7.30");
    EXPECT_EQ(slotTime(287), "23.55");
    EXPECT_EQ(slotTime(288), "24.0");
}

TEST(MarkPeriod, SlotsFromStartUpToEnd) {
    struct Case {
        const char *start;
        const char *end;
        int first;  // first marked slot
        int count;  // slots marked
    };
    const Case cases[] = {
        {"0600", "0800", 72, 24},  {"0704", "0759", 84, 11},  // minutes cut to their slot
        {"0000", "2400", 0, 288},  {"1200", "1200", 0, 0},    // equal: nothing
        {"2200", "0200", 264, 48},                            // over midnight
    };
    for (const auto &c : cases) {
        SlotTable s{};
        markPeriod(s, c.start, c.end, 3);
        int count = 0;
        for (int k = 0; k < kSlotCount; ++k) count += s[k] == 3;
        EXPECT_EQ(count, c.count) << c.start << "-" << c.end;
        if (c.count) {
            EXPECT_EQ(s[c.first], 3) << c.start;
        }
        EXPECT_EQ(s[288], 0);
    }
    SlotTable s{};
    markPeriod(s, "2200", "0200", 1);
    EXPECT_EQ(s[263], 0);
    EXPECT_EQ(s[287], 1);
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[23], 1);
    EXPECT_EQ(s[24], 0);
    // A slot keeps the larger class.
    markPeriod(s, "0000", "0100", 4);
    markPeriod(s, "0000", "0100", 2);
    EXPECT_EQ(s[0], 4);
}

TEST(MarkPeriod, DamagedTimesStayInsideTheTable) {
    SlotTable s{};
    markPeriod(s, "2961", "-5-5", 2);  // hours beyond the day, a negative end
    markPeriod(s, "0000", "9999", 2);
    markPeriod(s, "", "", 2);
    for (int k = 0; k < kDaySlots; ++k) EXPECT_LE(s[k], 2);
    EXPECT_EQ(s[288], 0);
}

TEST(AcceptRecord, RecordTestAndContinuation) {
    RecordAcceptor a;
    EXPECT_FALSE(a.acceptRecord(""));
    EXPECT_FALSE(a.acceptRecord(std::string(31, ' ')));
    Rec late = stationRecord("6070.0", "Late Radio", "3000-3100", "D");  // column 32 not 0 to 2
    EXPECT_FALSE(a.acceptRecord(late.line()));

    const std::string first = stationRecord("6070.0", "Radio Example", "0600-0700", "GRC").line();
    ASSERT_TRUE(a.acceptRecord(first));
    EXPECT_EQ(a.record(), first);

    // Columns 1 to 31 blank: a further period of the same station.
    std::string cont = std::string(31, ' ') + first.substr(31);
    cont.replace(31, 9, "0800-0900");
    ASSERT_TRUE(a.acceptRecord(cont));
    EXPECT_EQ(a.record().substr(0, 31), first.substr(0, 31));
    EXPECT_EQ(a.record().substr(31, 9), "0800-0900");

    // A name with a blank in second place on its own frequency is a record of its own.
    const std::string rnac =
        stationRecord("9420.0", "R Nacional, Canal A", "0600-0700", "B").line();
    ASSERT_TRUE(a.acceptRecord(rnac));
    EXPECT_EQ(a.record(), rnac);
}

TEST_F(When, StationAloneIsUsableWhileOnTheAir) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    database({own.line(), stationRecord("7200.0", "Other", "0000-2400", "CHN").line()});
    const WhenResult w = run(select(own));
    ASSERT_EQ(w.status, WhenResult::Listed);
    const std::vector<std::string> want = {own.line() + "[2]", std::string(kInterferingHeading),
                                           std::string(kUsableHeading), "From 6.0 to 8.0"};
    EXPECT_EQ(w.lines, want);
    // The bracket stands right after column 95.
    EXPECT_EQ(w.lines[0].find('['), 95u);
}

TEST_F(When, StrongerStationSplitsWeakerDoesNot) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");  // class 2
    const Rec strong = stationRecord("6070.0", "Strong Radio", "0700-0730", "D");  // class 3
    const Rec weak = stationRecord("6070.0", "Weak Radio", "0630-0700", "B");      // class 1
    database({own.line(), strong.line(), weak.line()});
    const WhenResult w = run(select(own));
    ASSERT_EQ(w.status, WhenResult::Listed);
    ASSERT_EQ(w.lines.size(), 7u);
    EXPECT_EQ(w.lines[0], own.line() + "[2]");
    EXPECT_EQ(w.lines[1], kInterferingHeading);
    EXPECT_EQ(w.lines[2], strong.line() + "[3]");  // database order, own class each
    EXPECT_EQ(w.lines[3], weak.line() + "[1]");
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 7.0", "From 7.30 to 8.0"}));
}

TEST_F(When, PeriodsOverMidnightComeEarliestFirst) {
    const Rec own = stationRecord("6070.0", "Radio Example", "2200-0200", "GRC");
    database({own.line()});
    EXPECT_EQ(periods(run(select(own))), (Periods{"From 0.0 to 2.0", "From 22.0 to 24.0"}));
}

TEST_F(When, WholeDayAndCutMinutes) {
    const Rec day = stationRecord("6070.0", "Radio Example", "0000-2400", "GRC");
    database({day.line()});
    EXPECT_EQ(periods(run(select(day))), (Periods{"From 0.0 to 24.0"}));

    const Rec odd = stationRecord("6070.0", "Radio Example", "0704-0759", "GRC");
    database({odd.line()});
    EXPECT_EQ(periods(run(select(odd))), (Periods{"From 7.0 to 7.55"}));
}

TEST_F(When, WholeKilohertzIsTheSameFrequency) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    const Rec half = stationRecord("6070.5", "Strong Radio", "0700-0800", "D");
    const Rec next = stationRecord("6071.0", "Next Radio", "0600-0800", "CHN");
    database({half.line(), own.line(), next.line()});
    const WhenResult w = run(select(own));
    ASSERT_EQ(w.lines.size(), 5u);
    EXPECT_EQ(w.lines[0], own.line() + "[2]");
    EXPECT_EQ(w.lines[2], half.line() + "[3]");
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 7.0"}));
}

TEST_F(When, OwnRecordsKeepTheirOrderAndContinuationsCount) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0700", "GRC");
    std::string cont = std::string(31, ' ') + own.line().substr(31);
    cont.replace(31, 9, "1000-1100");
    // Same name on another frequency: not the selected station.
    const Rec elsewhere = stationRecord("9420.0", "Radio Example", "0000-2400", "GRC");
    database({own.line(), "not a record", cont, elsewhere.line()});
    const WhenResult w = run(select(own));
    ASSERT_EQ(w.lines.size(), 6u);
    EXPECT_EQ(w.lines[1].substr(0, 40), own.line().substr(0, 31) + "1000-1100");
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 7.0", "From 10.0 to 11.0"}));
}

TEST_F(When, NameWithBlankInSecondPlaceIsNoContinuation) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    const Rec rnac = stationRecord("9420.0", "R Nacional, Canal A", "0600-0800", "D");
    database({own.line(), rnac.line()});
    const WhenResult w = run(select(own));
    // R Nacional stays on 9420 kHz under its own name: not part of this list.
    EXPECT_EQ(w.lines.size(), 4u);
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 8.0"}));
}

TEST_F(When, ClassZeroStationGetsItsRealPeriods) {
    const Rec own = stationRecord("6070.0", "Unlisted Radio", "0600-0800", "XYZ");  // class 0
    const Rec classed = stationRecord("6070.0", "Weak Radio", "0700-0730", "B");    // class 1
    const Rec other0 = stationRecord("6070.0", "Also Unlisted", "0500-0900", "QQQ");
    database({own.line(), classed.line(), other0.line()});
    const WhenResult w = run(select(own));
    EXPECT_EQ(w.lines[0], own.line() + "[0]");
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 7.0", "From 7.30 to 8.0"}));
    for (const auto &l : w.lines) EXPECT_NE(l.rfind(" to ", 0), 0u) << l;
}

TEST_F(When, DecodedCountryIsTranslatedBackForTheClass) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    const Rec strong = stationRecord("6070.0", "Strong Radio", "0700-0730", "D");
    database({own.line(), strong.line()});
    WhenSelection sel = select(own);
    sel.itu = "Greece";
    const WhenResult w = run(sel, true);
    EXPECT_EQ(w.lines[0], own.line() + "[2]");
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 7.0", "From 7.30 to 8.0"}));
    // Without decoding the name is no code: class 0.
    EXPECT_EQ(run(sel, false).lines[0], own.line() + "[0]");
}

TEST_F(When, GridRowZeroDoesNothingAndARowIsRead) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    database({own.line()});
    GridModel grid;
    setupResultGrid(grid);
    EXPECT_EQ(whenAnalysis(grid, 0, false, {revitu, cls}, log, dir.file("dbase.lst")).status,
              WhenResult::NothingSelected);
    grid.setRowCount(2);
    for (int c = rcFreq; c < kResultColumnCount; ++c)
        grid.setCell(c, 1, std::string(resultCell(own.line(), c)));
    EXPECT_EQ(whenAnalysis(grid, 0, false, {revitu, cls}, log, dir.file("dbase.lst")).status,
              WhenResult::NothingSelected);
    const WhenResult w = whenAnalysis(grid, 1, false, {revitu, cls}, log, dir.file("dbase.lst"));
    ASSERT_EQ(w.status, WhenResult::Listed);
    EXPECT_EQ(periods(w), (Periods{"From 6.0 to 8.0"}));
}

TEST_F(When, MissingDatabaseIsReportedAndLogged) {
    ASSERT_TRUE(log.open(dir.path()));
    const WhenResult w = run(select(stationRecord("6070.0", "Radio Example", "0600-0800", "GRC")));
    EXPECT_EQ(w.status, WhenResult::DatabaseNotFound);
    EXPECT_EQ(w.message, "database not found");
    EXPECT_TRUE(w.lines.empty());
    log.close();
    EXPECT_EQ(dbtest::readFile(dir.file("ondalis.dia")), "errore apertura database: 2\r\n");
}

TEST_F(When, OverlongFrequencyCellMatchesNothing) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    database({own.line()});
    WhenSelection sel = select(own);
    sel.freq = "99999999999999";
    const WhenResult w = run(sel);
    ASSERT_EQ(w.status, WhenResult::Listed);
    EXPECT_EQ(w.lines.size(), 2u);  // the two headings only
}

TEST(PeriodSlots, RunsOfFiveMinuteSlots) {
    const struct {
        const char *start, *end;
        std::vector<SlotRange> runs;
    } cases[] = {
        {"0600", "0800", {{72, 96}}},
        {"0704", "0759", {{84, 95}}},
        {"2200", "0200", {{264, 288}, {0, 24}}},  // the evening first
        {"0000", "2400", {{0, 288}}},
        {"0700", "0700", {}},
        {"2300", "0000", {{276, 288}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(periodSlots(c.start, c.end), c.runs) << c.start << "-" << c.end;
    // Damaged hours stay inside the day.
    for (const SlotRange &r : periodSlots("2961", "-5-5")) {
        EXPECT_GE(r.first, 0);
        EXPECT_LE(r.end, kDaySlots);
    }
}

TEST_F(When, ResultKeepsTheRecordsAndPeriodsOfItsLines) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");  // class 2
    const Rec strong = stationRecord("6070.0", "Strong Radio", "0700-0730", "D");  // class 3
    const Rec weak = stationRecord("6070.0", "Weak Radio", "0630-0700", "B");      // class 1
    database({own.line(), strong.line(), weak.line()});
    const WhenResult w = run(select(own));
    EXPECT_EQ(w.selectedClass, 2);
    EXPECT_EQ(w.selection.station, select(own).station);
    ASSERT_EQ(w.own.size(), 1u);
    EXPECT_EQ(w.own[0].record, own.line());
    EXPECT_EQ(w.own[0].cls, 2);
    ASSERT_EQ(w.others.size(), 2u);
    EXPECT_EQ(w.others[0].record, strong.line());
    EXPECT_EQ(w.others[0].cls, 3);
    EXPECT_EQ(w.others[1].cls, 1);
    EXPECT_EQ(w.usable, (std::vector<SlotRange>{{72, 84}, {90, 96}}));
    // The period lines are the usable runs.
    std::vector<std::string> lines;
    for (const SlotRange &r : w.usable) lines.push_back(periodLine(r));
    EXPECT_EQ(periods(w), lines);
}
