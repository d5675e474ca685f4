// Calendar dates and broadcasting seasons: the season of a date around both
// changeover Sundays and New Year, its first and last day, the tag in file names
// and addresses, and the line that tells when the database's season has ended.
#include <gtest/gtest.h>

#include <string>

#include "calendar/civildate.h"
#include "calendar/season.h"

using namespace ondalis;

namespace {

CivilDate date(const char *iso) {
    const auto d = parseIsoDate(iso);
    EXPECT_TRUE(d) << iso;
    return d.value_or(CivilDate());
}

TEST(CivilDateTest, DayNumbersRoundTripAcrossCenturiesAndLeapDays) {
    EXPECT_EQ(CivilDate(1970, 1, 1).dayNumber(), 0);
    EXPECT_EQ(CivilDate(1969, 12, 31).dayNumber(), -1);
    EXPECT_EQ(CivilDate(2000, 3, 1).dayNumber() - CivilDate(2000, 2, 28).dayNumber(), 2);
    EXPECT_EQ(CivilDate(2100, 3, 1).dayNumber() - CivilDate(2100, 2, 28).dayNumber(), 1);
    for (int64_t n = -800000; n <= 800000; n += 997) {
        const CivilDate d = CivilDate::fromDayNumber(n);
        ASSERT_TRUE(d.isValid()) << n;
        ASSERT_EQ(d.dayNumber(), n);
        ASSERT_EQ(CivilDate::fromDayNumber(n + 1), d.addDays(1));
    }
}

TEST(CivilDateTest, WeekdaysLastSundaysAndTexts) {
    EXPECT_EQ(CivilDate(1970, 1, 1).weekday(), Weekday::Thursday);
    EXPECT_EQ(CivilDate(2026, 3, 31).weekday(), Weekday::Tuesday);
    EXPECT_EQ(CivilDate(1969, 12, 28).weekday(), Weekday::Sunday);
    struct Case {
        int year, month;
        const char *sunday;
    };
    for (const Case &c :
         {Case{2024, 3, "2024-03-31"}, Case{2024, 10, "2024-10-27"}, Case{2025, 3, "2025-03-30"},
          Case{2025, 10, "2025-10-26"}, Case{2026, 3, "2026-03-29"}, Case{2026, 10, "2026-10-25"},
          Case{2027, 10, "2027-10-31"}, Case{2028, 2, "2028-02-27"}})
        EXPECT_EQ(lastSundayOf(c.year, c.month).isoText(), c.sunday) << c.year << "-" << c.month;
    EXPECT_EQ(CivilDate(2026, 10, 25).displayText(), "25 Oct 2026");
    EXPECT_EQ(CivilDate(2026, 3, 1).displayText(), "1 Mar 2026");
    EXPECT_EQ(CivilDate(987, 1, 2).isoText(), "0987-01-02");
}

TEST(CivilDateTest, IsoDatesAreReadStrictly) {
    EXPECT_EQ(parseIsoDate("2028-02-29"), CivilDate(2028, 2, 29));
    for (const char *bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-4-01",
                            "26-04-01", "2026/04/01", "2026-04-01 ", "", "abcd-ef-gh"})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
}

TEST(CivilDateTest, UtcDateOfAMomentAroundMidnight) {
    EXPECT_EQ(utcDateOf(0), CivilDate(1970, 1, 1));
    EXPECT_EQ(utcDateOf(-1), CivilDate(1969, 12, 31));
    const int64_t newYear2026 = CivilDate(2026, 1, 1).dayNumber() * 86400;
    EXPECT_EQ(utcDateOf(newYear2026 - 1), CivilDate(2025, 12, 31));
    EXPECT_EQ(utcDateOf(newYear2026), CivilDate(2026, 1, 1));
}

TEST(SeasonTest, TagsAroundTheChangeoverSundaysAndNewYear) {
    struct Case {
        const char *day;
        const char *tag;
    };
    for (const Case &c :
         {Case{"2025-03-29", "b24"}, Case{"2025-03-30", "a25"}, Case{"2025-10-25", "a25"},
          Case{"2025-10-26", "b25"}, Case{"2025-12-31", "b25"}, Case{"2026-01-01", "b25"},
          Case{"2026-03-28", "b25"}, Case{"2026-03-29", "a26"}, Case{"2026-10-24", "a26"},
          Case{"2026-10-25", "b26"}, Case{"2027-10-30", "a27"}, Case{"2027-10-31", "b27"},
          Case{"2099-12-31", "b99"}, Case{"2100-01-01", "b99"}})
        EXPECT_EQ(Season::of(date(c.day)).tag(), c.tag) << c.day;
}

