// Each record's site from its remarks and ITU code, and how it was matched.
#include <gtest/gtest.h>

#include "places/sitematch.h"

using namespace ondalis;

TEST(SiteMatch, RemarksNameSitesCountriesOrNothing) {
    const SiteList list = readSiteFileText(
        "AAA||-26.5|28.1|Northfield\r\nAAA|ct|-33.7|18.7|Cape Point\r\n"
        "BBB|k|34.5|69.3|Kestrel\r\nBBB|L|-20.7|139.5|Long Bay\r\nBBB|l|-20.1|146.3|Low Bay\r\n"
        "BBB|xx|||Unknown site\r\n");
    const struct {
        const char *itu;
        const char *remarks;
        SiteMatchKind kind;
        const char *site;  // name of the site matched, "" for none
    } cases[] = {
        {"BBB", "/AAA-ct", SiteMatchKind::Site, "Cape Point"},    // a site abroad
        {"AAA", "/AAA-ct  ", SiteMatchKind::Site, "Cape Point"},  // at home, as imported
        {"CCC", "/AAA", SiteMatchKind::CountryDefault, "Northfield"},
        {"AAA", "ct", SiteMatchKind::Site, "Cape Point"},  // a bare code: the own country
        {"BBB", "L", SiteMatchKind::Site, "Long Bay"},     // codes keep their case
        {"BBB", "l", SiteMatchKind::Site, "Low Bay"},
        {"AAA", "", SiteMatchKind::CountryDefault, "Northfield"},
        {"AAA", "/AAA-zz", SiteMatchKind::CountryDefault, "Northfield"},  // site not listed
        {"BBB", "", SiteMatchKind::CountryNoDefault, ""},
        {"BBB", "xx", SiteMatchKind::Site, "Unknown site"},
        {"ZZZ", "", SiteMatchKind::Unknown, ""},
        {"AAA", "/ZZZ-k", SiteMatchKind::Unknown, ""},
    };
    for (const auto &c : cases) {
        const SiteMatch m = matchSite(list, c.itu, c.remarks);
        EXPECT_EQ(m.kind, c.kind) << c.itu << " " << c.remarks;
        EXPECT_EQ(m.site ? m.site->name : "", c.site) << c.itu << " " << c.remarks;
    }
    // A country without a default is reckoned from the middle of its sites.
    const SiteMatch centre = matchSite(list, "BBB", "");
    ASSERT_TRUE(centre.where);
    EXPECT_NEAR(centre.where->lat, -2.5, 4.0);
    EXPECT_FALSE(matchSite(list, "BBB", "xx").where);
    EXPECT_STREQ(siteMatchName(SiteMatchKind::CountryNoDefault), "country without a default");
}
