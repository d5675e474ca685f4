// The texts of a log entry: frequencies, times, SINPO reports, UTF-8; and the
// entry made from a result row with its site and distance.
#include <gtest/gtest.h>

#include <cmath>

#include "log/logentry.h"
#include "log/rowentry.h"
#include "places/listenerplace.h"
#include "places/sitelist.h"

using namespace ondalis;

TEST(LogEntry, FrequenciesReadInKhzAndWrittenInKhzAndMhz) {
    const struct {
        const char *text;
        int64_t hz;  // 0: refused
        const char *khz;
        const char *mhz;
    } cases[] = {
        {"6070", 6070000, "6070", "6.070"},
        {" 6070.0", 6070000, "6070", "6.070"},  // as the grid shows it
        {"9420,5", 9420500, "9420.5", "9.4205"},
        {"153.001", 153001, "153.001", "0.153001"},
        {"15140.0000", 15140000, "15140", "15.140"},
        {"0", 0, "", ""},
        {"6070.0001", 0, "", ""},  // finer than 1 Hz
        {"60 70", 0, "", ""},
        {"", 0, "", ""},
        {"-6070", 0, "", ""},
        {"99999999999999", 0, "", ""},
    };
    for (const auto &c : cases) {
        const auto hz = parseKhz(c.text);
        EXPECT_EQ(hz.value_or(0), c.hz) << c.text;
        if (!hz) continue;
        EXPECT_EQ(khzText(*hz), c.khz);
        EXPECT_EQ(mhzText(*hz), c.mhz);
        EXPECT_EQ(parseMhz(mhzText(*hz)), hz);
    }
    EXPECT_FALSE(parseMhz("6.0700001"));
}

TEST(LogEntry, TimesAndReports) {
    EXPECT_EQ(parseUtcText("2026-11-03 18:05").value_or(""), "2026-11-03 18:05:00");
    EXPECT_EQ(parseUtcText("2026-11-03T18:05:09Z").value_or(""), "2026-11-03 18:05:09");
    for (const char *bad : {"2026-02-29 10:00", "2026-11-03 24:00", "2026-11-03 18:60",
                            "2026-11-03", "18:05", "2026-11-03 18:05:"})
        EXPECT_FALSE(parseUtcText(bad)) << bad;
    EXPECT_EQ(utcText(0), "1970-01-01 00:00:00");
    EXPECT_EQ(utcText(1798797909), "2027-01-01 10:05:09");

    for (const char *good : {"", "45434", "454", "4-4", "5"}) EXPECT_TRUE(isValidSinpo(good)) << good;
    for (const char *bad : {"454345", "46434", "599", "-", "4 4", "0"})
        EXPECT_FALSE(isValidSinpo(bad)) << bad;
}

TEST(LogEntry, Utf8IsKeptAndLatin1Converted) {
    EXPECT_TRUE(isValidUtf8("R\xC3\xA1" "dio \xE2\x82\xAC \xF0\x9F\x93\xBB"));
    for (const char *bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "a\xE2\x82"})
        EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_EQ(asUtf8("R\xE1" "dio"), "R\xC3\xA1" "dio");
    EXPECT_EQ(asUtf8("R\xC3\xA1" "dio"), "R\xC3\xA1" "dio");
}

TEST(RowEntry, ResultRowGivesEntryAndPlaceGivesSiteAndDistance) {
    const auto e = entryFromRow({" 9420.5", "R Gr\xE8" "ce      ", "GR ", "GRC", "Eu "},
                                "2026-11-03 18:05:00");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->freqHz, 9420500);
    EXPECT_EQ(e->station, "R Gr\xC3\xA8" "ce");
    EXPECT_EQ(e->language, "GR");
    EXPECT_EQ(e->target, "Eu");
    EXPECT_FALSE(entryFromRow({"  abc", "X", "", "", ""}, "2026-11-03 18:05:00"));

    const SiteList sites = readSiteFileText("GRC||38.0|23.7|Avlis\r\nGRC|k|40.0|22.0|Kavala\r\n");
    LogEntry heard = *e;
    placeEntry(heard, sites, std::nullopt, "GRC", "/GRC-k");
    EXPECT_EQ(heard.site, "");  // no place: nothing of it known
    EXPECT_FALSE(heard.distanceKm);
    const ListenerPlace rome{"Rome", {41.9, 12.5}};
    placeEntry(heard, sites, rome, "GRC", "/GRC-k");
    EXPECT_EQ(heard.site, "Kavala");
    EXPECT_EQ(heard.place, "Rome");
    ASSERT_TRUE(heard.distanceKm);
    EXPECT_NEAR(*heard.distanceKm, 835, 15);
    EXPECT_EQ(*heard.distanceKm, std::round(*heard.distanceKm * 10) / 10);
    LogEntry elsewhere = *e;
    placeEntry(elsewhere, sites, rome, "ZZZ", "");
    EXPECT_EQ(elsewhere.site, "");
    EXPECT_EQ(elsewhere.place, "Rome");
    EXPECT_FALSE(elsewhere.distanceKm);
}
