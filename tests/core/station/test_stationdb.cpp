// The station database: fixed columns, the record test, continuation records,
// the streaming reader with its log lines, the class lookup and the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/programdir.h"
#include "codes/codetranslator.h"
#include "dbtestutil.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

std::vector<std::string> readall(DatabaseLines &db) {
    std::vector<std::string> out;
    std::string_view line;
    while (db.next(line)) out.emplace_back(line);
    return out;
}

std::vector<std::string> records(const std::string &path, DiagLog &log) {
    DatabaseLines db;
    EXPECT_TRUE(db.open(path, log));
    StationRecords recs(db);
    std::vector<std::string> out;
    std::string_view r;
    while (recs.next(r)) out.emplace_back(r);
    db.close();
    return out;
}

}  // namespace

TEST(StationColumns, RangesThatTheLineDoesNotReachReadAsEmpty) {
    const std::string line = "abcdefghij";
    EXPECT_EQ(columns(line, 1, 3), "abc");
    EXPECT_EQ(columns(line, 8, 12), "hij");  // starts inside: what is there
    EXPECT_EQ(columns(line, 10, 10), "j");
    EXPECT_EQ(columns(line, 11, 20), "");  // starts behind the end
    EXPECT_EQ(columns("", 1, 7), "");
}

TEST(StationColumns, CellsOfTheImportedExampleRecord) {
    Rec r;  // 6070 kHz, Radio Example, 0600-0700, Mo-Fr, E, Eu, GRC, /GRC-k
    const std::string line = r.line();
    ASSERT_EQ(line.size(), 95u);
    const std::vector<std::string> want = {
        "",
        " 6070.0",
        " Radio Example" + std::string(8, ' '),
        "0600-0700",
        "Mo-Fr  ",
        "E" + std::string(17, ' '),
        "Eu" + std::string(6, ' '),
        "GRC",
        "   ",
        "/GRC-k    ",
        "",
    };
    for (int c = 0; c < kResultColumnCount; ++c)
        EXPECT_EQ(resultCell(line, c), want[c]) << "column " << c;
}

TEST(StationRecordTest, NeedsColumn32ADigit) {
    const std::string digits(31, 'x');
    EXPECT_FALSE(isRecord(""));
    EXPECT_FALSE(isRecord(digits));        // 31 characters
    EXPECT_FALSE(isRecord(digits + "a"));  // 32nd a letter
    EXPECT_TRUE(isRecord(digits + "0"));   // exactly 32
    EXPECT_TRUE(isRecord(digits + "9999-9999"));
    EXPECT_FALSE(isRecord(digits + " 600-0700"));  // a blank is no digit
}

TEST(StationContinuation, Column10AndTheFrequencyColumnsMustBeBlank) {
    Rec nacional;
    nacional.name = "R Nacional, Canal A";  // blank in column 10
    EXPECT_FALSE(isContinuation(nacional.line()));

    std::string cont = std::string(31, ' ') + "0700-0800";
    EXPECT_TRUE(isContinuation(cont));

    Rec named;
    named.freq = "";
    named.name = "Xtra";  // blank frequency, but column 10 is the "t"
    EXPECT_FALSE(isContinuation(named.line()));

    std::string freqonly = "   6070" + std::string(24, ' ') + "0700-0800";
    EXPECT_FALSE(isContinuation(freqonly));  // column 10 blank, frequency not

    EXPECT_FALSE(isContinuation("123456"));  // too short to have a column 10
}

TEST(StationContinuation, TakesColumns1To31OfThePreviousRecord) {
    std::string out;
    const std::string prev = Rec{}.line();
    const std::string cont = std::string(31, ' ') + "0700-0800 Sa";
    completeContinuation(cont, prev, out);
    EXPECT_EQ(out, prev.substr(0, 31) + "0700-0800 Sa");

    completeContinuation(cont, "", out);  // no previous record: blanks
    EXPECT_EQ(out, cont);
}

