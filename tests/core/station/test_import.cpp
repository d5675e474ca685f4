// The schedule import: the conversion of one line into a record, and the whole
// import into a temporary program directory with its log lines, its line-end
// and UTF-8 rules, and its failures (which keep the previous database).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/charset.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "dbtestutil.h"
#include "filesizelimit.h"
#include "station/import.h"
#include "station/schedulefile.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

std::string convert(std::string_view line, char mark = '.') {
    std::string out;
    if (!convertLine(line, mark, out)) return "<skipped>";
    return out;
}

// Restores the process-wide decimal mark after a test changed it.
class MarkGuard {
  public:
    MarkGuard() : saved_(decimalMark()) {}
    ~MarkGuard() { setDecimalMark(saved_); }

  private:
    char saved_;
};

std::vector<std::string> leftovers(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (n.rfind("dbase.lst.", 0) == 0) names.push_back(n);
    }
    return names;
}

}  // namespace

TEST(ImportFields, FixwidthAndPadleft) {
    EXPECT_EQ(fixWidth("abc", 5), "abc  ");
    EXPECT_EQ(fixWidth("abcdefg", 5), "abcde");
    EXPECT_EQ(fixWidth("", 3), "   ");
    EXPECT_EQ(padLeft("6070.0", 7), " 6070.0");
    EXPECT_EQ(padLeft("4810.265", 7), "4810.265");  // longer: returned whole
    EXPECT_EQ(padLeft("", 2), "  ");
}

TEST(ImportFields, DecimalMarkRule) {
    struct Case {
        std::string in;
        char mark;
        std::string want;
    };
    for (const Case &c : std::vector<Case>{{"6070", '.', "6070.0"},
                                           {"6070.5", '.', "6070.5"},
                                           {"6070", ',', "6070,0"},
                                           {"6070.5", ',', "6070,5"},
                                           {"6070,5", ',', "6070,5"},
                                           {"6070,5", '.', "6070,5.0"},
                                           {"1.2.3", ',', "1,2.3"},
                                           {"", '.', ".0"}})
        EXPECT_EQ(decimalMarkRule(c.in, c.mark), c.want) << c.in << " " << c.mark;
}

TEST(ImportFields, SiteRule) {
    EXPECT_EQ(siteRule("k", "GRC"), "/GRC-k");
    EXPECT_EQ(siteRule("k", ""), "/-k");
    EXPECT_EQ(siteRule("k", " USA\t"), "/USA-k");  // blanks and control characters go
    EXPECT_EQ(siteRule("/D", "GRC"), "/D");
    EXPECT_EQ(siteRule("", "GRC"), "");
    EXPECT_EQ(trimControls("\t\x01 a b \r\n"), "a b");
}

TEST(ImportConversion, WorkedExample) {
    const std::string record = convert("9420.5;1900-2000;Mo-Fr;GRC;Example Radio;E;Eu;k;1");
    const std::string want = " 9420.5 " + std::string("Example Radio") + std::string(10, ' ') +
                             "1900-2000 " + "Mo-Fr   " + "E" + std::string(18, ' ') + "Eu" +
                             std::string(7, ' ') + "GRC" + std::string(5, ' ') + "/GRC-k    ";
    EXPECT_EQ(record, want);
    EXPECT_EQ(record.size(), 95u);
}

TEST(ImportConversion, FrequencyAlignmentUnderPointAndComma) {
    struct Case {
        std::string freq;
        char mark;
        std::string want;
    };
    for (const Case &c : std::vector<Case>{{"6070", '.', " 6070.0"},
                                           {"6070.5", '.', " 6070.5"},
                                           {"15120", '.', "15120.0"},
                                           {"162", '.', "  162.0"},
                                           {"16.4", '.', "   16.4"},
                                           {"4810.26", '.', "4810.26"},
                                           {"6070", ',', " 6070,0"},
                                           {"6070,5", ',', " 6070,5"},
                                           {"6070.5", ',', " 6070,5"}}) {
        std::string rec = convert(c.freq + ";0600-0700;;GRC;R;E;Eu;", c.mark);
        EXPECT_EQ(rec.substr(0, 8), c.want + " ") << c.freq << " " << c.mark;
        EXPECT_EQ(rec.size(), 95u);
    }
}

