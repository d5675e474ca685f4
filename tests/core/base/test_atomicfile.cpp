// Files written by way of a temporary beside them: the old file or the new one,
// never half of either; a failure names the file and the system's reason and
// leaves no temporary behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "dbtestutil.h"
#include "filesizelimit.h"

using namespace ondalis;

namespace {

// Names in dir other than those given.
std::vector<std::string> othersIn(const std::string &dir, std::vector<std::string> known) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (std::find(known.begin(), known.end(), n) == known.end()) names.push_back(n);
    }
    return names;
}

}  // namespace

TEST(AtomicFile, ReplacesTheFileKeepingItsModeAndNoTemporary) {
    dbtest::TempDir dir;
    const std::string path = dir.file("bands.ini");
    dbtest::writeFile(path, "old\r\n");
    ::chmod(path.c_str(), 0640);
    AtomicFile out(path);
    const std::string temp = out.temporaryPath();
    EXPECT_TRUE(isTemporaryNameOf(std::filesystem::path(temp).filename().string(), "bands.ini"));
    out.writeLine("MW|531|1602");
    out.write(std::string(300 * 1024, 'x'));       // more than one buffer
    EXPECT_EQ(dbtest::readFile(path), "old\r\n");  // untouched until the commit
    out.commit();
    EXPECT_TRUE(out.committed());
    EXPECT_EQ(dbtest::readFile(path), "MW|531|1602\r\n" + std::string(300 * 1024, 'x'));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_TRUE(othersIn(dir.path(), {"bands.ini"}).empty());
}

TEST(AtomicFile, NewFileGetsTheUsualModeAndALinkStaysALink) {
    dbtest::TempDir dir;
    const mode_t mask = ::umask(022);
    writeFileAtomically(dir.file("new.txt"), "a");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    dbtest::writeFile(dir.file("real.ini"), "old");
    std::filesystem::create_symlink(dir.file("real.ini"), dir.file("link.ini"));
    writeFileAtomically(dir.file("link.ini"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(dbtest::readFile(dir.file("real.ini")), "new");
    ::umask(mask);
}

TEST(AtomicFile, DiscardedWithoutCommitLeavesTheOldFile) {
    dbtest::TempDir dir;
    dbtest::writeFile(dir.file("a.lst"), "old");
    {
        AtomicFile out(dir.file("a.lst"));
        out.write("half of the new");
    }
    EXPECT_EQ(dbtest::readFile(dir.file("a.lst")), "old");
    EXPECT_TRUE(othersIn(dir.path(), {"a.lst"}).empty());
}

// Each failure keeps the old file whole, leaves no temporary, and names the
// file with the system's reason.
TEST(AtomicFile, FailuresKeepTheOldFileAndSayWhy) {
    struct Case {
        const char *what;
        std::string name;
        int code;
    };
    dbtest::TempDir dir;
    const std::string big(64 * 1024, 'n');
    const Case cases[] = {
        {"file size limit", "full.lst", EFBIG},
        {"a directory in the way", "taken", EISDIR},
        {"no such directory", "missing/x.lst", ENOENT},
    };
    dbtest::writeFile(dir.file("full.lst"), "old\r\n");
    std::filesystem::create_directory(dir.file("taken"));
    dbtest::writeFile(dir.file("taken/keep"), "x");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(c.name);
        try {
            dbtest::FileSizeLimit limit(c.code == EFBIG ? 16 * 1024 : RLIM_INFINITY);
            writeFileAtomically(path, big);
            FAIL() << "no error";
        } catch (const IoError &e) {
            EXPECT_TRUE(e.code == c.code || (c.code == EISDIR && e.code == ENOTEMPTY)) << e.code;
            const std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(std::strerror(e.code)), std::string::npos) << what;
        }
    }
    EXPECT_EQ(dbtest::readFile(dir.file("full.lst")), "old\r\n");
    EXPECT_EQ(dbtest::readFile(dir.file("taken/keep")), "x");
    EXPECT_TRUE(othersIn(dir.path(), {"full.lst", "taken"}).empty());
    EXPECT_EQ(fileErrorText("Cannot write", "/x/bands.ini", ENOSPC),
              "Cannot write /x/bands.ini: No space left on device");
}

// A temporary nobody holds was left by a killed writer and goes; one that a
// writer at work holds stays, and so do files of other names.
TEST(AtomicFile, StaleTemporariesAreRemovedLiveOnesKept) {
    dbtest::TempDir dir;
    dbtest::writeFile(dir.file("coord.dat"), "old");
    dbtest::writeFile(dir.file("coord.dat.Ab12Cd"), "killed");
    dbtest::writeFile(dir.file("coord.dat.toolong1"), "other");
    dbtest::writeFile(dir.file("coord.dat.bak"), "other");
    dbtest::writeFile(dir.file("bands.ini.Ab12Cd"), "another target's");
    EXPECT_EQ(removeStaleTemporariesOf(dir.file("coord.dat")),
              std::vector<std::string>{dir.file("coord.dat.Ab12Cd")});
    dbtest::writeFile(dir.file("coord.dat.Ef34Gh"), "killed too");
    // A writer takes away what a killed one left, and its own stays.
    AtomicFile live(dir.file("coord.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("coord.dat.Ef34Gh")));
    EXPECT_TRUE(removeStaleTemporariesOf(dir.file("coord.dat")).empty());
    EXPECT_TRUE(std::filesystem::exists(live.temporaryPath()));
    live.write("new");
    live.commit();
    EXPECT_EQ(dbtest::readFile(dir.file("coord.dat")), "new");
    EXPECT_TRUE(std::filesystem::exists(dir.file("coord.dat.toolong1")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("coord.dat.bak")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("bands.ini.Ab12Cd")));

    EXPECT_TRUE(isTemporaryNameOf("dbase.lst.x1Y2z3", "dbase.lst"));
    EXPECT_FALSE(isTemporaryNameOf("dbase.lst.x1Y2z", "dbase.lst"));
    EXPECT_FALSE(isTemporaryNameOf("dbase.lst.x1-2z3", "dbase.lst"));
    EXPECT_FALSE(isTemporaryNameOf("dbase.lstXx1Y2z3", "dbase.lst"));
}
