// ondalis-cli run as a real process on a program directory of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/inifile.h"
#include "base/programinfo.h"
#include "base/textroutines.h"
#include "dbtestutil.h"
#include "places/sitelist.h"
#include "places/sitematch.h"
#include "rigctldprocess.h"

using namespace ondalis;

using dbtest::TempDir;
namespace fs = std::filesystem;

namespace {

struct CliRun {
    int status = -1;  // exit status, -1 when the process did not exit normally
    std::vector<std::string> out;
    std::vector<std::string> err;
};

std::vector<std::string> lflines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// In a forked child: becomes ondalis-cli with the arguments (exit status 127
// when it cannot be started).
[[noreturn]] void execCli(const std::vector<std::string> &args) {
    const std::string bin = std::string(ONDALIS_BIN_DIR) + "/ondalis-cli";
    std::vector<char *> argv{const_cast<char *>(bin.c_str())};
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    ::_exit(127);
}

// Runs ondalis-cli with the arguments; ONDALIS_HOME is cleared unless home is
// given. The locale is C (output as stored) unless another is given.
// With unprivileged, a process of the super-user runs it as nobody (as a user
// runs an installed copy, whose files are not the user's).
CliRun cli(const std::vector<std::string> &args, const std::string &home = "",
           const char *locale = "C", bool unprivileged = false) {
    TempDir io;
    const std::string outpath = io.file("out"), errpath = io.file("err");
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = ::open(outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        ::setenv("LC_ALL", locale, 1);
        if (home.empty())
            ::unsetenv("ONDALIS_HOME");
        else
            ::setenv("ONDALIS_HOME", home.c_str(), 1);
        execCli(args);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    CliRun r;
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    r.out = lflines(dbtest::readFile(outpath));
    r.err = lflines(dbtest::readFile(errpath));
    return r;
}

// A schedule file: kHz;Time;Days;ITU;Station;Language;Target;Remarks.
const char kSchedule[] =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;\r\n"
    "6070;0600-0800;;GRC;Example Radio;E;Eu;k;1\r\n"
    "6070;0700-0730;;D;Strong Radio;D;Eu;b;1\r\n"
    "6070.5;0000-2400;;XYZ;Allday Radio;F;Af;;1\r\n"
    "9420;1100-1300;Mo-Fr;GRC;Other Radio;E;NAm;/D;1\r\n";

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::writeFile(home.file("lang.csv"), "E|English\r\nD|German\r\nF|French\r\n");
        dbtest::writeFile(home.file("itu.lst"), "GRC|Greece\r\nD|Germany\r\n");
        dbtest::writeFile(home.file("itu.ini"), "GRC|2\r\nD|3\r\n");
        dbtest::writeFile(home.file("bands.1st"),
                          "All||\r\n49 mb|5900|6200\r\n31 mb|9400|9900\r\n");
        dbtest::writeFile(home.file("sked.csv"), kSchedule);
    }

    // Runs with --home and the arguments.
    CliRun run(std::vector<std::string> args, const char *locale = "C") {
        args.insert(args.begin(), {"--home", home.path()});
        return cli(args, "", locale);
    }

    CliRun imported(std::vector<std::string> args) {
        const CliRun imp = run({"import", home.file("sked.csv")});
        EXPECT_EQ(imp.status, 0);
        return run(std::move(args));
    }

    TempDir home;
};

// A failure is one line on standard error, nothing on standard output, status 2.
void expectfailure(const CliRun &r, const std::string &part) {
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_NE(r.err[0].find(part), std::string::npos) << r.err[0];
}

// The table's heading names stand where their columns start in every row (the
// rows of a query without decoding have cells of fixed widths).
void expectheadingoverrows(const std::vector<std::string> &table) {
    ASSERT_GE(table.size(), 2u);
    const std::vector<std::string> names{"Freq.",  "Station", "UTC", "Days", "Language",
                                         "Target", "ITU",     "Mod", "Note", "Service"};
    std::size_t at = 0;
    std::vector<std::size_t> starts;
    for (const std::string &n : names) {
        at = table[0].find(n, at);
        ASSERT_NE(at, std::string::npos) << n << " in " << table[0];
        starts.push_back(at);
        at += n.size();
    }
    // Column c starts one blank after the end of column c - 1 in each row.
    for (std::size_t r = 1; r < table.size(); ++r) {
        for (std::size_t c = 1; c < starts.size(); ++c) {
            ASSERT_LE(starts[c], table[r].size()) << table[r];
            EXPECT_EQ(table[r][starts[c] - 1], ' ') << names[c] << " in " << table[r];
        }
    }
    EXPECT_EQ(table[0].substr(0, 8), "Freq.   ");
    EXPECT_EQ(table[0].substr(8, 7), "Station");
}

}  // namespace

TEST_F(Cli, ImportThenFind) {
    const CliRun imp = run({"import", home.file("sked.csv")});
    EXPECT_EQ(imp.status, 0);
    EXPECT_EQ(imp.out,
              (std::vector<std::string>{"4 records written to " + home.file("dbase.lst")}));
    EXPECT_TRUE(imp.err.empty());
    EXPECT_EQ(dbtest::crlfLines(dbtest::readFile(home.file("dbase.lst"))).size(), 4u);

    const CliRun r = run({"find", "--time", "07:10"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 4u);
    expectheadingoverrows(r.out);
    EXPECT_EQ(r.out[1].substr(0, 30), " 6070.0  Example Radio        ");
    EXPECT_EQ(r.out[2].rfind(" 6070.0  Strong Radio ", 0), 0u) << r.out[2];
    EXPECT_EQ(r.out[3].rfind(" 6070.5  Allday Radio ", 0), 0u) << r.out[3];
    EXPECT_TRUE(r.err.empty());
    // The diagnostic log is kept in the program directory.
    EXPECT_TRUE(fs::exists(home.file("ondalis.dia")));
}

// Decoded names differ in length: the table's columns are as wide as their
// widest name, so the headings still stand over their columns.
TEST_F(Cli, DecodedTableLinesUp) {
    const CliRun plain = imported({"find", "--time", "07:10"});
    for (const std::vector<std::string> &decode : std::vector<std::vector<std::string>>{
             {"--decode-lang"}, {"--decode-itu"}, {"--decode-lang", "--decode-itu"}}) {
        std::vector<std::string> args{"find", "--time", "07:10"};
        args.insert(args.end(), decode.begin(), decode.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(r.out.size(), plain.out.size());
        expectheadingoverrows(r.out);
    }
    const CliRun lang = run({"find", "--time", "07:10", "--decode-lang"});
    const std::size_t at = lang.out[0].find("Language");
    ASSERT_NE(at, std::string::npos) << lang.out[0];
    EXPECT_EQ(lang.out[1].substr(at, 8), "English ");
    EXPECT_EQ(lang.out[2].substr(at, 8), "German  ");
    EXPECT_EQ(lang.out[0].substr(at, 9), "Language ");
    // Without decoding every line is as the report writes its rows.
    EXPECT_EQ(plain.out[1].rfind(" 6070.0  Example Radio ", 0), 0u);
}

TEST_F(Cli, Formats) {
    const CliRun d = imported({"find", "--time", "07:10", "--format", "delimited", "--class", "3"});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, (std::vector<std::string>{
                         " 6070.0| Strong Radio|0700-0730||D|Eu|D||/D-b|",
                         " 6070.5| Allday Radio|0000-2400||F|Af|XYZ|||",
                     }));

    const CliRun s = run({"find", "--time", "07:10", "--format", "summary"});
    EXPECT_EQ(
        s.out,
        (std::vector<std::string>{"Example Radio (GRC) /Strong Radio (D  ) /Allday Radio (XYZ) "}));

    const CliRun rep = run({"find", "--time", "12:00", "--lang", "e", "--format", "report",
                            "--decode-lang", "--decode-itu", "--name", "radio"});
    EXPECT_EQ(rep.status, 0);
    ASSERT_EQ(rep.out.size(), 9u);
    EXPECT_EQ(rep.out[1], "Station list @  12:00 UTC");
    EXPECT_EQ(rep.out[2], "For language: e");
    EXPECT_EQ(rep.out[3], "Station: radio ITU: ");
    EXPECT_EQ(rep.out[4], "From  to  kHz (  )");
    EXPECT_EQ(rep.out[5], "--------------");
    EXPECT_EQ(rep.out[6], "");
    EXPECT_EQ(rep.out[8].rfind(" 9420.0  Other Radio           1100-1300 Mo-Fr   English ", 0), 0u)
        << rep.out[8];
    EXPECT_NE(rep.out[8].find(" Greece "), std::string::npos);

    const CliRun none = run({"find", "--time", "03:00", "--low", "9420", "--format", "summary"});
    EXPECT_EQ(none.out, (std::vector<std::string>{"- No Station Found -"}));
}

namespace {

// Today's date in the given format, as the report's first line gives it.
std::string todayAs(const char *format, const char *locale) {
    const std::string before = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, locale);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    std::setlocale(LC_TIME, before.c_str());
    return std::string(buf, n);
}

}  // namespace

