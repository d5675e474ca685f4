// The band chart's data: bars of the broadcasts within the limits, periods
// over midnight split, lanes for overlapping broadcasts, colour keys and legend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/textroutines.h"
#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "chart/chartcolors.h"
#include "codes/codetranslator.h"
#include "codes/maintranslators.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "places/sitelist.h"
#include "query/query.h"
#include "station/import.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

Rec rec(std::string freq, std::string utc, std::string itu = "GRC", std::string lang = "E",
        std::string name = "Radio Example") {
    Rec r;
    r.freq = std::move(freq);
    r.utc = std::move(utc);
    r.itu = std::move(itu);
    r.lang = std::move(lang);
    r.name = std::move(name);
    return r;
}

class Chart : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::writeFile(dir.file("itu.ini"), "B|1\r\nGRC|2\r\nD|3\r\nF|4\r\nCHN|5\r\nBAD|9\r\n");
        dbtest::writeFile(dir.file("lang.csv"), "E|English\r\nD|German\r\nF|French\r\n");
        cls.setFilename(dir.file("itu.ini"));
        lang.setFilename(dir.file("lang.csv"));
    }

    BandChart build(const std::vector<Rec> &recs, ChartLimits limits = {},
                    ChartOptions options = {}) {
        BandChartBuilder b(std::move(limits), options, cls, lang);
        for (const Rec &r : recs) b.add(r.line());
        return b.finish();
    }

    // The stations the query lists from the dbase.lst of dir.
    std::vector<std::string> queryStations(const QueryInputs &in) {
        GridModel grid;
        setupResultGrid(grid);
        MainTranslators translators;
        translators.cls.setFilename(dir.file("itu.ini"));
        SortDirections directions = initialSortDirections();
        QuerySummary summary;
        DiagLog log;
        QueryContext ctx{
            grid, translators, log, directions, summary, [] { return 0; }, dir.file("dbase.lst")};
        runQuery(in, ctx);
        std::vector<std::string> names;
        for (int r = 1; r < grid.rowCount(); ++r) names.push_back(trim(grid.cell(rcStation, r)));
        return names;
    }

    // Each bar as (frequency text, start, end).
    static std::vector<std::tuple<std::string, int, int>> bars(const BandChart &c) {
        std::vector<std::tuple<std::string, int, int>> out;
        for (const ChartBar &b : c.bars)
            out.emplace_back(c.broadcasts[b.broadcast].freq, b.start, b.end);
        return out;
    }

    TempDir dir;
    CodeTranslator cls;
    CodeTranslator lang;
};

using Bars = std::vector<std::tuple<std::string, int, int>>;

}  // namespace

TEST_F(Chart, PeriodsAsBarsInMinutesOfTheDay) {
    const struct {
        const char *utc;
        Bars bars;
    } cases[] = {
        {"0600-0800", {{"6070.0", 360, 480}}},
        {"0704-0759", {{"6070.0", 424, 479}}},
        {"2200-0200", {{"6070.0", 0, 120}, {"6070.0", 1320, 1440}}},  // split at midnight
        {"2200-0000", {{"6070.0", 1320, 1440}}},
        {"0000-2400", {{"6070.0", 0, 1440}}},
        {"         ", {{"6070.0", 0, 1440}}},  // blank start and stop: the whole day
        {"0600-0600", {{"6070.0", 0, 1440}}},  // on the air at any time, as the query has it
        {"2561-0300", {{"6070.0", 0, 1440}}},  // unreadable: the whole day, as the query has it
    };
    for (const auto &c : cases) {
        const BandChart chart = build({rec("6070.0", c.utc)});
        EXPECT_EQ(bars(chart), c.bars) << c.utc;
        ASSERT_EQ(chart.broadcasts.size(), 1u) << c.utc;
    }
    // Both halves of a split period belong to the one broadcast.
    const BandChart split = build({rec("6070.0", "2200-0200")});
    EXPECT_EQ(split.broadcasts[0].start, 1320);
    EXPECT_EQ(split.broadcasts[0].stop, 120);
}

