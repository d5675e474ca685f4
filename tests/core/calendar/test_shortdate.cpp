#include <gtest/gtest.h>

#include "calendar/shortdate.h"

using namespace ondalis;

TEST(ShortDate, LocalesWithoutDatesOfTheirOwn) {
    const struct {
        const char *name;
        bool withoutDates;
    } cases[] = {
        {"C", true},        {"POSIX", true},        {"C.UTF-8", true}, {"C.utf8", true},
        {"", true},         {"en_GB.UTF-8", false}, {"de_DE", false},  {"ca_ES.UTF-8", false},
        {"Catalan", false}, {"en_US", false},
    };
    for (const auto &c : cases) EXPECT_EQ(localeWithoutDates(c.name), c.withoutDates) << c.name;
}

// 2 January 2027, which the C locale writes 01/02/27.
TEST(ShortDate, IsoWhereTheLocaleHasNoDates) {
    const CivilDate day(2027, 1, 2);
    const auto usShort = [](const CivilDate &) { return std::string("01/02/27"); };
    const auto germanShort = [](const CivilDate &) { return std::string("02.01.27"); };
    EXPECT_EQ(unambiguousShortDate(day, "C", usShort), "2027-01-02");
    EXPECT_EQ(unambiguousShortDate(day, "POSIX", usShort), "2027-01-02");
    EXPECT_EQ(unambiguousShortDate(day, "de_DE.UTF-8", germanShort), "02.01.27");
    EXPECT_EQ(unambiguousShortDate(day, "en_US", usShort), "01/02/27");
}
