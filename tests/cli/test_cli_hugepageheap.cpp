// The command line's heap on transparent huge pages: memory taken after the
// switch lies on huge pages where the kernel gives them, and the heap stays
// sound for blocks of every size.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hugepageheap.h"

using namespace ondalis;

namespace {

bool kernelGivesHugePagesOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(in, modes);
    return modes.find("[always]") != std::string::npos ||
           modes.find("[madvise]") != std::string::npos;
}

// The kilobytes of anonymous huge pages the process holds.
long anonHugeKiB() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = 0;
        if (fields >> key >> kib && key == "AnonHugePages:") return kib;
    }
    return -1;
}

}  // namespace

TEST(HugePageHeap, LaterAllocationsLieOnHugePagesAndStaySound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes no memory from the heap's break";
#endif
    if (!kernelGivesHugePagesOnRequest()) GTEST_SKIP() << "no transparent huge pages here";
    const long before = anonHugeKiB();
    ASSERT_TRUE(putHeapOnHugePages());

    // A query's worth of rows: 3,000 rows of eleven cells, some beyond the
    // short-string size, written and then read back.
    std::vector<std::vector<std::string>> rows(3000);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 11; ++c)
            rows[r].push_back(std::to_string(r) + std::string(c * 3, char('a' + c)));
    // The line buffer's size, which now stays on the heap, and larger blocks.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t size : {std::size_t(128) << 10, std::size_t(1) << 20, std::size_t(5) << 20}) {
        blocks.emplace_back(new char[size]);
        blocks.back()[0] = blocks.back()[size - 1] = 'x';
    }
    EXPECT_GT(anonHugeKiB(), before);

    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 11; ++c)
            ASSERT_EQ(rows[r][c], std::to_string(r) + std::string(c * 3, char('a' + c)));
    rows.clear();
    blocks.clear();
    std::vector<std::string> again(20000, std::string(40, 'y'));
    EXPECT_EQ(again.back(), std::string(40, 'y'));
}
