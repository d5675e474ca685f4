// "Likely here": a table of scoring cases (distance and class, day and night,
// the MUF, absorption, the beam), and the query keeping per frequency the
// broadcasts most likely heard, with the place columns.
#include <gtest/gtest.h>

#include "dbtestutil.h"
#include "places/likelyhere.h"
#include "places/placespass.h"
#include "places/sitelist.h"
#include "query/report.h"

using namespace ondalis;

namespace {

// Made-up sites at real places.
const char *const kSites =
    "HOL||52.1333|4.6333|Lowland\r\n"
    "CHN|t|29.6500|91.2500|Highland\r\n"
    "CAN|t|43.5064|-79.6336|Lakeside\r\n"
    "D|r|48.4000|11.5000|Hopfield\r\n"
    "AUS|s|-36.3333|145.4167|Riverbend\r\n"
    "XYZ|q|||Nowhere known\r\n";

constexpr GeoPoint kRome{41.9, 12.5};
constexpr GeoPoint kNewYork{40.7, -74.0};

}  // namespace

TEST(LikelyHere, ScoringCases) {
    const SiteList sites = readSiteFileText(kSites);
    const GeoPoint lowland = *sites.find("HOL", "")->where;
    const GeoPoint highland = *sites.find("CHN", "t")->where;
    const GeoPoint riverbend = *sites.find("AUS", "s")->where;
    LikelyModel evening({{2025, 12, 15}, 18 * 3600, kDefaultSunspots}, kRome, sites);
    LikelyModel noon({{2025, 12, 15}, 11 * 3600, kDefaultSunspots}, kRome, sites);

    // Of two stations on one frequency in the evening, the one 1,300 km away
    // beats the stronger class 7,000 km away.
    const LikelyScore near = evening.score(lowland, 6130, 3, "WEu");
    const LikelyScore far = evening.score(highland, 6130, 5, "CHN");
    EXPECT_GT(near.level, far.level + kLikelyMarginDb);
    EXPECT_EQ(near.reason, "1,284 km, dark path, below MUF");
    EXPECT_EQ(far.hops, 3);
    EXPECT_EQ(far.light, PathLight::Dark);

    // By day the low frequency is absorbed, the high one passes.
    const LikelyScore low = noon.score(lowland, 6130, 3, "WEu");
    const LikelyScore high = noon.score(lowland, 15400, 3, "WEu");
    EXPECT_EQ(low.light, PathLight::Daylight);
    EXPECT_GT(low.absorption, high.absorption + 10.0);
    EXPECT_NE(low.reason.find("absorbed by day"), std::string::npos) << low.reason;
    EXPECT_EQ(high.reason.find("absorbed"), std::string::npos) << high.reason;

    // At night a high frequency over a long path lies above the MUF.
    const LikelyScore night21 = evening.score(riverbend, 21600, 4, "Eu");
    EXPECT_GT(21.6, night21.mufMHz);
    EXPECT_NE(night21.reason.find("above MUF ("), std::string::npos) << night21.reason;
    EXPECT_GT(evening.score(riverbend, 9600, 4, "Eu").level, night21.level + 20.0);

    // The beam: the same transmitter aimed at the listener's area or away.
    const LikelyScore aimed = evening.score(lowland, 6130, 3, "Eu");
    const LikelyScore away = evening.score(lowland, 6130, 3, "SAs");
    const LikelyScore worldwide = evening.score(lowland, 6130, 3, "Glo");
    EXPECT_TRUE(aimed.inTargetArea);
    EXPECT_FALSE(away.inTargetArea);
    EXPECT_DOUBLE_EQ(aimed.level - worldwide.level, 8.0);
    EXPECT_LT(away.level, worldwide.level + 4.0 + 1e-9);

    // The class stands for the power: 10 kW to 500 kW.
    EXPECT_NEAR(
        evening.score(lowland, 6130, 5, "Glo").level - evening.score(lowland, 6130, 1, "Glo").level,
        17.0, 1e-9);

    const LikelyScore unknown = evening.score(std::nullopt, 6130, 5, "Eu");
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.reason, "site unknown");
}

TEST(LikelyHere, PathLightAlongThePath) {
    const SiteList sites = readSiteFileText(kSites);
    const GeoPoint hopfield = *sites.find("D", "r")->where;
    const struct {
        CivilDate date;
        int seconds;
        PathLight light;
    } cases[] = {
        {{2025, 6, 21}, 12 * 3600, PathLight::Daylight},  // morning in America, afternoon in Europe
        {{2025, 12, 15}, 3 * 3600, PathLight::Dark},      // night on both sides
        {{2025, 12, 15}, 18 * 3600, PathLight::Mixed},    // night in Europe, noon in America
    };
    for (const auto &c : cases) {
        LikelyModel m({c.date, c.seconds, kDefaultSunspots}, kNewYork, sites);
        EXPECT_EQ(m.path(hopfield).light, c.light) << c.seconds;
    }
    // Sunset at the listener in December (about 21:30 UTC in New York).
    LikelyModel dusk({{2025, 12, 15}, 21 * 3600 + 45 * 60, kDefaultSunspots}, kNewYork, sites);
    EXPECT_EQ(dusk.path(hopfield).light, PathLight::Greyline);
    EXPECT_EQ(kilometreText(1284.4), "1,284");
    EXPECT_EQ(kilometreText(12345678), "12,345,678");
    EXPECT_EQ(kilometreText(999.6), "1,000");
}

