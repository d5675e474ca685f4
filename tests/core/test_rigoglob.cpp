/*
 * Runs initrigoglob against a temporary program directory and checks the look values and the work
 * directory it settles on. The fixture redirects the program directory before each test, so a
 * settings file must be written there before initrigoglob is called.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rigoglob.h"
#include "routines2.h"

namespace fs = std::filesystem;

namespace {

class Suite : public ::testing::Test {
  protected:
    fs::path dir;
    // Read while the fixture is constructed, before SetUp changes the directory, so TearDown can
    // restore the real one.
    std::string saved = programdir();
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-rg-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer.
        dir = mkdtemp(tmpl.data());
        setprogramdir(dir.string());
    }
    void TearDown() override {
        setprogramdir(saved);
        fs::remove_all(dir);
    }
};

}  // namespace

TEST_F(Suite, LookValues) {
    initrigoglob();
    EXPECT_EQ(rigoglob::windowcolor(), -16777201);
    EXPECT_EQ(rigoglob::textcolor(), 0);
    EXPECT_EQ(rigoglob::fontsize(), 9);
    EXPECT_EQ(rigoglob::buttontextcolor(), 0);
    EXPECT_EQ(rigoglob::suitesettingsfile(), dir.string() + "/Rigo_.ini");
}

TEST_F(Suite, MissingSettingsGiveDataDirectory) {
    initrigoglob();
    EXPECT_EQ(rigoglob::workdir(), dir.string() + "/Data/");
    EXPECT_TRUE(fs::is_directory(dir / "Data"));
    EXPECT_FALSE(fs::exists(dir / "Rigo_.ini"));  // only read, never written
}

TEST_F(Suite, WorkdirFromSuiteSettingsGetsTrailingSlash) {
    const std::string work = (dir / "work").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "Rigo_.ini") << "[Preferences]\r\nWorkdir=" << work << "\r\n";
    initrigoglob();
    EXPECT_EQ(rigoglob::workdir(), work + "/");
    EXPECT_TRUE(fs::is_directory(work));
    EXPECT_FALSE(fs::exists(dir / "Data"));
}

TEST_F(Suite, UncreatableWorkdirStopsStartUp) {
    std::ofstream(dir / "Rigo_.ini") << "[Preferences]\nWorkdir=/proc/ondalis-no-such-dir\n";
    EXPECT_THROW(initrigoglob(), IoError);
}
