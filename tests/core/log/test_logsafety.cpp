// Nothing of the log is lost: writers killed halfway, a disk that is full, a
// directory that cannot be written, two processes writing at once. Each test
// runs its writers as processes of their own (fork) on a real file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "dbtestutil.h"
#include "log/receptionlog.h"
#include "log/sqlitedb.h"
#include "logtestutil.h"

using namespace ondalis;
using dbtest::TempDir;
using logtest::sampleEntry;

namespace {

// Runs body in a child process; returns the child's pid. The child ends with
// body's status and never returns into the test.
template <class Body>
pid_t spawn(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 1;
        try {
            status = body();
        } catch (...) {
            status = 3;
        }
        ::_exit(status);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Reads what a child wrote to a pipe until it closed its end.
std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

}  // namespace

// A writer adds entries as fast as it can and reports each one that add()
// returned; it is killed with SIGKILL after a few milliseconds, again and
// again. After each kill the file opens (integrity check and foreign-key check
// pass) and holds every entry reported, and at most the one being written
// besides.
TEST(LogSafety, WriterKilledInTheMiddleLosesAtMostTheEntryBeingWritten) {
    TempDir dir;
    const std::string path = dir.file("log.db");
    std::mt19937 random(28);
    int64_t reported = 0;
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = spawn([&] {
            ::close(fds[0]);
            ReceptionLog log(path);
            for (int n = 0;; ++n) {
                log.add(sampleEntry(n));
                if (::write(fds[1], "+", 1) != 1) return 4;
            }
        });
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 60));
        ::kill(pid, SIGKILL);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
        reported += static_cast<int64_t>(readAll(fds[0]).size());

        ReceptionLog log(path);
        SqliteDb check(path, false);
        EXPECT_EQ(check.queryText("PRAGMA integrity_check"), "ok");
        const int64_t count = log.count();
        EXPECT_GE(count, reported) << "round " << round;
        EXPECT_LE(count, reported + 1) << "round " << round;
        reported = count;  // the one being written may have made it
    }
    EXPECT_GT(reported, 12);
}

// Two processes log at once, each many entries: both keep every one (the
// second writer waits for the first's transaction within the busy timeout).
TEST(LogSafety, TwoProcessesLoggingAtOnceBothKeepTheirEntries) {
    TempDir dir;
    const std::string path = dir.file("log.db");
    { ReceptionLog log(path); }
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const auto writer = [&](int first) {
        return [&, first] {
            ::close(go[1]);
            ReceptionLog log(path);
            char c;
            if (::read(go[0], &c, 1) != 0) return 5;  // both start when the pipe closes
            for (int n = first; n < first + 150; ++n) log.add(sampleEntry(n));
            return 0;
        };
    };
    const pid_t a = spawn(writer(0));
    const pid_t b = spawn(writer(1000));
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_EQ(waitFor(a), 0);
    EXPECT_EQ(waitFor(b), 0);
    ReceptionLog log(path);
    EXPECT_EQ(log.count(), 300);
    EXPECT_EQ(log.entries({.station = " 1149"}).size(), 1u);
    EXPECT_EQ(log.entries({.station = " 149"}).size(), 1u);
}

// With the disk full (here: the file size the process may write bounded,
// which the system refuses as it refuses a write to a full disk), adding an
// entry fails with a text that names the file and the reason, and the log
// keeps what it held.
TEST(LogSafety, FullDiskGivesAClearErrorAndKeepsTheEntries) {
    TempDir dir;
    const std::string path = dir.file("log.db");
    {
        ReceptionLog log(path);
        for (int n = 0; n < 50; ++n) log.add(sampleEntry(n));
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = spawn([&] {
        ::close(fds[0]);
        ReceptionLog log(path);
        ::signal(SIGXFSZ, SIG_IGN);
        struct stat st {};
        ::stat(path.c_str(), &st);
        const rlimit limit{static_cast<rlim_t>(st.st_size) + 4096,
                           static_cast<rlim_t>(st.st_size) + 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogEntry big = sampleEntry(99);
        big.notes.assign(1 << 20, 'n');
        try {
            log.add(big);
        } catch (const SqliteError &e) {
            const std::string text = e.what();
            if (::write(fds[1], text.data(), text.size()) < 0) return 4;
            return 0;
        }
        return 6;  // written after all
    });
    ::close(fds[1]);
    const std::string message = readAll(fds[0]);
    EXPECT_EQ(waitFor(pid), 0) << message;
    EXPECT_NE(message.find("Cannot write " + path), std::string::npos) << message;
    EXPECT_NE(message.find("the disk may be full"), std::string::npos) << message;
    ReceptionLog log(path);
    EXPECT_EQ(log.count(), 50);
}

// A program directory that cannot be written: opening the log, new or there
// already, says so with the file and the reason, and changes nothing. (Run as
// root, the child takes the user nobody, whom the directory's mode binds.)
TEST(LogSafety, ReadOnlyDirectoryGivesAClearErrorAndChangesNothing) {
    TempDir dir;
    const std::string existing = dir.file("old/log.db");
    ::mkdir(dir.file("old").c_str(), 0755);
    ::mkdir(dir.file("new").c_str(), 0755);
    {
        ReceptionLog log(existing);
        for (int n = 0; n < 5; ++n) log.add(sampleEntry(n));
    }
    {
        SqliteDb db(existing, true);
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    ::unlink((existing + "-wal").c_str());
    ::unlink((existing + "-shm").c_str());
    const std::string before = dbtest::readFile(existing);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(dir.file("old").c_str(), 0555);
    ::chmod(dir.file("new").c_str(), 0555);
    ::chmod(existing.c_str(), 0444);
    for (const std::string &path : {existing, dir.file("new/log.db")}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = spawn([&] {
            ::close(fds[0]);
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 7;
            try {
                ReceptionLog log(path);
                log.add(sampleEntry(9));
            } catch (const SqliteError &e) {
                const std::string text = e.what();
                if (::write(fds[1], text.data(), text.size()) < 0) return 4;
                return 0;
            }
            return 6;
        });
        ::close(fds[1]);
        const std::string message = readAll(fds[0]);
        EXPECT_EQ(waitFor(pid), 0) << path << ": " << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("cannot be written (Permission denied)"), std::string::npos)
            << message;
    }
    EXPECT_EQ(dbtest::readFile(existing), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("new/log.db")));
    ::chmod(dir.file("old").c_str(), 0755);
    ::chmod(dir.file("new").c_str(), 0755);
    ReceptionLog log(existing);
    EXPECT_EQ(log.count(), 5);
}
