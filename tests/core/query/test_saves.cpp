// Every file the program writes is the old file or the new one, never part of
// either: the import's dbase.lst, code lists and coord.dat (the grid's save),
// bands.ini, the report and delimited files, Objects.csv and ondalis.ini. Each save is run against
// a full disk (a file-size limit: the old file stays whole and the error names the file and the
// reason) and killed with SIGKILL at random moments in a loop (the file is always one of the two
// whole versions, and a finished save leaves no temporary behind).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/inifile.h"
#include "base/numbertext.h"
#include "dbtestutil.h"
#include "filesizelimit.h"
#include "grid/gridmodel.h"
#include "query/query.h"
#include "query/report.h"
#include "settings/objectslist.h"
#include "station/bandfile.h"
#include "station/import.h"

using namespace ondalis;

namespace {

// The size of a version: 0 and 1 are two small versions, 2 a big one.
int linesOf(int version) {
    return version == 2 ? 12000 : 300 + 7 * version;
}

std::string scheduleText(int version) {
    std::string s =
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135\r\n";
    for (int i = 0; i < linesOf(version); ++i)
        s += std::to_string(3000 + i) + ";0600-0700;Mo-Fr;GRC;Station " + std::to_string(i) + " v" +
             std::to_string(version) + ";E;Eu;k\r\n";
    return s;
}

// Version v of a table of cols columns.
void fill(GridModel &g, int version, int cols) {
    g.setColCount(cols);
    g.setRowCount(linesOf(version) + 1);
    for (int r = 1; r <= linesOf(version); ++r)
        for (int c = 1; c < cols; ++c)
            g.setCell(c, r, "v" + std::to_string(version) + " cell " + std::to_string(r));
}

struct Save {
    const char *what;
    const char *file;  // in the program directory
    // Writes version v of the file into dir (ending in "/").
    std::function<void(const std::string &dir, int v)> run;
};

const std::vector<Save> &saves() {
    static const std::vector<Save> all = {
        {"import", "dbase.lst",
         [](const std::string &dir, int v) {
             dbtest::writeFile(dir + "sked.csv", scheduleText(v));
             DiagLog log;  // not opened: nothing is logged
             const ImportResult r =
                 importSchedule(dir + "sked.csv", log, dir, {.allowShrink = true});
             if (!r.ok) throw IoError(r.error, r.message);
         }},
        {"code list", "language.lst",
         [](const std::string &dir, int v) {
             GridModel g;
             g.setStartDataRow(1);
             fill(g, v, 3);
             g.saveToFile(dir + "language.lst");
         }},
        {"city table", "coord.dat",
         [](const std::string &dir, int v) {
             GridModel g;
             fill(g, v, 5);
             g.saveToFile(dir + "coord.dat");
         }},
        {"bands", "bands.ini",
         [](const std::string &dir, int v) {
             std::vector<Band> bands;
             for (int i = 0; i < linesOf(v); ++i)
                 bands.push_back({"band " + std::to_string(i) + " v" + std::to_string(v),
                                  std::to_string(i), std::to_string(i + v)});
             writeBandFile(dir + "bands.ini", bands);
         }},
        {"report", "report.txt",
         [](const std::string &dir, int v) {
             const QueryInputs in;
             GridModel g;
             fill(g, v, 11);
             saveReport(dir + "report.txt", g, {in, "49 mb", "1.1.2026"});
         }},
        {"delimited", "list.txt",
         [](const std::string &dir, int v) {
             GridModel g;
             fill(g, v, 11);
             saveDelimited(dir + "list.txt", g);
         }},
        {"objects", "Objects.csv",
         [](const std::string &dir, int v) {
             GridModel g;
             fill(g, v, 7);
             writeObjectsFile(dir + "Objects.csv", g);
         }},
        {"settings", "ondalis.ini",
         [](const std::string &dir, int v) {
             // The same keys in both small versions: a save keeps the keys it
             // does not write.
             IniFile ini(dir + "ondalis.ini");
             for (int i = 0; i < (v == 2 ? linesOf(v) : linesOf(0)); ++i)
                 ini.writeString("Section", "Key" + std::to_string(i), "v" + std::to_string(v));
             ini.save();
         }},
    };
    return all;
}

// Names in dir other than the file and the schedule the import reads.
std::vector<std::string> strays(const std::string &dir, const std::string &file) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n != file && n != "sked.csv") names.push_back(n);
    }
    return names;
}

