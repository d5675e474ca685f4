// LineReader: lines by value and through the reference, and readers that
// follow or overlap each other (a reader hands its buffer on to the next one).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/linereader.h"
#include "dbtestutil.h"

using namespace ondalis;

namespace {

std::vector<std::string> readall(LineReader &r) {
    std::vector<std::string> out;
    for (std::string_view l = r.nextLine(); l.data(); l = r.nextLine()) out.emplace_back(l);
    return out;
}

}  // namespace

TEST(LineReader, LinesEndsAndTheEndOfTheFile) {
    dbtest::TempDir dir;
    dbtest::writeFile(dir.file("a.txt"), "one\r\n\r\ntwo\nthree");
    LineReader r(255);
    ASSERT_EQ(r.open(dir.file("a.txt")), 0);
    EXPECT_EQ(readall(r), (std::vector<std::string>{"one", "", "two", "three"}));
    // At the end: a view without data, and next() false, again and again.
    EXPECT_EQ(r.nextLine().data(), nullptr);
    std::string_view line = "kept";
    EXPECT_FALSE(r.next(line));
    EXPECT_EQ(line, "kept");
    EXPECT_EQ(r.close(), 0);
    EXPECT_EQ(r.nextLine().data(), nullptr);
}

TEST(LineReader, ReadersInTurnAndSideBySide) {
    dbtest::TempDir dir;
    std::vector<std::string> a, b;
    std::string atext, btext;
    for (int i = 0; i < 50000; ++i) {
        a.push_back("a line " + std::to_string(i));
        b.push_back(std::string(i % 300, 'b') + std::to_string(i));
        atext += a.back() + "\r\n";
        btext += b.back() + "\n";
    }
    for (auto &l : b)
        if (l.size() > 255) l.resize(255);
    dbtest::writeFile(dir.file("a.txt"), atext);
    dbtest::writeFile(dir.file("b.txt"), btext);

    for (int round = 0; round < 3; ++round) {
        LineReader first(255);
        ASSERT_EQ(first.open(dir.file("a.txt")), 0);
        {
            // Two readers at once, read in turns.
            LineReader second(255);
            ASSERT_EQ(second.open(dir.file("b.txt")), 0);
            std::string_view x, y;
            for (std::size_t i = 0; i < a.size(); ++i) {
                ASSERT_TRUE(first.next(x));
                ASSERT_TRUE(second.next(y));
                ASSERT_EQ(x, a[i]);
                ASSERT_EQ(y, b[i]);
            }
            EXPECT_FALSE(first.next(x));
            EXPECT_FALSE(second.next(y));
        }
        // A reader after one that went, while another is still there.
        LineReader third(255);
        ASSERT_EQ(third.open(dir.file("b.txt")), 0);
        EXPECT_EQ(readall(third), b);
        ASSERT_EQ(first.open(dir.file("a.txt")), 0);  // reopened: from the start
        EXPECT_EQ(readall(first), a);
    }
}
