#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/errors.h"
#include "codes/codetranslator.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class Translator : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-tr-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes a code list with CR LF line ends and returns its path.
    std::string list(const std::vector<std::string> &lines, const char *name = "list.lst") {
        const std::string path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        for (const auto &l : lines) out << l << "\r\n";
        return path;
    }
};

struct ErrorLog {
    std::vector<int> numbers;
    std::vector<std::string> texts;  // errorString seen inside the handler
    void attach(CodeTranslator &t) {
        t.onError = [this](CodeTranslator &owner, int ernum) {
            numbers.push_back(ernum);
            texts.push_back(owner.errorString());
        };
    }
};

}  // namespace

TEST_F(Translator, Defaults) {
    CodeTranslator t;
    EXPECT_EQ(t.filename(), "");
    EXPECT_EQ(t.delimiter(), '|');
    EXPECT_FALSE(t.isReverse());
    EXPECT_FALSE(t.allowDuplicated());
    EXPECT_FALSE(t.passThrough());
    EXPECT_EQ(t.defaultString(), "");
    EXPECT_EQ(t.lastFound(), "");
    EXPECT_FALSE(t.isMultiple());
    EXPECT_EQ(t.errorString(), "");
    EXPECT_FALSE(t.onError);
    // Nothing loaded, no handler: the empty text and "Not found".
    EXPECT_EQ(t.translate("X", ""), "");
    EXPECT_EQ(t.errorString(), "Not found");
}

TEST_F(Translator, KeysAreTrimmedAndUpperCased) {
    CodeTranslator t;
    t.setFilename(list({"A|Alpha", "b|Beta", " c |Gamma", "D|Delta|with|bars"}));
    const std::pair<const char *, const char *> cases[] = {
        {"a", "Alpha"},  {"A", "Alpha"},           {"B", "Beta"}, {" b ", "Beta"}, {"C", "Gamma"},
        {"c ", "Gamma"}, {"d", "Delta|with|bars"},
    };
    for (const auto &[code, text] : cases) EXPECT_EQ(t.translate(code, ""), text) << code;
    t.translate(" c", "");
    EXPECT_EQ(t.lastFound(), " c |Gamma");
    EXPECT_EQ(t.keyCount(), 4u);
}

TEST_F(Translator, Duplicates) {
    const std::string path = list({"X|one", "Y|why", "X|two", "x|three"});
    CodeTranslator off;
    off.setFilename(path);
    EXPECT_EQ(off.translate("X", ""), "one");
    EXPECT_FALSE(off.isMultiple());
    EXPECT_EQ(off.lastFound(), "X|one");
    EXPECT_EQ(off.lineCount(), 2u);

    CodeTranslator on;
    on.setAllowDuplicated(true);
    on.setFilename(path);
    EXPECT_EQ(on.translate("x", ""), "one|two|three");
    EXPECT_TRUE(on.isMultiple());
    EXPECT_EQ(on.lastFound(), "X|one|two|three");
    EXPECT_EQ(on.translate("Y", ""), "why");
    EXPECT_FALSE(on.isMultiple());
    // A failed lookup leaves Multiple as it was.
    on.translate("X", "");
    on.translate("nothing", "");
    EXPECT_TRUE(on.isMultiple());
}

TEST_F(Translator, NotFoundAndPassThrough) {
    CodeTranslator t;
    t.setFilename(list({"A|Alpha"}));
    t.setDefaultString("??");
    ErrorLog log;
    log.attach(t);
    EXPECT_EQ(t.translate("Q", ""), "??");
    EXPECT_EQ(t.errorString(), "Not found");
    EXPECT_EQ(log.numbers, std::vector<int>{1});
    EXPECT_EQ(log.texts, std::vector<std::string>{"Not found"});
    EXPECT_EQ(t.lastFound(), "");

    t.setPassThrough(true);
    EXPECT_EQ(t.translate(" q ", ""), " q ");  // the code exactly as passed
    EXPECT_EQ(log.numbers.size(), 1u);         // no event
    EXPECT_EQ(t.errorString(), "Not found");   // kept until the next error
}

