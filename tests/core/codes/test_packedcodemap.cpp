// PackedCodeMap: the per-code values a query keeps, found by the packed code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/packedcodemap.h"

using namespace ondalis;

TEST(PackedCodeMap, CodesOfDifferentLengthOrBlanksAreDifferentKeys) {
    PackedCodeMap<int> m;
    // Codes that a packing without the length would confuse.
    using namespace std::string_literals;
    const std::vector<std::string> codes{
        "", " ", "D", "D ", "D  ", " D", "\0D"s, "D\0"s, "A", "AB", "ABC", "ABCDEFG",
        "\xff\xff\xff\xff\xff\xff\xff", "\xe9t\xe9",
        // Lengths where the packing's overlapping
        // reads meet: 4, 8, 16 and 24 characters.
        "ABCDEFGH", "ABCDEFGI", "ABCD", "ABCE", "E                 ", "E                  ",
        "EN                ", "E       N         ", "E        N        ", "0123456789abcdef",
        "0123456789abcdeg", "0123456789abcdef01234567", "0123456789abcdeX01234567",
        "0123456789abXdef01234567"};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        ASSERT_EQ(m.find(codes[i]), nullptr) << i;
        m.insert(codes[i], static_cast<int>(i));
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int *v = m.find(codes[i]);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, static_cast<int>(i)) << i;
    }
    EXPECT_EQ(m.find("E"), nullptr);
    EXPECT_EQ(m.find("ABCF"), nullptr);
}

TEST(PackedCodeMap, ValuesSurviveTheTableGrowing) {
    PackedCodeMap<std::string> m(4);
    std::vector<std::string> codes;
    for (int i = 0; i < 5000; ++i) codes.push_back(std::to_string(i * 7919 % 100000));
    for (const auto &c : codes) {
        std::string &kept = m.insert(c, "name of " + c);
        EXPECT_EQ(kept, "name of " + c);
    }
    for (const auto &c : codes) {
        const std::string *v = m.find(c);
        ASSERT_NE(v, nullptr) << c;
        EXPECT_EQ(*v, "name of " + c);
    }
}

TEST(PackedCodeMap, OnlyShortCodesArePackable) {
    EXPECT_TRUE(PackedCodeMap<int>::packable(""));
    // A language column of the station database, blanks included, is packable.
    EXPECT_TRUE(PackedCodeMap<int>::packable("123456789012345678901234"));
    EXPECT_FALSE(PackedCodeMap<int>::packable("1234567890123456789012345"));
}
