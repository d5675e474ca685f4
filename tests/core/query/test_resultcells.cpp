#include <gtest/gtest.h>

#include "query/resultcells.h"

using namespace ondalis;

TEST(ResultCells, FrequencyInsideTheLimits) {
    struct Case {
        const char *cell, *low, *high;
        bool inside;
    } cases[] = {
        {" 6000.0", "6000", "6100", true},   {" 6100.9", "6000", "6100", true},
        {" 6101.0", "6000", "6100", false},  {" 5999.9", "6000", "6100", false},
        {" 6070,5", "6070", "6070", true},   {"Freq.", "", "", true},
        {" 6070.0", "", "", false},          {" 6070.0", "99999999999", "6100", false},
        {"99999999999", "0", "6100", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frequencyInLimits(c.cell, c.low, c.high), c.inside)
            << c.cell << " " << c.low << " " << c.high;
}

TEST(ResultCells, ClipboardFrequencyInHz) {
    EXPECT_EQ(clipboardFrequency(" 6070.0"), "6070000");
    EXPECT_EQ(clipboardFrequency("  603.0"), "603000");
    EXPECT_EQ(clipboardFrequency("21925.0"), "21925000");
    EXPECT_EQ(clipboardFrequency(" 6070,0"), "6070,000");
    EXPECT_EQ(clipboardFrequency(""), "00");
}
