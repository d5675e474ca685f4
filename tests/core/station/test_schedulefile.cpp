// The judgement whether a file is a schedule file: binary data, a first line
// that is no schedule header, and files most of whose lines give no record are
// refused; real schedule shapes pass.
#include <gtest/gtest.h>

#include <string>

#include "dbtestutil.h"
#include "station/schedulefile.h"

using namespace ondalis;

namespace {

const std::string kHeader =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n";
const std::string kLine = "6070;0600-0700;Mo-Fr;GRC;Radio Example;E;Eu;k;1;;\r\n";

std::string png() {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
    for (int i = 0; i < 300; ++i) s.push_back(static_cast<char>(i * 37));
    return s;
}

}  // namespace

TEST(ScheduleFile, Judgement) {
    const struct {
        const char *what;
        std::string text;
        bool schedule;
        const char *reason;
    } cases[] = {
        {"a real shape", kHeader + kLine + kLine, true, ""},
        {"header without widths, LF ends", "kHz;Time(UTC);Days;ITU;Station\n6070;;;;\n", true, ""},
        {"byte-order mark, blanks, lower case", "\xEF\xBB\xBF khz ;x\r\n6070,5;;\r\n", true, ""},
        {"half the lines give records", kHeader + kLine + "~~ note ~~\r\n" + "\r\n" + "   \r\n",
         true, ""},
        {"a picture", png(), false, "it holds binary data"},
        {"control characters", kHeader + std::string(40, '\x01') + kLine, false,
         "it holds binary data"},
        {"empty", "", false, "it is empty"},
        {"an HTML page", "<!DOCTYPE html>\n<html><body>6070</body></html>\n", false,
         "its first line is not a schedule header (kHz;Time(UTC);Days;ITU;...)"},
        {"header only", kHeader, false, "no line of it gives a record"},
        {"most lines no record",
         kHeader + kLine + "root:x:0:0\r\n" + "Radio;6070\r\n" + "4810.265;0600-0700\r\n", false,
         "3 of its 4 lines give no record"},
    };
    dbtest::TempDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScheduleFileCheck t = checkScheduleText(c.text);
        EXPECT_EQ(t.isSchedule, c.schedule);
        EXPECT_EQ(t.reason, c.reason);
        dbtest::writeFile(dir.file("s.csv"), c.text);
        const ScheduleFileCheck f = checkScheduleFile(dir.file("s.csv"));
        EXPECT_EQ(f.isSchedule, c.schedule);
        EXPECT_EQ(f.reason, c.reason);
    }
    const ScheduleFileCheck none = checkScheduleFile(dir.file("none.csv"));
    EXPECT_FALSE(none.isSchedule);
    EXPECT_EQ(none.reason, "it cannot be read: No such file or directory");
    EXPECT_EQ(notScheduleMessage("/tmp/p.png", "it holds binary data"),
              "/tmp/p.png is not a schedule file: it holds binary data. The station database "
              "is unchanged.");
}

TEST(ScheduleFile, RecordLinesAndTheStartOfADownload) {
    for (const char *yes : {"6070", "6070.5", "9420,25", "16.4", " 6070 ;", "15120;x", "4810.26"})
        EXPECT_TRUE(givesRecord(yes)) << yes;
    for (const char *no : {"", ";6070", "kHz", "6070.5.1", ".5", "4810.265", "123456", "6O70"})
        EXPECT_FALSE(givesRecord(no)) << no;
    // The start of a body: its unfinished last line is not judged.
    EXPECT_TRUE(checkScheduleText(kHeader + kLine + "~~\r\n~~", false).isSchedule);
    EXPECT_FALSE(checkScheduleText(kHeader + kLine + "~~\r\n~~", true).isSchedule);
}
