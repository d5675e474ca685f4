#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/errors.h"
#include "base/programdir.h"
#include "settings/suitesettings.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class Suite : public ::testing::Test {
  protected:
    fs::path dir;
    std::string saved = programDir();
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-rg-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        setProgramDir(dir.string());
    }
    void TearDown() override {
        setProgramDir(saved);
        fs::remove_all(dir);
    }
};

}  // namespace

TEST_F(Suite, LookValues) {
    initSuiteSettings();
    EXPECT_EQ(SuiteSettings::windowColor(), -16777201);
    EXPECT_EQ(SuiteSettings::textColor(), 0);
    EXPECT_EQ(SuiteSettings::fontSize(), 9);
    EXPECT_EQ(SuiteSettings::buttonTextColor(), 0);
    EXPECT_EQ(SuiteSettings::settingsFile(), dir.string() + "/Rigo_.ini");
}

TEST_F(Suite, MissingSettingsGiveDataDirectory) {
    initSuiteSettings();
    EXPECT_EQ(SuiteSettings::workDir(), dir.string() + "/Data/");
    EXPECT_TRUE(fs::is_directory(dir / "Data"));
    EXPECT_FALSE(fs::exists(dir / "Rigo_.ini"));  // only read, never written
}

TEST_F(Suite, WorkdirFromSuiteSettingsGetsTrailingSlash) {
    const std::string work = (dir / "work").string();
    std::ofstream(dir / "Rigo_.ini") << "[Preferences]\r\nWorkdir=" << work << "\r\n";
    initSuiteSettings();
    EXPECT_EQ(SuiteSettings::workDir(), work + "/");
    EXPECT_TRUE(fs::is_directory(work));
    EXPECT_FALSE(fs::exists(dir / "Data"));
}

TEST_F(Suite, UncreatableWorkdirStopsStartUp) {
    std::ofstream(dir / "Rigo_.ini") << "[Preferences]\nWorkdir=/proc/ondalis-no-such-dir\n";
    EXPECT_THROW(initSuiteSettings(), IoError);
}
