// The transmitter-site list: the publisher's section read (defaults, lettered
// sites, coordinates in their forms), damaged and foreign texts refused with
// sites.lst kept, and sites.lst written and read back.
#include <gtest/gtest.h>

#include "dbtestutil.h"
#include "places/sitelist.h"

using namespace ondalis;

namespace {

// A made-up section in the publisher's layout.
const char *const kSection =
    "   IV) Transmitter site codes.\r\n"
    "   One-letter or two-letter codes for different transmitter sites within one country.\r\n"
    "   \r\n"
    "   AAA: Northfield 26S35-28E08 except:\r\n"
    "        ct-Cape Point 33S41-18E42\r\n"
    "        j-Hilltop 26S07'40\"-28E12'20\"\r\n"
    "   BBB: k-Kestrel / Upper Lake 34N32-69E20\r\n"
    "        L-Long Bay 20S 43'31\"-139E29'14\"\r\n"
    "        l-Low Bay 20S05'06\"146E15'34\"\r\n"
    "        o2-Twinfield 51N42-55N01\r\n"
    "        v-Valley 32S48-71W29 or 33S01'13\"-71W38'32\"\r\n"
    "        xx-Unknown site\r\n"
    "           Jota,Polar-Zaragoza; a remark below a site\r\n"
    "   CC:  Ascent Island, 07S54-14W23\r\n"
    "   DDD: c-Coldhill 46N19-096E15\r\n"
    "\r\n"
    "Messages of other services: Sites are AAA-ct, CC\r\n"
    "   EEE: n-After the section 10N00-10E00\r\n";

struct Expect {
    const char *itu;
    const char *code;
    const char *name;
    bool hasPlace;
    double lat;
    double lon;
};

}  // namespace

TEST(SiteList, ReadsThePublishersSection) {
    const SiteListParse p = parsePublisherSites(kSection);
    ASSERT_TRUE(p.ok) << p.message;
    const Expect cases[] = {
        {"AAA", "", "Northfield", true, -26.5833, 28.1333},
        {"AAA", "ct", "Cape Point", true, -33.6833, 18.7},
        {"AAA", "j", "Hilltop", true, -(26 + 7 / 60.0 + 40 / 3600.0), 28 + 12 / 60.0 + 20 / 3600.0},
        {"BBB", "k", "Kestrel / Upper Lake", true, 34.5333, 69.3333},
        {"BBB", "L", "Long Bay", true, -(20 + 43 / 60.0 + 31 / 3600.0),
         139 + 29 / 60.0 + 14 / 3600.0},
        {"BBB", "l", "Low Bay", true, -(20 + 5 / 60.0 + 6 / 3600.0), 146 + 15 / 60.0 + 34 / 3600.0},
        {"BBB", "o2", "Twinfield 51N42-55N01", false, 0, 0},  // two latitudes: no place
        {"BBB", "v", "Valley", true, -32.8, -71.4833},        // the first of two places
        {"BBB", "xx", "Unknown site", false, 0, 0},
        {"CC", "", "Ascent Island", true, -7.9, -14.3833},
        {"DDD", "c", "Coldhill", true, 46.3167, 96.25},
    };
    for (const Expect &e : cases) {
        const TransmitterSite *s = p.list.find(e.itu, e.code);
        ASSERT_NE(s, nullptr) << e.itu << "-" << e.code;
        EXPECT_EQ(s->name, e.name);
        ASSERT_EQ(s->where.has_value(), e.hasPlace) << e.itu << "-" << e.code;
        if (e.hasPlace) {
            EXPECT_NEAR(s->where->lat, e.lat, 1e-3) << e.itu << "-" << e.code;
            EXPECT_NEAR(s->where->lon, e.lon, 1e-3) << e.itu << "-" << e.code;
        }
    }
    EXPECT_EQ(p.list.defaultSite("AAA")->name, "Northfield");
    EXPECT_EQ(p.list.defaultSite("BBB"), nullptr);  // a lettered first site: no default
    EXPECT_EQ(p.list.defaultSite("CC")->name, "Ascent Island");
    EXPECT_FALSE(p.list.hasCountry("EEE"));  // below the end of the section
    EXPECT_EQ(p.list.sites().size(), 11u);
    EXPECT_EQ(p.list.withoutCoordinates(), 2u);
    EXPECT_EQ(p.otherLines, 1u);  // the remark below a site
}

