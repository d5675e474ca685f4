#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

#include "base/diaglog.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Log : public ::testing::Test {
  protected:
    fs::path dir;
    std::string prog;  // the directory as the program names it, with "/"
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-log-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        prog = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Another running copy: a child process that opens the log in dir, writes one
// entry and holds the log until stop() (or the end of the test).
class OtherCopy {
  public:
    explicit OtherCopy(const std::string &dir) {
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            // Keep only the two pipe ends: an inherited end of another copy's
            // pipe would keep that copy waiting.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != ready[1] && fd != hold[0]) close(fd);
            DiagLog log;
            const bool ok = log.open(dir);
            log.write("other copy");
            const char c = ok ? 'y' : 'n';
            if (write(ready[1], &c, 1) != 1) _exit(2);
            char x;
            while (read(hold[0], &x, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        holdfd_ = hold[1];
        char c = 0;
        if (read(ready[0], &c, 1) != 1) c = 0;
        close(ready[0]);
        opened_ = c == 'y';
    }
    ~OtherCopy() { stop(); }
    bool opened() const { return opened_; }
    void stop() {
        if (pid_ <= 0) return;
        close(holdfd_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int holdfd_ = -1;
    bool opened_ = false;
};

}  // namespace

TEST_F(Log, CreatedEmptyWithCrLfLines) {
    std::ofstream(dir / "ondalis.dia") << "previous run\r\n";
    DiagLog log;
    ASSERT_TRUE(log.open(prog));
    EXPECT_EQ(log.name(), prog + "ondalis.dia");
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "");  // the previous run's entries are gone
    log.write("one");
    log.write("d\xe8ux");
    // Flushed at once: readable while the log is open.
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "one\r\nd\xe8ux\r\n");
    log.close();
    EXPECT_EQ(log.name(), "");
    log.write("after close");  // a no-op
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "one\r\nd\xe8ux\r\n");
}

TEST_F(Log, OpenedOnTheFirstEntry) {
    std::ofstream(dir / "ondalis.dia") << "previous run\r\n";
    {
        // A run that logs nothing leaves the previous log as it was.
        DiagLog log;
        log.openOnFirstWrite(prog);
        EXPECT_FALSE(log.isOpen());
    }
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "previous run\r\n");

    // The first entry opens (and empties) the log as open() does, with the name
    // a second running copy would get.
    OtherCopy other(prog);
    ASSERT_TRUE(other.opened());
    DiagLog log;
    log.openOnFirstWrite(prog);
    EXPECT_FALSE(fs::exists(dir / "ondalis1.dia"));
    log.write("first");
    log.write("second");
    EXPECT_EQ(log.name(), prog + "ondalis1.dia");
    EXPECT_EQ(slurp(dir / "ondalis1.dia"), "first\r\nsecond\r\n");
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "other copy\r\n");

    // Closed before any entry: nothing is opened afterwards.
    DiagLog closed;
    closed.openOnFirstWrite(prog);
    closed.close();
    closed.write("after close");
    EXPECT_FALSE(closed.isOpen());
    EXPECT_FALSE(fs::exists(dir / "ondalis2.dia"));
}

TEST_F(Log, SecondRunningCopyTakesTheNextName) {
    OtherCopy first(prog);
    ASSERT_TRUE(first.opened());
    DiagLog log;
    ASSERT_TRUE(log.open(prog));
    EXPECT_EQ(log.name(), prog + "ondalis1.dia");
    log.write("second copy");
    // The first copy's log is left whole.
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "other copy\r\n");
    EXPECT_EQ(slurp(dir / "ondalis1.dia"), "second copy\r\n");

    // A third copy moves on to ondalis2.dia.
    OtherCopy third(prog);
    ASSERT_TRUE(third.opened());
    EXPECT_EQ(slurp(dir / "ondalis2.dia"), "other copy\r\n");

    // Once the first copy has ended, its name is free again.
    first.stop();
    DiagLog again;
    ASSERT_TRUE(again.open(prog));
    EXPECT_EQ(again.name(), prog + "ondalis.dia");
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "");
}