TEST(SeasonTest, FirstLastAndEndDays) {
    const Season b25(Season::Winter, 2025);
    EXPECT_EQ(b25.firstDay(), CivilDate(2025, 10, 26));
    EXPECT_EQ(b25.lastDay(), CivilDate(2026, 3, 28));
    EXPECT_EQ(b25.endDay(), CivilDate(2026, 3, 29));
    EXPECT_EQ(b25.next(), Season(Season::Summer, 2026));
    const Season a26(Season::Summer, 2026);
    EXPECT_EQ(a26.firstDay(), CivilDate(2026, 3, 29));
    EXPECT_EQ(a26.lastDay(), CivilDate(2026, 10, 24));
    EXPECT_EQ(a26.next().tag(), "b26");
    EXPECT_EQ(a26.displayTag(), "A26");
    // Every day of a season belongs to it, and the days around it do not.
    for (CivilDate d = a26.firstDay(); d <= a26.lastDay(); d = d.addDays(1))
        ASSERT_EQ(Season::of(d), a26) << d.isoText();
    EXPECT_NE(Season::of(a26.firstDay().addDays(-1)), a26);
    EXPECT_NE(Season::of(a26.endDay()), a26);
    EXPECT_EQ(Season(Season::Summer, 2009).tag(), "a09");
}

TEST(SeasonTest, TagsAreFoundInTheLastPartOfANameOrAddress) {
    struct Case {
        const char *name;
        const char *tag;  // "" for none
    };
    for (const Case &c : {Case{"sked-b25.csv", "b25"}, Case{"/home/me/sked-a19.csv", "a19"},
                          Case{"http://www.ondalis.net/dx/sked-B15.csv", "b15"},
                          Case{"C:\\DATA\\SKED-A26.CSV", "a26"}, Case{"a26", "a26"},
                          Case{"b25-sked-a26.csv", "a26"},  // the last one
                          Case{"/a19/sked.csv", ""},        // only the file's own name
                          Case{"Taludbase.csv", ""}, Case{"skedb25.csv", ""},  // a letter before it
                          Case{"sked-b255.csv", ""}, Case{"sked-c25.csv", ""},
                          Case{"sked-b2.csv", ""}, Case{"", ""}}) {
        const auto season = seasonOfName(c.name);
        EXPECT_EQ(season ? season->tag() : std::string(), c.tag) << c.name;
    }
}

TEST(SeasonTest, UseCurrentSeasonRewritesTheTagOnly) {
    const Season b26 = Season::of(CivilDate(2026, 12, 1));
    EXPECT_EQ(withSeason("http://www.ondalis.net/dx/sked-a26.csv", b26),
              "http://www.ondalis.net/dx/sked-b26.csv");
    EXPECT_EQ(withSeason("http://host/a19/SKED-A26.CSV", b26), "http://host/a19/SKED-B26.CSV");
    EXPECT_EQ(withSeason("sked-b26.csv", b26), "sked-b26.csv");
    EXPECT_FALSE(withSeason("http://host/dx/Taludbase.csv", b26));
}

TEST(SeasonTest, EndedLineFromTheChangeoverDayOn) {
    const Season a26(Season::Summer, 2026);
    EXPECT_FALSE(seasonEndedText(a26, CivilDate(2026, 10, 24)));
    EXPECT_EQ(seasonEndedText(a26, CivilDate(2026, 10, 25)),
              "Schedule of season A26 ended on 24 Oct 2026");
    EXPECT_EQ(seasonEndedText(a26, CivilDate(2027, 6, 1)),
              "Schedule of season A26 ended on 24 Oct 2026");
    EXPECT_FALSE(seasonEndedText(a26, CivilDate(2026, 1, 1)));  // not begun: not ended
}

}  // namespace

namespace {

TEST(SeasonTest, SeasonOfAnImportAndWhatThePreferencesShow) {
    EXPECT_EQ(importedSeasonTag("/home/me/sked-b25.csv", ""), "b25");
    EXPECT_EQ(importedSeasonTag("/opt/ondalis/Taludbase.csv", "http://h/dx/sked-a26.csv"), "a26");
    EXPECT_EQ(importedSeasonTag("/home/me/sked-b25.csv", "http://h/dx/sked-a26.csv"), "b25");
    EXPECT_EQ(importedSeasonTag("/opt/ondalis/Taludbase.csv", ""), "");
    EXPECT_EQ(importedSeasonTag("mine.csv", "http://h/dx/list.csv"), "");
    const Season a26(Season::Summer, 2026);
    EXPECT_EQ(seasonsText("b25", a26), "Database season: B25\nCurrent season: A26");
    EXPECT_EQ(seasonsText("", a26), "Database season: unknown\nCurrent season: A26");
}

}  // namespace