TEST(SiteList, ReadsTheSectionOfAWholeReadme) {
    const std::string readme = std::string(
                                   "Contents\r\n   III) Country codes\r\n   IV) Transmitter site "
                                   "codes\r\n   V) Target areas\r\n\r\n"
                                   "   III) Country codes\r\n   AFG: Afghanistan\r\n") +
                               kSection + "\r\n   V) Target areas\r\n   EEE: Eastern Area\r\n";
    const SiteListParse p = parsePublisherSites(readme);
    ASSERT_TRUE(p.ok) << p.message;
    EXPECT_EQ(p.list.sites().size(), 11u);
    EXPECT_FALSE(p.list.hasCountry("AFG"));
    EXPECT_FALSE(p.list.hasCountry("EEE"));
}

TEST(SiteList, RefusesWhatIsNoSiteList) {
    const struct {
        std::string text;
        const char *why;
    } cases[] = {
        {std::string("   AAA: Northfield 26S35-28E08\r\n\0\x01\x02", 36), "not a text file"},
        {"kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201\r\n6070;0000-2400;;D;Radio;E;Eu;;1;;\r\n",
         "no transmitter-site list"},
        {"   AAA: Northfield 26S35-28E08\r\n        ct-Cape Point 33S41-18E42\r\n"
         "        #### garbled ####\r\n  ?? more\r\n        %%%%\r\n",
         "damaged transmitter-site list: 3 of 5 lines"},
    };
    for (const auto &c : cases) {
        const SiteListParse p = parsePublisherSites(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.message.find(c.why), std::string::npos) << p.message;
    }
}

TEST(SiteList, ImportReplacesTheListOrKeepsIt) {
    dbtest::TempDir dir;
    const std::string target = dir.file("sites.lst"), source = dir.file("README.txt");
    dbtest::writeFile(source, kSection);
    const SiteImportResult ok = importSiteList(source, target);
    ASSERT_TRUE(ok.ok) << ok.message;
    EXPECT_EQ(ok.sites, 11u);
    EXPECT_EQ(ok.countries, 4u);
    EXPECT_EQ(ok.withoutCoordinates, 2u);
    const std::string written = dbtest::readFile(target);
    EXPECT_NE(written.find("AAA||-26.5833|28.1333|Northfield\r\n"), std::string::npos);
    EXPECT_NE(written.find("BBB|xx|||Unknown site\r\n"), std::string::npos);

    // Foreign, damaged, missing or cut: refused, the list in use stays byte for byte.
    const std::string foreign = dir.file("sked.csv"), cut = dir.file("cut.txt");
    dbtest::writeFile(foreign, "kHz;Time(UTC);Days;ITU;Station\r\n6070;0000-2400;;D;R;\r\n");
    dbtest::writeFile(cut, "   AAA: Northfield 26S35-28E08\r\n");
    for (const std::string &bad : {foreign, cut, dir.file("missing.txt")}) {
        const SiteImportResult r = importSiteList(bad, target);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_NE(r.message.find("is unchanged"), std::string::npos) << r.message;
        EXPECT_EQ(dbtest::readFile(target), written);
    }
}

TEST(SiteList, SiteFileReadsBackAndSkipsDamagedLines) {
    const SiteList list = parsePublisherSites(kSection).list;
    const std::string text = siteFileText(list);
    std::size_t skipped = 0;
    const SiteList back = readSiteFileText(text, &skipped);
    EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(siteFileText(back), text);
    const SiteList damaged = readSiteFileText(
        "AAA||-26.5833|28.1333|Northfield\r\nBBB|k|95.0|10.0|Off the globe\r\nno bars\r\n"
        "BBB|m|1x|2|Bad number\r\nBBB|n|||No place\r\n",
        &skipped);
    EXPECT_EQ(skipped, 3u);
    EXPECT_EQ(damaged.sites().size(), 2u);
    EXPECT_FALSE(damaged.find("BBB", "n")->where);
}