TEST(ImportConversion, CutsPadsAndFieldOrder) {
    const std::string name30 = "Thirty Characters Station Name";
    const std::string lang25 = "Language code of 25 chars";
    std::string rec =
        convert("7300;0000-2400;1245;USA;" + name30 + ";" + lang25 + ";NAm;Greenville");
    ASSERT_EQ(rec.size(), 95u);
    EXPECT_EQ(rec.substr(8, 23), name30.substr(0, 23));
    EXPECT_EQ(rec.substr(49, 19), lang25.substr(0, 19));
    EXPECT_EQ(rec.substr(85, 10), "/USA-Green");
    EXPECT_EQ(rec.substr(31, 10), "0000-2400 ");
    EXPECT_EQ(rec.substr(41, 8), "1245    ");
    EXPECT_EQ(rec.substr(68, 9), "NAm      ");
    EXPECT_EQ(rec.substr(77, 8), "USA     ");

    EXPECT_EQ(convert("7300;;;GRC;R;E;Eu;/D").substr(85), "/D        ");
    // Only a frequency; an empty line.
    EXPECT_EQ(convert("7200"), " 7200.0" + std::string(88, ' '));
    EXPECT_EQ(convert(""), "     .0" + std::string(88, ' '));
    EXPECT_EQ(convert("", ','), "     ,0" + std::string(88, ' '));
    // Only the first 255 characters count: a remark beyond them is lost.
    std::string longline = "6070;;;GRC;" + std::string(250, 'N') + ";E;Eu;k";
    EXPECT_EQ(convert(longline).substr(85), std::string(10, ' '));
}

TEST(ImportConversion, OverlongFrequencyIsNotConverted) {
    EXPECT_EQ(convert("4810.265;0600-0700;;GRC;R;E;Eu;k"), "<skipped>");
    EXPECT_EQ(convert("123456;0600-0700;;GRC;R;E;Eu;k"), "<skipped>");  // 123456.0
    EXPECT_EQ(convert("12345.6;0600-0700;;GRC;R;E;Eu;k").substr(0, 7), "12345.6");
}

TEST(ImportConversion, Utf8LinesBecomeLatin1) {
    std::string out;
    EXPECT_FALSE(utf8ToLatin1("plain ascii", out));
    ASSERT_TRUE(
        utf8ToLatin1("R\xC3\xA1"
                     "dio \xC3\x91",
                     out));
    EXPECT_EQ(out,
              "R\xE1"
              "dio \xD1");
    ASSERT_TRUE(utf8ToLatin1("\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE 1", out));  // Cyrillic
    EXPECT_EQ(out, "????? 1");
    ASSERT_TRUE(utf8ToLatin1("\xF0\x9F\x93\xBB\xE2\x82\xAC", out));  // radio emoji, euro sign
    EXPECT_EQ(out, "??");
    // Not UTF-8: Latin-1 text, overlong forms, surrogates, cut sequences.
    for (std::string bad : {"R\xE1"
                            "dio",
                            "\xC0\xAF", "\xED\xA0\x80", "ab\xC3", "\xE2\x82"})
        EXPECT_FALSE(utf8ToLatin1(bad, out)) << bad;
}

// The way back, for output on a UTF-8 terminal: every Latin-1 byte, alone and
// among ASCII, comes back through the import's conversion unchanged.
TEST(ImportConversion, Latin1BecomesUtf8AndBack) {
    EXPECT_EQ(latin1ToUtf8(""), "");
    EXPECT_EQ(latin1ToUtf8("plain ascii"), "plain ascii");
    EXPECT_EQ(latin1ToUtf8("R\xE1"
                           "dio \xD1\xFF\x80"),
              "R\xC3\xA1"
              "dio \xC3\x91\xC3\xBF\xC2\x80");
    std::string all;
    for (int c = 1; c < 256; ++c) all += {'x', static_cast<char>(c)};
    const std::string utf8 = latin1ToUtf8(all);
    EXPECT_EQ(utf8.size(), all.size() + 128);
    std::string back;
    ASSERT_TRUE(utf8ToLatin1(utf8, back));
    EXPECT_EQ(back, all);
    // A text is told ASCII only when no byte is 0x80 or above, wherever the
    // byte sits among the words it is read in.
    EXPECT_TRUE(isAscii(""));
    for (std::size_t size : {1u, 7u, 8u, 9u, 17u})
        for (std::size_t at = 0; at < size; ++at) {
            std::string text(size, '\x7F');
            EXPECT_TRUE(isAscii(text));
            text[at] = '\x80';
            EXPECT_FALSE(isAscii(text)) << size << ' ' << at;
        }
}

