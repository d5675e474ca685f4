/*
 * Checks tstrtranslator, which looks up a code in a list file of "code|text" lines and returns the
 * text with its brace fields filled in from a parameter. Delimiter, reverse and duplicate handling
 * are set before setFilename, because that call reads the file. translate then reports through
 * more than its return value: LastFound, ErrorStr and Multiple keep state between calls, and
 * OnError fires on failures. Several tests therefore depend on the order of their lookups.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "routines2.h"
#include "strtransl.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory for its code lists, removed with everything in it afterwards.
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
        // Calls that leave out the name share list.lst, so a second one in the same test
        // overwrites the first list.
        const std::string path = (dir / name).string();
        // Binary mode keeps the CR LF written below as it is. The stream closes on return, before
        // the caller loads the file.
        std::ofstream out(path, std::ios::binary);
        for (const auto &l : lines) out << l << "\r\n";
        return path;
    }
};

struct ErrorLog {
    std::vector<int> numbers;
    std::vector<std::string> texts;  // ErrorStr seen inside the handler
    // The handler keeps a pointer to this log, so the log must stay alive and in place for as long
    // as the translator may report an error.
    void attach(tstrtranslator &t) {
        t.OnError = [this](tstrtranslator &owner, int ernum) {
            numbers.push_back(ernum);
            texts.push_back(owner.ErrorStr());
        };
    }
};

}  // namespace

TEST_F(Translator, Defaults) {
    tstrtranslator t;
    EXPECT_EQ(t.Filename(), "");
    EXPECT_EQ(t.Delimiter(), '|');
    EXPECT_FALSE(t.Reverse());
    EXPECT_FALSE(t.AllowDuplicated());
    EXPECT_FALSE(t.PassThrough());
    EXPECT_EQ(t.Defaultstr(), "");
    EXPECT_EQ(t.LastFound(), "");
    EXPECT_FALSE(t.Multiple());
    EXPECT_EQ(t.ErrorStr(), "");
    EXPECT_FALSE(t.OnError);
    // Nothing loaded, no handler: the empty text and "Not found".
    EXPECT_EQ(t.translate("X", ""), "");
    EXPECT_EQ(t.ErrorStr(), "Not found");
}

TEST_F(Translator, KeysAreTrimmedAndUpperCased) {
    tstrtranslator t;
    // Only the first bar separates code and text, so the last entry keeps "Delta|with|bars" as its
    // text.
    t.setFilename(list({"A|Alpha", "b|Beta", " c |Gamma", "D|Delta|with|bars"}));
    const std::pair<const char *, const char *> cases[] = {
        {"a", "Alpha"},  {"A", "Alpha"},           {"B", "Beta"}, {" b ", "Beta"}, {"C", "Gamma"},
        {"c ", "Gamma"}, {"d", "Delta|with|bars"},
    };
    for (const auto &[code, text] : cases) EXPECT_EQ(t.translate(code, ""), text) << code;
    t.translate(" c", "");
    // Keys are compared trimmed, but LastFound shows the line with the blanks it has in the file.
    EXPECT_EQ(t.LastFound(), " c |Gamma");
    EXPECT_EQ(t.keycount(), 4u);
}

TEST_F(Translator, Duplicates) {
    const std::string path = list({"X|one", "Y|why", "X|two", "x|three"});
    tstrtranslator off;
    off.setFilename(path);
    EXPECT_EQ(off.translate("X", ""), "one");
    EXPECT_FALSE(off.Multiple());
    EXPECT_EQ(off.LastFound(), "X|one");
    // The second and third X are dropped during loading, leaving X and Y. This is why
    // setAllowDuplicated has to come before setFilename below.
    EXPECT_EQ(off.linecount(), 2u);

    tstrtranslator on;
    on.setAllowDuplicated(true);
    on.setFilename(path);
    EXPECT_EQ(on.translate("x", ""), "one|two|three");
    EXPECT_TRUE(on.Multiple());
    EXPECT_EQ(on.LastFound(), "X|one|two|three");
    EXPECT_EQ(on.translate("Y", ""), "why");
    EXPECT_FALSE(on.Multiple());
    // A failed lookup leaves Multiple as it was.
    on.translate("X", "");
    on.translate("nothing", "");
    EXPECT_TRUE(on.Multiple());
}

TEST_F(Translator, NotFoundAndPassThrough) {
    tstrtranslator t;
    t.setFilename(list({"A|Alpha"}));
    t.setDefaultstr("??");
    ErrorLog log;
    log.attach(t);
    EXPECT_EQ(t.translate("Q", ""), "??");
    EXPECT_EQ(t.ErrorStr(), "Not found");
    // Error 1 stands for a code that is not found; the default text is returned as well as the
    // event raised.
    EXPECT_EQ(log.numbers, std::vector<int>{1});
    EXPECT_EQ(log.texts, std::vector<std::string>{"Not found"});
    EXPECT_EQ(t.LastFound(), "");

    t.setPassThrough(true);
    EXPECT_EQ(t.translate(" q ", ""), " q ");  // the code exactly as passed
    EXPECT_EQ(log.numbers.size(), 1u);         // no event
    EXPECT_EQ(t.ErrorStr(), "Not found");      // kept until the next error
}

TEST_F(Translator, EmptyTextIsErrorInParameters) {
    tstrtranslator t;
    // {%3} asks for the third field of the parameter, so "a;b" leaves the expansion empty.
    t.setFilename(list({"Z|", "P|{%3}"}));
    ErrorLog log;
    log.attach(t);
    EXPECT_EQ(t.translate("Z", ""), "");
    EXPECT_EQ(t.ErrorStr(), "Error in parameters");
    // A code that is found but expands to nothing is error 2, distinct from the 1 for a missing
    // code.
    EXPECT_EQ(log.numbers, std::vector<int>{2});
    EXPECT_EQ(t.translate("P", "a;b"), "");  // fewer fields than asked for
    EXPECT_EQ(log.numbers, (std::vector<int>{2, 2}));
    t.setPassThrough(true);
    EXPECT_EQ(t.translate("Z", ""), "");  // found: the (empty) expansion, nothing reported
    EXPECT_EQ(log.numbers.size(), 2u);
}

TEST_F(Translator, HandlerSeesTheTranslatorState) {
    tstrtranslator t;
    t.setFilename(list({"A|x"}));
    t.setDefaultstr("dflt");
    std::string seen;
    t.OnError = [&](tstrtranslator &owner, int) {
        // The handler runs inside translate, when ErrorStr is already set and LastFound is already
        // empty, hence nothing in front of the slash.
        seen = owner.LastFound() + "/" + owner.ErrorStr();
    };
    EXPECT_EQ(t.translate("B", ""), "dflt");
    EXPECT_EQ(seen, "/Not found");
}

TEST_F(Translator, Reverse) {
    tstrtranslator t;
    // Reversed before loading, the text becomes the key and the code the result. "I" is then no
    // longer a key, as the last lookup shows.
    t.setReverse(true);
    t.setFilename(list({"I|Italy", "F|France", "D|Germany"}));
    EXPECT_EQ(t.translate("italy", ""), "I");
    EXPECT_EQ(t.LastFound(), "Italy|I");
    EXPECT_EQ(t.translate(" GERMANY ", ""), "D");
    EXPECT_EQ(t.translate("I", ""), "");
}

TEST_F(Translator, Braces) {
    tstrtranslator t;
    // A number after % picks a field of the parameter, split at semicolons: {%2} with "a;b;c"
    // gives "b". Braces without % insert the whole parameter, even when the closing one is
    // missing, and empty braces insert nothing.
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
    // H switches to hexadecimal for the braces that follow too: KEEP turns 255 into "FF FF". #
    // switches back, so BACK gives "FF 255". A negative number is shown as 32 bits, -1 as
    // FFFFFFFF.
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
    tstrtranslator t;
    t.setFilename(list({"A|{@%0A}x"}));
    EXPECT_NO_THROW(t.translate("A", ""));
}

TEST_F(Translator, OwnDelimiterAndExpansionLength) {
    tstrtranslator t;
    t.setDelimiter(';');
    // With ; as the delimiter, a bar is ordinary text.
    t.setFilename(list({"k;v|w", "long;{%1}{%1}"}));
    EXPECT_EQ(t.translate("K", ""), "v|w");
    // Two copies of 200 characters would make 400; the expansion stops at 255.
    EXPECT_EQ(t.translate("long", std::string(200, 'x')).size(), 255u);
}

TEST_F(Translator, FileLines) {
    // LF-only ends, a CR kept only before LF, lines cut at 255, an empty line is
    // an entry, a last line without an end is read.
    const std::string path = (dir / "raw.lst").string();
    {
        // The block closes the stream, so the file is complete before it is loaded.
        std::ofstream out(path, std::ios::binary);
        out << "A|one\n"
            << "B|t\rwo\r\n"
            << "\r\n"
            << "L|" << std::string(300, 'y') << "\r\n"
            << "E|end";
    }
    tstrtranslator t;
    t.setFilename(path);
    EXPECT_EQ(t.translate("A", ""), "one");
    EXPECT_EQ(t.translate("B", ""), "t\rwo");
    // The limit of 255 applies to the whole line: "L|" takes two characters and leaves 253 for the
    // text.
    EXPECT_EQ(t.translate("L", "").size(), 253u);
    EXPECT_EQ(t.translate("E", ""), "end");
    EXPECT_EQ(t.linecount(), 5u);
    t.translate("", "");
    EXPECT_EQ(t.LastFound(), "");  // the empty line is held but has nothing to show
}

TEST_F(Translator, LatinBytesAreNotFolded) {
    tstrtranslator t;
    // A \x escape takes in every hex digit that follows, so the character after \xe9 must not be
    // one; t and | are not.
    t.setFilename(list({"\xe9t\xe9|summer", "zz|last", "A|first"}));
    EXPECT_EQ(t.translate("\xe9T\xe9", ""), "summer");  // only ASCII folds
    // \xe9 and \xc9 are the small and capital form of one letter in Latin-1, yet they stay
    // different keys.
    EXPECT_EQ(t.translate("\xc9T\xc9", ""), "");
    EXPECT_EQ(t.translate("ZZ", ""), "last");
}

TEST_F(Translator, LoadingClearAndFailures) {
    tstrtranslator t;
    t.setFilename(list({"A|Alpha"}));
    t.setFilename("");
    EXPECT_EQ(t.translate("A", ""), "Alpha");  // empty name keeps the entries
    EXPECT_EQ(t.Filename(), "");

    t.setFilename(list({"B|Beta"}, "other.lst"));
    EXPECT_EQ(t.translate("A", ""), "");  // replaced
    EXPECT_EQ(t.translate("B", ""), "Beta");

    const std::string missing = (dir / "none.lst").string();
    // A try block is used instead of EXPECT_THROW because the error number inside the exception is
    // checked as well.
    try {
        t.setFilename(missing);
        FAIL() << "no error raised";
    } catch (const IoError &e) {
        EXPECT_EQ(e.code, ENOENT);
    }
    EXPECT_EQ(t.Filename(), missing);  // kept after a failed load
    // A failed load does not bring back the previous list: the old entries are gone although no
    // new ones came.
    EXPECT_EQ(t.keycount(), 0u);
    EXPECT_EQ(t.translate("B", ""), "");

    t.setFilename(list({"C|Gamma"}));
    t.translate("C", "");
    EXPECT_EQ(t.LastFound(), "C|Gamma");
    // Set just before clear() to show that clearing drops the name, the entries and LastFound but
    // not the options.
    t.setReverse(true);
    t.clear();
    EXPECT_EQ(t.Filename(), "");
    EXPECT_EQ(t.LastFound(), "");
    EXPECT_EQ(t.keycount(), 0u);
    EXPECT_TRUE(t.Reverse());  // other properties stay
}