// Version v of a save's file as the save writes it, made in a directory of its own.
std::string written(const Save &s, int v) {
    dbtest::TempDir dir;
    s.run(dir.path(), v);
    return dbtest::readFile(dir.file(s.file));
}

class Saves : public ::testing::Test {
  protected:
    Saves() : mark_(decimalMark()) { setDecimalMark('.'); }
    ~Saves() override { setDecimalMark(mark_); }

  private:
    char mark_;
};

}  // namespace

// A disk that fills up during the save: the old file stays whole, no temporary
// is left, and the error names the file and the system's reason.
TEST_F(Saves, FullDiskKeepsTheOldFileAndSaysWhy) {
    for (const Save &s : saves()) {
        SCOPED_TRACE(s.what);
        dbtest::TempDir dir;
        s.run(dir.path(), 0);
        const std::string old = dbtest::readFile(dir.file(s.file));
        ASSERT_FALSE(old.empty());
        ASSERT_LT(old.size(), 64 * 1024u);
        try {
            dbtest::FileSizeLimit limit(64 * 1024);
            s.run(dir.path(), 2);
            ADD_FAILURE() << "no error";
        } catch (const IoError &e) {
            EXPECT_EQ(e.code, EFBIG);
            const std::string what = e.what();
            EXPECT_NE(what.find(dir.file(s.file)), std::string::npos) << what;
            EXPECT_NE(what.find(std::strerror(EFBIG)), std::string::npos) << what;
        }
        EXPECT_EQ(dbtest::readFile(dir.file(s.file)), old);
        EXPECT_EQ(strays(dir.path(), s.file), std::vector<std::string>{});
    }
}

// A save killed at any moment leaves the old file or the new one, whole; the
// next save that finishes takes away what the killed ones left.
TEST_F(Saves, KilledSaveLeavesTheOldOrTheNewFile) {
    // At least this many kills, more (up to the most) until one came after a
    // finished save.
    constexpr int kKills = 20;
    constexpr int kMostKills = 60;
    std::mt19937 random(20260102);
    for (const Save &s : saves()) {
        SCOPED_TRACE(s.what);
        const std::string a = written(s, 0), b = written(s, 1);
        ASSERT_NE(a, b);
        dbtest::TempDir dir;
        s.run(dir.path(), 0);
        int sawNew = 0;
        for (int kill = 0; kill < kKills || (sawNew == 0 && kill < kMostKills); ++kill) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // The child saves the two versions in turn until it is killed.
                try {
                    for (int v = 1;; v = 1 - v) s.run(dir.path(), v);
                } catch (...) {
                    ::_exit(3);
                }
            }
            // Somewhere inside one of the child's saves (each takes a
            // millisecond or a few, most of it the sync); the delays only
            // spread the kills and grow for a slow disk, nothing is timed.
            const auto most = static_cast<useconds_t>(2000 + 500 * kill);
            ::usleep(std::uniform_int_distribution<useconds_t>(100, most)(random));
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status));
            const std::string now = dbtest::readFile(dir.file(s.file));
            ASSERT_TRUE(now == a || now == b) << "a partial file of " << now.size() << " bytes";
            if (now == b) ++sawNew;
        }
        EXPECT_GT(sawNew, 0) << "no kill came after a finished save";
        s.run(dir.path(), 1);
        EXPECT_EQ(dbtest::readFile(dir.file(s.file)), b);
        EXPECT_EQ(strays(dir.path(), s.file), std::vector<std::string>{});
    }
}