TEST_F(Translator, EmptyTextIsErrorInParameters) {
    CodeTranslator t;
    t.setFilename(list({"Z|", "P|{%3}"}));
    ErrorLog log;
    log.attach(t);
    EXPECT_EQ(t.translate("Z", ""), "");
    EXPECT_EQ(t.errorString(), "Error in parameters");
    EXPECT_EQ(log.numbers, std::vector<int>{2});
    EXPECT_EQ(t.translate("P", "a;b"), "");  // fewer fields than asked for
    EXPECT_EQ(log.numbers, (std::vector<int>{2, 2}));
    t.setPassThrough(true);
    EXPECT_EQ(t.translate("Z", ""), "");  // found: the (empty) expansion, nothing reported
    EXPECT_EQ(log.numbers.size(), 2u);
}

TEST_F(Translator, HandlerSeesTheTranslatorState) {
    CodeTranslator t;
    t.setFilename(list({"A|x"}));
    t.setDefaultString("dflt");
    std::string seen;
    t.onError = [&](CodeTranslator &owner, int) {
        seen = owner.lastFound() + "/" + owner.errorString();
    };
    EXPECT_EQ(t.translate("B", ""), "dflt");
    EXPECT_EQ(seen, "/Not found");
}

TEST_F(Translator, Reverse) {
    CodeTranslator t;
    t.setReverse(true);
    t.setFilename(list({"I|Italy", "F|France", "D|Germany"}));
    EXPECT_EQ(t.translate("italy", ""), "I");
    EXPECT_EQ(t.lastFound(), "Italy|I");
    EXPECT_EQ(t.translate(" GERMANY ", ""), "D");
    EXPECT_EQ(t.translate("I", ""), "");
}

TEST_F(Translator, Braces) {
    CodeTranslator t;
    t.setFilename(list({
        "MHZ|{%2} MHz",
        "HEX|{H%1}",
        "ONE|{%1}",
        "OPEN|x{y",
        "KEEP|{H%1} {%1}",
        "BACK|{H%1} {#%1}",
        "ALL|<{p}>",
        "ZERO|{%0abc}",
        "EMPTY|a{}b",
        "MARK|{H}{%1}",
        "T|{@%1}!",
        "N|nested",
        "NEG|{H%1}",
    }));
    struct Case {
        const char *code;
        const char *param;
        const char *text;
    };
    const Case cases[] = {
        {"MHZ", "a;b;c", "b MHz"},   {"HEX", "255", "FF"},     {"ONE", "", ""},
        {"OPEN", "p1;p2", "xp1;p2"}, {"KEEP", "255", "FF FF"}, {"BACK", "255", "FF 255"},
        {"ALL", "a;b", "<a;b>"},     {"ZERO", "q", "0abc"},  // n of 0: the text after "%"
        {"EMPTY", "q", "ab"},        {"MARK", "16", "10"},   // the mark alone switches the kind
        {"T", "n", "nested!"},                               // translated on the same translator
        {"NEG", "-1", "FFFFFFFF"},
    };
    for (const auto &c : cases) EXPECT_EQ(t.translate(c.code, c.param), c.text) << c.code;
}

TEST_F(Translator, SelfTranslationDoesNotRecurseForever) {
    CodeTranslator t;
    t.setFilename(list({"A|{@%0A}x"}));
    EXPECT_NO_THROW(t.translate("A", ""));
}

TEST_F(Translator, SelfReferringPlaceholdersHaveBoundedWork) {
    // "{@x}" translates the parameter text, which is empty inside a translation:
    // each placeholder of the entry with the empty code refers to that entry
    // again. Every translation made reports "Error in parameters" (its text
    // expands to nothing), so the reports count the work: unbounded, k copies
    // take about k^8 translations.
    for (int copies : {4, 63}) {
        CodeTranslator t;
        std::string line = "|";
        for (int i = 0; i < copies; ++i) line += "{@x}";
        t.setFilename(list({"E|{@x}", line}));
        int reports = 0;
        t.onError = [&](CodeTranslator &, int) { ++reports; };
        EXPECT_EQ(t.translate("E", ""), "") << copies;
        ASSERT_LE(reports, 300) << copies;
        EXPECT_EQ(t.errorString(), "Error in parameters");
        // The bound is per translation: the next one gets the same share.
        reports = 0;
        t.translate("E", "");
        EXPECT_GE(reports, 100) << copies;
        EXPECT_LE(reports, 300) << copies;
    }
}

