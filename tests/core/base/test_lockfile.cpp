#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/fileroutines.h"
#include "base/lockfile.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class Lock : public ::testing::Test {
  protected:
    fs::path dir;
    std::string prog;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-lock-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        prog = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Runs fn in a child process and returns its exit code.
template <typename Fn>
int inChild(Fn fn) {
    const pid_t pid = fork();
    if (pid == 0) _exit(fn());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(Lock, OnlyOneProcessHoldsIt) {
    LockFile lock;
    ASSERT_TRUE(lock.acquire(prog));
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(lock.path(), prog + "locka.lkk");
    EXPECT_TRUE(fs::exists(dir / "locka.lkk"));

    // Another process cannot take it while this one holds it.
    EXPECT_EQ(inChild([&] {
                  LockFile other;
                  return !other.acquire(prog) && other.heldElsewhere() ? 0 : 1;
              }),
              0);
    // Opening and closing the file elsewhere in this process keeps the lock.
    EXPECT_EQ(canReadFile(prog + "locka.lkk"), 0);
    EXPECT_EQ(inChild([&] {
                  LockFile other;
                  return other.acquire(prog) ? 1 : 0;
              }),
              0);

    lock.release();
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(inChild([&] {
                  LockFile other;
                  return other.acquire(prog) ? 1 : 0;
              }),
              1);
    // The child has ended, so its lock is gone too.
    EXPECT_TRUE(lock.acquire(prog));
}

TEST_F(Lock, SecondHolderInTheSameProcessIsRefused) {
    LockFile a, b;
    ASSERT_TRUE(a.acquire(prog));
    EXPECT_FALSE(a.heldElsewhere());
    EXPECT_FALSE(b.acquire(prog));
    EXPECT_TRUE(b.heldElsewhere());
    a.release();
    EXPECT_TRUE(b.acquire(prog));
    EXPECT_FALSE(b.heldElsewhere());
}

TEST_F(Lock, MissingDirectory) {
    LockFile lock;
    EXPECT_FALSE(lock.acquire(prog + "none/"));
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.heldElsewhere());  // no other copy: no file at all
    lock.release();                      // harmless
}
