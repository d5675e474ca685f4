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

TEST(ScheduleText, SavedWithCrLfReplacingTheOldFile) {
    TempDir dir;
    const std::string path = dir.file(std::string(kDownloadFile));
    writeFile(path, "old content that is longer than the new one\r\n");
    saveLines(path, "freq;utc\n6070;0000-2400\r\n\xe9t\xe9;x");
    EXPECT_EQ(readFile(path), "freq;utc\r\n6070;0000-2400\r\n\xe9t\xe9;x\r\n");
    saveLines(path, "");
    EXPECT_EQ(readFile(path), "");
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(ScheduleText, SaveFailureKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.file(std::string(kDownloadFile));
    writeFile(path, "old\r\n");
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        EXPECT_THROW(saveLines(path, "new"), IoError);
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(readFile(path), "old\r\n");
    }
    EXPECT_THROW(saveLines(dir.file("no/such/dir/x.csv"), "new"), IoError);
    try {
        saveLines(dir.file("no/such/dir/x.csv"), "new");
    } catch (const IoError &e) {
        EXPECT_EQ(e.code, ENOENT);
    }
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

TEST(Download, ProxyFromTheFields) {
    std::string problem;
    auto p = parseProxySettings("", "", "", "");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->direct);
    EXPECT_EQ(p->port, 0);

    p = parseProxySettings(" proxy.local ", "3128", "user", "pa ss");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->direct);
    EXPECT_EQ(p->host, "proxy.local");
    EXPECT_EQ(p->port, 3128);
    EXPECT_EQ(p->user, "user");
    EXPECT_EQ(p->password, "pa ss");

    // textToInt reads as far as it can; full stops are skipped.
    p = parseProxySettings("proxy", "8.080x", "", "");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->port, 8080);

    for (const char *bad : {"", "0", "65536", "-1", "abc"}) {
        problem.clear();
        EXPECT_FALSE(parseProxySettings("proxy", bad, "", "", &problem)) << bad;
        EXPECT_EQ(problem.rfind("Proxy port out of range: ", 0), 0u) << bad;
    }
    // Without a proxy host the port field does not matter.
    EXPECT_TRUE(parseProxySettings("", "99999", "", ""));
}

TEST(Download, FailureTexts) {
    EXPECT_EQ(downloadFailureText("http://h/dx/s.csv", 404, "Not Found", "Error transferring"),
              "Download failed: http://h/dx/s.csv\nHTTP 404 Not Found");
    EXPECT_EQ(downloadFailureText("http://h/x", 503, "", ""),
              "Download failed: http://h/x\nHTTP 503");
    EXPECT_EQ(downloadFailureText("http://127.0.0.1:1/x", 0, "", "Connection refused"),
              "Download failed: http://127.0.0.1:1/x\nConnection refused");
    EXPECT_EQ(downloadTooBigText(), "The file is larger than 64 MiB");
}
