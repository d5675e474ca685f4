// The Days parser: the tricky texts of the fixture, and every distinct Days text
// of the real seasons (when they are at hand) with the weekly-pattern check:
// the records of one station on one frequency and period, in one season, must
// not claim the same weekday in overlapping date windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/datewindow.h"
#include "calendar/season.h"
#include "calendar/weekdayset.h"
#include "station/import.h"

using namespace ondalis;

namespace {

std::string describe(std::string_view text) {
    const auto days = parseDays(text);
    return days ? days->names() : "unknown";
}

TEST(WeekdaySetTest, TrickyTextsOfTheFixture) {
    std::ifstream f(std::string(ONDALIS_FIXTURES) + "/days/tricky-days.txt");
    ASSERT_TRUE(f) << "fixture missing";
    std::string line;
    int cases = 0;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.rfind('|');
        ASSERT_NE(bar, std::string::npos) << line;
        EXPECT_EQ(describe(line.substr(0, bar)), line.substr(bar + 1)) << "\"" << line << "\"";
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

TEST(WeekdaySetTest, UnknownAndBlankTextsIncludeEveryDay) {
    for (const char *text : {"", "   ", "irr", "25Dec", "Ram"})
        for (int d = 0; d < 7; ++d)
            EXPECT_TRUE(daysInclude(text, static_cast<Weekday>(d))) << text << " " << d;
    EXPECT_TRUE(daysInclude("Su", Weekday::Sunday));
    EXPECT_FALSE(daysInclude("Su", Weekday::Tuesday));
    EXPECT_FALSE(daysInclude("156", Weekday::Tuesday));
    EXPECT_TRUE(daysInclude("We-Mo", Weekday::Monday));
    EXPECT_FALSE(daysInclude("We-Mo", Weekday::Tuesday));
}

// ---- the real seasons -----------------------------------------------------------

std::string schedulesDir() {
    const char *env = std::getenv("ONDALIS_SCHEDULES");
    return env && *env ? env : "/work/shared/data/schedules";
}

struct ScheduleEntry {
    std::string freq, utc, days, station, start, stop;
};

// The entries of a schedule file (Latin-1, any line end, a header line).
std::vector<ScheduleEntry> readSchedule(const std::filesystem::path &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream all;
    all << f.rdbuf();
    std::vector<ScheduleEntry> entries;
    std::string line;
    bool header = true;
    while (std::getline(all, line)) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::string field;
        std::istringstream s(line);
        while (std::getline(s, field, ';')) fields.push_back(field);
        fields.resize(std::max<std::size_t>(fields.size(), 11));
        entries.push_back({fields[0], fields[1], fields[2], fields[4], fields[9], fields[10]});
    }
    return entries;
}

bool isDigitList(std::string_view days) {
    return !days.empty() && days.find_first_not_of("1234567") == std::string_view::npos;
}

// Day numbers read Sunday first (1 Sunday to 7 Saturday): the reading the
// parser does not take, for comparison.
std::optional<WeekdaySet> sundayFirst(std::string_view days) {
    if (!isDigitList(days)) return parseDays(days);
    WeekdaySet set;
    for (char c : days) set.add(static_cast<Weekday>((c - '1' + 6) % 7));
    return set;
}

struct PatternCount {
    int checked = 0;
    int overlapping = 0;
    std::vector<std::string> examples;
};

// For every station, frequency and period of a season that mixes day-number
// texts with other entries: do two entries claim one weekday in date windows
// that share a day of the season?
template <typename Reader>
void checkWeeklyPatterns(const std::vector<ScheduleEntry> &entries, const Season &season,
                         Reader read, PatternCount &count, const std::string &file) {
    std::map<std::string, std::set<std::tuple<std::string, std::string, std::string>>> groups;
    for (const auto &e : entries)
        groups[e.freq + ";" + e.utc + ";" + e.station].insert({e.days, e.start, e.stop});
    for (const auto &[key, variants] : groups) {
        if (variants.size() < 2) continue;
        bool digits = false, known = true;
        std::vector<std::pair<WeekdaySet, DateWindow>> parts;
        for (const auto &[days, start, stop] : variants) {
            digits = digits || isDigitList(days);
            const auto set = read(days);
            if (!set) known = false;
            parts.emplace_back(set.value_or(WeekdaySet()),
                               DateWindow::fromTexts(start, parseStopDate(stop) ? stop : ""));
        }
        if (!digits || !known) continue;
        ++count.checked;
        bool overlap = false;
        for (std::size_t i = 0; i < parts.size() && !overlap; ++i)
            for (std::size_t j = i + 1; j < parts.size() && !overlap; ++j) {
                if (!parts[i].first.intersects(parts[j].first)) continue;
                for (CivilDate d = season.firstDay(); d <= season.lastDay() && !overlap;
                     d = d.addDays(1))
                    overlap = parts[i].second.contains(d) && parts[j].second.contains(d);
            }
        if (overlap) {
            ++count.overlapping;
            count.examples.push_back(file + ": " + key);
        }
    }
}

TEST(WeekdaySetTest, RealSeasonsDaysTextsAndWeeklyPatterns) {
    const std::filesystem::path dir = schedulesDir();
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(dir))
        for (const auto &e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".csv" && seasonOfName(e.path().filename().string()))
                files.push_back(e.path());
    if (files.empty()) GTEST_SKIP() << "no real seasons in " << dir;

