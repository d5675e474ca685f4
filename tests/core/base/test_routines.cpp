#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "base/errors.h"
#include "base/fileroutines.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "base/timeofday.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

// A fresh directory under the system's temporary directory, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-r2-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// Restores the process-wide decimal mark after a test.
struct DecimalMark {
    char saved = decimalMark();
    explicit DecimalMark(char mark) { setDecimalMark(mark); }
    ~DecimalMark() { setDecimalMark(saved); }
};

}  // namespace

TEST(Text, Cut255UpcaseTrim) {
    EXPECT_EQ(cutToShortText(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(cutToShortText("abc"), "abc");
    // Only ASCII letters fold; Latin-1 letters stay.
    EXPECT_EQ(toUpperAscii("abc\xe9z{1"), "ABC\xe9Z{1");
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("\ta\t"), "\ta\t");  // a tab is no blank
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trimRight("  a  "), "  a");
    EXPECT_EQ(skipBlanks("  a b "), "a b ");
    EXPECT_EQ(skipBlanks("   "), "");
}

TEST(ExtractField, WalksAlongALine) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;  // fields until the source is empty
    };
    const Case cases[] = {
        {"a|b|", {"a", "b"}},     {"|x", {"", "x"}}, {"abc", {"abc"}},
        {"a||b", {"a", "", "b"}}, {"|", {""}},
    };
    for (const auto &c : cases) {
        std::string source = c.line;
        std::vector<std::string> got;
        while (!source.empty()) got.push_back(extractField(source, '|'));
        EXPECT_EQ(got, c.fields) << c.line;
    }
    std::string empty;
    EXPECT_EQ(extractField(empty, '|'), "");
    EXPECT_EQ(empty, "");
}

TEST(ParseIntStrict, ReadsLeadingInteger) {
    const std::pair<const char *, int32_t> cases[] = {
        {"  42abc", 42},
        {"-17", -17},
        {"+5", 5},
        {"", 0},
        {"x1", 0},
        {"4.5", 4},
        {"2147483599", 2147483599},
        {"-", 0},
        {"  -0012", -12},
        {"1 2", 1},
    };
    for (const auto &[text, value] : cases) {
        EXPECT_EQ(parseIntStrict(text), value) << text;
        EXPECT_EQ(parseInt32(text), value) << text;
    }
}

TEST(ParseIntStrict, OverflowRaises) {
    // The range test is made on value * 10 + character code, so these overflow;
    // parseInt32 answers nullopt for the same texts.
    for (const char *text : {"2147483600", "2147483647", "-2147483648", "99999999999"}) {
        EXPECT_THROW(parseIntStrict(text), IntOverflowError) << text;
        EXPECT_EQ(parseInt32(text), std::nullopt) << text;
    }
}

TEST(TextToInt, ReadsDigitsAndStops) {
    const std::pair<const char *, int32_t> cases[] = {
        {"1.234", 1234},
        {"12.5", 125},
        {"1.000", 1000},
        {"-7x", -7},
        {"+3", 0},
        {"  12", 12},
        {"", 0},
        {"   ", 0},
        {"2147483647", 214748364},  // stops one digit early
        {"2147483600", 214748360},
        {"2147483599", 2147483599},  // still fits the test
        {"-2147483647", -214748364},
        {"99999999999", 999999999},
        {".5", 5},
        {"--3", 0},
    };
    for (const auto &[text, value] : cases) EXPECT_EQ(textToInt(text), value) << text;
}

TEST(TextToReal, FullStopMark) {
    DecimalMark mark('.');
    const std::pair<const char *, double> cases[] = {
        {"", 0},       {"E5", 0},        {"e5", 0},          {" 1.5", 1.5}, {"1.5E2", 150},
        {"1E3", 1000}, {"2.5E-1", 0.25}, {"-0.5", -0.5},     {"-.5", -0.5}, {".5", 0.5},
        {"12abc", 12}, {"1E+5", 1},      {"7.25 MHz", 7.25}, {"abc", 0},    {"  ", 0},
        {"+2.5", 2.5}, {"1.5e2", 150},   {"6070", 6070},     {"1,5", 1},
    };
    for (const auto &[text, value] : cases) EXPECT_DOUBLE_EQ(textToReal(text), value) << text;
}