TEST(LikelyHere, QueryKeepsTheLikelyBroadcastsWithTheirPlaces) {
    dbtest::QueryHome home("E|English\r\n", "HOL|Netherlands\r\nCHN|China\r\n",
                           "HOL|3\r\nCHN|5\r\nCAN|3\r\nD|4\r\nXYZ|2\r\n");
    using dbtest::stationRecord;
    dbtest::Rec tibet = stationRecord("6130.0", "Highland Radio", "1700-1805", "CHN");
    tibet.note = "/CHN-t";
    tibet.target = "CHN";
    dbtest::Rec europe = stationRecord("6130.0", "Lowland Radio", "0000-2400", "HOL");
    europe.note = "";
    europe.target = "WEu";
    dbtest::Rec lone = stationRecord("6070.0", "Nowhere Radio", "1700-1900", "XYZ");
    lone.note = "/XYZ-q";
    home.writeDb({tibet, europe, lone});
    const SiteList sites = readSiteFileText(kSites);

    const auto run = [&](bool mostProbable, const PlacesOptions *options) {
        QueryContext ctx{
            home.grid,     home.translators,          home.log, home.directions, home.summary,
            systemLocalMs, home.dir.file("dbase.lst")};
        std::optional<PlacesPass> pass;
        if (options) {
            pass.emplace(sites, home.translators.cls, *options);
            ctx.extension = &*pass;
        }
        QueryInputs in;
        in.time = "18:00";
        in.decodeLang = false;
        in.mostProbable = mostProbable;
        runQuery(in, ctx);
        return delimitedLines(home.grid);
    };
    // The class rule keeps the class 5 station. (A code itu.lst lacks decodes
    // to nothing.)
    EXPECT_EQ(
        run(true, nullptr),
        (std::vector<std::string>{" 6070.0| Nowhere Radio|1700-1900|Mo-Fr|E|Eu|||/XYZ-q|",
                                  " 6130.0| Highland Radio|1700-1805|Mo-Fr|E|CHN|China||/CHN-t|"}));
    PlacesOptions likely;
    likely.listener = kRome;
    likely.conditions = {{2025, 12, 15}, 18 * 3600, kDefaultSunspots};
    likely.likely = true;
    likely.siteColumns = true;
    likely.reasonColumn = true;
    // The pass sorts as the class rule does, the other way round this time.
    const std::vector<std::string> lines = run(false, &likely);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         " 6130.0| Lowland Radio|0000-2400|Mo-Fr|E|WEu|Netherlands|||"
                         "|Lowland|1284|335|1,284 km, dark path, below MUF",
                         " 6070.0| Nowhere Radio|1700-1900|Mo-Fr|E|Eu|||/XYZ-q||Nowhere "
                         "known|||site unknown"}));
    // The table stands each heading over its column.
    const std::string heading = tableHeadingLine(home.grid);
    const std::string row = reportRowLine(home.grid, 1);
    ASSERT_NE(heading.find("Site"), std::string::npos) << heading;
    EXPECT_EQ(heading.find("Site"), row.find("Lowland", 30));
    EXPECT_EQ(heading.find("km"), row.find("1284"));
    EXPECT_EQ(heading.find("Bearing"), row.find("335"));
    EXPECT_EQ(heading.find("Reason"), row.find("1,284 km"));

    // Site columns without a place: the names, no distances.
    PlacesOptions names;
    names.siteColumns = true;
    EXPECT_EQ(run(false, &names),
              (std::vector<std::string>{
                  " 6130.0| Highland Radio|1700-1805|Mo-Fr|E|CHN|China||/CHN-t||Highland||",
                  " 6130.0| Lowland Radio|0000-2400|Mo-Fr|E|WEu|Netherlands||||Lowland||",
                  " 6070.0| Nowhere Radio|1700-1900|Mo-Fr|E|Eu|||/XYZ-q||Nowhere known||"}));
    // And none: the grid has its eleven columns again.
    PlacesOptions none;
    run(false, &none);
    EXPECT_EQ(home.grid.colCount(), kResultColumnCount);
}

TEST(LikelyHere, OpenHoursOfAPath) {
    std::array<bool, 24> open{};
    EXPECT_EQ(openHoursText(open), "Path open here (below MUF, little absorption): at no hour");
    for (int h : {0, 1, 2, 17, 18, 19, 20, 21, 22, 23}) open[static_cast<std::size_t>(h)] = true;
    open[10] = true;
    EXPECT_EQ(openHoursText(open),
              "Path open here (below MUF, little absorption): 10-11, 17-03 UTC");
    open.fill(true);
    EXPECT_EQ(openHoursText(open), "Path open here (below MUF, little absorption): all day");

    // 49 m from 1,300 km: open through the winter night, shut by day.
    const SiteList sites = readSiteFileText(kSites);
    const std::array<bool, 24> evening = openPathHours({2025, 12, 15}, kDefaultSunspots, kRome,
                                                       *sites.find("HOL", "")->where, 6130, sites);
    EXPECT_TRUE(evening[20]);
    EXPECT_TRUE(evening[2]);
    EXPECT_FALSE(evening[11]);
}