TEST_F(Chart, ClassFrequencyLanguageAndItuLimits) {
    const std::vector<Rec> recs{
        rec("6000.0", "0000-0100", "B"),          // class 1
        rec("6010.0", "0000-0100", "GRC"),        // class 2
        rec("6020.0", "0000-0100", "D", "D"),     // class 3
        rec("6030.0", "0000-0100", "CHN", "EN"),  // class 5
        rec("6040.0", "0000-0100", "XYZ"),        // class 0: passes every class limit
        rec("6100.5", "0000-0100", "GRC"),        // whole kHz 6100
        rec("6101.0", "0000-0100", "GRC"),       rec("5999.0", "0000-0100", "GRC"),
    };
    const auto freqs = [](const BandChart &c) {
        std::vector<std::string> v;
        for (const ChartBroadcast &b : c.broadcasts) v.push_back(b.freq);
        return v;
    };
    ChartLimits limits;
    limits.low = 6000;
    limits.high = 6100;
    EXPECT_EQ(freqs(build(recs, limits)), (std::vector<std::string>{"6000.0", "6010.0", "6020.0",
                                                                    "6030.0", "6040.0", "6100.5"}));
    limits.classLimit = 3;
    EXPECT_EQ(freqs(build(recs, limits)), (std::vector<std::string>{"6020.0", "6030.0", "6040.0"}));
    limits.classLimit = 1;
    limits.lang = "E";  // exact code: EN is another language
    EXPECT_EQ(freqs(build(recs, limits)),
              (std::vector<std::string>{"6000.0", "6010.0", "6040.0", "6100.5"}));
    limits.lang.clear();
    limits.itu = "GRC";
    EXPECT_EQ(freqs(build(recs, limits)), (std::vector<std::string>{"6010.0", "6100.5"}));
}

TEST_F(Chart, LimitsReadFromThePanelFields) {
    QueryInputs in;
    in.low = "5900";
    in.high = "6200";
    in.lang = " e ";
    in.itu = "grc";
    in.classLimit = 3;
    const ChartLimits l = chartLimits(in);
    EXPECT_EQ(l.low, 5900);
    EXPECT_EQ(l.high, 6200);
    EXPECT_EQ(l.lang, "E");
    EXPECT_EQ(l.itu, "GRC");
    EXPECT_EQ(l.classLimit, 3);

    in.low.clear();
    in.high = "x";  // other text reads as 0, as in the query
    const ChartLimits m = chartLimits(in);
    EXPECT_FALSE(m.low.has_value());
    EXPECT_EQ(m.high, 0);
    in.high = "99999999999";
    EXPECT_THROW(chartLimits(in), IntOverflowError);
}

TEST_F(Chart, TodayOnlyDrawsWhatTheQueryListsForThatDay) {
    // A schedule whose Days and dates are known, imported as the program does.
    DiagLog log;
    ASSERT_TRUE(
        importSchedule(std::string(ONDALIS_FIXTURES) + "/days/week-a26.csv", log, dir.path()).ok);
    const auto chartStations = [&](const QueryInputs &in) {
        const BandChart c =
            readBandChart(dir.file("dbase.lst"), chartLimits(in), {}, cls, lang, log);
        std::vector<std::string> names;
        for (const ChartBroadcast &b : c.broadcasts) names.push_back(b.station);
        return names;
    };
    // The query of the same fields without a time test lists the same stations.
    QueryInputs in;
    in.time = "";
    in.decodeLang = in.decodeItu = false;
    in.days.referenceDate = CivilDate(2026, 3, 31);  // a Tuesday
    EXPECT_EQ(chartStations(in).size(), 20u);
    in.days.todayOnly = true;
    const std::vector<std::string> tuesday = chartStations(in);
    EXPECT_EQ(tuesday, queryStations(in));
    for (const char *name :
         {"Daily", "Weekdays", "Tuesday Friday", "Stopping Today", "Tuesday Night", "All Day"})
        EXPECT_NE(std::find(tuesday.begin(), tuesday.end(), name), tuesday.end()) << name;
    for (const char *name : {"Sunday Only", "Numbers 135", "Ended", "Not Yet", "Monday Night"})
        EXPECT_EQ(std::find(tuesday.begin(), tuesday.end(), name), tuesday.end()) << name;
    // "Next" is no limit of a picture of the whole day.
    in.days.startingWithin = 60;
    EXPECT_EQ(chartStations(in), tuesday);
    // A day later: the broadcast that stopped on 31 March is gone.
    in.days.startingWithin.reset();
    in.days.referenceDate = CivilDate(2026, 4, 1);
    const std::vector<std::string> wednesday = chartStations(in);
    EXPECT_EQ(std::find(wednesday.begin(), wednesday.end(), "Stopping Today"), wednesday.end());
    EXPECT_NE(std::find(wednesday.begin(), wednesday.end(), "Not Yet"), wednesday.end());
}