TEST(DatabaseLinesTest, LineEndsLongLinesAndTheLastLine) {
    TempDir dir;
    const std::string long300(300, 'L');
    std::string huge(3 << 20, 'H');  // longer than the read buffer
    dbtest::writeFile(dir.file("f"), "a\r\nb\n\r\n" + long300 + "\r\n" + huge + "\r\nc\r\r\nlast");
    DiagLog log;
    DatabaseLines db;
    ASSERT_TRUE(db.open(dir.file("f"), log));
    auto lines = readall(db);
    db.close();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], std::string(255, 'L'));
    EXPECT_EQ(lines[4], std::string(255, 'H'));
    EXPECT_EQ(lines[5], "c\r");  // only the CR before the LF ends the line
    EXPECT_EQ(lines[6], "last");
}

TEST(DatabaseLinesTest, MissingDatabaseIsLoggedWithItsErrorNumber) {
    TempDir dir;
    DiagLog log;
    ASSERT_TRUE(log.open(dir.path()));
    setProgramDir(dir.path());
    DatabaseLines db;
    EXPECT_FALSE(db.open(log));
    EXPECT_EQ(db.openError(), 2);
    db.close();  // not open: nothing logged
    log.close();
    EXPECT_EQ(dbtest::readFile(dir.file("ondalis.dia")), "errore apertura database: 2\r\n");
}

TEST(StationRecordsTest, SkipsNonRecordsAndCompletesContinuations) {
    TempDir dir;
    Rec first;
    Rec nacional;
    nacional.freq = "4949.7";
    nacional.name = "R Nacional, Canal A";
    nacional.itu = "AGL";
    const std::string cont = std::string(31, ' ') + "0800-0900 Sa";
    const std::vector<std::string> file = {
        std::string(31, ' ') + "0100-0200",  // continuation as first record
        "Heading line",
        "",
        std::string(31, 'x'),
        first.line(),
        cont,
        cont,
        nacional.line(),  // a record of its own despite the blank in column 10
        cont,
    };
    dbtest::writeFile(dir.file("dbase.lst"), dbtest::joinCrLf(file));
    DiagLog log;
    auto recs = records(dir.file("dbase.lst"), log);
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(recs[0], file[0]);  // the previous record starts empty: blanks
    EXPECT_EQ(recs[1], first.line());
    EXPECT_EQ(recs[2], first.line().substr(0, 31) + "0800-0900 Sa");
    EXPECT_EQ(recs[3], first.line().substr(0, 31) + "0800-0900 Sa");
    EXPECT_EQ(recs[4], nacional.line());
    EXPECT_EQ(recs[5], nacional.line().substr(0, 31) + "0800-0900 Sa");
}

TEST(ClassLookup, GetstrengthReadsTheClassTable) {
    TempDir dir;
    dbtest::writeFile(dir.file("itu.ini"), "GRC|4\r\nD|5\r\nX|junk\r\n");
    CodeTranslator cls;
    cls.setFilename(dir.file("itu.ini"));
    EXPECT_EQ(classOfCountry(cls, "GRC"), 4);
    EXPECT_EQ(classOfCountry(cls, "grc"), 4);
    EXPECT_EQ(classOfCountry(cls, "D  "), 5);
    EXPECT_EQ(classOfCountry(cls, "XYZ"), 0);
    EXPECT_EQ(classOfCountry(cls, "X"), 0);
    EXPECT_EQ(classOfCountry(cls, ""), 0);
}

TEST(QuerySummaryTest, EachStationOnceAndSubstringsHidden) {
    QuerySummary s;
    s.add("Example Radio", "GRC");
    s.add("Example Radio", "GRC");
    s.add("Other Radio", "D  ");
    EXPECT_EQ(s.text(), "Example Radio (GRC) /Other Radio (D  ) /");

    s.clear();
    s.add("Big Radio", "D  ");
    s.add("Radio", "D  ");  // "Radio (D  )" occurs inside "Big Radio (D  )"
    EXPECT_EQ(s.text(), "Big Radio (D  ) /");

    s.clear();
    s.add(" Radio Example" + std::string(8, ' '), "GRC");  // untrimmed: outer blanks go
    EXPECT_EQ(s.text(), "Radio Example" + std::string(9, ' ') + "(GRC) /");
}

TEST(QuerySummaryTest, CutAt255Characters) {
    QuerySummary s;
    for (int i = 0; i < 40; ++i) s.add("Station number " + std::to_string(i), "GRC");
    EXPECT_EQ(s.text().size(), 255u);
    EXPECT_EQ(s.text().substr(0, 24), "Station number 0 (GRC) /");
}