// ---- the whole import -------------------------------------------------------

class ImportTest : public ::testing::Test {
  protected:
    ImportTest() {
        setDecimalMark('.');
        log.open(logdir.path());
    }

    std::vector<std::string> loglines() {
        return dbtest::crlfLines(dbtest::readFile(logdir.file("ondalis.dia")));
    }
    std::string db() { return dbtest::readFile(dir.file("dbase.lst")); }

    MarkGuard mark;
    TempDir dir;     // program directory
    TempDir logdir;  // the log apart, so that it can be read whatever happens
    DiagLog log;
};

// What is no schedule file (a picture, a text of another kind, a file most of
// whose lines give no record) is refused: the previous database stays whole,
// no temporary is left, and the user learns why.
TEST_F(ImportTest, WhatIsNoScheduleKeepsThePreviousDatabase) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00", 20);
    for (int i = 0; i < 4000; ++i) png.push_back(static_cast<char>((i * 131) % 256));
    std::string mostlyProse = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n";
    for (int i = 0; i < 10; ++i) mostlyProse += "A line of prose, 7 of them\r\n";
    mostlyProse += "6070;0600-0700;;GRC;A;E;Eu;k\r\n";
    const struct {
        const char *what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"a picture", png, "it holds binary data"},
        {"header only", "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201\r\n",
         "no line of it gives a record"},
        {"a password file",
         "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
         "its first line is not a schedule header (kHz;Time(UTC);Days;ITU;...)"},
        {"an HTML page", "<!DOCTYPE html>\n<html><p>6070;0600-0700</p></html>\n",
         "its first line is not a schedule header (kHz;Time(UTC);Days;ITU;...)"},
        {"most lines give no record", mostlyProse, "10 of its 11 lines give no record"},
        {"one overlong frequency",
         "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n4810.265;0600-0700;;GRC;Too "
         "Long;E;Eu;k\r\n",
         "no line of it gives a record"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old = Rec{}.line() + "\r\n";
        dbtest::writeFile(dir.file("dbase.lst"), old);
        dbtest::writeFile(dir.file("s.csv"), c.text);
        const ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.notSchedule);
        EXPECT_TRUE(r.refused());
        EXPECT_EQ(r.message, notScheduleMessage(dir.file("s.csv"), c.reason));
        EXPECT_EQ(db(), old);
        EXPECT_TRUE(leftovers(dir.path()).empty());
        const auto logged = loglines();
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back(),
                  "file non riconosciuto come palinsesto, dbase.lst non sostituito: " + c.reason);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "Aggiornato dbase.lst"), 0);
    }
}

// A file cut short ends in half a line: that line is left out and reported,
// the rest is imported. A last line without its line end that is whole stays.
TEST_F(ImportTest, CutLastLineIsLeftOutAndReported) {
    const std::string head =
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        "Start:60;Stop:60;\r\n"
        "6070;0600-0700;;GRC;First;E;Eu;k;1;;\r\n"
        "6080;0600-0700;;GRC;Second;E;Eu;k;1;;\r\n";
    const struct {
        const char *what;
        std::string last;
        bool cut;
    } cases[] = {
        {"cut in the time", "9420;2330-060", true},
        {"cut before the dates", "9420;2330-0600;;GRC;Third;E;Eu;k;1", true},
        {"whole without its line end", "9420;2330-0600;;GRC;Third;E;Eu;k;1;;", false},
        {"whole with its dates", "9420;2330-0600;;GRC;Third;E;Eu;k;1;0101;0202", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.file("dbase.lst"));
        dbtest::writeFile(dir.file("s.csv"), head + c.last);
        const ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.cutLastLine, c.cut);
        EXPECT_EQ(r.lines, 3);
        EXPECT_EQ(r.records, c.cut ? 2 : 3);
        const auto lines = dbtest::crlfLines(db());
        ASSERT_EQ(lines.size(), c.cut ? 2u : 3u);
        EXPECT_EQ(lines.back().substr(0, 7), c.cut ? " 6080.0" : " 9420.0");
        if (c.cut) {
            EXPECT_EQ(r.cutLineText, c.last);
            const auto logged = loglines();
            EXPECT_NE(std::find(logged.begin(), logged.end(),
                                "ultima linea incompleta, scartata: " + c.last),
                      logged.end());
            EXPECT_EQ(cutLastLineMessage("/x/s.csv", r.cutLineText),
                      "The last line of /x/s.csv ends without its line end and gives no whole "
                      "record: it was left out (" +
                          c.last + ").");
        }
    }
}