TEST_F(Chart, OverlappingBroadcastsOfAFrequencyShareItsHeightInLanes) {
    const BandChart c = build({
        rec("6070.0", "0600-0800"),
        rec("6070.0", "0700-0900"),
        rec("6070.5", "0800-1000"),  // the same whole kHz
        rec("6070.0", "0900-1000"),
        rec("7200.0", "0600-0800"),
    });
    std::vector<std::tuple<std::string, int, int, int>> lanes;
    for (const ChartBar &b : c.bars)
        lanes.emplace_back(c.broadcasts[b.broadcast].freq, b.start, b.lane, b.lanes);
    EXPECT_EQ(lanes, (std::vector<std::tuple<std::string, int, int, int>>{
                         {"6070.0", 360, 0, 2},
                         {"6070.0", 420, 1, 2},
                         {"6070.5", 480, 0, 2},  // the first lane is free again at 08:00
                         {"6070.0", 540, 1, 2},
                         {"7200.0", 360, 0, 1},
                     }));
}

TEST_F(Chart, LanguageLegendMostUsedFirstTheRestTogether) {
    std::vector<Rec> recs;
    // Language Lnn used nn + 1 times (nn = 0 .. 13): fourteen languages.
    for (int n = 0; n < 14; ++n)
        for (int k = 0; k <= n; ++k)
            recs.push_back(rec(std::to_string(6000 + 5 * n) + ".0", "0000-0100", "GRC",
                               "L" + std::to_string(n)));
    const BandChart c = build(recs);
    ASSERT_EQ(c.legend.size(), static_cast<std::size_t>(kLanguageColorCount + 1));
    EXPECT_EQ(c.legend[0].key, "L13");
    EXPECT_EQ(c.legend[0].bars, 14);
    EXPECT_EQ(c.legend[0].color, languageColor(0));
    EXPECT_EQ(c.legend[11].key, "L2");
    EXPECT_EQ(c.legend[12].label, "Other languages");
    EXPECT_EQ(c.legend[12].bars, 1 + 2);  // L0 and L1
    EXPECT_EQ(c.legend[12].color, kOtherLanguagesColor);
    for (const ChartBar &b : c.bars) {
        const std::string &code = c.broadcasts[b.broadcast].language;
        const std::string expected = code == "L0" || code == "L1" ? "" : code;
        EXPECT_EQ(c.legend[static_cast<std::size_t>(b.key)].key, expected);
    }
}

TEST_F(Chart, DecodedLanguagesNameTheLegend) {
    ChartOptions o;
    o.decodeLanguages = true;
    const BandChart c =
        build({rec("6070.0", "0000-0100", "GRC", "E"), rec("6080.0", "0000-0100", "GRC", "QQ"),
               rec("6090.0", "0000-0100", "GRC", "E"), rec("6100.0", "0000-0100", "GRC", "")},
              {}, o);
    ASSERT_EQ(c.legend.size(), 3u);
    EXPECT_EQ(c.legend[0].label, "English");
    EXPECT_EQ(c.legend[1].label, "(no language)");  // "" sorts before "QQ" at one bar each
    EXPECT_EQ(c.legend[2].label, "QQ");             // not in the list: the code
    EXPECT_EQ(c.broadcasts[0].languageName, "English");
}

TEST_F(Chart, ClassLegendStrongestFirst) {
    ChartOptions o;
    o.coloring = ChartColoring::ItuClass;
    const BandChart c = build({rec("6000.0", "0000-0100", "GRC"), rec("6010.0", "0000-0100", "XYZ"),
                               rec("6020.0", "0000-0100", "CHN"), rec("6030.0", "2300-0100", "GRC"),
                               rec("6040.0", "0000-0100", "BAD")},
                              {}, o);
    std::vector<std::tuple<std::string, std::string, int>> legend;
    for (const LegendEntry &e : c.legend) legend.emplace_back(e.key, e.label, e.bars);
    EXPECT_EQ(legend, (std::vector<std::tuple<std::string, std::string, int>>{
                          {"9", "Class 9", 1},  // a damaged class table does no harm
                          {"5", "Class 5", 1},
                          {"2", "Class 2", 3},  // one broadcast over midnight: two bars
                          {"0", "Class 0 (not listed)", 1},
                      }));
    EXPECT_EQ(c.legend[1].color, classColor(5));
    for (const ChartBar &b : c.bars)
        EXPECT_EQ(c.legend[static_cast<std::size_t>(b.key)].key,
                  std::to_string(c.broadcasts[b.broadcast].cls));
}

