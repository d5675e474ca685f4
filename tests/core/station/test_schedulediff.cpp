// What changed between two schedules: broadcasts added, removed and moved to
// another kHz, compared after the import's conversion, between two schedule
// files and between the station database and a schedule file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "dbtestutil.h"
#include "station/import.h"
#include "station/schedulediff.h"

using namespace ondalis;

namespace {

const std::string kHeader =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n";

// A schedule file of these lines.
std::string schedule(const std::vector<std::string> &lines) {
    std::string s = kHeader;
    for (const std::string &l : lines) s += l + "\r\n";
    return s;
}

// "kHz station" of each record, as the lists hold them.
std::vector<std::string> brief(const std::vector<std::string> &records) {
    std::vector<std::string> out;
    for (const std::string &r : records)
        out.push_back(std::string(recordKhz(r)) + " " + std::string(recordStation(r)));
    return out;
}

std::vector<std::string> brief(const std::vector<MovedBroadcast> &moved) {
    std::vector<std::string> out;
    for (const MovedBroadcast &m : moved)
        out.push_back(std::string(recordKhz(m.before)) + ">" + std::string(recordKhz(m.after)) +
                      " " + std::string(recordStation(m.after)));
    return out;
}

class ScheduleDiffTest : public ::testing::Test {
  protected:
    void SetUp() override { setDecimalMark('.'); }
    void TearDown() override { setDecimalMark('.'); }

    ScheduleDiff diffFiles(const std::vector<std::string> &older,
                           const std::vector<std::string> &newer) {
        dbtest::writeFile(dir.file("old.csv"), schedule(older));
        dbtest::writeFile(dir.file("new.csv"), schedule(newer));
        return diffSchedules(readScheduleRecords(dir.file("old.csv")),
                             readScheduleRecords(dir.file("new.csv")));
    }

    dbtest::TempDir dir;
};

}  // namespace

TEST_F(ScheduleDiffTest, EachKindOfChange) {
    const struct {
        const char *what;
        std::vector<std::string> older, newer;
        std::vector<std::string> added, removed, moved;
    } cases[] = {
        {"nothing changed, blanks and line ends aside",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
          "9420;1800-1900;;GRC;Radio Beta;G;Eu;;1;;"},
         {"9420;1800-1900;;GRC; Radio Beta ;G;Eu;other;2;0101;3112",
          "6070.0;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {},
         {},
         {}},
        {"added and removed",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"7210;0600-0700;;FRA;Radio Gamma;F;Eu;;1;;"},
         {"7210.0 Radio Gamma"},
         {"6070.0 Radio Alpha"},
         {}},
        {"moved",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"6085;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {},
         {},
         {"6070.0>6085.0 Radio Alpha"}},
        {"moved with another transmitter country",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"6085;0600-0700;Mo-Fr;CYP;Radio Alpha;E;Eu;k;1;;"},
         {},
         {},
         {"6070.0>6085.0 Radio Alpha"}},
        {"another ITU code on the same kHz is no move",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"6070;0600-0700;Mo-Fr;CYP;Radio Alpha;E;Eu;k;1;;"},
         {"6070.0 Radio Alpha"},
         {"6070.0 Radio Alpha"},
         {}},
        {"moved and another time: added and removed",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"6085;0630-0730;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"6085.0 Radio Alpha"},
         {"6070.0 Radio Alpha"},
         {}},
        {"letter case counts, as the import keeps it",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"},
         {"6070;0600-0700;Mo-Fr;GRC;RADIO ALPHA;E;Eu;k;1;;"},
         {"6070.0 RADIO ALPHA"},
         {"6070.0 Radio Alpha"},
         {}},
        {"duplicates within one file count once",
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
          "6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
          "9420;1800-1900;;GRC;Radio Beta;G;Eu;;1;;"},
         {"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
          "7210;0600-0700;;FRA;Radio Gamma;F;Eu;;1;;", "7210;0600-0700;;FRA;Radio Gamma;F;Eu;;1;;"},
         {"7210.0 Radio Gamma"},
         {"9420.0 Radio Beta"},
         {}},
        {"two moves of one station: the nearest kHz go together, the rest is added",
         {"6000;0600-0700;;GRC;Radio Alpha;E;Eu;;1;;", "9000;0600-0700;;GRC;Radio Alpha;E;Eu;;1;;"},
         {"9010;0600-0700;;GRC;Radio Alpha;E;Eu;;1;;", "6005;0600-0700;;GRC;Radio Alpha;E;Eu;;1;;",
          "15000;0600-0700;;GRC;Radio Alpha;E;Eu;;1;;"},
         {"15000.0 Radio Alpha"},
         {},
         {"6000.0>6005.0 Radio Alpha", "9000.0>9010.0 Radio Alpha"}},
        {"lists by station, then kHz",
         {},
         {"9420;0600-0700;;GRC;Zeta;E;Eu;;1;;", "7210;0600-0700;;GRC;Alpha;E;Eu;;1;;",
          "6070;0600-0700;;GRC;Zeta;E;Eu;;1;;"},
         {"7210.0 Alpha", "6070.0 Zeta", "9420.0 Zeta"},
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScheduleDiff d = diffFiles(c.older, c.newer);
        EXPECT_EQ(brief(d.added), c.added);
        EXPECT_EQ(brief(d.removed), c.removed);
        EXPECT_EQ(brief(d.moved), c.moved);
    }
}

