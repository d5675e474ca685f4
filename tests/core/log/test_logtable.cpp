// The Log window's table: cells, edits, sorts and the search.
#include <gtest/gtest.h>

#include "log/logtable.h"
#include "logtestutil.h"

using namespace ondalis;
using logtest::sampleEntry;

TEST(LogTable, CellsAndEditsOfEachColumn) {
    LogEntry e = sampleEntry(1);  // heard 2026-02-02 01:01:07
    EXPECT_EQ(logCellText(e, lcUtc), "2026-02-02 01:01:07");
    e.utc = "2026-02-02 01:01:00";
    EXPECT_EQ(logCellText(e, lcUtc), "2026-02-02 01:01");
    EXPECT_EQ(logCellText(e, lcKhz), "5905.5");
    EXPECT_EQ(logCellText(e, lcKm), "802");
    const struct {
        int col;
        const char *typed;
        const char *error;  // "" when taken
        const char *shown;  // the cell afterwards
    } cases[] = {
        {lcUtc, " 2026-11-03 18:05 ", "", "2026-11-03 18:05"},
        {lcUtc, "2026-11-31 18:05", "\"2026-11-31 18:05\" is not a UTC time YYYY-MM-DD HH:MM",
         "2026-11-03 18:05"},
        {lcKhz, "9420,5", "", "9420.5"},
        {lcKhz, "abc", "\"abc\" is not a frequency in kHz", "9420.5"},
        {lcSinpo, "4-4", "", "4-4"},
        {lcSinpo, "599",
         "\"599\" is not a SINPO report: up to five grades 1 to 5, \"-\" for one not given", "4-4"},
        {lcStation,
         "R Gr\xC3\xA8"
         "ce",
         "",
         "R Gr\xC3\xA8"
         "ce"},
        {lcNotes, "QSL \xE9", "", "QSL \xC3\xA9"},  // Latin-1 typed: kept in UTF-8
        {lcKm, "12", "km is not edited", "802"},
        {lcChanged, "x", "Changed is not edited", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(editLogCell(e, c.col, c.typed), c.error) << c.typed;
        if (c.col != lcChanged) {
            EXPECT_EQ(logCellText(e, c.col), c.shown) << c.typed;
        }
        EXPECT_EQ(logColumnEditable(c.col), c.col != lcKm && c.col != lcChanged);
    }
}

TEST(LogTable, SortsOnEachColumnAndSearches) {
    std::vector<LogEntry> entries;
    for (int n = 0; n < 30; ++n) {
        entries.push_back(sampleEntry(n));
        entries.back().id = n + 1;
    }
    for (int col = 0; col < kLogColumnCount; ++col) {
        for (bool up : {true, false}) {
            std::vector<LogEntry> sorted = entries;
            sortLogEntries(sorted, col, up);
            ASSERT_EQ(sorted.size(), entries.size());
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                const LogEntry &a = sorted[i - 1], &b = sorted[i];
                if (col == lcKhz) {
                    EXPECT_TRUE(up ? a.freqHz <= b.freqHz : a.freqHz >= b.freqHz);
                } else if (col == lcKm) {
                    if (a.distanceKm && b.distanceKm)
                        EXPECT_TRUE(up ? *a.distanceKm <= *b.distanceKm
                                       : *a.distanceKm >= *b.distanceKm);
                    else
                        EXPECT_TRUE(a.distanceKm || !b.distanceKm) << "unknown distances last";
                }
            }
        }
    }
    // Texts ignore ASCII case; equal keys keep the time heard.
    std::vector<LogEntry> named = {sampleEntry(0), sampleEntry(1), sampleEntry(2)};
    named[0].station = "b";
    named[1].station = "A";
    named[2].station = "a";
    named[1].utc = "2026-01-02 00:00:00";
    named[2].utc = "2026-01-01 00:00:00";
    sortLogEntries(named, lcStation, true);
    EXPECT_EQ(named[0].station, "a");
    EXPECT_EQ(named[1].station, "A");
    EXPECT_EQ(named[2].station, "b");
    sortLogEntries(named, lcStation, false);
    EXPECT_EQ(named[0].station, "b");

    std::size_t found = 0;
    for (const LogEntry &e : entries) found += logEntryMatches(e, "r gr\xC3\xA8");
    EXPECT_EQ(found, 6u);
    EXPECT_TRUE(logEntryMatches(entries[3], ""));
    EXPECT_TRUE(logEntryMatches(entries[3], "kavala"));  // the site's column
    EXPECT_FALSE(logEntryMatches(entries[3], "nowhere"));
    EXPECT_EQ(heardStationKey("  Radio Praha "), "RADIO PRAHA");
}