TEST_F(Chart, RangeFromTheLimitsOrTheBroadcasts) {
    const std::vector<Rec> recs{rec("6070.0", "0000-0100"), rec("4810.26", "0000-0100"),
                                rec("9420.5", "0000-0100")};
    const BandChart all = build(recs);
    EXPECT_DOUBLE_EQ(all.low, 4810.26);
    EXPECT_DOUBLE_EQ(all.high, 9420.5);
    ChartLimits limits;
    limits.low = 5900;
    limits.high = 6200;
    const BandChart band = build(recs, limits);
    EXPECT_DOUBLE_EQ(band.low, 5900);
    EXPECT_DOUBLE_EQ(band.high, 6200);
    limits.high.reset();
    EXPECT_DOUBLE_EQ(build(recs, limits).high, 9420.5);
    const BandChart none = build({}, limits);
    EXPECT_DOUBLE_EQ(none.low, 5900);
    EXPECT_DOUBLE_EQ(none.high, 5900);
}

TEST_F(Chart, ReadFromTheDatabaseWithContinuationRecords) {
    Rec first = rec("6070.0", "0600-0700", "GRC", "E", "Radio Example");
    Rec cont = rec("", "1800-1900", "GRC", "E", "");
    dbtest::writeFile(dir.file("dbase.lst"),
                      dbtest::joinCrLf({first.line(), "a heading, no record", cont.line(),
                                        rec("9420.0", "0000-2400").line()}));
    DiagLog log;
    ChartLimits limits;
    limits.high = 7000;
    const BandChart c = readBandChart(dir.file("dbase.lst"), limits, {}, cls, lang, log);
    EXPECT_FALSE(c.databaseMissing);
    EXPECT_EQ(bars(c), (Bars{{"6070.0", 360, 420}, {"6070.0", 1080, 1140}}));
    EXPECT_EQ(c.broadcasts[1].station, "Radio Example");

    log.open(dir.path());
    const BandChart missing = readBandChart(dir.file("none.lst"), limits, {}, cls, lang, log);
    EXPECT_TRUE(missing.databaseMissing);
    EXPECT_TRUE(missing.bars.empty());
    log.close();
    EXPECT_EQ(dbtest::crlfLines(dbtest::readFile(dir.file("ondalis.dia"))),
              (std::vector<std::string>{"errore apertura database: 2"}));
}

TEST_F(Chart, HoverDescription) {
    Rec r = rec("6070.0", "0600-0800", "GRC", "E", "Radio Example");
    r.target = "Eu";
    ChartOptions o;
    o.decodeLanguages = true;
    const BandChart c = build({r}, {}, o);
    EXPECT_EQ(describeBroadcast(c.broadcasts[0]),
              "6070.0 kHz  Radio Example\n0600-0800 UTC  Mo-Fr\nLanguage: E (English)  Target: "
              "Eu\nITU: GRC  Class: 2");
    Rec bare = rec("7200.0", "0600-0800", "", "", "Radio Seven");
    bare.days = bare.target = "";
    EXPECT_EQ(describeBroadcast(build({bare}).broadcasts[0]),
              "7200.0 kHz  Radio Seven\n0600-0800 UTC\nLanguage: -  Target: -\nITU: -  Class: 0");
}

