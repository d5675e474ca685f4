// The day timeline of the "When" window, made from the analysis' result: lanes,
// bars, the usable periods, the "now" line and what hovering shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diaglog.h"
#include "chart/chartcolors.h"
#include "chart/dayaxis.h"
#include "chart/daytimeline.h"
#include "codes/codetranslator.h"
#include "dbtestutil.h"
#include "query/interference.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::stationRecord;
using dbtest::TempDir;

namespace {

class Timeline : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::writeFile(dir.file("itu.ini"), "GRC|2\r\nD|3\r\nB|1\r\n");
        cls.setFilename(dir.file("itu.ini"));
        revitu.setReverse(true);
    }

    WhenResult run(const std::vector<Rec> &recs, const Rec &selected) {
        std::vector<std::string> lines;
        for (const Rec &r : recs) lines.push_back(r.line());
        dbtest::writeFile(dir.file("dbase.lst"), dbtest::joinCrLf(lines));
        const std::string l = selected.line();
        const WhenSelection sel{std::string(resultCell(l, rcFreq)),
                                std::string(resultCell(l, rcStation)),
                                std::string(resultCell(l, rcItu))};
        return whenAnalysis(sel, false, {revitu, cls}, log, dir.file("dbase.lst"));
    }

    TempDir dir;
    DiagLog log;
    CodeTranslator cls;
    CodeTranslator revitu;
};

}  // namespace

TEST_F(Timeline, LanesFromTheResult) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    const Rec strong = stationRecord("6070.0", "Strong Radio", "0700-0730", "D");
    const Rec ownLate = stationRecord("6070.0", "Radio Example", "2200-0200", "GRC");
    const Rec weak = stationRecord("6070.5", "Weak Radio", "0630-0700", "B");
    const Rec strongLate = stationRecord("6070.0", "Strong Radio", "1200-1300", "D");
    const WhenResult w = run({own, strong, ownLate, weak, strongLate}, own);
    const DayTimeline t = makeDayTimeline(w);

    EXPECT_EQ(t.station, "Radio Example");
    EXPECT_EQ(t.frequency, "6070.0");
    EXPECT_EQ(t.selectedClass, 2);
    EXPECT_EQ(t.usable, w.usable);
    ASSERT_EQ(t.entries.size(), 5u);  // own records first, then the others
    EXPECT_EQ(t.entries[0].record, own.line());
    EXPECT_EQ(t.entries[1].record, ownLate.line());
    EXPECT_EQ(t.entries[2].record, strong.line());

    std::vector<std::string> labels;
    for (const TimelineLane &l : t.lanes) labels.push_back(laneLabel(l));
    EXPECT_EQ(labels, (std::vector<std::string>{"Radio Example [2]", "Strong Radio [3]",
                                                "Weak Radio [1]"}));
    EXPECT_TRUE(t.lanes[0].selected);
    EXPECT_FALSE(t.lanes[1].selected);
    // The bars are the slots the analysis marks for each record.
    const auto slots = [](const TimelineLane &l) {
        std::vector<std::pair<SlotRange, std::size_t>> v;
        for (const TimelineBar &b : l.bars) v.emplace_back(b.run, b.entry);
        return v;
    };
    using Slots = std::vector<std::pair<SlotRange, std::size_t>>;
    EXPECT_EQ(slots(t.lanes[0]), (Slots{{{72, 96}, 0}, {{264, 288}, 1}, {{0, 24}, 1}}));
    EXPECT_EQ(slots(t.lanes[1]), (Slots{{{84, 90}, 2}, {{144, 156}, 4}}));
    EXPECT_EQ(slots(t.lanes[2]), (Slots{{{78, 84}, 3}}));
}