// The report's date: a locale's own short date, and where the locale has
// none (C, POSIX) one that reads the same everywhere.
TEST_F(Cli, ReportDateReadsOneWay) {
    imported({"find"});
    for (const char *locale : {"C", "POSIX", "C.UTF-8"}) {
        const CliRun r = run({"find", "--time", "", "--format", "report"}, locale);
        ASSERT_FALSE(r.out.empty()) << locale;
        EXPECT_EQ(r.out[0], todayAs("%Y-%m-%d", "C")) << locale;
    }
    // A locale with dates of its own keeps them, where one is installed.
    for (const char *locale : {"en_GB.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
        if (!std::setlocale(LC_TIME, locale)) continue;
        std::setlocale(LC_TIME, "C");
        const CliRun r = run({"find", "--time", "", "--format", "report"}, locale);
        ASSERT_FALSE(r.out.empty()) << locale;
        EXPECT_EQ(r.out[0], todayAs("%x", locale)) << locale;
    }
}

// A station name of the full 23 characters stands one blank apart from its
// start time, as the When window shows it; shorter names keep their columns.
TEST_F(Cli, WhenKeepsAFullNameApartFromTheTime) {
    dbtest::writeFile(home.file("sked.csv"),
                      std::string(kSchedule) +
                          "7380;1130-1200;;D;Evang.Missionsgemeinden;D;Eu;;1\r\n"
                          "7380;1100-1130;;D;Short Radio;D;Eu;;1\r\n");
    const CliRun r =
        imported({"when", "--time", "11:40", "--low", "7380", "--high", "7380", "--row", "1"});
    ASSERT_EQ(r.status, 0);
    ASSERT_GE(r.out.size(), 3u);
    EXPECT_EQ(r.out[0].substr(0, 41), " 7380.0 Evang.Missionsgemeinden 1130-1200") << r.out[0];
    EXPECT_EQ(r.out[2].substr(0, 40), " 7380.0 Short Radio            1100-1130") << r.out[2];
}

TEST_F(Cli, TimeLimitsAndMostProbable) {
    // An empty time: no time test. --low alone is a lower limit only.
    const CliRun all = imported({"find", "--time", "", "--low", "6070", "--format", "delimited"});
    EXPECT_EQ(all.out.size(), 4u);
    // The summary lists what the database pass found; the passes after it
    // thin out the grid.
    const CliRun most =
        run({"find", "--time", "07:10", "--most-probable", "--format", "delimited"});
    ASSERT_EQ(most.out.size(), 2u);
    // Of 6070.0 only the class 3 station stays; 6070.5 is another frequency text.
    EXPECT_EQ(most.out[0].rfind(" 6070.0| Strong Radio|", 0), 0u) << most.out[0];
    EXPECT_EQ(most.out[1].rfind(" 6070.5| Allday Radio|", 0), 0u) << most.out[1];
    const CliRun range = run({"find", "--time", "", "--low", "6000", "--high", "9420", "--itu",
                              "grc", "--format", "delimited"});
    ASSERT_EQ(range.out.size(), 2u);
    EXPECT_EQ(range.out[0].rfind(" 6070.0| Example Radio|", 0), 0u) << range.out[0];
    EXPECT_EQ(range.out[1].rfind(" 9420.0| Other Radio|", 0), 0u) << range.out[1];
}

// The limits are the texts of the two fields: alone, each bounds one side.
TEST_F(Cli, EachLimitAloneBoundsOneSide) {
    const struct {
        std::vector<std::string> limits;
        std::vector<std::string> stations;
    } cases[] = {
        {{"--low", "6070"}, {"Example Radio", "Strong Radio", "Allday Radio", "Other Radio"}},
        {{"--low", "6071"}, {"Other Radio"}},
        {{"--high", "6070"}, {"Example Radio", "Strong Radio", "Allday Radio"}},
        {{"--high", "6069"}, {}},
        {{"--low", "6070", "--high", "6070"}, {"Example Radio", "Strong Radio", "Allday Radio"}},
        {{"--band", "31 mb", "--low", "6000"},
         {"Example Radio", "Strong Radio", "Allday Radio", "Other Radio"}},
    };
    imported({"find"});
    for (const auto &c : cases) {
        std::vector<std::string> args{"find", "--time", "", "--format", "delimited"};
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0);
        std::vector<std::string> got;
        for (const std::string &line : r.out) got.push_back(line.substr(9, line.find('|', 9) - 9));
        EXPECT_EQ(got, c.stations) << c.limits[0] << " " << c.limits[1];
    }
}

// Times as the schedule writes them (HHMM) and with colons run the same query;
// anything else is refused, as are limits that are no frequency.
TEST_F(Cli, TimesAndLimitsAreCheckedTexts) {
    const CliRun colon = imported({"find", "--time", "07:10", "--format", "delimited"});
    ASSERT_EQ(colon.out.size(), 3u);
    for (const char *same : {"0710", "07:10:00", "7:10"}) {
        const CliRun r = run({"find", "--time", same, "--format", "delimited"});
        EXPECT_EQ(r.status, 0) << same;
        EXPECT_EQ(r.out, colon.out) << same;
    }
    const CliRun rep = run({"find", "--time", "2000", "--format", "report"});
    EXPECT_EQ(rep.out[1], "Station list @  20:00 UTC");
    for (const char *bad :
         {"noon", "25:99", "2400", "710", "07:1", "07:10:61", "0760", "-0710", "07:10:5", "007:10"})
        expectfailure(run({"find", "--time", bad}), std::string("\"") + bad + "\"");
    for (const char *bad : {"abc", "6070x", "-5", "60.70.1", "1e5"})
        expectfailure(run({"find", "--low", bad}), std::string("\"") + bad + "\"");
    expectfailure(run({"find", "--high", "99999999999"}), "too large");
    expectfailure(run({"find", "--low", "2147483648"}), "too large");
    // Decimal parts and an empty field (no limit) are fine.
    EXPECT_EQ(run({"find", "--time", "", "--low", "6070.5", "--high", "9420,9"}).status, 0);
    EXPECT_EQ(run({"find", "--time", "", "--low", ""}).status, 0);
}

// The database keeps Latin-1; a UTF-8 terminal gets UTF-8, the C locale the
// stored bytes. Texts typed under UTF-8 find the Latin-1 names.
TEST_F(Cli, OutputInTheLocalesCharacterSet) {
    dbtest::writeFile(home.file("sked.csv"), std::string(kSchedule) +
                                                 "7200;0000-2400;;B;R\xE1"
                                                 "dio Na\xE7\xE3o;POR;SAm;k\r\n");
    const CliRun stored = imported(
        {"find", "--time", "", "--low", "7200", "--high", "7200", "--format", "delimited"});
    ASSERT_EQ(stored.out.size(), 1u);
    EXPECT_EQ(stored.out[0].substr(0, 20),
              " 7200.0| R\xE1"
              "dio Na\xE7\xE3o");
    const CliRun utf8 = run({"find", "--time", "", "--name",
                             "R\xC3\xA1"
                             "dio",
                             "--format", "delimited"},
                            "C.UTF-8");
    ASSERT_EQ(utf8.out.size(), 1u);
    EXPECT_EQ(utf8.out[0].substr(0, 23),
              " 7200.0| R\xC3\xA1"
              "dio Na\xC3\xA7\xC3\xA3o");
    // Apart from the characters, the same bytes.
    const CliRun ascii = run({"find", "--time", "", "--format", "table"}, "C.UTF-8");
    const CliRun plain = run({"find", "--time", "", "--format", "table"});
    ASSERT_EQ(ascii.out.size(), plain.out.size());
    for (std::size_t i = 0; i + 1 < plain.out.size(); ++i) EXPECT_EQ(ascii.out[i], plain.out[i]);
    // The heading lines up in characters, not bytes.
    EXPECT_EQ(plain.out[0].find("Station"), 8u);
}

TEST_F(Cli, BandFromTheDefaultBandFile) {
    const CliRun r = imported({"find", "--time", "", "--band", "31 mb", "--format", "summary"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, (std::vector<std::string>{"Other Radio (GRC) "}));
    // bands.1st took the place of the missing bands.ini, as at start-up.
    EXPECT_TRUE(fs::exists(home.file("bands.ini")));
    EXPECT_FALSE(fs::exists(home.file("bands.1st")));
    const CliRun rep = run({"find", "--time", "", "--band", "49 MB", "--format", "report"});
    EXPECT_EQ(rep.out[4], "From 5900 to 6200 kHz ( 49 MB )");
    EXPECT_EQ(rep.out.size(), 11u);  // seven heading lines, the heading row, three rows
    expectfailure(run({"find", "--band", "Nowhere"}), "Nowhere");
}

// Where bands.1st cannot become bands.ini (a program directory the user
// cannot write), the bands come from bands.1st; a failure names the file the
// band was looked for in.
TEST_F(Cli, BandFromADefaultBandFileThatCannotBeRenamed) {
    imported({"find"});
    using fs::perms;
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    const perms open = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
    fs::permissions(home.file("bands.1st"), readable);
    fs::permissions(home.path(), open);
    const std::vector<std::string> args{"--home", home.path(), "find",    "--time",
                                        "",       "--format",  "summary", "--band"};
    auto band = [&](const std::string &name) {
        std::vector<std::string> a = args;
        a.push_back(name);
        return cli(a, "", "C", true);
    };
    const CliRun r = band("31 mb");
    fs::permissions(home.path(), open | perms::owner_write);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, (std::vector<std::string>{"Other Radio (GRC) "}));
    EXPECT_TRUE(r.err.empty()) << r.err[0];
    EXPECT_FALSE(fs::exists(home.file("bands.ini")));
    fs::permissions(home.path(), open);
    const CliRun unknown = band("Nowhere");
    fs::permissions(home.path(), open | perms::owner_write);
    expectfailure(unknown, "no band named \"Nowhere\" in " + home.file("bands.1st"));
    // Without either file both are named.
    fs::remove(home.file("bands.1st"));
    expectfailure(
        run({"find", "--band", "49 mb"}),
        "band file not found: " + home.file("bands.ini") + " (nor " + home.file("bands.1st") + ")");
}