TEST_F(Translator, ChainsOfPlaceholdersKeepTheirResult) {
    // Sane lists translate as before: a chain of references within the depth,
    // and an entry with many references ("{@%B}" translates the code B).
    CodeTranslator t;
    std::string many = "M|";
    for (int i = 0; i < 40; ++i) many += "{@%B}";
    t.setFilename(list({"A|a{@%B}", "B|b{@%C}", "C|c{@%D}", "D|d", many}));
    EXPECT_EQ(t.translate("A", ""), "abcd");
    std::string bcd;
    for (int i = 0; i < 40; ++i) bcd += "bcd";
    EXPECT_EQ(t.translate("M", ""), bcd);
    EXPECT_EQ(t.lastFound(), "D|d");  // the last translation made
}

TEST_F(Translator, OwnDelimiterAndExpansionLength) {
    CodeTranslator t;
    t.setDelimiter(';');
    t.setFilename(list({"k;v|w", "long;{%1}{%1}"}));
    EXPECT_EQ(t.translate("K", ""), "v|w");
    EXPECT_EQ(t.translate("long", std::string(200, 'x')).size(), 255u);
}

TEST_F(Translator, FileLines) {
    // LF-only ends, a CR kept only before LF, lines cut at 255, an empty line is
    // an entry, a last line without an end is read.
    const std::string path = (dir / "raw.lst").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "A|one\n"
            << "B|t\rwo\r\n"
            << "\r\n"
            << "L|" << std::string(300, 'y') << "\r\n"
            << "E|end";
    }
    CodeTranslator t;
    t.setFilename(path);
    EXPECT_EQ(t.translate("A", ""), "one");
    EXPECT_EQ(t.translate("B", ""), "t\rwo");
    EXPECT_EQ(t.translate("L", "").size(), 253u);
    EXPECT_EQ(t.translate("E", ""), "end");
    EXPECT_EQ(t.lineCount(), 5u);
    t.translate("", "");
    EXPECT_EQ(t.lastFound(), "");  // the empty line is held but has nothing to show
}

TEST_F(Translator, LatinBytesAreNotFolded) {
    CodeTranslator t;
    t.setFilename(list({"\xe9t\xe9|summer", "zz|last", "A|first"}));
    EXPECT_EQ(t.translate("\xe9T\xe9", ""), "summer");  // only ASCII folds
    EXPECT_EQ(t.translate("\xc9T\xc9", ""), "");
    EXPECT_EQ(t.translate("ZZ", ""), "last");
}

TEST_F(Translator, LoadingClearAndFailures) {
    CodeTranslator t;
    t.setFilename(list({"A|Alpha"}));
    t.setFilename("");
    EXPECT_EQ(t.translate("A", ""), "Alpha");  // empty name keeps the entries
    EXPECT_EQ(t.filename(), "");

    t.setFilename(list({"B|Beta"}, "other.lst"));
    EXPECT_EQ(t.translate("A", ""), "");  // replaced
    EXPECT_EQ(t.translate("B", ""), "Beta");

    const std::string missing = (dir / "none.lst").string();
    try {
        t.setFilename(missing);
        FAIL() << "no error raised";
    } catch (const IoError &e) {
        EXPECT_EQ(e.code, ENOENT);
    }
    EXPECT_EQ(t.filename(), missing);  // kept after a failed load
    EXPECT_EQ(t.keyCount(), 0u);
    EXPECT_EQ(t.translate("B", ""), "");

    t.setFilename(list({"C|Gamma"}));
    t.translate("C", "");
    EXPECT_EQ(t.lastFound(), "C|Gamma");
    t.setReverse(true);
    t.clear();
    EXPECT_EQ(t.filename(), "");
    EXPECT_EQ(t.lastFound(), "");
    EXPECT_EQ(t.keyCount(), 0u);
    EXPECT_TRUE(t.isReverse());  // other properties stay
}
