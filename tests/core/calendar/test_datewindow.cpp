// Date windows of the broadcasts: the Start and Stop texts of the schedules, the
// window of a winter season over New Year and of a summer season, windows open
// at one end, and the date columns the database keeps behind each record.
#include <gtest/gtest.h>

#include <string>

#include "calendar/datewindow.h"
#include "station/import.h"
#include "station/recorddates.h"

using namespace ondalis;

namespace {

TEST(DateWindowTest, StartAndStopTexts) {
    EXPECT_EQ(parseStartDate("0111"), (DayAndMonth{1, 11}));
    EXPECT_EQ(parseStartDate(" 2903 "), (DayAndMonth{29, 3}));
    EXPECT_EQ(parseStartDate("2902"), (DayAndMonth{29, 2}));
    EXPECT_EQ(parseStopDate("3112"), (DayAndMonth{31, 12}));
    EXPECT_EQ(parseStopDate("3004[0414]"), (DayAndMonth{30, 4}));
    for (const char *none : {"", "    ", "[0925]", "[02221]", "28021", "3107f", "3102", "0013",
                             "0010", "1300", "12", "3004[0414", "ab12"}) {
        EXPECT_FALSE(parseStopDate(none)) << none;
    }
    EXPECT_FALSE(parseStartDate("3004[0414]"));  // a start carries no tag
}

struct WindowCase {
    const char *start;
    const char *stop;
    CivilDate date;
    bool runs;
};

TEST(DateWindowTest, WindowsInsideTheSeasonOfTheDate) {
    for (const WindowCase &c : {
             // Winter 2025/26: 1 November to 28 February, over New Year.
             WindowCase{"0111", "2802", CivilDate(2025, 10, 31), false},
             WindowCase{"0111", "2802", CivilDate(2025, 11, 1), true},
             WindowCase{"0111", "2802", CivilDate(2026, 1, 1), true},
             WindowCase{"0111", "2802", CivilDate(2026, 2, 28), true},
             WindowCase{"0111", "2802", CivilDate(2026, 3, 1), false},
             // Open at one end: from 1 November on, until 31 January.
             WindowCase{"0111", "", CivilDate(2026, 3, 20), true},
             WindowCase{"0111", "", CivilDate(2025, 10, 30), false},
             WindowCase{"", "3101[0125]", CivilDate(2025, 12, 1), true},
             WindowCase{"", "3101", CivilDate(2026, 2, 1), false},
             // Summer 2026 inside one year.
             WindowCase{"2903", "3110", CivilDate(2026, 7, 1), true},
             WindowCase{"0105", "3006", CivilDate(2026, 7, 1), false},
             WindowCase{"0105", "3006", CivilDate(2026, 4, 30), false},
             // A winter window asked about in summer lies outside it.
             WindowCase{"2510", "2703", CivilDate(2026, 7, 1), false},
             WindowCase{"2510", "2703", CivilDate(2026, 3, 27), true},
             // A summer window asked about in winter.
             WindowCase{"2903", "3110", CivilDate(2025, 12, 15), false},
             // Stop tags without a date leave the window open.
             WindowCase{"", "[0626]", CivilDate(2026, 1, 1), true},
             WindowCase{"", "", CivilDate(2026, 1, 1), true},
             // One day.
             WindowCase{"2412", "2412", CivilDate(2025, 12, 24), true},
             WindowCase{"2412", "2412", CivilDate(2025, 12, 25), false},
         }) {
        EXPECT_EQ(DateWindow::fromTexts(c.start, c.stop).contains(c.date), c.runs)
            << c.start << "-" << c.stop << " on " << c.date.isoText();
    }
}

// A record as the import writes it.
std::string record95() {
    std::string r;
    EXPECT_TRUE(convertLine("6070;0600-0700;Mo-Fr;GRC;Radio Example;E;Eu;k", '.', r));
    EXPECT_EQ(r.size(), kDatedRecordLength);
    return r;
}

TEST(RecordDatesTest, DatesStandBehindEveryColumnTheReadersUse) {
    std::string line = record95();
    appendDates(line, "0111", " 3004[0414] ");
    ASSERT_EQ(line.size(), 140u);
    EXPECT_EQ(line.substr(95, 26), std::string(26, ' '));
    EXPECT_EQ(line[121], '@');
    EXPECT_EQ(line.substr(122), "0111  3004[0414]  ");

    const DatedLine split = splitDates(line);
    EXPECT_EQ(split.record, record95());
    EXPECT_EQ(startDateText(split.dates), "0111");
    EXPECT_EQ(stopDateText(split.dates), "3004[0414]");
    EXPECT_TRUE(dateWindowOf(split.dates).contains(CivilDate(2026, 4, 30)));
    EXPECT_FALSE(dateWindowOf(split.dates).contains(CivilDate(2026, 5, 1)));

    std::string onlyStop = record95();
    appendDates(onlyStop, "", "[0626]");
    EXPECT_EQ(startDateText(splitDates(onlyStop).dates), "");
    EXPECT_EQ(stopDateText(splitDates(onlyStop).dates), "[0626]");
    EXPECT_TRUE(dateWindowOf(splitDates(onlyStop).dates).isOpen());
}

TEST(RecordDatesTest, RecordsWithoutDatesStayAsTheyWere) {
    std::string line = record95();
    appendDates(line, "", "  ");
    EXPECT_EQ(line, record95());
    std::string shorter = "  6070.0 Radio";
    appendDates(shorter, "0111", "");
    EXPECT_EQ(shorter, "  6070.0 Radio");

    // Old lines, and lines whose columns behind 95 hold something else, are
    // records as they stand.
    std::string service = record95() + std::string(6, ' ') + "Service text        " + "@0111";
    EXPECT_EQ(splitDates(service).record, service);
    EXPECT_TRUE(splitDates(service).dates.empty());
    EXPECT_EQ(splitDates(record95()).record, record95());
    EXPECT_TRUE(dateWindowOf("").isOpen());
}

}  // namespace