TEST_F(Cli, WhenRow) {
    const CliRun r = imported({"when", "--time", "07:10", "--row", "1"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 7u);
    EXPECT_EQ(r.out[0].rfind(" 6070.0 Example Radio ", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[0].substr(95), "[2]");
    EXPECT_EQ(r.out[1], "--- Interfering stations ----------------------------------------");
    EXPECT_EQ(r.out[2].substr(95), "[3]");  // Strong Radio splits the period
    EXPECT_EQ(r.out[3].substr(95), "[0]");  // 6070.5 is the same whole kHz
    EXPECT_EQ(r.out[4], "--- Usable periods ----------------------------------------------");
    EXPECT_EQ(r.out[5], "From 6.0 to 7.0");
    EXPECT_EQ(r.out[6], "From 7.30 to 8.0");
    expectfailure(run({"when", "--time", "07:10", "--row", "9"}), "row 9");
    expectfailure(run({"when", "--time", "07:10", "--row", "0"}), "row 0");
}

TEST_F(Cli, FrequencyAloneListsWhatIsOnTheAirNow) {
    const CliRun r = imported({"6070", "--format", "summary"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.size(), 1u);
    EXPECT_NE(r.out[0].find("Allday Radio (XYZ) "), std::string::npos);  // on the air all day
    // A path names a file whose first line holds the frequency.
    dbtest::writeFile(home.file("f.txt"), "  06070\r\nignored\r\n");
    const CliRun f = run({home.file("f.txt"), "--format", "summary"});
    EXPECT_EQ(f.out, r.out);
    const CliRun t = run({"6070"});
    expectheadingoverrows(t.out);
    expectfailure(run({home.file("none.txt")}), "none.txt");
}

TEST_F(Cli, ProgramDirectoryFromTheEnvironment) {
    run({"import", home.file("sked.csv")});
    const CliRun r =
        cli({"find", "--time", "", "--low", "9420", "--format", "summary"}, home.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, (std::vector<std::string>{"Other Radio (GRC) "}));
}

TEST_F(Cli, ErrorsAreOneLineWithStatusTwo) {
    // No database yet: the message says how to make one.
    expectfailure(run({"find"}),
                  "dbase.lst (make one from a schedule file with: ondalis-cli "
                  "import FILE)");
    // Logged as the program logs it.
    EXPECT_EQ(dbtest::readFile(home.file("ondalis.dia")), "errore apertura database: 2\r\n");
    expectfailure(run({"when", "--row", "1"}), "dbase.lst");
    expectfailure(run({"6070"}), "dbase.lst");
    expectfailure(run({"import", home.file("missing.csv")}), "missing.csv");
    expectfailure(run({"find", "--bogus"}), "--bogus");
    expectfailure(run({"find", "--class", "9"}), "--class");
    expectfailure(run({"find", "--class"}), "--class");
    expectfailure(run({"find", "--format", "xml"}), "xml");
    expectfailure(run({"when"}), "--row");
    expectfailure(run({"import"}), "import");
    expectfailure(run({"frobnicate"}), "frobnicate");
    expectfailure(run({}), "command");
    expectfailure(cli({"--home", home.file("nowhere"), "find"}), "nowhere");
    run({"import", home.file("sked.csv")});
    expectfailure(run({"find", "--low", "99999999999"}), "99999999999");
    expectfailure(run({"99999999999"}), "99999999999");
    // A failed import keeps the previous database.
    const std::string before = dbtest::readFile(home.file("dbase.lst"));
    run({"import", home.file("missing.csv")});
    EXPECT_EQ(dbtest::readFile(home.file("dbase.lst")), before);
}

// What is no schedule file is refused with status 2 and the previous database
// kept: a picture, a text of another kind.
TEST_F(Cli, ImportRefusesWhatIsNoScheduleFile) {
    ASSERT_EQ(run({"import", home.file("sked.csv")}).status, 0);
    const std::string before = dbtest::readFile(home.file("dbase.lst"));
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00", 20);
    for (int i = 0; i < 4000; ++i) png.push_back(static_cast<char>((i * 131) % 256));
    const struct {
        const char *name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"picture.png", png, "it holds binary data"},
        {"passwd",
         "root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n"
         "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
         "its first line is not a schedule header"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dbtest::writeFile(home.file(c.name), c.text);
        expectfailure(run({"import", home.file(c.name)}),
                      home.file(c.name) + " is not a schedule file: " + c.reason);
        expectfailure(run({"import", "--force", home.file(c.name)}), c.reason);
        EXPECT_EQ(dbtest::readFile(home.file("dbase.lst")), before);
    }
}

// A database that would shrink to fewer than half its records is refused
// unless --force is given; a cut last line is left out and reported.
TEST_F(Cli, ImportOfFewerThanHalfNeedsForceAndACutLineIsReported) {
    ASSERT_EQ(run({"import", home.file("sked.csv")}).status, 0);
    const std::string before = dbtest::readFile(home.file("dbase.lst"));
    // The schedule of four cut after its first record, inside the second.
    const std::string full = kSchedule;
    const std::size_t second = full.find("6070;0700-0730");
    dbtest::writeFile(home.file("cut.csv"), full.substr(0, second + 14));
    expectfailure(run({"import", home.file("cut.csv")}),
                  "The new station database would hold 1 records, fewer than half of the 4 "
                  "records of the one it replaces. Nothing was imported; --force imports it all "
                  "the same.");
    EXPECT_EQ(dbtest::readFile(home.file("dbase.lst")), before);

    const CliRun forced = run({"import", "--force", home.file("cut.csv")});
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(forced.out,
              (std::vector<std::string>{"1 record written to " + home.file("dbase.lst")}));
    EXPECT_EQ(
        forced.err,
        (std::vector<std::string>{"The last line of " + home.file("cut.csv") +
                                  " ends without its line end and gives no whole record: it was "
                                  "left out (6070;0700-0730)."}));
    EXPECT_EQ(dbtest::crlfLines(dbtest::readFile(home.file("dbase.lst"))).size(), 1u);
    expectfailure(run({"find", "--force"}), "--force belongs to the import command");
}

namespace {

// ondalis-cli running on, its standard output read line by line as it comes.
class RunningCli {
  public:
    RunningCli(const std::vector<std::string> &args, const std::string &errpath) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int e = ::open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(e, 2);
            ::close(out[0]);
            ::unsetenv("ONDALIS_HOME");
            execCli(args);
        }
        ::close(out[1]);
        fd_ = out[0];
    }
    ~RunningCli() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(fd_);
    }
    // The next line, or nullopt when none comes within the time (a bound, not a
    // speed test) or the output ends.
    std::optional<std::string> line(std::chrono::milliseconds within = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + within;
        for (;;) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) return std::nullopt;
            char buf[4096];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            buffer_.append(buf, std::size_t(n));
        }
    }
    // Sends SIGINT, as Ctrl+C does, and returns the exit status (-1: no normal exit).
    int interrupt() {
        ::kill(pid_, SIGINT);
        int wstatus = 0;
        ::waitpid(pid_, &wstatus, 0);
        pid_ = -1;
        return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace

TEST_F(Cli, RigListsWhatIsOnTheAirOnTheRadiosFrequency) {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    const CliRun direct = imported({"6070", "--format", "delimited"});
    ASSERT_EQ(direct.status, 0);
    ASSERT_FALSE(direct.out.empty());
    const CliRun r =
        run({"rig", "--model", "2", "--port", rigctld.address(), "--format", "delimited"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, direct.out);
    EXPECT_TRUE(r.err.empty());

    // The radio of the Receiver section, the options over it.
    dbtest::writeFile(home.file("ondalis.ini"),
                      "[Receiver]\r\nModel=2\r\nPort=" + rigctld.address() + "\r\n");
    EXPECT_EQ(run({"rig", "--format", "delimited"}).out, direct.out);
    const int quiet = rigtest::freeLoopbackPort();
    expectfailure(run({"rig", "--port", "127.0.0.1:" + std::to_string(quiet)}),
                  "Cannot connect to Hamlib NET rigctl at 127.0.0.1:" + std::to_string(quiet) +
                      ": the connection was refused");
}

TEST_F(Cli, RigErrors) {
    expectfailure(run({"rig"}), "no receiver set: give --model N");
    expectfailure(run({"rig", "--model", "999999"}), "Hamlib knows no rig model 999999.");
    expectfailure(run({"rig", "--model", "0"}), "option --model needs a model number from 1 up");
    expectfailure(run({"rig", "--model", "2", "--low", "6070"}),
                  "rig takes no --time, --low, --high or --band");
    expectfailure(run({"find", "--follow"}), "belong to the rig command");
    expectfailure(run({"6070", "--model", "2"}), "belong to the rig command");
}

TEST_F(Cli, RigFollowPrintsANewListForEachKhzUntilInterrupted) {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    const CliRun at6070 = imported({"6070", "--format", "summary"});
    const CliRun at9420 = run({"9420", "--format", "summary"});
    RunningCli follow({"--home", home.path(), "rig", "--model", "2", "--port", rigctld.address(),
                       "--follow", "--format", "summary"},
                      home.file("err"));
    EXPECT_EQ(follow.line(), "Receiver: 6070.0 kHz");
    EXPECT_EQ(follow.line(), at6070.out.at(0));

    rigctld.tune(6070400);  // within the same kHz: no new list
    rigctld.tune(9420000);
    EXPECT_EQ(follow.line(), "Receiver: 9420.0 kHz");
    EXPECT_EQ(follow.line(), at9420.out.at(0));

    // A radio that goes away is said once; following goes on when it is back.
    rigctld.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    rigctld.start();  // a fresh dummy rig, on its own frequency
    EXPECT_EQ(follow.line(), "Receiver: 145000.0 kHz");
    EXPECT_EQ(follow.line(), "- No Station Found -");
    EXPECT_EQ(follow.interrupt(), 0);
    const std::vector<std::string> err = lflines(dbtest::readFile(home.file("err")));
    ASSERT_EQ(err.size(), 2u);
    EXPECT_EQ(err[0].rfind("ondalis-cli: Cannot read the frequency of Hamlib NET rigctl", 0), 0u)
        << err[0];
    EXPECT_EQ(err[1].rfind("ondalis-cli: Receiver: 145000.0 kHz, back since ", 0), 0u) << err[1];
}

// The stations of delimited output lines, trimmed.
std::vector<std::string> delimitedStations(const CliRun &r) {
    std::vector<std::string> names;
    for (const std::string &line : r.out) {
        const std::size_t a = line.find('|'), b = line.find('|', a + 1);
        if (a != std::string::npos && b != std::string::npos)
            names.push_back(trim(line.substr(a + 1, b - a - 1)));
    }
    return names;
}

TEST_F(Cli, FavouritesFindAndNext) {
    dbtest::writeFile(home.file("sked-a26.csv"),
                      dbtest::readFile(std::string(ONDALIS_FIXTURES) + "/days/week-a26.csv"));
    ASSERT_EQ(run({"import", home.file("sked-a26.csv")}).status, 0);
    // No favourites.lst: nothing is a favourite.
    const std::vector<std::string> find{"find",      "--time", "12:30",     "--format",
                                        "delimited", "--date", "2026-03-31"};
    auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    EXPECT_TRUE(delimitedStations(run(with(find, {"--favourites"}))).empty());
    // Names as the grid shows them, in any letter case, as a code list.
    dbtest::writeFile(home.file("favourites.lst"),
                      "Daily|*\r\nsunday only|*\r\nQuarter To Midnight|*\r\nToo Late|*\r\n");
    EXPECT_EQ(delimitedStations(run(with(find, {"--favourites"}))),
              (std::vector<std::string>{"Daily", "Sunday Only"}));
    EXPECT_EQ(delimitedStations(run(with(find, {"--favourites", "--today"}))),
              (std::vector<std::string>{"Daily"}));
    // next: what starts within the hours ahead, soonest first, over midnight.
    const std::vector<std::string> next{"next",       "--time",   "23:30",    "--date",
                                        "2026-03-31", "--format", "delimited"};
    EXPECT_EQ(delimitedStations(run(with(next, {"--favourites", "--hours", "1"}))),
              (std::vector<std::string>{"Quarter To Midnight"}));
    EXPECT_EQ(
        delimitedStations(run(with(next, {"--favourites"}))),
        (std::vector<std::string>{"Quarter To Midnight", "Too Late", "Daily", "Sunday Only"}));
    EXPECT_EQ(delimitedStations(run(with(next, {"--favourites", "--today"}))),
              (std::vector<std::string>{"Quarter To Midnight", "Too Late", "Daily"}));
    // next without --favourites is find --starting-within in hours.
    EXPECT_EQ(run(with(next, {"--hours", "2"})).out,
              run({"find", "--time", "23:30", "--date", "2026-03-31", "--format", "delimited",
                   "--starting-within", "120"})
                  .out);
    expectfailure(run({"next", "--hours", "0"}), "--hours");
    expectfailure(run({"next", "--hours", "25"}), "--hours");
    expectfailure(run({"next", "--time", ""}), "--time");
    expectfailure(run({"when", "--row", "1", "--favourites"}), "--favourites");
    expectfailure(run({"find", "--hours", "3"}), "--hours");
}

// The settings the import writes end with a line end, as the program writes
// them, also where the file before lacked one; settings that already hold the
// season are left as they are, byte for byte.
TEST_F(Cli, ImportWritesTheSettingsWithLineEnds) {
    dbtest::writeFile(home.file("sked-b25.csv"), kSchedule);
    const struct {
        const char *before;  // nullptr: no ondalis.ini
        std::string after;
    } cases[] = {
        {nullptr, "[Database]\r\nSeason=b25\r\n"},
        {"[Window]\r\nTop=5", "[Window]\r\nTop=5\r\n\r\n[Database]\r\nSeason=b25\r\n"},
        {"[Database]\r\nSeason=a24", "[Database]\r\nSeason=b25\r\n"},
        {"[Database]\r\nSeason=b25", "[Database]\r\nSeason=b25"},
    };
    for (const auto &c : cases) {
        fs::remove(home.file("ondalis.ini"));
        if (c.before) dbtest::writeFile(home.file("ondalis.ini"), c.before);
        ASSERT_EQ(run({"import", home.file("sked-b25.csv")}).status, 0);
        EXPECT_EQ(dbtest::readFile(home.file("ondalis.ini")), c.after)
            << (c.before ? c.before : "(none)");
    }
}

TEST_F(Cli, TodayAndStartingWithinOverAScheduleWithDaysAndDates) {
    dbtest::writeFile(home.file("sked-a26.csv"),
                      dbtest::readFile(std::string(ONDALIS_FIXTURES) + "/days/week-a26.csv"));
    ASSERT_EQ(run({"import", home.file("sked-a26.csv")}).status, 0);
    // The import keeps the season of the file's name in the settings.
    EXPECT_EQ(IniFile(home.file("ondalis.ini")).readString("Database", "Season", ""), "a26");

    const std::vector<std::string> base{"find",      "--time", "12:30",     "--format",
                                        "delimited", "--date", "2026-03-31"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    };
    EXPECT_EQ(
        delimitedStations(with({"--today"})),
        (std::vector<std::string>{"Daily", "Weekdays", "Tuesday Friday", "Numbers 246", "Irregular",
                                  "Christmas", "Stopping Today", "Tag Only", "All Day"}));
    EXPECT_EQ(delimitedStations(with({})).size(), 14u);
    EXPECT_EQ(delimitedStations(with({"--today", "--low", "6000", "--high", "6030"})),
              (std::vector<std::string>{"Daily", "Weekdays", "Tuesday Friday"}));

    const CliRun next = run({"find", "--time", "23:30", "--date", "2026-03-31", "--starting-within",
                             "60", "--format", "delimited"});
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(
        delimitedStations(next),
        (std::vector<std::string>{"Quarter To Midnight", "Sunday At 0015", "Wednesday At 0015"}));
    const CliRun nextToday = run({"find", "--time", "23:30", "--date", "2026-03-31",
                                  "--starting-within=60", "--today", "--format", "summary"});
    EXPECT_EQ(nextToday.out,
              (std::vector<std::string>{"Quarter To Midnight (D  ) /Wednesday At 0015 (D  ) "}));

    // The chart of the whole day: "Today only" leaves out what does not run on
    // that day.
    const std::string svg = home.file("day.svg");
    EXPECT_EQ(run({"chart", "--date", "2026-03-31", "--out", svg}).out,
              (std::vector<std::string>{"20 broadcasts drawn into " + svg}));
    EXPECT_EQ(run({"chart", "--date", "2026-03-31", "--today", "--out", svg}).out,
              (std::vector<std::string>{"12 broadcasts drawn into " + svg}));
    expectfailure(run({"chart", "--starting-within", "60", "--out", svg}), "--starting-within");

    expectfailure(run({"find", "--starting-within", "0"}), "--starting-within");
    expectfailure(run({"find", "--starting-within", "1441"}), "--starting-within");
    expectfailure(run({"find", "--starting-within", "ten"}), "--starting-within");
    expectfailure(run({"find", "--time", "", "--starting-within", "60"}), "--time");
    expectfailure(run({"when", "--row", "1", "--starting-within", "60"}), "--starting-within");
    expectfailure(run({"find", "--today", "--date", "2026-02-30"}), "2026-02-30");
    expectfailure(run({"import", "--today", home.file("sked-a26.csv")}), "import");
}

TEST_F(Cli, SeasonOfADateAndANameTurnedToIt) {
    const CliRun winter =
        run({"season", "--date", "2026-12-01", "http://www.ondalis.net/dx/sked-a26.csv"});
    EXPECT_EQ(winter.status, 0);
    EXPECT_EQ(winter.out, (std::vector<std::string>{
                              "Season: b26", "First day: 2026-10-25", "Last day: 2027-03-27",
                              "Name: http://www.ondalis.net/dx/sked-b26.csv"}));
    EXPECT_EQ(
        run({"season", "--date=2026-03-28"}).out,
        (std::vector<std::string>{"Season: b25", "First day: 2025-10-26", "Last day: 2026-03-28"}));
    const CliRun today = run({"season"});
    EXPECT_EQ(today.status, 0);
    ASSERT_EQ(today.out.size(), 3u);
    EXPECT_EQ(today.out[0].rfind("Season: ", 0), 0u);
    expectfailure(run({"season", "Taludbase.csv"}), "Taludbase.csv");
    expectfailure(run({"season", "--date", "1 Dec 2026"}), "--date");
    expectfailure(run({"season", "--time", "12:00"}), "season");
    expectfailure(run({"season", "a", "b"}), "\"b\"");
}

TEST_F(Cli, DiffOfTheDatabaseOrAnotherFileAgainstASchedule) {
    // Against the imported kSchedule: Strong Radio moved, Allday Radio went,
    // Other Radio changed its time (removed and added), New Radio came.
    dbtest::writeFile(home.file("new.csv"),
                      "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;\r\n"
                      "6070;0600-0800;;GRC;Example Radio;E;Eu;k;1\r\n"
                      "6075;0700-0730;;D;Strong Radio;D;Eu;b;1\r\n"
                      "9420;1200-1300;Mo-Fr;GRC;Other Radio;E;NAm;/D;1\r\n"
                      "11620;1200-1300;;GRC;New Radio;E;NAm;;1\r\n");
    EXPECT_EQ(run({"import", home.file("sked.csv")}).status, 0);
    const std::string before = dbtest::readFile(home.file("dbase.lst"));
    const CliRun d = run({"diff", "--format", "delimited", home.file("new.csv")});
    EXPECT_EQ(d.status, 0) << (d.err.empty() ? "" : d.err[0]);
    EXPECT_EQ(d.out, (std::vector<std::string>{
                         "2 added, 2 removed, 1 moved",
                         "Added:",
                         "11620.0| New Radio|1200-1300||E|NAm|GRC|||",
                         " 9420.0| Other Radio|1200-1300|Mo-Fr|E|NAm|GRC||/D|",
                         "Removed:",
                         " 6070.5| Allday Radio|0000-2400||F|Af|XYZ|||",
                         " 9420.0| Other Radio|1100-1300|Mo-Fr|E|NAm|GRC||/D|",
                         "Moved:",
                         "6070.0| 6075.0| Strong Radio|0700-0730||D|Eu|D||/D-b|",
                     }));
    // Nothing is written: the database stays as the import left it.
    EXPECT_EQ(dbtest::readFile(home.file("dbase.lst")), before);

    const CliRun table = run({"diff", "--against", home.file("sked.csv"), home.file("new.csv")});
    EXPECT_EQ(table.status, 0);
    ASSERT_EQ(table.out.size(), 12u);
    EXPECT_EQ(table.out[0], "2 added, 2 removed, 1 moved");
    EXPECT_EQ(table.out[1], "Added:");
    expectheadingoverrows({table.out[2], table.out[3], table.out[4]});
    EXPECT_EQ(table.out[9], "Moved:");
    EXPECT_EQ(table.out[10].substr(0, 14), "Old kHz Freq. ");
    EXPECT_EQ(table.out[11].substr(0, 16), " 6070.0  6075.0 ");
    expectheadingoverrows({table.out[10].substr(8), table.out[11].substr(8)});

    const std::string heading = "Freq. Station UTC Days Language Target ITU Mod. Note Service";
    const CliRun same = run({"diff", "--against", home.file("sked.csv"), home.file("sked.csv")});
    EXPECT_EQ(same.out,
              (std::vector<std::string>{"0 added, 0 removed, 0 moved", "Added:", heading,
                                        "Removed:", heading, "Moved:", "Old kHz " + heading}));

    dbtest::writeFile(home.file("page.html"), "<html><body>6070</body></html>\n");
    expectfailure(run({"diff", home.file("page.html")}), "is not a schedule file");
    expectfailure(run({"diff", "--against", home.file("none.csv"), home.file("new.csv")}),
                  "none.csv");
    expectfailure(run({"diff", "--format", "report", home.file("new.csv")}),
                  "--format table or delimited");
    fs::remove(home.file("dbase.lst"));
    expectfailure(run({"diff", home.file("new.csv")}), "dbase.lst");
}

TEST_F(Cli, ChartIntoSvgAndPng) {
    const std::string svg = home.file("49.svg");
    const CliRun r = imported({"chart", "--low", "6000", "--high", "7000", "--time", "07:15",
                               "--decode-lang", "--out", svg});
    EXPECT_EQ(r.status, 0) << (r.err.empty() ? "" : r.err[0]);
    EXPECT_EQ(r.out, (std::vector<std::string>{"3 broadcasts drawn into " + svg}));
    const std::string text = dbtest::readFile(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 1200 800\""), std::string::npos);  // the default size
    // The title, the legend's languages by name, the "now" line's time.
    for (const char *word :
         {"Band chart 6000-7000 kHz, UTC, by language", "English", "German", "French", "now 07:15"})
        EXPECT_NE(text.find(word), std::string::npos) << word;

    const std::string png = home.file("class.PNG");
    const CliRun p = run({"chart", "--band", "49 mb", "--color", "class", "--size", "640x480",
                          "--time", "", "--out", png});
    EXPECT_EQ(p.status, 0) << (p.err.empty() ? "" : p.err[0]);
    const std::string image = dbtest::readFile(png);
    ASSERT_GT(image.size(), 24u);
    EXPECT_EQ(image.substr(1, 3), "PNG");
    // The IHDR chunk: width and height, big-endian.
    const auto be32 = [&image](std::size_t at) {
        return (static_cast<unsigned char>(image[at]) << 24) |
               (static_cast<unsigned char>(image[at + 1]) << 16) |
               (static_cast<unsigned char>(image[at + 2]) << 8) |
               static_cast<unsigned char>(image[at + 3]);
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
}

// Coloured by likelihood at the place of --from (or [Location]) and the
// moment of --time: the grades in the legend and the picture the same from
// either place; what it needs, refused in one line.
TEST_F(Cli, ChartColouredByLikelihood) {
    dbtest::writeFile(home.file("sites.lst"),
                      "GRC|k|38.3833|23.6000|Kestrel Hill\r\nD|b|49.0000|11.0000|Southfield\r\n");
    dbtest::writeFile(home.file("coord.dat"), "Athens,GRC,23.7E,38.0N\r\n");
    const std::string svg = home.file("likely.svg");
    const std::vector<std::string> args{"chart", "--color", "likely",    "--time",
                                        "07:10", "--date",  "2025-12-15"};
    const auto with = [&args](std::vector<std::string> more) {
        more.insert(more.begin(), args.begin(), args.end());
        return more;
    };
    const CliRun r = imported(with({"--from", "athens", "--out", svg}));
    EXPECT_EQ(r.status, 0) << (r.err.empty() ? "" : r.err[0]);
    EXPECT_EQ(r.out, (std::vector<std::string>{"4 broadcasts drawn into " + svg}));
    const std::string text = dbtest::readFile(svg);
    // Example Radio 43 km away by day, Strong Radio from Bavaria, Allday Radio
    // of a country without sites; Other Radio comes on at 11:00.
    for (const char *word : {"likely heard in Athens at 07:10", ">Likely here<", ">Strong<",
                             ">Site unknown<", ">Off the air at 07:10<", "now 07:10"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_EQ(text.find(">English<"), std::string::npos);

    dbtest::writeFile(home.file("ondalis.ini"), "[Location]\r\nCity=Athens\r\n");
    const std::string again = home.file("again.svg");
    EXPECT_EQ(run(with({"--out", again})).status, 0);
    EXPECT_EQ(dbtest::readFile(again), text);

    // Errors: one line, status 2, no picture.
    dbtest::writeFile(home.file("ondalis.ini"), "");
    const std::string none = home.file("none.svg");
    expectfailure(run(with({"--out", none})), "--color likely needs the listener's place");
    expectfailure(run(with({"--from", "Gotham", "--out", none})), "unknown city \"Gotham\"");
    expectfailure(
        run({"chart", "--color", "likely", "--from", "athens", "--time", "", "--out", none}),
        "--color likely reckons at a time");
    expectfailure(run(with({"--from", "athens", "--sunspots", "400", "--out", none})),
                  "--sunspots needs a number from 0 to 300");
    expectfailure(run({"map", "--color", "likely", "--from", "athens", "--out", none}),
                  "the map colours by language or class");
    EXPECT_FALSE(fs::exists(none));
}

TEST_F(Cli, BookmarksOfTheQueryAndOfTheNextHours) {
    // On the air at 07:10: two stations on 6070 at one time become one bookmark.
    const std::string json = home.file("bookmarks.json");
    const CliRun r = imported(
        {"bookmarks", "--format", "openwebrx", "--time", "07:10", "--decode-lang", "--out", json});
    EXPECT_EQ(r.status, 0) << (r.err.empty() ? "" : r.err[0]);
    EXPECT_EQ(r.out, (std::vector<std::string>{"2 bookmarks (3 broadcasts) written to " + json}));
    const nlohmann::json list = nlohmann::json::parse(dbtest::readFile(json));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["frequency"], 6070000);
    EXPECT_EQ(list[0]["name"], "Example Radio (0600-0800) / Strong Radio (0700-0730)");
    EXPECT_EQ(list[0]["modulation"], "am");
    EXPECT_EQ(list[1]["frequency"], 6070500);
    EXPECT_EQ(list[1]["name"], "Allday Radio (0000-2400)");

    // From 10:00 for two hours: the all-day broadcast and the one at 11:00,
    // not the morning ones; Gqrx's lines with the languages as tags.
    const std::string csv = home.file("gqrx.csv");
    const CliRun g = run({"bookmarks", "--format", "gqrx", "--time", "10:00", "--next-hours", "2",
                          "--decode-lang", "--out", csv});
    EXPECT_EQ(g.status, 0) << (g.err.empty() ? "" : g.err[0]);
    const std::string text = dbtest::readFile(csv);
    EXPECT_NE(text.find("     6070500; Allday Radio (0000-2400) ; AM"), std::string::npos) << text;
    EXPECT_NE(text.find("     9420000; Other Radio (1100-1300)  ; AM"), std::string::npos) << text;
    EXPECT_EQ(text.find("Example Radio"), std::string::npos);
    EXPECT_NE(text.find("\nEnglish             ; #"), std::string::npos) << text;
    EXPECT_NE(text.find("; French\n"), std::string::npos) << text;
}

TEST_F(Cli, BookmarkErrors) {
    expectfailure(run({"bookmarks", "--format", "csv", "--out", home.file("b.csv")}), "dbase.lst");
    EXPECT_FALSE(fs::exists(home.file("b.csv")));
    expectfailure(run({"bookmarks", "--out", home.file("b.csv")}), "--format");
    expectfailure(run({"bookmarks", "--format", "xml", "--out", home.file("b.csv")}), "xml");
    // A file that cannot be written: the previous one stays whole.
    dbtest::writeFile(home.file("keep.json"), "[]\n");
    fs::create_directory(home.file("adir"));
    expectfailure(
        imported({"bookmarks", "--format", "sdrpp", "--time", "", "--out", home.file("adir")}),
        "Cannot write " + home.file("adir") + ": ");
    expectfailure(run({"bookmarks", "--format", "sdrpp", "--out", home.file("no/where.json")}),
                  "Cannot create " + home.file("no/where.json"));
    expectfailure(run({"bookmarks", "--format", "csv", "--time", "", "--next-hours", "3", "--out",
                       home.file("b.csv")}),
                  "--next-hours counts from a time");
    EXPECT_EQ(dbtest::readFile(home.file("keep.json")), "[]\n");
}

TEST_F(Cli, ChartErrors) {
    expectfailure(run({"chart", "--out", home.file("x.svg")}), "dbase.lst");
    EXPECT_FALSE(fs::exists(home.file("x.svg")));
    expectfailure(run({"chart"}), "--out");
    expectfailure(run({"chart", "--out", home.file("x.pdf")}), "x.pdf");
    expectfailure(run({"chart", "--color", "red", "--out", home.file("x.svg")}), "red");
    for (const char *size : {"100x100", "1200", "x800", "1200x", "12a0x800", "20000x800"})
        expectfailure(run({"chart", "--size", size, "--out", home.file("x.svg")}), size);
    expectfailure(run({"chart", "--name", "Radio", "--out", home.file("x.svg")}), "--name");
    expectfailure(run({"chart", "--most-probable", "--out", home.file("x.svg")}),
                  "--most-probable");
    expectfailure(run({"find", "--out", home.file("x.svg")}), "chart");
    run({"import", home.file("sked.csv")});
    expectfailure(run({"chart", "--low", "99999999999", "--out", home.file("x.svg")}),
                  "99999999999");
    expectfailure(run({"chart", "--out", home.file("nowhere/x.svg")}), "nowhere/x.svg");
}

// The map of a query: one marker per distinct known site of its rows (as the
// core's own site lookup finds them), one path from each to the place given,
// the terminator; the PNG of the same; the errors of what it needs.
TEST_F(Cli, MapOfTheQuery) {
    const char kSites[] =
        "GRC|k|38.3833|23.6000|Kestrel Hill\r\nD||52.6500|12.9167|Northfield\r\n"
        "D|b|49.0000|11.0000|Southfield\r\n";
    dbtest::writeFile(home.file("sites.lst"), kSites);
    dbtest::writeFile(home.file("coord.dat"), "Athens,GRC,23.7E,38.0N\r\n");
    const std::string svg = home.file("map.svg"), png = home.file("map.png");
    expectfailure(imported({"map", "--out", svg}), "coastlines.lst");
    EXPECT_FALSE(fs::exists(svg));
    dbtest::writeFile(home.file("coastlines.lst"),
                      dbtest::readFile(ONDALIS_FIXTURES "/map/outline.lst"));

    // Every row of the schedule (no time test): the core's sites of them.
    const SiteList sites = readSiteFileText(kSites);
    std::set<std::pair<double, double>> places;
    std::size_t without = 0;
    for (const auto &[itu, remarks] : std::vector<std::pair<std::string, std::string>>{
             {"GRC", "k"}, {"D", "b"}, {"XYZ", ""}, {"GRC", "/D"}}) {
        const SiteMatch m = matchSite(sites, itu, remarks);
        if (m.site && m.site->where)
            places.insert({m.site->where->lat, m.site->where->lon});
        else
            ++without;
    }
    ASSERT_EQ(places.size(), 3u);
    const auto markersOf = [](const std::string &text) {
        // The markers' squares and their middles.
        std::vector<std::pair<double, double>> middles;
        const std::regex rect(
            R"re(<rect[^>]* x="([-0-9.]+)" y="([-0-9.]+)" width="7" height="7")re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), rect);
             it != std::sregex_iterator(); ++it)
            middles.push_back({std::stod((*it)[1]) + 3.5, std::stod((*it)[2]) + 3.5});
        return middles;
    };
    const auto pathsFrom = [](const std::string &text, std::pair<double, double> at) {
        int n = 0;
        const std::regex path(R"re(<path[^>]* d="M([-0-9.]+),([-0-9.]+) )re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), path);
             it != std::sregex_iterator(); ++it)
            n += std::fabs(std::stod((*it)[1]) - at.first) < 0.01 &&
                 std::fabs(std::stod((*it)[2]) - at.second) < 0.01;
        return n;
    };
    for (const char *projection : {"world", "azimuthal"}) {
        SCOPED_TRACE(projection);
        const CliRun r = run(
            {"map", "--time", "", "--from", "athens", "--projection", projection, "--out", svg});
        ASSERT_EQ(r.status, 0) << (r.err.empty() ? "" : r.err[0]);
        EXPECT_EQ(r.out, std::vector<std::string>{"3 sites and 3 broadcasts drawn into " + svg +
                                                  "; 1 row without a known site"});
        const std::string text = dbtest::readFile(svg);
        const auto markers = markersOf(text);
        EXPECT_EQ(markers.size(), places.size());
        for (const auto &m : markers)
            EXPECT_EQ(pathsFrom(text, m), 1) << m.first << "," << m.second;
        // No time test, no terminator; at a time, the terminator and the greyline.
        EXPECT_EQ(text.find("stroke=\"#c86e00\""), std::string::npos);
        const CliRun t = run({"map", "--time", "07:10", "--date", "2025-12-15", "--from", "athens",
                              "--projection", projection, "--out", svg});
        EXPECT_EQ(t.out, std::vector<std::string>{"2 sites and 2 broadcasts drawn into " + svg +
                                                  "; 1 row without a known site"});
        const std::string timed = dbtest::readFile(svg);
        EXPECT_NE(timed.find("stroke=\"#c86e00\""), std::string::npos);
        EXPECT_NE(timed.find("stroke=\"#fac878\""), std::string::npos);
        EXPECT_EQ(markersOf(timed).size(), 2u);
    }
    // Without a place: the markers, no paths; the PNG draws the same.
    const CliRun plain = run({"map", "--time", "", "--out", svg});
    EXPECT_EQ(plain.status, 0);
    const std::string text = dbtest::readFile(svg);
    ASSERT_EQ(markersOf(text).size(), 3u);
    for (const auto &m : markersOf(text)) EXPECT_EQ(pathsFrom(text, m), 0);
    const CliRun p =
        run({"map", "--time", "", "--color", "class", "--size", "800x600", "--out", png});
    EXPECT_EQ(p.out, std::vector<std::string>{"3 sites and 3 broadcasts drawn into " + png +
                                              "; 1 row without a known site"});
    EXPECT_EQ(dbtest::readFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");

    expectfailure(run({"map", "--projection", "azimuthal", "--out", svg}), "listener's place");
    expectfailure(run({"map", "--projection", "mercator", "--out", svg}), "mercator");
    expectfailure(run({"map", "--from", "Atlantis", "--out", svg}), "Atlantis");
    expectfailure(run({"map", "--out", home.file("map.pdf")}), "map.pdf");
    expectfailure(run({"map"}), "--out");
    expectfailure(run({"chart", "--projection", "world", "--out", svg}), "--projection");
    fs::remove(home.file("sites.lst"));
    expectfailure(run({"map", "--out", svg}), "sites.lst");
}

// The places: the site fields from the listener's place, "Likely here" with its
// reasons, the sites command, and the errors of a place that cannot be found.
TEST_F(Cli, PlacesSitesAndLikely) {
    const char kSites[] =
        "GRC|k|38.3833|23.6000|Kestrel Hill\r\nD||52.6500|12.9167|Northfield\r\n"
        "D|b|49.0000|11.0000|Southfield\r\nD|x|||Unknown site\r\n";
    dbtest::writeFile(home.file("sites.lst"), kSites);
    dbtest::writeFile(home.file("coord.dat"),
                      "Athens,GRC,23.7E,38.0N\r\nAtlantis,XYZ,far,away\r\n");
    const std::vector<std::string> athens = {"--from", "athens", "--date", "2025-12-15"};
    const auto with = [&](std::vector<std::string> args, const std::vector<std::string> &more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const CliRun plain = imported({"find", "--time", "07:10", "--format", "delimited"});
    const CliRun placed =
        run(with({"find", "--time", "07:10", "--format", "delimited", "--sites"}, athens));
    EXPECT_EQ(placed.status, 0) << (placed.err.empty() ? "" : placed.err[0]);
    ASSERT_EQ(placed.out.size(), plain.out.size());
    // The lines of the plain query, three fields behind.
    for (std::size_t i = 0; i < plain.out.size(); ++i)
        EXPECT_EQ(placed.out[i].rfind(plain.out[i] + "|", 0), 0u) << placed.out[i];
    const auto fields = [](const std::string &line) {
        std::vector<std::string> f;
        std::string rest = line;
        while (!rest.empty() || !f.empty()) {
            const std::size_t bar = rest.find('|');
            f.push_back(rest.substr(0, bar));
            if (bar == std::string::npos) break;
            rest = rest.substr(bar + 1);
        }
        return f;
    };
    const std::vector<std::string> greek = fields(placed.out[0]);
    ASSERT_EQ(greek.size(), 13u);
    EXPECT_EQ(greek[10], "Kestrel Hill");
    EXPECT_NEAR(std::stoi(greek[11]), 43, 3);  // about 43 km north of Athens
    EXPECT_NEAR(std::stoi(greek[12]), 348, 5);
    EXPECT_EQ(fields(placed.out[2])[10], "");  // XYZ: no site known
    EXPECT_EQ(fields(placed.out[2])[11], "");

    // Likely here: of 6070.0 the station 43 km away, not the class 3 one
    // 1,500 km away; 6070.5 keeps its one station, whose site is unknown.
    const CliRun likely = run(
        with({"find", "--time", "07:10", "--format", "delimited", "--likely", "--sites"}, athens));
    ASSERT_EQ(likely.out.size(), 2u) << (likely.err.empty() ? "" : likely.err[0]);
    EXPECT_EQ(likely.out[0].rfind(" 6070.0| Example Radio|", 0), 0u) << likely.out[0];
    EXPECT_NE(likely.out[0].find("|Kestrel Hill|"), std::string::npos);
    EXPECT_NE(likely.out[0].find("|43 km, daylight path, below MUF"), std::string::npos)
        << likely.out[0];
    EXPECT_EQ(likely.out[1].rfind(" 6070.5| Allday Radio|", 0), 0u) << likely.out[1];
    EXPECT_NE(likely.out[1].find("|site unknown"), std::string::npos) << likely.out[1];
    const CliRun table = run(with({"find", "--time", "07:10", "--likely", "--sites"}, athens));
    EXPECT_NE(table.out[0].find(" Site "), std::string::npos) << table.out[0];
    expectheadingoverrows(table.out);

    // when --from: the analysis, then the hours the path is open.
    const CliRun plainWhen = run({"when", "--time", "07:10", "--row", "1"});
    const CliRun when = run(with({"when", "--time", "07:10", "--row", "1"}, athens));
    ASSERT_EQ(when.out.size(), plainWhen.out.size() + 1);
    EXPECT_EQ(std::vector<std::string>(when.out.begin(), when.out.end() - 1), plainWhen.out);
    EXPECT_EQ(when.out.back().rfind("Path open here (below MUF, little absorption): ", 0), 0u)
        << when.out.back();
    EXPECT_EQ(run(with({"when", "--time", "07:10", "--row", "3"}, athens)).out.back(),
              "Path open here: the transmitter site is unknown");

    // The place of the settings when no --from is given.
    dbtest::writeFile(home.file("ondalis.ini"),
                      "[Location]\r\nLatitude=38.0\r\nLongitude=23.7\r\n");
    const CliRun set = run({"find", "--time", "07:10", "--format", "delimited", "--sites"});
    EXPECT_EQ(set.out, placed.out);

    // The sites command.
    const CliRun one = run({"sites", "--from", "38.0,23.7", "D-b"});
    ASSERT_EQ(one.out.size(), 2u);
    EXPECT_EQ(one.out[0], "From 38.0000,23.7000");
    const std::vector<std::string> site = fields(one.out[1]);
    ASSERT_EQ(site.size(), 6u) << one.out[1];
    EXPECT_EQ(site[0] + "|" + site[1] + "|" + site[2] + "|" + site[5],
              "D-b|49.0000|11.0000|Southfield");
    EXPECT_NEAR(std::stoi(site[3]), 1560, 60);  // Athens to Bavaria
    EXPECT_GT(std::stoi(site[4]), 300);         // north-west
    EXPECT_LT(std::stoi(site[4]), 340);
    dbtest::writeFile(home.file("ondalis.ini"), "");
    EXPECT_EQ(run({"sites", "D"}).out,
              (std::vector<std::string>{"D|52.6500|12.9167|Northfield",
                                        "D-b|49.0000|11.0000|Southfield", "D-x|||Unknown site"}));
    dbtest::writeFile(
        home.file("README.TXT"),
        "   IV) Transmitter site codes.\r\n   AAA: Northfield 26S35-28E08 except:\r\n"
        "        ct-Cape Point 33S41-18E42\r\n        j-Hilltop 26S07'40\"-28E12'20\"\r\n"
        "   BBB: k-Kestrel 34N32-69E20\r\n");
    // A foreign file is refused and sites.lst kept.
    expectfailure(run({"sites", "import", home.file("sked.csv")}), "no transmitter-site list");
    EXPECT_EQ(dbtest::readFile(home.file("sites.lst")), kSites);
    const CliRun imported = run({"sites", "import", home.file("README.TXT")});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.out, (std::vector<std::string>{"4 sites of 2 countries (0 without "
                                                      "coordinates) written to " +
                                                      home.file("sites.lst")}));

    // Errors: one line, status 2.
    expectfailure(run({"find", "--likely", "--from", "Gotham"}), "unknown city \"Gotham\"");
    expectfailure(run({"find", "--sites", "--from", "Atlantis"}),
                  "the coordinates of Atlantis (longitude \"far\", latitude \"away\")");
    expectfailure(run({"find", "--likely", "--from", "95,10"}), "bad coordinates \"95,10\"");
    expectfailure(run({"sites", "ZZZ"}), "no sites of country \"ZZZ\"");
    expectfailure(run({"find", "--likely"}), "--likely needs the listener's place");
    expectfailure(run({"find", "--likely", "--from", "athens", "--time", ""}),
                  "--likely reckons at a time");
    expectfailure(run({"season", "--likely"}), "season takes no query options");
}

// The reception log: an entry from a result row (with its site and distance
// from the listener's place) and one typed in UTF-8, listed with filters in
// both formats, exported as ADIF and CSV and imported into another program
// directory without duplicates; a damaged file adds nothing.
TEST_F(Cli, LogAddListExportImport) {
    dbtest::writeFile(home.file("sites.lst"), "GRC|k|38.3833|23.6000|Kestrel Hill\r\n");
    dbtest::writeFile(home.file("coord.dat"), "Athens,GRC,23.7E,38.0N\r\n");
    const CliRun fromRow = imported({"log", "add", "--row", "1", "--time", "07:10", "--date",
                                     "2026-11-03", "--sinpo", "45434", "--from", "athens"});
    EXPECT_EQ(fromRow.status, 0) << (fromRow.err.empty() ? "" : fromRow.err[0]);
    EXPECT_EQ(fromRow.out, (std::vector<std::string>{
                               "Entry 1 logged: 2026-11-03 07:10:00  6070 kHz  Example Radio  "
                               "(Kestrel Hill)"}));
    const CliRun typed = run({"log", "add", "--freq", "9420,5", "--station",
                              "R\xC3\xA1"
                              "dio \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCF\x82",
                              "--time", "1805", "--date", "2026-11-04", "--notes", "faint, \"QSB\"",
                              "--lang", "GR", "--itu", "GRC"},
                             "C.UTF-8");
    EXPECT_EQ(typed.status, 0) << (typed.err.empty() ? "" : typed.err[0]);

    const CliRun table = run({"log", "list"}, "C.UTF-8");
    ASSERT_EQ(table.out.size(), 3u);
    EXPECT_EQ(table.out[0].find("UTC"), 5u);
    EXPECT_EQ(table.out[1].rfind("  1  2026-11-03 07:10    6070  Example Radio", 0), 0u)
        << table.out[1];
    EXPECT_NE(table.out[1].find("45434  Kestrel Hill  43"), std::string::npos) << table.out[1];
    EXPECT_NE(table.out[2].find("9420.5  R\xC3\xA1"
                                "dio"),
              std::string::npos)
        << table.out[2];
    const CliRun latin1 = run({"log", "list", "--lang", "gr", "--format", "delimited"});
    ASSERT_EQ(latin1.out.size(), 1u);  // the C locale: Latin-1, "?" for what it lacks
    EXPECT_EQ(latin1.out[0].substr(0, 43),
              "2|2026-11-04 18:05:00|9420.5|R\xE1"
              "dio ?????|GR");
    for (const auto &[filter, count] :
         std::vector<std::pair<std::vector<std::string>, std::size_t>>{
             {{"--itu", "grc"}, 2},
             {{"--lang", "GR"}, 1},
             {{"--band", "49 mb"}, 1},
             {{"--low", "9000"}, 1},
             {{"--date", "2026-11-03"}, 1},
             {{"--name", "Nowhere"}, 0}}) {
        std::vector<std::string> args{"log", "list", "--format", "delimited"};
        args.insert(args.end(), filter.begin(), filter.end());
        EXPECT_EQ(run(args).out.size(), count) << filter[0] << " " << filter[1];
    }

    const std::string adi = home.file("log.adi"), csv = home.file("log.csv");
    EXPECT_EQ(run({"log", "export", "--format", "adif", "--out", adi}).out,
              (std::vector<std::string>{"2 entries written to " + adi}));
    const std::string text = dbtest::readFile(adi);
    EXPECT_NE(text.find("<CALL:13>Example Radio <RST_RCVD:5>45434 "), std::string::npos) << text;
    EXPECT_NE(text.find("<FREQ:6>9.4205 <SWL:1>Y <CALL:17>R\xC3\xA1"
                        "dio \xCE\x95"),
              std::string::npos);
    EXPECT_NE(text.find("<APP_ONDALIS_SITE:12>Kestrel Hill "), std::string::npos);
    EXPECT_EQ(run({"log", "export", "--format", "csv", "--itu", "GRC", "--out", csv}).status, 0);
    EXPECT_EQ(dbtest::crlfLines(dbtest::readFile(csv))[2].substr(0, 73),
              "2026-11-04 18:05:00,9420.5,R\xC3\xA1"
              "dio \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCF\x82,GR,GRC,,,,,,\"faint, \"\"QSB\"\"\"");

    TempDir other;
    const auto into = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", other.path()});
        return cli(args);
    };
    EXPECT_EQ(into({"log", "import", adi}).out,
              (std::vector<std::string>{"2 entries imported into " + other.file("log.db")}));
    EXPECT_EQ(into({"log", "import", adi}).out,
              (std::vector<std::string>{"0 entries imported into " + other.file("log.db") +
                                        " (2 already in the log left out)"}));
    EXPECT_EQ(into({"log", "export", "--format", "csv", "--out", other.file("back.csv")}).status,
              0);
    EXPECT_EQ(run({"log", "export", "--format", "csv", "--out", home.file("all.csv")}).status, 0);
    EXPECT_EQ(dbtest::readFile(other.file("back.csv")), dbtest::readFile(home.file("all.csv")));

    dbtest::writeFile(home.file("cut.adi"), text.substr(0, text.size() - 12));
    expectfailure(into({"log", "import", home.file("cut.adi")}), "cut.adi: record 2 (at byte ");
    expectfailure(into({"log", "import", home.file("cut.adi")}), "nothing was imported");
    EXPECT_EQ(into({"log", "list", "--format", "delimited"}).out.size(), 2u);
}