TEST(TextToReal, CommaMark) {
    DecimalMark mark(',');
    const std::pair<const char *, double> cases[] = {
        {"12.5", 12.5}, {"12,5", 12.5},     {"1,5E2", 150}, {"1E3", 1000},
        {"-,5", -0.5},  {"7,25 MHz", 7.25}, {"E1", 0},      {"", 0},
    };
    for (const auto &[text, value] : cases) EXPECT_DOUBLE_EQ(textToReal(text), value) << text;
}

TEST(TextToReal, MalformedTextAddsCodes) {
    DecimalMark mark('.');
    // '-' inside the integer part adds its code minus 48 like a digit: 1*10 + (45-48).
    EXPECT_DOUBLE_EQ(textToReal("1-2"), ((1 * 10.0) + (45 - 48)) * 10 + 2);
    // 'E' before the decimal mark is read as a digit too: (1*10 + 21)*10 + 1, then .1
    EXPECT_DOUBLE_EQ(textToReal("1E1.1"), 311.1);
    // A full stop inside the exponent is ignored by textToInt: 1.5 * 10^12.
    EXPECT_DOUBLE_EQ(textToReal("1.5E1.2"), 1.5e12);
}

TEST(Power10, SuccessiveSteps) {
    EXPECT_EQ(power10(0), 1.0);
    EXPECT_EQ(power10(3), 1000.0);
    EXPECT_EQ(power10(-2), (1.0 / 10.0) / 10.0);
    EXPECT_EQ(power10(400), std::numeric_limits<double>::infinity());
    EXPECT_EQ(power10(-400), 0.0);
    EXPECT_EQ(power10(2000000000), std::numeric_limits<double>::infinity());  // ends early
    EXPECT_THROW(power10(std::numeric_limits<int32_t>::min()), IntOverflowError);
}

TEST(IntToHex, Cases) {
    struct Case {
        uint32_t value;
        int width;
        const char *text;
    };
    const Case cases[] = {
        {255, 0, "FF"},    {255, 4, "00FF"}, {0, 0, ""}, {0, 2, "00"}, {4294967295u, 0, "FFFFFFFF"},
        {0xABC, 2, "ABC"}, {10, -3, "A"},
    };
    for (const auto &c : cases) EXPECT_EQ(intToHex(c.value, c.width), c.text) << c.value;
    EXPECT_EQ(intToHex(1, 1000).size(), 255u);
}

TEST(CanReadFile, ErrorNumbers) {
    TempDir dir;
    const std::string file = (dir.path / "f.txt").string();
    std::ofstream(file) << "x";
    EXPECT_EQ(canReadFile(file), 0);
    EXPECT_EQ(canReadFile((dir.path / "none.txt").string()), ENOENT);
    EXPECT_EQ(canReadFile((dir.path / "nodir" / "none.txt").string()), ENOENT);
    if (geteuid() != 0) {
        chmod(file.c_str(), 0);
        EXPECT_EQ(canReadFile(file), EACCES);
    }
}

