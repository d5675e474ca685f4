#include "settings/dbprefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include "base/errors.h"
#include "base/numbertext.h"
#include "dbtestutil.h"

using namespace ondalis;

using dbtest::readFile;
using dbtest::TempDir;
using dbtest::writeFile;

namespace {

// Restores the decimal mark a test changes.
struct MarkGuard {
    char saved = decimalMark();
    ~MarkGuard() { setDecimalMark(saved); }
};

}  // namespace

TEST(TimeShift, ZoneOffsetTexts) {
    MarkGuard guard;
    const struct {
        double offset;
        char mark;
        const char *text;
    } cases[] = {{2, '.', "2"},       {5.5, '.', "5.5"}, {5.5, ',', "5,5"},
                 {-3.5, ',', "-3,5"}, {0, '.', "0"},     {5.75, '.', "5.75"},
                 {-12, '.', "-12"},   {0.1, '.', "0.1"}, {1.0 / 3, '.', "0.333333333333333"}};
    for (const auto &c : cases) {
        setDecimalMark(c.mark);
        EXPECT_EQ(zoneOffsetText(c.offset), c.text) << c.offset;
    }
}

TEST(TimeShift, StepKeepsTheFractionOnThePositionBeforeTheStep) {
    MarkGuard guard;
    setDecimalMark('.');
    const struct {
        int position;
        const char *field;
        const char *text;
    } cases[] = {
        // The position before the step plus the fraction of the field.
        {2, "5.5", "2.5"},
        {2, "5", "2"},
        {0, "0", "0"},
        {12, "1.75", "12.75"},
        // The fraction of the absolute value is added, also to a negative position.
        {-3, "-3.5", "-2.5"},
        // An unreadable or empty field counts as 0; under a point mark a comma
        // ends the number.
        {-12, "x", "-12"},
        {4, "", "4"},
        {1, "5,5", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timeShiftStep(c.position, c.field), c.text) << c.position << " " << c.field;
    setDecimalMark(',');
    EXPECT_EQ(timeShiftStep(2, "5,5"), "2,5");
}

TEST(LastUpdate, FileStampOrNoFile) {
    TempDir dir;
    const std::string db = dir.file("dbase.lst");
    EXPECT_EQ(lastUpdateText(db), "No file");

    writeFile(db, "x");
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 9;
    local.tm_hour = 7;
    local.tm_min = 5;
    local.tm_sec = 3;
    local.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&local);
    const utimbuf times{stamp, stamp};
    ASSERT_EQ(::utime(db.c_str(), &times), 0);
    const auto dateonly = [](const std::tm &t) {
        return std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_mon + 1) + "/" +
               std::to_string(t.tm_year + 1900);
    };
    EXPECT_EQ(lastUpdateText(db, dateonly), "Last update: 9/3/2024  07:05:03");
    // The C library's short date by default.
    const std::string text = lastUpdateText(db);
    EXPECT_EQ(text.rfind("Last update: ", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 10), "  07:05:03");

    std::filesystem::remove(db);
    EXPECT_EQ(lastUpdateText(db), "No file");
}

TEST(ScheduleText, SplitLikeAMemo) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitLines(""), V{});
    EXPECT_EQ(splitLines("a"), V{"a"});
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(splitLines("a\nb"), (V{"a", "b"}));
    EXPECT_EQ(splitLines("a\rb\r"), (V{"a", "b"}));
    EXPECT_EQ(splitLines("a\n\nb\n"), (V{"a", "", "b"}));
    EXPECT_EQ(splitLines("a\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(splitLines("\n"), V{""});
    EXPECT_EQ(splitLines(std::string_view("a\0b\n", 4)), V{std::string("a\0b", 3)});
}

TEST(ScheduleText, PreviewReadsUpToItsBound) {
    TempDir dir;
    const std::string path = dir.file("sked.csv");
    writeFile(path, "header\r\n6070;x\r\n");
    PreviewText p = readPreview(path);
    EXPECT_EQ(p.text, "header\r\n6070;x\r\n");
    EXPECT_FALSE(p.truncated);

    p = readPreview(path, 8);
    EXPECT_EQ(p.text, "header\r\n");
    EXPECT_TRUE(p.truncated);
    p = readPreview(path, 16);
    EXPECT_FALSE(p.truncated);

    const std::string big(200000, 'x');
    writeFile(path, big);
    p = readPreview(path, 100000);
    EXPECT_EQ(p.text.size(), 100000u);
    EXPECT_TRUE(p.truncated);

    try {
        readPreview(dir.file("none.csv"));
        FAIL() << "no error for a missing file";
    } catch (const IoError &e) {
        EXPECT_EQ(e.code, ENOENT);
    }
}