// An import that would leave fewer than half the records of the database it
// replaces is refused unless allowed; half or more goes through.
TEST_F(ImportTest, ShrinkingToLessThanHalfIsRefusedUnlessAllowed) {
    std::string old;
    for (int i = 0; i < 10; ++i) old += Rec{}.line() + "\r\n";
    const auto schedule = [](int n) {
        std::string s = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n";
        for (int i = 0; i < n; ++i) s += std::to_string(6000 + i) + ";0600-0700;;GRC;S;E;Eu;k\r\n";
        return s;
    };
    dbtest::writeFile(dir.file("dbase.lst"), old);
    dbtest::writeFile(dir.file("s.csv"), schedule(4));
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.shrinkRefused);
    EXPECT_TRUE(r.refused());
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(r.previousRecords, 10);
    EXPECT_EQ(r.message,
              "The new station database would hold 4 records, fewer than half of the 10 records "
              "of the one it replaces.");
    EXPECT_EQ(shrinkQuestion(r), r.message + " Import it anyway?");
    EXPECT_EQ(db(), old);
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_EQ(loglines().back(), "dbase.lst non sostituito: 4 record invece di 10");

    r = importSchedule(dir.file("s.csv"), log, dir.path(), {.allowShrink = true});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(dbtest::crlfLines(db()).size(), 4u);

    dbtest::writeFile(dir.file("dbase.lst"), old);
    dbtest::writeFile(dir.file("s.csv"), schedule(5));
    EXPECT_TRUE(importSchedule(dir.file("s.csv"), log, dir.path()).ok);
    EXPECT_EQ(countDatabaseRecords(dir.file("dbase.lst")), 5);
    EXPECT_EQ(countDatabaseRecords(dir.file("none.lst")), 0);
}

TEST_F(ImportTest, EveryLineARecordWhateverItsLineEnd) {
    dbtest::writeFile(dir.file("s.csv"),
                      "kHz;Time;Days;ITU;Station;Lng;Target;Remarks\r\n"
                      "6070;0600-0700;Mo-Fr;GRC;Radio Example;E;Eu;k\n"  // LF
                      "9420.5;1900-2000;;I;R Italia;I;Eu;/D\r\r\n"       // CR CR LF
                      "\r\n"                                             // empty
                      "7200;0000-2400;;U\rSA;Bare;E;NAm;\r\n"            // lone CR dropped
                      "15120;1200-1300;;D;Last;D;Eu;x");                 // no line end
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, 5);
    EXPECT_EQ(r.records, 5);
    const std::vector<std::string> want = {
        convert("6070;0600-0700;Mo-Fr;GRC;Radio Example;E;Eu;k"),
        convert("9420.5;1900-2000;;I;R Italia;I;Eu;/D"),
        convert(""),
        convert("7200;0000-2400;;USA;Bare;E;NAm;"),
        convert("15120;1200-1300;;D;Last;D;Eu;x"),
    };
    EXPECT_EQ(db(), dbtest::joinCrLf(want));
    std::vector<std::string> logwant = want;
    logwant.push_back("Aggiornato dbase.lst");
    EXPECT_EQ(loglines(), logwant);
}

TEST_F(ImportTest, OverlongFrequencyIsSkippedAndLogged) {
    dbtest::writeFile(dir.file("s.csv"),
                      "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
                      "6070;0600-0700;;GRC;First;E;Eu;k\r\n"
                      "4810.265;0600-0700;;GRC;Too Long;E;Eu;k\r\n"
                      "6080;0600-0700;;GRC;Third;E;Eu;k\r\n");
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ(r.skipped, 1);
    auto lines = dbtest::crlfLines(db());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 13), " 6080.0 Third");
    auto logged = loglines();
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[1],
              "linea 2 scartata, frequenza di oltre 7 caratteri: "
              "4810.265;0600-0700;;GRC;Too Long;E;Eu;k");
}