TEST(UtcBias, FollowsTimeZone) {
    const char *saved = std::getenv("TZ");
    const std::string keep = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(utcBias(), 0.0);
    const std::pair<const char *, double> zones[] = {
        {"XST-05:30", -330.0},              // 5.5 hours east of UTC
        {"YST+03", 180.0},                  // 3 hours west
        {"CET-1CEST,0/0,J365/25", -120.0},  // daylight saving all year: -60 - 60
        {"EST5EDT,0/0,J365/25", 240.0},
    };
    for (const auto &[tz, bias] : zones) {
        setenv("TZ", tz, 1);
        tzset();
        EXPECT_EQ(utcBias(), bias) << tz;
    }
    if (saved) {
        setenv("TZ", keep.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(LogTimestamp, Format) {
    EXPECT_EQ(logTimestampOf(0, 7, 3, 5), "{00:07:03.005} ");
    EXPECT_EQ(logTimestampOf(23, 59, 59, 999), "{23:59:59.999} ");
    EXPECT_TRUE(std::regex_match(logTimestamp(), std::regex(R"(\{\d\d:\d\d:\d\d\.\d\d\d\} )")));
}

TEST(TimeOfDay, WriteAndRead) {
    EXPECT_EQ(longTimeText(14, 5, 9), "14:05:09");
    EXPECT_EQ(longTimeText(0, 0, 0), "00:00:00");
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"14:05:09", (14 * 3600 + 5 * 60 + 9) / 86400.0},
        {"9:30", 9.5 / 24},
        {" 0:00 ", 0.0},
        {"23:59:59", 86399 / 86400.0},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"12", std::nullopt},
        {"12:", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"ab:cd", std::nullopt},
        {"123:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto got = readTimeOfDay(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
        }
    }
}

TEST(EnsureDir, CreatesOnlyTheLastLevel) {
    TempDir dir;
    const std::string data = (dir.path / "Data").string();
    ensureDir(data);
    EXPECT_TRUE(fs::is_directory(data));
    ensureDir(data + "/");  // exists already: nothing happens
    EXPECT_TRUE(fs::is_directory(data));
    const std::string deep = (dir.path / "a" / "b").string();
    ensureDir(deep);  // the parent is missing: nothing is created, no error
    EXPECT_FALSE(fs::exists(dir.path / "a"));
    const std::string withslash = (dir.path / "W").string() + "/";
    ensureDir(withslash);
    EXPECT_TRUE(fs::is_directory(dir.path / "W"));
    // Creating fails where no directory can be made.
    EXPECT_THROW(ensureDir("/proc/ondalis-no-such-dir"), IoError);
    if (geteuid() != 0) {
        const std::string ro = (dir.path / "ro").string();
        fs::create_directory(ro);
        chmod(ro.c_str(), 0555);
        EXPECT_THROW(ensureDir(ro + "/x"), IoError);
        chmod(ro.c_str(), 0755);
    }
}

TEST(ProgramDir, TrailingSlashAndEnvironment) {
    const std::string saved = programDir();
    setProgramDir("/opt/x");
    EXPECT_EQ(programDir(), "/opt/x/");
    setProgramDir("/opt/y/");
    EXPECT_EQ(programDir(), "/opt/y/");

    const char *home = std::getenv("ONDALIS_HOME");
    const std::string keep = home ? home : "";
    setenv("ONDALIS_HOME", "/tmp/ondalis-home", 1);
    initProgramDir("ignored");
    EXPECT_EQ(programDir(), "/tmp/ondalis-home/");
    unsetenv("ONDALIS_HOME");
    initProgramDir(nullptr);
    // The directory of this test executable.
    const auto exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(programDir(), exe.parent_path().string() + "/");
    if (home) setenv("ONDALIS_HOME", keep.c_str(), 1);
    setProgramDir(saved);
}

TEST(DecimalMark, FromLocaleEnvironment) {
    const char saved = decimalMark();
    const char *lcall = std::getenv("LC_ALL");
    const std::string keep = lcall ? lcall : "";
    setenv("LC_ALL", "C", 1);
    initDecimalMark();
    EXPECT_EQ(decimalMark(), '.');
    setenv("LC_ALL", "no_such_locale.XYZ", 1);
    initDecimalMark();
    EXPECT_EQ(decimalMark(), '.');
    if (lcall) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    setDecimalMark(',');
    EXPECT_EQ(decimalMark(), ',');
    setDecimalMark(saved);
}
