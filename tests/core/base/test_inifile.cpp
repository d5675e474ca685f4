#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "base/inifile.h"
#include "base/numbertext.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class Ini : public ::testing::Test {
  protected:
    fs::path dir;
    std::string path;
    char savedMark = decimalMark();
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-ini-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / "ondalis.ini").string();
    }
    void TearDown() override {
        setDecimalMark(savedMark);
        fs::remove_all(dir);
    }
    void put(const std::string &content) { std::ofstream(path, std::ios::binary) << content; }
    std::string get() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(Ini, MissingFileGivesDefaults) {
    IniFile ini(path);
    EXPECT_EQ(ini.readString("A", "k", "def"), "def");
    EXPECT_EQ(ini.readInteger("A", "k", 7), 7);
    EXPECT_TRUE(ini.readBool("A", "k", true));
    EXPECT_EQ(ini.readFloat("A", "k", 1.5), 1.5);
    EXPECT_FALSE(fs::exists(path));  // reading never creates the file
}

TEST_F(Ini, ReadsSectionsKeysWithBlanksAndCase) {
    put("[Appearance]\r\nHide panel=1\r\n  Color = -16777201 \r\n[Window]\nW=700\n[window]\nW=5\n");
    IniFile ini(path);
    EXPECT_TRUE(ini.readBool("Appearance", "Hide panel", false));
    EXPECT_EQ(ini.readInteger("Appearance", "Color", 0), -16777201);
    EXPECT_EQ(ini.readInteger("appearance", "COLOR", 0), -16777201);
    EXPECT_EQ(ini.readInteger("Window", "W", 800), 700);  // the first section of a name
    EXPECT_TRUE(ini.sectionExists("WINDOW"));
    EXPECT_TRUE(ini.valueExists("Window", "w"));
    EXPECT_FALSE(ini.valueExists("Window", "H"));
}

TEST_F(Ini, ValueReading) {
    put("[S]\nb0=0\nb2=2\nbneg=-1\nbtext=true\nint=  42 \nhex=0x1F\ndollar=$FF\nbig=99999999999\n"
        "junk=12abc\nempty=\nf1=2.5\nf2=2,5\nf3=-3.5e1\nfbad=2.5x\nfnan=nan\ns=a=b\n");
    IniFile ini(path);
    EXPECT_FALSE(ini.readBool("S", "b0", true));
    EXPECT_TRUE(ini.readBool("S", "b2", false));
    EXPECT_TRUE(ini.readBool("S", "bneg", false));
    EXPECT_FALSE(ini.readBool("S", "btext", false));  // not an integer: the default
    EXPECT_TRUE(ini.readBool("S", "btext", true));
    struct Case {
        const char *key;
        int32_t value;
    };
    const Case ints[] = {{"int", 42}, {"hex", 31},  {"dollar", 255},
                         {"big", -9}, {"junk", -9}, {"empty", -9}};
    for (const auto &c : ints) EXPECT_EQ(ini.readInteger("S", c.key, -9), c.value) << c.key;

    setDecimalMark('.');
    EXPECT_EQ(ini.readFloat("S", "f1", 0), 2.5);
    EXPECT_EQ(ini.readFloat("S", "f2", 0), 0);
    EXPECT_EQ(ini.readFloat("S", "f3", 0), -35);
    EXPECT_EQ(ini.readFloat("S", "fbad", 9), 9);
    EXPECT_EQ(ini.readFloat("S", "fnan", 9), 9);
    setDecimalMark(',');
    EXPECT_EQ(ini.readFloat("S", "f1", 0), 2.5);
    EXPECT_EQ(ini.readFloat("S", "f2", 0), 2.5);
    EXPECT_EQ(ini.readString("S", "s", ""), "a=b");  // split at the first "="
}

