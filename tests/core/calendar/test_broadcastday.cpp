// The day a broadcast is heard on ("Today only") and what starts soon ("Next"):
// airings over midnight, starts over midnight, whole-day periods, and the day
// and date test of a record.
#include <gtest/gtest.h>

#include "calendar/broadcastday.h"

using namespace ondalis;

namespace {

constexpr int hm(int h, int m) {
    return h * 3600 + m * 60;
}
constexpr int kDay = 86400;

TEST(BroadcastDayTest, AiringsOverMidnightHeardAfterMidnightBeganTheDayBefore) {
    const CivilDate tuesday(2026, 3, 31);
    const CivilDate monday(2026, 3, 30);
    struct Case {
        int start, stop;
        std::optional<int> t;
        CivilDate began;
    };
    for (const Case &c : {
             Case{hm(23, 0), hm(1, 0), hm(0, 30), monday},
             Case{hm(23, 0), hm(1, 0), hm(23, 30), tuesday},
             Case{hm(23, 0), hm(1, 0), std::nullopt, tuesday},  // no time test
             Case{hm(22, 0), hm(2, 0), hm(2, 0), monday},
             Case{hm(13, 0), hm(15, 0), hm(14, 0), tuesday},
             Case{0, kDay, hm(0, 30), tuesday},              // the whole day
             Case{hm(12, 0), hm(12, 0), hm(11, 0), monday},  // start = stop runs round the clock
             Case{hm(12, 0), hm(12, 0), hm(13, 0), tuesday},
         }) {
        EXPECT_EQ(airingDate(tuesday, c.start, c.stop, c.t), c.began)
            << c.start << "-" << c.stop << " at " << c.t.value_or(-1);
    }
}

TEST(BroadcastDayTest, StartsWithinTheNextMinutesOverMidnight) {
    struct Case {
        int start, stop, t, minutes;
        bool within;
        std::optional<int> ahead;
    };
    for (const Case &c : {
             Case{hm(15, 0), hm(16, 0), hm(14, 0), 60, true, 3600},  // both ends included
             Case{hm(14, 0), hm(15, 0), hm(14, 0), 60, true, 0},
             Case{hm(15, 1), hm(16, 0), hm(14, 0), 60, false, 3660},
             Case{hm(13, 59), hm(15, 0), hm(14, 0), 60, false, kDay - 60},  // already on
             Case{hm(0, 15), hm(1, 0), hm(23, 30), 60, true, 2700},         // over midnight
             Case{hm(0, 45), hm(1, 0), hm(23, 30), 60, false, 4500},
             Case{0, hm(1, 0), hm(23, 30), 30, true, 1800},
             Case{0, kDay, hm(23, 30), 60, false, std::nullopt},  // never starts
             Case{hm(23, 45), hm(0, 30), hm(23, 30), 15, true, 900},
         }) {
        EXPECT_EQ(startsWithin(c.start, c.stop, c.t, c.minutes), c.within)
            << c.start << " at " << c.t;
        EXPECT_EQ(secondsUntilStart(c.start, c.stop, c.t), c.ahead) << c.start << " at " << c.t;
    }
    const CivilDate tuesday(2026, 3, 31);
    EXPECT_EQ(nextStartDate(tuesday, hm(0, 15), hm(23, 30)), CivilDate(2026, 4, 1));
    EXPECT_EQ(nextStartDate(tuesday, hm(23, 45), hm(23, 30)), tuesday);
    EXPECT_EQ(nextStartDate(tuesday, hm(23, 30), hm(23, 30)), tuesday);
}

TEST(BroadcastDayTest, RunsOnItsDaysInsideItsDates) {
    const CivilDate tuesday(2026, 3, 31);  // summer 2026
    const DateWindow open;
    EXPECT_TRUE(runsOn("Mo-Fr", open, tuesday));
    EXPECT_FALSE(runsOn("Su", open, tuesday));
    EXPECT_FALSE(runsOn("SaSu", open, tuesday));
    EXPECT_TRUE(runsOn("irr", open, tuesday));
    EXPECT_TRUE(runsOn("", open, tuesday));
    EXPECT_FALSE(runsOn("Mo-Fr", DateWindow::fromTexts("2510", "2803"), tuesday));  // ended
    EXPECT_TRUE(runsOn("Mo-Fr", DateWindow::fromTexts("2903", ""), tuesday));
    EXPECT_FALSE(runsOn("", DateWindow::fromTexts("0104", ""), tuesday));  // not yet begun
}

}  // namespace
