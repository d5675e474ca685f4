// The frequency that a command-line argument names: the argument itself, or the
// first line of the file it names, read no further than that line, also from
// a file without end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "base/errors.h"
#include "query/commandlinefrequency.h"

using namespace ondalis;
namespace fs = std::filesystem;

namespace {

class FrequencyFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ondalis-freq-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string &content) const {
        const std::string path = (dir / "tuned.txt").string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    fs::path dir;
};

TEST_F(FrequencyFile, TheFirstLineLessItsLeadingBlanksAndZeros) {
    struct Case {
        std::string content;
        std::string freq;
    } cases[] = {
        {"6070\r\n9420\r\n", "6070"},
        {"  006070.5\n", "6070.5"},
        {"9420", "9420"},
        {"", ""},
        {std::string(300, '7') + "\n", std::string(255, '7')},
        {std::string(255, '5') + "\r\n", std::string(255, '5')},
    };
    for (const Case &c : cases) EXPECT_EQ(commandLineFrequency(file(c.content)), c.freq);
    EXPECT_EQ(commandLineFrequency("6070"), "6070");  // no path: the argument itself
    EXPECT_THROW(commandLineFrequency((dir / "none.txt").string()), IoError);
}

// A pipe whose writer sends a long first line and then waits without closing
// it: the line is read and the reading ends, without waiting for more.
TEST_F(FrequencyFile, AFileWithoutEndIsReadNoFurtherThanItsLine) {
    const std::string fifo = (dir / "endless").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable done;
    bool read = false;
    std::atomic<bool> gaveUp{false};
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string line = "6070" + std::string(400, ' ');
        [[maybe_unused]] const auto n = ::write(fd, line.data(), line.size());
        std::unique_lock lock(mutex);
        // A bound, not a speed test: without it a reader that waits for the end
        // of the file would wait for ever.
        gaveUp = !done.wait_for(lock, std::chrono::seconds(10), [&] { return read; });
        lock.unlock();
        ::close(fd);
    });
    const std::string freq = commandLineFrequency(fifo);
    {
        std::lock_guard lock(mutex);
        read = true;
    }
    done.notify_all();
    writer.join();
    EXPECT_FALSE(gaveUp) << "the reading waited for the end of the file";
    EXPECT_EQ(freq, "6070" + std::string(251, ' '));
}

}  // namespace