TEST_F(ImportTest, Utf8LineKeepsItsColumns) {
    dbtest::writeFile(dir.file("s.csv"),
                      "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
                      "6070;0600-0700;;B;R\xC3\xA1"
                      "dio Na\xC3\xA7\xC3\xA3o;POR;SAm;k\r\n"
                      "6080;0600-0700;;B;R\xE1"
                      "dio Latin;POR;SAm;k\r\n");
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    ASSERT_TRUE(r.ok);
    auto lines = dbtest::crlfLines(db());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 95u);
    EXPECT_EQ(lines[0].substr(8, 23), dbtest::fix("R\xE1"
                                                  "dio Na\xE7\xE3o",
                                                  23));
    EXPECT_EQ(lines[0].substr(49, 3), "POR");
    EXPECT_EQ(lines[1].substr(8, 23), dbtest::fix("R\xE1"
                                                  "dio Latin",
                                                  23));
}

TEST_F(ImportTest, CommaLocale) {
    setDecimalMark(',');
    dbtest::writeFile(dir.file("s.csv"),
                      "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n6070.5;0600-0700;;GRC;"
                      "A;E;Eu;k\r\n162;;;;;;;\r\n");
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    ASSERT_TRUE(r.ok);
    auto lines = dbtest::crlfLines(db());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 7), " 6070,5");
    EXPECT_EQ(lines[1].substr(0, 7), "  162,0");
}

TEST_F(ImportTest, MissingScheduleRaisesAndConvertsNothing) {
    dbtest::writeFile(dir.file("dbase.lst"), "old\r\n");
    try {
        importSchedule(dir.file("none.csv"), log, dir.path());
        FAIL() << "no error raised";
    } catch (const IoError &e) {
        EXPECT_EQ(e.code, ENOENT);
    }
    EXPECT_EQ(db(), "old\r\n");
    EXPECT_TRUE(loglines().empty());
}

TEST_F(ImportTest, WriteFailureKeepsThePreviousDatabase) {
    const std::string old = Rec{}.line() + "\r\n";
    dbtest::writeFile(dir.file("dbase.lst"), old);
    std::string sked = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n";
    for (int i = 0; i < 6000; ++i)
        sked += std::to_string(5000 + i) + ";0600-0700;;GRC;Station " + std::to_string(i) +
                ";E;Eu;k\r\n";
    dbtest::writeFile(dir.file("s.csv"), sked);

    // Files may not grow beyond 200 kB while the import runs: writing the new
    // database fails part of the way through.
    ImportResult r;
    {
        const dbtest::FileSizeLimit limit(200 * 1024);
        r = importSchedule(dir.file("s.csv"), log, dir.path());
    }

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, EFBIG);
    // The message and the log name the file and the system's reason: a write
    // that fails is no fault of the line it happened at.
    const std::string reason =
        "Cannot write " + dir.file("dbase.lst") + ": " + std::strerror(EFBIG);
    EXPECT_FALSE(r.readFailed);
    EXPECT_EQ(r.reason, reason);
    EXPECT_EQ(r.message, "Errore nella creazione di dbase.lst: " + reason);
    const std::string logged = loglines().back();
    EXPECT_EQ(logged.substr(0, 13), "errore linea ");
    EXPECT_EQ(logged.substr(logged.size() - reason.size() - 3), " (" + reason + ")");
    EXPECT_GT(r.failedLine, 1000);
    EXPECT_LT(r.failedLine, 6000);
    const int i = static_cast<int>(r.failedLine) - 1;
    EXPECT_EQ(r.failedText, std::to_string(5000 + i) + ";0600-0700;;GRC;Station " +
                                std::to_string(i) + ";E;Eu;k");
    EXPECT_EQ(db(), old);
    EXPECT_TRUE(leftovers(dir.path()).empty());
}

TEST_F(ImportTest, FailureToReplaceTheDatabaseIsReportedWithItsLine) {
    // A directory in the way of dbase.lst: the rename at the end fails.
    std::filesystem::create_directory(dir.file("dbase.lst"));
    dbtest::writeFile(dir.file("dbase.lst/keep"), "x");
    dbtest::writeFile(dir.file("s.csv"),
                      "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n6070;0600-0700;;GRC;A;"
                      "E;Eu;k\r\n6080;0600-0700;;GRC;B;E;Eu;k\r\n");
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedLine, 2);
    EXPECT_EQ(r.records, 2);
    auto logged = loglines();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[2], "errore linea 2  6080;0600-0700;;GRC;B;E;Eu;k (Cannot write " +
                             dir.file("dbase.lst") + ": " + std::strerror(EISDIR) + ")");
    EXPECT_EQ(dbtest::readFile(dir.file("dbase.lst/keep")), "x");
    EXPECT_TRUE(leftovers(dir.path()).empty());
}