TEST_F(ScheduleDiffTest, CountsLineAndWholeRecords) {
    const ScheduleDiff d = diffFiles({"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
                                      "9420;1800-1900;;GRC;Radio Beta;G;Eu;;1;;"},
                                     {"6085;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;0101;3112",
                                      "11620;2000-2100;;IND;AIR;E;SAs;;1;;"});
    EXPECT_EQ(diffCountsLine(d), "1 added, 1 removed, 1 moved");
    ASSERT_EQ(d.moved.size(), 1u);
    // The records are those of the station database, without their dates.
    dbtest::Rec alpha;
    alpha.freq = "6085.0";
    alpha.name = "Radio Alpha";
    alpha.note = "/GRC-k";
    EXPECT_EQ(d.moved[0].after, alpha.line());
    alpha.freq = "6070.0";
    EXPECT_EQ(d.moved[0].before, alpha.line());
}

TEST_F(ScheduleDiffTest, DatabaseAgainstScheduleFile) {
    // A database imported under a comma locale holds "6070,0": still the same kHz.
    setDecimalMark(',');
    dbtest::writeFile(dir.file("old.csv"),
                      schedule({"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;0101;3112",
                                "9420.5;1800-1900;;GRC;Radio Beta;G;Eu;;1;;"}));
    DiagLog log;
    log.open(dir.path());
    ASSERT_TRUE(importSchedule(dir.file("old.csv"), log, dir.path()).ok);
    setDecimalMark('.');
    const std::vector<std::string> database = readDatabaseRecords(dir.file("dbase.lst"), log);
    ASSERT_EQ(database.size(), 2u);
    EXPECT_EQ(recordKhz(database[0]), "6070,0");

    EXPECT_TRUE(diffSchedules(database, readScheduleRecords(dir.file("old.csv"))).empty());
    dbtest::writeFile(dir.file("new.csv"),
                      schedule({"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
                                "9425;1800-1900;;GRC;Radio Beta;G;Eu;;1;;"}));
    const ScheduleDiff d = diffSchedules(database, readScheduleRecords(dir.file("new.csv")));
    EXPECT_EQ(brief(d.moved), std::vector<std::string>{"9420,5>9425.0 Radio Beta"});
    EXPECT_TRUE(d.added.empty());
    EXPECT_TRUE(d.removed.empty());
}

TEST_F(ScheduleDiffTest, EmptyDatabaseAndUnreadableFiles) {
    dbtest::writeFile(dir.file("dbase.lst"), "");
    DiagLog log;
    log.open(dir.path());
    dbtest::writeFile(dir.file("new.csv"),
                      schedule({"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
                                "6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;", "",
                                "12345678;0600-0700;;GRC;Overlong;E;Eu;;1;;"}) +
                          "9420;1800-19");
    const ScheduleDiff d = diffSchedules(readDatabaseRecords(dir.file("dbase.lst"), log),
                                         readScheduleRecords(dir.file("new.csv")));
    // The blank line is a record of blanks, as the import writes it; the
    // overlong frequency and the cut last line are left out, as the import
    // leaves them out.
    EXPECT_EQ(diffCountsLine(d), "2 added, 0 removed, 0 moved");
    EXPECT_EQ(brief(d.added), (std::vector<std::string>{".0 ", "6070.0 Radio Alpha"}));

    EXPECT_THROW(readScheduleRecords(dir.file("none.csv")), IoError);
    EXPECT_THROW(readDatabaseRecords(dir.file("none.lst"), log), IoError);
}

TEST_F(ScheduleDiffTest, PreviewOfAnImportAsksWhenTheDatabaseWouldShrink) {
    DiagLog log;
    log.open(dir.path());
    dbtest::writeFile(dir.file("new.csv"),
                      schedule({"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;"}));
    // No database yet: everything is added, nothing asked.
    ImportPreview p = previewImport(dir.file("new.csv"), dir.file("dbase.lst"), log);
    EXPECT_EQ(diffCountsLine(p.diff), "1 added, 0 removed, 0 moved");
    EXPECT_EQ(p.previousRecords, 0);
    EXPECT_EQ(p.shrinkText, "");

    dbtest::writeFile(dir.file("old.csv"),
                      schedule({"6070;0600-0700;Mo-Fr;GRC;Radio Alpha;E;Eu;k;1;;",
                                "7210;0600-0700;;FRA;Radio Gamma;F;Eu;;1;;",
                                "9420;1800-1900;;GRC;Radio Beta;G;Eu;;1;;"}));
    ASSERT_TRUE(importSchedule(dir.file("old.csv"), log, dir.path()).ok);
    p = previewImport(dir.file("new.csv"), dir.file("dbase.lst"), log);
    EXPECT_EQ(diffCountsLine(p.diff), "0 added, 2 removed, 0 moved");
    EXPECT_EQ(p.records, 1);
    EXPECT_EQ(p.previousRecords, 3);
    EXPECT_EQ(p.shrinkText, shrinkMessage(1, 3));
    p = previewImport(dir.file("old.csv"), dir.file("dbase.lst"), log);
    EXPECT_TRUE(p.diff.empty());
    EXPECT_EQ(p.shrinkText, "");
}