// ondalis-cli log add killed with SIGKILL at any moment, again and again: the
// log opens afterwards (its integrity and foreign-key checks pass) and holds
// every entry whose command ended, and at most the ones killed besides.
TEST_F(Cli, LogAddKilledAtAnyMomentKeepsTheLogWhole) {
    std::mt19937 random(28);
    int ended = 0, started = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setenv("LC_ALL", "C", 1);
            execCli({"--home", home.path(), "log", "add", "--freq", "6070", "--station",
                     "R " + std::to_string(round), "--time", "12:00"});
        }
        ++started;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++ended;
    }
    const CliRun list = run({"log", "list", "--format", "delimited"});
    EXPECT_EQ(list.status, 0) << (list.err.empty() ? "" : list.err[0]);
    EXPECT_GE(static_cast<int>(list.out.size()), ended);
    EXPECT_LE(static_cast<int>(list.out.size()), started);
    const CliRun again =
        run({"log", "add", "--freq", "6070", "--station", "After", "--time", "12:00"});
    EXPECT_EQ(again.status, 0);
}

TEST_F(Cli, LogErrors) {
    expectfailure(imported({"log", "add", "--row", "9", "--time", "07:10"}),
                  "no result row 9: the query found 3 rows");
    expectfailure(run({"log", "import", home.file("none.adi")}),
                  "cannot read " + home.file("none.adi"));
    expectfailure(run({"log", "export", "--format", "adif", "--out", home.file("no/where.adi")}),
                  "Cannot create " + home.file("no/where.adi"));
    expectfailure(run({"log", "add", "--freq", "6070", "--station", "X", "--time", ""}),
                  "log add needs a time");
    dbtest::writeFile(home.file("log.db"), "not a database, but the user's file\n");
    expectfailure(run({"log", "list"}), "file is not a database");
    EXPECT_EQ(dbtest::readFile(home.file("log.db")), "not a database, but the user's file\n");
}