TEST_F(ImportTest, ProgramDirectoryThatCannotTakeTheFile) {
    dbtest::writeFile(
        dir.file("s.csv"),
        "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n6070;0600-0700;;GRC;A;E;Eu;k\r\n");
    ImportResult r = importSchedule(dir.file("s.csv"), log, dir.file("missing/"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedLine, 0);
    EXPECT_EQ(r.error, ENOENT);
    auto logged = loglines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "errore linea 0   (Cannot create " + dir.file("missing/dbase.lst") + ": " +
                             std::strerror(ENOENT) + ")");
    EXPECT_EQ(logged[1], "errore apertura database: 2");  // the check after the import
}

TEST_F(ImportTest, LogsTheFirstEntriesThenACount) {
    // 130 records and 21 overlong frequencies, one after every six records: the
    // log holds the first 100 of these 151 lines in file order, then the count.
    std::string sked = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n";
    std::vector<std::string> entries;
    for (int i = 0, line = 1; i < 130; ++i, ++line) {
        const std::string rec =
            std::to_string(5000 + i) + ";0600-0700;;GRC;S" + std::to_string(i) + ";E;Eu;k";
        sked += rec + "\r\n";
        entries.push_back(convert(rec));
        if (i % 6 == 5) {
            const std::string bad = "4810.265;0600-0700;;GRC;Long;E;Eu;k";
            sked += bad + "\r\n";
            ++line;
            entries.push_back("linea " + std::to_string(line) +
                              " scartata, frequenza di oltre 7 caratteri: " + bad);
        }
    }
    dbtest::writeFile(dir.file("s.csv"), sked);
    const ImportResult r = importSchedule(dir.file("s.csv"), log, dir.path());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.records, 130);
    ASSERT_EQ(r.skipped, 21);
    EXPECT_EQ(dbtest::crlfLines(db()).size(), 130u);
    std::vector<std::string> want(entries.begin(), entries.begin() + kMaxImportLogLines);
    want.push_back("righe non scritte nel log: 51");
    want.push_back("Aggiornato dbase.lst");
    EXPECT_EQ(loglines(), want);

    // The count comes before the failure line when the conversion fails.
    std::filesystem::create_directory(dir.file("blocked"));
    std::filesystem::create_directory(dir.file("blocked/dbase.lst"));
    DiagLog failing;
    TempDir faillog;
    failing.open(faillog.path());
    const ImportResult f = importSchedule(dir.file("s.csv"), failing, dir.file("blocked/"));
    EXPECT_FALSE(f.ok);
    const auto lines = dbtest::crlfLines(dbtest::readFile(faillog.file("ondalis.dia")));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[kMaxImportLogLines], "righe non scritte nel log: 51");
    EXPECT_EQ(lines[kMaxImportLogLines + 1].rfind("errore linea 151  ", 0), 0u);
}

TEST(ImportTemporaries, OwnNamingOnly) {
    for (const char *name : {"dbase.lst.Ab12Cd", "dbase.lst.000000", "dbase.lst.zzzzzz"})
        EXPECT_TRUE(isImportTemporaryName(name)) << name;
    for (const char *name :
         {"dbase.lst", "dbase.lst.Ab12C", "dbase.lst.Ab12Cde", "dbase.lst.bak", "dbase.lst.Ab-2Cd",
          "dbase.lstXAb12Cd", "other.lst.Ab12Cd", "Dbase.lst.Ab12Cd", "dbase.lst.Ab12C\xe9"})
        EXPECT_FALSE(isImportTemporaryName(name)) << name;
}