TEST(SiteList, ShippedListIsWholeAndReadsWithoutLoss) {
    std::size_t skipped = 0;
    const SiteList shipped =
        readSiteFileText(dbtest::readFile(std::string(ONDALIS_DATA_DIR) + "/sites.lst"), &skipped);
    EXPECT_EQ(skipped, 0u);
    EXPECT_GT(shipped.countryCount(), 150u);
    EXPECT_GT(shipped.sites().size(), 1000u);
}

TEST(SiteList, ReadCountryByCountryGivesTheSameList) {
    // A second site of one code (the first stays), damaged lines, a country
    // without a default and one whose lines all fail, and the shipped list.
    const std::string made =
        "AAA||-26.5833|28.1333|Northfield\r\nAAA|ct|-33.6833|18.7|Cape Point\r\n"
        "AAA|ct|1|1|Second Cape\r\nBBB|k|95.0|10.0|Off the globe\r\nBBB|m|1x|2|Bad number\r\n"
        "no bars\r\nCCC|L|-20.7|139.5|Long Bay\r\nCCC|l|-20.1|146.3|Low Bay\r\nCCC|xx|||None\r\n"
        "DDD|a|10.5|-0.25\r\n";
    const std::string shipped = dbtest::readFile(std::string(ONDALIS_DATA_DIR) + "/sites.lst");
    // Out of order: read at once, the same again.
    const std::string unsorted = "CCC|L|-20.7|139.5|Long Bay\r\n" + made;
    for (const std::string *text : {&made, &shipped, &unsorted}) {
        const SiteList whole = readSiteFileText(*text);
        const SiteList lazy = SiteList::fromFileText(*text);
        std::vector<std::pair<std::string, std::string>> asked = {
            {"AAA", ""},  {"AAA", "ct"}, {"BBB", "k"}, {"BBB", ""},  {"CCC", "l"},
            {"CCC", "L"}, {"CCC", "xx"}, {"CCC", ""},  {"DDD", "a"}, {"ZZZ", ""}};
        for (const TransmitterSite &s : whole.sites()) asked.emplace_back(s.itu, s.code);
        for (const auto &[itu, code] : asked) {
            const TransmitterSite *a = whole.find(itu, code), *b = lazy.find(itu, code);
            ASSERT_EQ(a == nullptr, b == nullptr) << itu << "-" << code;
            if (a) {
                EXPECT_EQ(a->name, b->name);
                EXPECT_EQ(a->where.has_value(), b->where.has_value());
                if (a->where) {
                    EXPECT_EQ(a->where->lat, b->where->lat);
                }
            }
            EXPECT_EQ(whole.hasCountry(itu), lazy.hasCountry(itu)) << itu;
            const auto ca = whole.countryCentre(itu), cb = lazy.countryCentre(itu);
            ASSERT_EQ(ca.has_value(), cb.has_value()) << itu;
            if (ca) {
                EXPECT_EQ(ca->lat, cb->lat);
                EXPECT_EQ(ca->lon, cb->lon);
            }
        }
        EXPECT_EQ(whole.empty(), lazy.empty());
        // The whole list, once asked for, in the order of the text.
        EXPECT_EQ(siteFileText(whole), siteFileText(lazy));
        ASSERT_EQ(whole.sites().size(), lazy.sites().size());
        for (std::size_t i = 0; i < whole.sites().size(); ++i)
            EXPECT_EQ(whole.sites()[i].name, lazy.sites()[i].name);
    }
    EXPECT_EQ(readSiteFileText(made).find("AAA", "ct")->name, "Cape Point");
    // A site found before the whole list was asked for stays where it was.
    const SiteList lazy = SiteList::fromFileText(made);
    const TransmitterSite *cape = lazy.find("AAA", "ct");
    EXPECT_EQ(lazy.sites().size(), 5u);
    EXPECT_EQ(cape->name, "Cape Point");
    EXPECT_TRUE(SiteList::fromFileText("no bars\r\n").empty());
    EXPECT_TRUE(SiteList::fromFileText("BBB|m|1x|2|Bad number\r\n").empty());
}