TEST_F(Timeline, SelectedLaneEvenWithoutARecord) {
    const Rec other = stationRecord("6070.0", "Other Radio", "0600-0800", "D");
    const Rec gone = stationRecord("6070.0", "Gone Radio", "0600-0800", "GRC");
    const DayTimeline t = makeDayTimeline(run({other}, gone));
    ASSERT_EQ(t.lanes.size(), 2u);
    EXPECT_EQ(t.lanes[0].station, "Gone Radio");
    EXPECT_TRUE(t.lanes[0].bars.empty());
    EXPECT_TRUE(t.usable.empty());
}

TEST_F(Timeline, PictureOfLanesPeriodsAndNow) {
    const Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    const Rec strong = stationRecord("6070.0", "Strong Radio", "0700-0730", "D");
    const DayTimeline t = makeDayTimeline(run({own, strong}, own));
    TimelineView v;
    v.width = 1000;
    v.height = 200;
    v.now = 7 * 60 + 15;
    const Picture p = drawDayTimeline(t, v);

    const auto bars = pictureItems<PictureRect>(p, PictureRole::Bar);
    ASSERT_EQ(bars.size(), 2u);
    const double six = bars[0].x;  // the selected station starts at 06:00
    const auto usable = pictureItems<PictureRect>(p, PictureRole::Usable);
    ASSERT_EQ(usable.size(), 2u);       // 06:00-07:00 and 07:30-08:00
    const double hour = bars[1].w * 2;  // the strong bar lasts half an hour
    EXPECT_NEAR(usable[0].x, six, 1e-9);
    EXPECT_NEAR(usable[0].w, hour, 1e-9);
    EXPECT_NEAR(usable[1].x, six + 1.5 * hour, 1e-9);
    EXPECT_NEAR(usable[1].w, 0.5 * hour, 1e-9);
    EXPECT_EQ(bars[0].fill, classColor(2));
    EXPECT_EQ(bars[1].fill, classColor(3));
    EXPECT_GT(bars[1].y, bars[0].y);  // the other station's lane lies below

    const auto now = pictureItems<PictureLine>(p, PictureRole::Now);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NEAR(now[0].x1, six + 1.25 * hour, 1e-9);

    // The legend shows the usable periods' own colour beside its words, not
    // "green", which the bars of class 2 are too.
    const auto swatch = pictureItems<PictureRect>(p, PictureRole::LegendSwatch);
    const auto legend = pictureItems<PictureText>(p, PictureRole::LegendLabel);
    ASSERT_EQ(swatch.size(), 1u);
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_EQ(swatch[0].fill, usable[0].fill);
    EXPECT_EQ(legend[0].text, "free of stronger stations");
    EXPECT_LT(legend[0].x, swatch[0].x);
    EXPECT_LE(swatch[0].x + swatch[0].w, v.width);

    std::vector<std::string> labels;
    for (const PictureText &l : pictureItems<PictureText>(p, PictureRole::LaneLabel))
        labels.push_back(l.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"Radio Example [2]", "Strong Radio [3]"}));

    // Hovering: the entry of the bar under the point, nothing between bars.
    for (const PictureRect &b : bars)
        EXPECT_EQ(timelineEntryAt(t, v, b.x + b.w / 2, b.y + b.h / 2),
                  static_cast<std::size_t>(b.tag));
    EXPECT_FALSE(timelineEntryAt(t, v, six - 2 * hour, bars[0].y + 2));
    EXPECT_FALSE(timelineEntryAt(t, v, 5, bars[0].y + 2));  // on the lane's label
}

TEST_F(Timeline, HoverDescription) {
    Rec own = stationRecord("6070.0", "Radio Example", "0600-0800", "GRC");
    own.lang = "E";
    own.target = "Eu";
    const DayTimeline t = makeDayTimeline(run({own}, own));
    EXPECT_EQ(describeWhenEntry(t.entries[0]),
              "6070.0 kHz  Radio Example\n0600-0800 UTC  Mo-Fr\nLanguage: E  Target: Eu\n"
              "ITU: GRC  Class: 2");
}