// Coloured by likelihood from Rome at 18:00 UTC on a December evening: each
// broadcast on the air then gets the grade of its score, one whose site is not
// known its own, the others none (off the air); the legend names the grades
// present from strong to weak, then the unknown sites and those off the air.
TEST_F(Chart, ColouredByLikelihoodAtTheChartsMoment) {
    dbtest::writeFile(dir.file("itu.ini"), "HOL|4\r\nAUS|4\r\nGRC|2\r\n");
    cls.setFilename(dir.file("itu.ini"));
    const SiteList sites =
        readSiteFileText("HOL||52.1333|4.6333|Lowland\r\nAUS|s|-36.3333|145.4167|Riverbend\r\n");
    const auto at = [](std::string freq, std::string utc, std::string itu, std::string name,
                       std::string note) {
        Rec r = rec(std::move(freq), std::move(utc), std::move(itu), "E", std::move(name));
        r.note = std::move(note);
        return r;
    };
    const std::vector<Rec> recs{
        at("6130.0", "1700-1900", "HOL", "Near Radio", ""),        // 1,284 km, dark: strong
        at("21600.0", "1700-1900", "AUS", "Far Radio", "/AUS-s"),  // far above the night's MUF
        at("6130.0", "1600-1800", "XYZ", "Nowhere Radio", ""),     // country not in the list
        at("6140.0", "0600-0800", "HOL", "Morning Radio", ""),     // off the air at 18:00
        at("6150.0", "1801-1900", "HOL", "Later Radio", ""),       // starts a minute after
        at("6160.0", "1700-0100", "HOL", "Midnight Radio", ""),    // two bars, one grade
    };
    ChartOptions o;
    o.coloring = ChartColoring::Likely;
    o.likelihood = ChartLikelihood{&sites, {"Rome", {41.9, 12.5}}, {{2025, 12, 15}, 18 * 3600}};
    const BandChart c = build(recs, {}, o);
    ASSERT_EQ(c.broadcasts.size(), recs.size());
    const std::vector<std::optional<LikelyGrade>> grades{
        LikelyGrade::Strong, LikelyGrade::HardlyHeard, LikelyGrade::SiteUnknown, std::nullopt,
        std::nullopt,        LikelyGrade::Strong};
    for (std::size_t i = 0; i < recs.size(); ++i)
        EXPECT_EQ(c.broadcasts[i].grade, grades[i]) << c.broadcasts[i].station;
    EXPECT_EQ(c.broadcasts[0].reason, "1,284 km, dark path, below MUF, in the target area");
    EXPECT_NE(c.broadcasts[1].reason.find("above MUF"), std::string::npos)
        << c.broadcasts[1].reason;
    EXPECT_EQ(c.broadcasts[2].reason, "site unknown");

    std::vector<std::tuple<std::string, int, Rgb>> legend;
    for (const LegendEntry &e : c.legend) legend.emplace_back(e.label, e.bars, e.color);
    EXPECT_EQ(legend, (std::vector<std::tuple<std::string, int, Rgb>>{
                          {"Strong", 3, likelyGradeColor(LikelyGrade::Strong)},
                          {"Hardly heard", 1, likelyGradeColor(LikelyGrade::HardlyHeard)},
                          {"Site unknown", 1, likelyGradeColor(LikelyGrade::SiteUnknown)},
                          {"Off the air at 18:00", 2, kOffTheAirColor}}));
    for (const ChartBar &bar : c.bars) {
        const std::optional<LikelyGrade> &g = c.broadcasts[bar.broadcast].grade;
        EXPECT_EQ(c.legend[static_cast<std::size_t>(bar.key)].color,
                  g ? likelyGradeColor(*g) : kOffTheAirColor);
    }
    EXPECT_EQ(describeBroadcast(c, c.broadcasts[0]),
              describeBroadcast(c.broadcasts[0]) +
                  "\nLikely here at 18:00: Strong (1,284 km, dark path, below MUF, in the target "
                  "area)");
    EXPECT_EQ(describeBroadcast(c, c.broadcasts[3]),
              describeBroadcast(c.broadcasts[3]) + "\nLikely here: off the air at 18:00");
    EXPECT_EQ(bandChartTitle(c), "Band chart 6130-21600 kHz, UTC, likely heard in Rome at 18:00");

    // The broadcasts graded are those the query lists at 18:00.
    dbtest::writeFile(dir.file("dbase.lst"), [&] {
        std::string db;
        for (const Rec &r : recs) db += r.line() + "\r\n";
        return db;
    }());
    QueryInputs in;
    in.time = "18:00";
    in.decodeLang = in.decodeItu = false;
    const std::vector<std::string> listed = queryStations(in);
    std::vector<std::string> graded;
    for (const ChartBroadcast &b : c.broadcasts)
        if (b.grade) graded.push_back(b.station);
    EXPECT_EQ(graded, listed);

    // Without what it reckons with, every bar is off the air; the other
    // colourings grade nothing.
    ChartOptions none;
    none.coloring = ChartColoring::Likely;
    const BandChart bare = build(recs, {}, none);
    ASSERT_EQ(bare.legend.size(), 1u);
    EXPECT_EQ(bare.legend[0].label, "Off the air at 00:00");
    o.coloring = ChartColoring::ItuClass;
    for (const ChartBroadcast &b : build(recs, {}, o).broadcasts) EXPECT_FALSE(b.grade);
}
