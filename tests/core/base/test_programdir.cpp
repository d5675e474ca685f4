#include "base/programdir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/errors.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

// A fresh directory under the system's temporary directory, removed at the end.
struct TempDir {
    std::string path;  // ends in "/"
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-dd-XXXXXX").string();
        path = std::string(::mkdtemp(tmpl.data())) + "/";
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void writeFile(const std::string &path, const std::string &content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> entries(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// An installation: prefix/bin/ with the executable, prefix/share/ondalis/ with
// the shipped files (a Latin-1 code list with CR LF line ends among them).
struct Installation {
    TempDir root;
    std::string bin = root.path + "prefix/bin/";
    std::string share = root.path + "prefix/share/ondalis/";
    Installation() {
        fs::create_directories(bin);
        writeFile(share + "lang.csv",
                  "FR|Fran\xe7"
                  "ais\r\nEN|English\r\n");
        writeFile(share + "bands.1st", "49 m|5900|6200\r\n");
        writeFile(share + "sample-schedule.csv", "kHz;Time(UTC)\r\n");
    }
};

const char *orNull(const std::string &s) {
    return s == "<unset>" ? nullptr : s.c_str();
}

}  // namespace

TEST(ProgramDir, InstalledShareDirIsBesideTheBinDirectory) {
    EXPECT_EQ(installedShareDir("/usr/bin/"), "/usr/share/ondalis/");
    EXPECT_EQ(installedShareDir("/home/me/.local/bin/"), "/home/me/.local/share/ondalis/");
}

TEST(ProgramDir, UserDataDirFollowsTheBaseDirectoryRule) {
    struct Case {
        std::string xdg, home, expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/me", "/x/data/ondalis/"},
        {"/x/data//", "/home/me", "/x/data/ondalis/"},
        {"<unset>", "/home/me", "/home/me/.local/share/ondalis/"},
        {"", "/home/me/", "/home/me/.local/share/ondalis/"},
        {"relative/data", "/home/me", "/home/me/.local/share/ondalis/"},  // relative: invalid
        {"<unset>", "/", "/.local/share/ondalis/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(userDataDir(orNull(c.xdg), orNull(c.home)), c.expected) << c.xdg << " " << c.home;
    // Without HOME the password database names the home directory.
    const std::string fromPasswd = userDataDir(nullptr, nullptr);
    EXPECT_EQ(fromPasswd.front(), '/');
    EXPECT_TRUE(fromPasswd.ends_with("/.local/share/ondalis/")) << fromPasswd;
}

TEST(ProgramDir, ChoosesOndalisHomeThenACopyWithCodeListsThenTheUserDataDir) {
    Installation inst;
    TempDir portable;
    writeFile(portable.path + "itu.ini", "I|1\r\n");  // one code list is enough
    TempDir dirOnly;
    fs::create_directory(dirOnly.path + "lang.csv");  // a directory is no code list
    const std::string xdg = inst.root.path + "xdg";

    struct Case {
        std::string ondalisHome, exeDir, expectedDir;
        bool userData;
        std::string shareDir;
    };
    const Case cases[] = {
        {"/srv/radio", portable.path, "/srv/radio/", false, ""},
        {"/srv/radio/", inst.bin, "/srv/radio/", false, ""},
        {"", portable.path, portable.path, false, ""},  // an empty ONDALIS_HOME is unset
        {"<unset>", portable.path, portable.path, false, ""},
        {"<unset>", inst.bin, xdg + "/ondalis/", true, inst.share},
        {"<unset>", dirOnly.path, xdg + "/ondalis/", true, ""},  // no share/ondalis there
    };
    for (const Case &c : cases) {
        const ProgramDirPlace place =
            chooseProgramDir(orNull(c.ondalisHome), c.exeDir, xdg.c_str(), "/home/me");
        EXPECT_EQ(place.dir, c.expectedDir) << c.ondalisHome << " " << c.exeDir;
        EXPECT_EQ(place.userData, c.userData) << c.exeDir;
        EXPECT_EQ(place.shareDir, c.shareDir) << c.exeDir;
    }
    // Choosing looks only: nothing was created.
    EXPECT_FALSE(fs::exists(xdg));
}

TEST(ProgramDir, FirstStartCopiesTheShippedFilesIntoANewDirectory) {
    Installation inst;
    fs::create_directory(inst.share + "tools");  // subdirectories are not data files
    writeFile(inst.share + "empty.lst", "");
    const std::string dir = inst.root.path + "home/.local/share/ondalis/";

    seedDataDir(dir, inst.share);

    EXPECT_EQ(entries(dir), (std::vector<std::string>{"bands.1st", "empty.lst", "lang.csv",
                                                      "sample-schedule.csv"}));
    for (const std::string name : {"bands.1st", "empty.lst", "lang.csv", "sample-schedule.csv"})
        EXPECT_EQ(readFile(dir + name), readFile(inst.share + name)) << name;
    // The missing parents and the directory itself are private to the user, and
    // no work directory is left beside it.
    for (const std::string level :
         {"home", "home/.local", "home/.local/share", "home/.local/share/ondalis"}) {
        struct stat st {};
        ASSERT_EQ(::stat((inst.root.path + level).c_str(), &st), 0) << level;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
    }
    EXPECT_EQ(entries(inst.root.path + "home/.local/share"), std::vector<std::string>{"ondalis"});
}

TEST(ProgramDir, LaterStartsKeepTheUsersFiles) {
    Installation inst;
    const std::string dir = inst.root.path + "data/ondalis/";
    seedDataDir(dir, inst.share);
    writeFile(dir + "lang.csv", "XX|Edited\r\n");
    fs::remove(dir + "bands.1st");                         // the program renames it to bands.ini
    writeFile(inst.share + "target.lst", "E|Europe\r\n");  // a newer installation ships more

    seedDataDir(dir, inst.share);

    EXPECT_EQ(readFile(dir + "lang.csv"), "XX|Edited\r\n");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"lang.csv", "sample-schedule.csv"}));
}

TEST(ProgramDir, ReadOnlyInstalledFilesGiveWritableCopies) {
    Installation inst;
    fs::permissions(inst.share + "lang.csv",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string dir = inst.root.path + "data/ondalis/";
    seedDataDir(dir, inst.share);
    EXPECT_NE(fs::status(dir + "lang.csv").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(ProgramDir, WithoutInstalledFilesTheDirectoryStartsEmpty) {
    TempDir root;
    for (const std::string &share : {std::string(), root.path + "missing/"}) {
        const std::string dir = root.path + "data" + std::to_string(share.size()) + "/ondalis";
        seedDataDir(dir, share);
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_TRUE(entries(dir).empty());
    }
}

TEST(ProgramDir, ADirectoryThatCannotBeMadeRaisesAndLeavesNothing) {
    Installation inst;
    writeFile(inst.root.path + "plainfile", "x");
    EXPECT_THROW(seedDataDir(inst.root.path + "plainfile/ondalis/", inst.share), IoError);
    EXPECT_THROW(seedDataDir(inst.root.path + "plainfile/sub/ondalis/", inst.share), IoError);
    EXPECT_EQ(readFile(inst.root.path + "plainfile"), "x");
}

TEST(ProgramDir, ProgramsStartingAtOnceAgreeOnOneCopy) {
    Installation inst;
    for (int i = 0; i < 50; ++i) writeFile(inst.share + "f" + std::to_string(i) + ".lst", "x\r\n");
    const std::string dir = inst.root.path + "data/ondalis/";
    std::vector<std::thread> starts;
    std::atomic<int> failures{0};
    for (int i = 0; i < 6; ++i)
        starts.emplace_back([&] {
            try {
                seedDataDir(dir, inst.share);
            } catch (const std::exception &) {
                ++failures;
            }
        });
    for (auto &t : starts) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(entries(dir), entries(inst.share));
    EXPECT_EQ(entries(inst.root.path + "data"), std::vector<std::string>{"ondalis"});
}

TEST(ProgramDir, TheBuildTreeIsItsOwnProgramDirectory) {
    // The test runs beside the build's copy of the data files.
    const char *saved = std::getenv("ONDALIS_HOME");
    const std::string savedHome = saved ? saved : "";
    ::unsetenv("ONDALIS_HOME");
    const ProgramDirPlace place = settleProgramDir("");
    EXPECT_EQ(fs::path(place.dir), fs::canonical(ONDALIS_BIN_DIR) / "");
    EXPECT_FALSE(place.userData);
    ::setenv("ONDALIS_HOME", "/srv/radio", 1);
    EXPECT_EQ(settleProgramDir("").dir, "/srv/radio/");
    if (saved)
        ::setenv("ONDALIS_HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("ONDALIS_HOME");
}
