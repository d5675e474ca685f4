// The Receiver section of ondalis.ini.
#include <gtest/gtest.h>

#include <string>

#include "base/inifile.h"
#include "dbtestutil.h"
#include "rig/receiversettings.h"

using namespace ondalis;

namespace {

IniFile iniWith(const dbtest::TempDir &dir, const std::string &text) {
    dbtest::writeFile(dir.file("ondalis.ini"), text);
    return IniFile(dir.file("ondalis.ini"));
}

TEST(ReceiverSettings, MissingSectionMeansNoLink) {
    dbtest::TempDir dir;
    const ReceiverSettings s = loadReceiverSettings(iniWith(dir, "[Window]\r\nW=800\r\n"));
    EXPECT_EQ(s, ReceiverSettings{});
    EXPECT_FALSE(s.linked());
    EXPECT_EQ(s.pollMs, 500);
    EXPECT_TRUE(s.follow);
}

TEST(ReceiverSettings, WrittenValuesAreReadBack) {
    dbtest::TempDir dir;
    IniFile ini(dir.file("ondalis.ini"));
    ReceiverSettings s;
    s.rig = {1020, "/dev/ttyUSB0", 9600};
    s.pollMs = 250;
    s.follow = false;
    saveReceiverSettings(ini, s);
    ini.save();
    EXPECT_EQ(dbtest::readFile(dir.file("ondalis.ini")),
              "[Receiver]\r\nModel=1020\r\nPort=/dev/ttyUSB0\r\nSpeed=9600\r\nPoll=250\r\n"
              "Follow=0\r\n");
    EXPECT_EQ(loadReceiverSettings(IniFile(dir.file("ondalis.ini"))), s);
}

TEST(ReceiverSettings, DamagedValuesGiveTheirDefaults) {
    struct Case {
        std::string lines;
        ReceiverSettings expected;
    } cases[] = {
        {"Model=abc\r\nSpeed=fast\r\nPoll=\r\nFollow=yes\r\n", {}},
        {"Model=-3\r\nSpeed=-9600\r\nPoll=-1\r\n", {}},
        {"Model=2\r\nPort=localhost:4532\r\nPoll=10\r\n", {{2, "localhost:4532", 0}, 500, true}},
        {"Model=2\r\nPoll=3600000\r\n", {{2, "", 0}, 500, true}},
        {"Model=2\r\nPoll=50\r\nFollow=0\r\n", {{2, "", 0}, 50, false}},
    };
    for (const Case &c : cases) {
        dbtest::TempDir dir;
        EXPECT_EQ(loadReceiverSettings(iniWith(dir, "[Receiver]\r\n" + c.lines)), c.expected)
            << c.lines;
    }
}

TEST(ReceiverSettings, WithoutALinkTheFileStaysAsItWas) {
    dbtest::TempDir dir;
    const std::string before = "[Window]\r\nW=800\r\n";
    IniFile ini = iniWith(dir, before);
    saveReceiverSettings(ini, loadReceiverSettings(ini));
    EXPECT_EQ(ini.text(), before);
}

TEST(ReceiverSettings, ALinkTurnedOffIsWrittenAsModelZero) {
    dbtest::TempDir dir;
    IniFile ini = iniWith(dir, "[Receiver]\r\nModel=2\r\nPort=127.0.0.1:4532\r\n");
    ReceiverSettings s = loadReceiverSettings(ini);
    s.rig.model = 0;
    saveReceiverSettings(ini, s);
    EXPECT_EQ(loadReceiverSettings(ini).rig, (RigPort{0, "127.0.0.1:4532", 0}));
    EXPECT_NE(ini.text().find("Model=0\r\n"), std::string::npos);
}

}  // namespace

// The section is read and written from one list of its keys: the files and the
// settings are those of the hand-kept reading and writing it replaced, kept as
// fixtures (tests/fixtures/settings/receiver-*).
TEST(ReceiverSettings, FilesAndValuesAsBefore) {
    const std::string fixtures = ONDALIS_FIXTURES "/settings/";
    ReceiverSettings linked;
    linked.rig = {2, "localhost:4532", 0};
    ReceiverSettings changed;
    changed.rig = {1035, "/dev/ttyUSB0", 38400};
    changed.pollMs = 250;
    changed.follow = false;
    struct Save {
        const char *input;  // nullptr: no file yet
        ReceiverSettings settings;
        const char *expected;
    };
    for (const Save &c : {Save{nullptr, linked, "receiver-saved-linked.ini"},
                          Save{"existing.ini", changed, "receiver-existing-saved-changed.ini"},
                          Save{"existing.ini", {}, "receiver-existing-saved-unlinked.ini"}}) {
        dbtest::TempDir dir;
        IniFile ini(c.input ? iniWith(dir, dbtest::readFile(fixtures + c.input))
                            : IniFile(dir.file("ondalis.ini")));
        saveReceiverSettings(ini, c.settings);
        ini.save();
        EXPECT_EQ(dbtest::readFile(dir.file("ondalis.ini")),
                  dbtest::readFile(fixtures + c.expected))
            << c.expected;
    }

    const auto dump = [](const ReceiverSettings &s) {
        return "model=" + std::to_string(s.rig.model) + "\nport=" + s.rig.port +
               "\nspeed=" + std::to_string(s.rig.speed) + "\npoll=" + std::to_string(s.pollMs) +
               "\nfollow=" + (s.follow ? "true" : "false") + "\n";
    };
    std::string loaded;
    for (const char *name : {"no-such-file.ini", "existing.ini", "receiver-damaged.ini",
                             "receiver-existing-saved-changed.ini"})
        loaded +=
            "## " + std::string(name) + "\n" + dump(loadReceiverSettings(IniFile(fixtures + name)));
    EXPECT_EQ(loaded, dbtest::readFile(fixtures + "receiver-loaded.txt"));
}