TEST_F(Ini, DamagedFileNeverFails) {
    // A NUL byte inside a line, from a literal that holds it.
    using namespace std::string_literals;
    put("garbage line\n[Open section\nno equals here\n=novalue\n\x01\x02\xff\n"
        "[Good]\nk=1\n[]\nx=2\n[Bad\n\0zz=3\n"s);
    IniFile ini(path);
    EXPECT_EQ(ini.readInteger("Good", "k", 0), 1);
    EXPECT_EQ(ini.readInteger("Open section", "no equals here", 5), 5);
    EXPECT_EQ(ini.readInteger("", "x", 0), 2);
    ini.writeInteger("Good", "k", 3);
    ini.save();
    IniFile again(path);
    EXPECT_EQ(again.readInteger("Good", "k", 0), 3);
    // The damaged lines are still there.
    EXPECT_NE(get().find("garbage line\r\n"), std::string::npos);
    EXPECT_NE(get().find("no equals here\r\n"), std::string::npos);
}

TEST_F(Ini, WritePreservesUnknownSectionsAndKeys) {
    put("; comment\n[Other program]\nfoo=bar\n\n[Window]\nW=1\nExtra=keep me\n\n[Tail]\nz=9\n");
    IniFile ini(path);
    ini.writeInteger("Window", "W", 700);
    ini.writeInteger("Window", "H", 500);  // new key after the section's last key
    ini.writeString("New", "key with blanks", "v");
    ini.updateFile();
    EXPECT_EQ(
        get(),
        "; comment\r\n[Other program]\r\nfoo=bar\r\n\r\n[Window]\r\nW=700\r\nExtra=keep me\r\n"
        "H=500\r\n\r\n[Tail]\r\nz=9\r\n\r\n[New]\r\nkey with blanks=v\r\n");
}

TEST_F(Ini, RoundTripOfEveryType) {
    setDecimalMark(',');
    {
        IniFile ini(path);
        ini.writeString("S", "text", "  Latin \xe9 text  ");
        ini.writeString("S", "lines", "one\r\ntwo");  // no way to break the file
        ini.writeInteger("S", "neg", -16777201);
        ini.writeInteger("S", "max", INT32_MAX);
        ini.writeBool("S", "t", true);
        ini.writeBool("S", "f", false);
        ini.writeFloat("S", "half", 5.5);
        ini.writeFloat("S", "whole", 2);
        ini.writeFloat("S", "tiny", -0.125);
        ini.save();
    }
    EXPECT_NE(get().find("t=1\r\nf=0\r\nhalf=5,5\r\nwhole=2\r\ntiny=-0,125\r\n"),
              std::string::npos);
    IniFile ini(path);
    EXPECT_EQ(ini.readString("S", "text", ""), "Latin \xe9 text");
    EXPECT_EQ(ini.readString("S", "lines", ""), "one  two");
    EXPECT_EQ(ini.readInteger("S", "neg", 0), -16777201);
    EXPECT_EQ(ini.readInteger("S", "max", 0), INT32_MAX);
    EXPECT_TRUE(ini.readBool("S", "t", false));
    EXPECT_FALSE(ini.readBool("S", "f", true));
    EXPECT_EQ(ini.readFloat("S", "half", 0), 5.5);
    EXPECT_EQ(ini.readFloat("S", "whole", 0), 2);
    EXPECT_EQ(ini.readFloat("S", "tiny", 0), -0.125);
    ini.eraseKey("S", "t");
    EXPECT_TRUE(ini.readBool("S", "t", true));
}

TEST_F(Ini, SaveFailureRaises) {
    IniFile nowhere((dir / "missing" / "ondalis.ini").string());
    nowhere.writeInteger("A", "k", 2);
    EXPECT_THROW(nowhere.save(), IoError);

    // The name is taken by a directory: the rename fails and nothing is left behind.
    const fs::path taken = dir / "taken";
    fs::create_directories(taken / "inside");
    IniFile ini(taken.string());
    ini.writeInteger("A", "k", 2);
    EXPECT_THROW(ini.save(), IoError);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