TEST_F(Cli, OverflowNamesWhatOverflowedAndWhere) {
    run({"import", home.file("sked.csv")});
    // A class of the country class table: the value, its code and the table
    // (Allday Radio of XYZ is on the air whenever the test runs).
    dbtest::writeFile(home.file("itu.ini"), "GRC|2\r\nD|3\r\nXYZ|99999999999\r\n");
    const std::string where = "\"99999999999\" of \"XYZ\" in " + home.file("itu.ini");
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"find", "--time", "07:10"}, std::vector<std::string>{"6070"},
          std::vector<std::string>{"when", "--time", "07:10", "--row", "1"}}) {
        const CliRun r = run(args);
        expectfailure(r, where);
        EXPECT_EQ(r.err[0].find("frequency limit"), std::string::npos) << r.err[0];
    }
}

TEST(CliHelp, DocumentsTheCommands) {
    const CliRun r = cli({"--help"});
    EXPECT_EQ(r.status, 0);
    std::string all;
    for (const auto &l : r.out) all += l + "\n";
    for (const char *word :
         {"import FILE",   "find",         "when",    "--row N",   "FREQUENCY",
          "--home",        "--time",       "--lang",  "--itu",     "--name",
          "--low",         "--high",       "--band",  "--class",   "--most-probable",
          "--decode-lang", "--decode-itu", "table",   "delimited", "report",
          "summary",       "rig",          "--model", "--port",    "--speed",
          "--follow",      "season",       "--date",  "--today",   "--starting-within",
          "chart",         "--out",        "--color", "--size"})
        EXPECT_NE(all.find(word), std::string::npos) << word;
}