namespace {

// An import in a process of its own that reads its schedule from a pipe: it
// holds its temporary file until the pipe ends or the process is killed.
class RunningImport {
  public:
    explicit RunningImport(const std::string &progdir) {
        fifo_ = progdir + "feed.csv";
        if (::mkfifo(fifo_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
        pid_ = ::fork();
        if (pid_ == 0) {
            DiagLog none;
            importSchedule(fifo_, none, progdir);
            ::_exit(0);
        }
        feed_ = ::open(fifo_.c_str(), O_WRONLY);
        const std::string start =
            "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n6070;0600-0700;;GRC;A;E;Eu;k\r\n";
        if (::write(feed_, start.data(), start.size()) != ssize_t(start.size()))
            throw std::runtime_error("write");
    }
    ~RunningImport() { kill(); }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(feed_);
        pid_ = -1;
    }

  private:
    std::string fifo_;
    pid_t pid_ = -1;
    int feed_ = -1;
};

// Waits up to five seconds for the directory to hold n temporaries.
bool waitForTemporaries(const std::string &dir, std::size_t n) {
    for (int i = 0; i < 500; ++i) {
        if (leftovers(dir).size() == n) return true;
        ::usleep(10000);
    }
    return false;
}

}  // namespace

TEST_F(ImportTest, StaleTemporariesOfKilledImportsAreRemovedAndLogged) {
    dbtest::writeFile(
        dir.file("s.csv"),
        "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n6070;0600-0700;;GRC;A;E;Eu;k\r\n");
    // An import that runs meanwhile keeps its temporary.
    RunningImport running(dir.path());
    ASSERT_TRUE(waitForTemporaries(dir.path(), 1));
    // Left by an import killed earlier, and names that are not the import's.
    dbtest::writeFile(dir.file("dbase.lst.Ab12Cd"), std::string(1000, 'x'));
    for (const char *keep : {"dbase.lst.bak", "dbase.lst.Ab12Cde", "dbase.lst.Ab12C"})
        dbtest::writeFile(dir.file(keep), "keep");
    std::filesystem::create_directory(dir.file("dbase.lst.Dir123"));
    std::vector<std::string> before = leftovers(dir.path());
    ASSERT_EQ(before.size(), 6u);

    ASSERT_TRUE(importSchedule(dir.file("s.csv"), log, dir.path()).ok);
    std::vector<std::string> after = leftovers(dir.path());
    std::sort(after.begin(), after.end());
    before.erase(std::find(before.begin(), before.end(), "dbase.lst.Ab12Cd"));
    std::sort(before.begin(), before.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(loglines().front(), "rimosso file temporaneo: " + dir.file("dbase.lst.Ab12Cd"));

    // Killed, the running import leaves its temporary: the next import removes it.
    running.kill();
    std::string killed;
    for (const std::string &n : after)
        if (isImportTemporaryName(n) && n != "dbase.lst.Dir123") killed = n;
    ASSERT_FALSE(killed.empty());
    ASSERT_TRUE(importSchedule(dir.file("s.csv"), log, dir.path()).ok);
    EXPECT_FALSE(std::filesystem::exists(dir.file(killed)));
    const auto logged = loglines();
    EXPECT_NE(
        std::find(logged.begin(), logged.end(), "rimosso file temporaneo: " + dir.file(killed)),
        logged.end());
    for (const char *keep : {"dbase.lst.bak", "dbase.lst.Ab12Cde", "dbase.lst.Ab12C"})
        EXPECT_EQ(dbtest::readFile(dir.file(keep)), "keep") << keep;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("dbase.lst.Dir123")));
    EXPECT_EQ(dbtest::crlfLines(db()).size(), 1u);
}

// A program directory that cannot be written: the message and the log name the
// file and the system's reason. Run as a user of no rights (root may write
// anywhere), in a child process.
TEST_F(ImportTest, ReadOnlyProgramDirectorySaysWhy) {
    const std::string old = Rec{}.line() + "\r\n";
    dbtest::writeFile(dir.file("dbase.lst"), old);
    dbtest::writeFile(dir.file("s.csv"),
                      "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
                      "6070;0600-0700;;GRC;A;E;Eu;k\r\n");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    ::chmod(dir.file("s.csv").c_str(), 0644);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(out[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        DiagLog none;
        const ImportResult r = importSchedule(dir.file("s.csv"), none, dir.path());
        const std::string said = std::to_string(r.error) + "|" + r.message;
        if (::write(out[1], said.data(), said.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(dir.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(said, std::to_string(EACCES) +
                        "|Errore nella creazione di dbase.lst: Cannot create " +
                        dir.file("dbase.lst") + ": " + std::strerror(EACCES));
    EXPECT_EQ(db(), old);
}
