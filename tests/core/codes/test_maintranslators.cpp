#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/diaglog.h"
#include "codes/maintranslators.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class MainLists : public ::testing::Test {
  protected:
    fs::path dir;
    std::string prog;
    DiagLog log;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-mt-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        prog = dir.string() + "/";
    }
    void TearDown() override {
        log.close();
        fs::remove_all(dir);
    }
    void put(const char *name, const std::string &content) {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string logText() {
        std::ifstream in(dir / "ondalis.dia", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(MainLists, AllPresent) {
    put("lang.csv", "E|English\r\nI|Italian\r\n");
    put("itu.lst", "I|Italy\r\nD|Germany\r\n");
    put("itu.ini", "I|4\r\nD|5\r\n");
    ASSERT_TRUE(log.open(prog));
    MainTranslators t;
    EXPECT_TRUE(checkClassTable(prog, log));
    EXPECT_TRUE(loadMainTranslators(t, prog, log).empty());
    EXPECT_EQ(t.lang.translate("e", ""), "English");
    EXPECT_EQ(t.itu.translate("D", ""), "Germany");
    EXPECT_TRUE(t.reverseItu.isReverse());
    EXPECT_EQ(t.reverseItu.translate("Italy", ""), "I");
    EXPECT_EQ(t.cls.translate("D", ""), "5");
    EXPECT_EQ(t.lang.filename(), prog + "lang.csv");
    EXPECT_EQ(logText(), "");
    // The defaults of the main window's translators: an unknown code gives "".
    EXPECT_EQ(t.itu.translate("XYZ", ""), "");
}

TEST_F(MainLists, MissingLanguageListIsReportedAndLoadingGoesOn) {
    put("itu.lst", "I|Italy\r\n");
    put("itu.ini", "I|4\r\n");
    ASSERT_TRUE(log.open(prog));
    MainTranslators t;
    const auto problems = loadMainTranslators(t, prog, log);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(prog + "lang.csv"), std::string::npos);
    EXPECT_EQ(logText(), "Non trovato: " + prog + "lang.csv\r\n");
    EXPECT_EQ(t.itu.translate("I", ""), "Italy");
    EXPECT_EQ(t.reverseItu.translate("ITALY", ""), "I");
    EXPECT_EQ(t.cls.translate("I", ""), "4");
}

TEST_F(MainLists, MissingCountryListsAreLogged) {
    put("lang.csv", "E|English\r\n");
    ASSERT_TRUE(log.open(prog));
    MainTranslators t;
    EXPECT_FALSE(checkClassTable(prog, log));
    const auto problems = loadMainTranslators(t, prog, log);
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(logText(), "File mancante: " + prog + "itu.ini\r\n" + "Non trovato: " + prog +
                             "itu.lst\r\n" + "Non trovato: " + prog + "itu.ini\r\n");
    EXPECT_EQ(t.lang.translate("E", ""), "English");
    EXPECT_EQ(t.itu.translate("I", ""), "");
    EXPECT_EQ(t.reverseItu.translate("Italy", ""), "");
    EXPECT_EQ(t.cls.translate("I", ""), "");  // every class reads 0
}

TEST_F(MainLists, OnlyTheChosenListsAreLoaded) {
    // lang.csv is missing, but not chosen: nothing is looked for or logged.
    put("itu.lst", "I|Italy\r\n");
    put("itu.ini", "I|4\r\n");
    ASSERT_TRUE(log.open(prog));
    struct Case {
        TranslatorChoice which;
        bool itu, reverse, cls;
    };
    const Case cases[] = {
        {{false, false, false, true}, false, false, true},
        {{false, true, false, true}, true, false, true},
        {{false, false, true, false}, false, true, false},
    };
    for (const Case &c : cases) {
        MainTranslators t;
        EXPECT_TRUE(loadMainTranslators(t, prog, log, c.which).empty());
        EXPECT_EQ(t.lang.keyCount(), 0u);
        EXPECT_EQ(t.itu.translate("I", ""), c.itu ? "Italy" : "");
        EXPECT_EQ(t.reverseItu.translate("Italy", ""), c.reverse ? "I" : "");
        EXPECT_EQ(t.cls.translate("I", ""), c.cls ? "4" : "");
    }
    EXPECT_EQ(logText(), "");
}