TEST(CliHelp, NamesTheProgramDirectoryInUse) {
    TempDir home;
    struct Case {
        std::vector<std::string> args;
        std::string ondalisHome;
        std::string dir;
    };
    const Case cases[] = {
        {{"--help"}, home.path(), home.path()},
        {{"--home", "/srv/radio", "--help"}, home.path(), "/srv/radio/"},
        // The build tree holds the code lists: it is its own program directory.
        {{"--help"}, "", fs::canonical(ONDALIS_BIN_DIR).string() + "/"},
    };
    for (const Case &c : cases) {
        const CliRun r = cli(c.args, c.ondalisHome);
        EXPECT_EQ(r.status, 0);
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.back(), "Program directory in use: " + c.dir);
    }
}

// Without HOME the user's directory comes from the user database, also for a
// program linked statically, which reads /etc/passwd itself. The program is
// copied away from the code lists of the build tree, which would be its
// program directory otherwise.
TEST(CliHelp, WithoutHomeTheUsersHomeComesFromTheUserDatabase) {
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    TempDir alone;
    fs::copy_file(std::string(ONDALIS_BIN_DIR) + "/ondalis-cli", alone.file("ondalis-cli"));
    const std::string command =
        "env -u HOME -u XDG_DATA_HOME -u ONDALIS_HOME " + alone.file("ondalis-cli") + " --help";
    std::FILE *out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[4096];
    while (const std::size_t n = std::fread(buf, 1, sizeof buf, out)) text.append(buf, n);
    EXPECT_EQ(::pclose(out), 0);
    const std::vector<std::string> lines = lflines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "Program directory in use: " + std::string(user->pw_dir) + "/.local/share/ondalis/");
}

// Output that cannot be written is a failure, also for the texts that need no
// program directory.
TEST(CliHelp, OutputThatCannotBeWrittenFails) {
    TempDir io;
    for (const char *args : {"--help", "--version"}) {
        const std::string command = std::string(ONDALIS_BIN_DIR) + "/ondalis-cli " + args +
                                    " >/dev/full 2>" + io.file("err");
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        EXPECT_EQ(dbtest::readFile(io.file("err")), "ondalis-cli: cannot write the output\n")
            << args;
    }
}

TEST(CliHelp, VersionIsTheProjectsVersion) {
    const CliRun r = cli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::vector<std::string>{std::string("ondalis-cli ") + kProgramVersion});
    EXPECT_TRUE(std::regex_match(kProgramVersion, std::regex("[0-9]+(\\.[0-9]+)+")));
    const CliRun wrong = cli({"--version=2"});
    EXPECT_EQ(wrong.status, 2);
}