    std::map<std::string, long> texts;  // distinct Days texts and their records
    PatternCount mondayFirst, sundayFirstCount;
    long records = 0, dated = 0;
    for (const auto &path : files) {
        const Season season = *seasonOfName(path.filename().string());
        const auto entries = readSchedule(path);
        for (const auto &e : entries) {
            ++texts[e.days];
            ++records;
            if (parseStartDate(e.start) || parseStopDate(e.stop)) ++dated;
        }
        checkWeeklyPatterns(entries, season, parseDays, mondayFirst, path.filename().string());
        checkWeeklyPatterns(entries, season, sundayFirst, sundayFirstCount,
                            path.filename().string());
    }

    // Every distinct text: the parser's answer is that of the database's Days
    // column (cut to 8 characters), and a weekday pattern is never empty.
    const std::regex kNamePattern(
        "(Mo|Tu|We|Th|Fr|Sa|Su)(-(Mo|Tu|We|Th|Fr|Sa|Su))?(,?(Mo|Tu|We|Th|Fr|Sa|Su)(-(Mo|Tu|We|Th|"
        "Fr|Sa|Su))?)*");
    long known = 0, named = 0;
    std::string unknownTexts;
    for (const auto &[text, n] : texts) {
        const auto days = parseDays(text);
        EXPECT_EQ(days, parseDays(fixWidth(text, 8))) << text;
        if (trimControls(text).empty()) continue;
        named += n;
        if (days) {
            EXPECT_FALSE(days->empty()) << text;
            known += n;
        } else {
            unknownTexts += " \"" + text + "\"";
        }
        // Texts of day names, ranges and lists, and day-number texts, are known.
        if (std::regex_match(text, kNamePattern) || isDigitList(text)) {
            EXPECT_TRUE(days) << text;
        }
    }
    std::cout << texts.size() << " distinct Days texts in " << files.size() << " seasons, " << known
              << " of " << named << " records with Days read as weekdays, " << dated << " of "
              << records << " records dated\nunknown:" << unknownTexts << "\n";
    std::cout << "weekly patterns with day numbers: " << mondayFirst.checked << ", overlapping "
              << mondayFirst.overlapping << " read Monday first, " << sundayFirstCount.overlapping
              << " read Sunday first\n";
    for (const auto &e : mondayFirst.examples) std::cout << "  overlap: " << e << "\n";

    EXPECT_GT(known * 10, named * 8);  // most records name their days in a way the parser reads
    ASSERT_GT(mondayFirst.checked, 50);
    // Monday first, the patterns fit together: overlaps are rare exceptions, far
    // fewer than with day numbers read Sunday first.
    EXPECT_LE(mondayFirst.overlapping * 50, mondayFirst.checked);
    EXPECT_LT(mondayFirst.overlapping * 10, sundayFirstCount.overlapping);
}

}  // namespace
