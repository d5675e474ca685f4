// The one list of ondalis.ini's keys that the load and the save run over: the
// files written and the settings read are those of the two hand-kept lists it
// replaced, kept as fixtures (tests/fixtures/settings: the same files saved,
// and loaded.txt, what was read from each input).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "dbtestutil.h"
#include "settings/settings.h"
#include "settingsdump.h"

using namespace ondalis;

using dbtest::readFile;
using dbtest::TempDir;

namespace {

const std::string kFixtures = ONDALIS_FIXTURES "/settings/";

// The part of loaded.txt that follows "## name".
std::string loadedPart(const std::string &name) {
    const std::string all = readFile(kFixtures + "loaded.txt");
    const std::string head = "## " + name + "\n";
    const std::size_t from = all.find(head);
    if (from == std::string::npos) return "(" + name + " not in loaded.txt)";
    const std::size_t start = from + head.size();
    return all.substr(start, all.find("## ", start) - start);
}

}  // namespace

TEST(SettingsKeys, SavedFilesAsBefore) {
    const char savedMark = decimalMark();
    setDecimalMark('.');
    struct Case {
        const char *input;  // nullptr: no file yet
        bool changed;       // every field off its default, else the defaults
        const char *expected;
    };
    const Case cases[] = {
        {nullptr, false, "saved-defaults.ini"},
        {nullptr, true, "saved-changed.ini"},
        {"existing.ini", false, "existing-saved-defaults.ini"},
        {"existing.ini", true, "existing-saved-changed.ini"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string path = dir.file("ondalis.ini");
        if (c.input) std::filesystem::copy_file(kFixtures + c.input, path);
        IniFile ini(path);
        saveSettings(ini, c.changed ? settingstest::changedSettings() : Settings());
        ini.save();
        EXPECT_EQ(readFile(path), readFile(kFixtures + c.expected)) << c.expected;
    }
    setDecimalMark(savedMark);
}

TEST(SettingsKeys, ReadAsBefore) {
    // A file kept by hand, one with a damaged or out-of-range value for every
    // key, one the close wrote, and none at all.
    for (const char *name :
         {"no-such-file.ini", "existing.ini", "damaged.ini", "saved-changed.ini"})
        EXPECT_EQ(settingstest::dump(loadSettings(IniFile(kFixtures + name))), loadedPart(name))
            << name;
}

TEST(SettingsKeys, EachKeyOnceAndReadBackAsWritten) {
    // The file matches keys ignoring case: no two entries may name one key.
    std::set<std::pair<std::string, std::string>> seen;
    for (const SettingsKey &k : settingsKeys())
        EXPECT_TRUE(seen.insert({toUpperAscii(k.section), toUpperAscii(k.key)}).second)
            << k.section << "/" << k.key;

    // What the close writes, start-up reads back: each key's field, the
    // written-only ones aside, which keep their defaults.
    TempDir dir;
    IniFile ini(dir.file("ondalis.ini"));
    Settings changed = settingstest::changedSettings();
    saveSettings(ini, changed);
    Settings back = loadSettings(ini);
    Settings defaults;
    for (const SettingsKey &k : settingsKeys()) {
        std::visit(
            [&](const auto &field) {
                if (k.use == SettingsKey::Use::WrittenOnly)
                    EXPECT_EQ(field(back), field(defaults)) << k.key;
                else
                    EXPECT_EQ(field(back), field(changed)) << k.key;
            },
            k.field);
        if (k.stored) {
            EXPECT_TRUE(k.stored(back)) << k.key;
        }
    }
}