TEST_F(Log, RunsWithoutALogWhenEveryNameIsTaken) {
    std::vector<std::unique_ptr<DiagLog>> logs;
    for (int n = 0; n <= DiagLog::kMaxNumbered; ++n) {
        logs.push_back(std::make_unique<DiagLog>());
        ASSERT_TRUE(logs.back()->open(prog)) << n;
    }
    EXPECT_EQ(logs.back()->name(), prog + "ondalis99.dia");
    DiagLog none;
    EXPECT_FALSE(none.open(prog));
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(none.name(), "");
    none.write("nowhere");  // nothing happens
    EXPECT_FALSE(fs::exists(dir / "ondalis100.dia"));

    DiagLog unwritable;
    EXPECT_FALSE(unwritable.open(prog + "no-such-dir/"));
}

TEST_F(Log, EntryTexts) {
    DiagLog log;
    ASSERT_TRUE(log.open(prog));
    log.logMissingFile("/p/itu.ini");
    log.logNotFound("/p/itu.lst");
    log.logOpenDbError(2);
    log.logCloseDbError(5);
    log.logBadRecord("14:05:09", "  6070 Radio X");
    log.logSocketError(10054);
    log.logClosingAfterImport();
    log.logImportStart();
    log.logImportUpdating();
    log.logImportConverting();
    log.logImportDone();
    log.logImportLineError(10, "a;b;c");
    log.logSortStart("Freq.");
    log.logSortEnd("Freq.");
    const std::string text = slurp(dir / "ondalis.dia");
    const std::string fixed =
        "File mancante: /p/itu.ini\r\n"
        "Non trovato: /p/itu.lst\r\n"
        "errore apertura database: 2\r\n"
        " errore in chiusura database:5\r\n"
        "14:05:09  Bad record:   6070 Radio X\r\n"
        "errore10054\r\n"
        "chiusura aggiornato\r\n"
        " Inizio Aggiornamento dbase.lst\r\n"
        "Updating\r\n"
        "Aggiornamento dbase.lst\r\n"
        "Aggiornato dbase.lst\r\n"
        "errore linea 10  a;b;c\r\n";
    ASSERT_EQ(text.substr(0, fixed.size()), fixed);
    EXPECT_TRUE(std::regex_match(text.substr(fixed.size()),
                                 std::regex(R"(\{\d\d:\d\d:\d\d\.\d\d\d\} inizio sortFreq\.\r\n)"
                                            R"(\{\d\d:\d\d:\d\d\.\d\d\d\} fine sortFreq\.\r\n)")));
}

TEST_F(Log, StaysUnderItsSizeBoundKeepingTheNewestEntries) {
    DiagLog log;
    ASSERT_TRUE(log.open(prog));
    EXPECT_EQ(log.maxBytes(), DiagLog::kDefaultMaxBytes);
    log.setMaxBytes(1000);
    const std::string note = "log svuotato: superati 1000 byte";
    std::string last;
    for (int i = 0; i < 100; ++i) {
        last = "entry " + std::to_string(i) + " " + std::string(40, 'x');
        log.write(last);
        const std::string text = slurp(dir / "ondalis.dia");
        ASSERT_LE(text.size(), 1000u) << i;
        ASSERT_EQ(text.substr(text.size() - last.size() - 2), last + "\r\n") << i;
    }
    // Emptied when full: the note, then whole entries up to the newest.
    const std::string text = slurp(dir / "ondalis.dia");
    EXPECT_EQ(text.rfind(note + "\r\nentry ", 0), 0u) << text;

    // An entry longer than the bound keeps its beginning.
    log.write(std::string(5000, 'y'));
    const std::string cut = slurp(dir / "ondalis.dia");
    EXPECT_EQ(cut.size(), 1000u);
    EXPECT_EQ(cut, note + "\r\n" + std::string(1000 - note.size() - 4, 'y') + "\r\n");

    // A new run starts from an empty log with the default bound.
    DiagLog next;
    log.close();
    ASSERT_TRUE(next.open(prog));
    EXPECT_EQ(slurp(dir / "ondalis.dia"), "");
}
