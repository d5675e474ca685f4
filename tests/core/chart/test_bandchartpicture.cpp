// The band chart laid out: bars placed by frequency and time, the legend, the
// "now" line, the bar under a point, and the wheel zoom on frequency.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "chart/chartcolors.h"
#include "chart/dayaxis.h"
#include "codes/codetranslator.h"
#include "dbtestutil.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::TempDir;

namespace {

Rec rec(std::string freq, std::string utc, std::string lang = "E", std::string name = "Radio") {
    Rec r;
    r.freq = std::move(freq);
    r.utc = std::move(utc);
    r.lang = std::move(lang);
    r.name = std::move(name);
    return r;
}

class ChartPicture : public ::testing::Test {
  protected:
    BandChart build(const std::vector<Rec> &recs, ChartLimits limits = {}) {
        BandChartBuilder b(std::move(limits), {}, cls, lang);
        for (const Rec &r : recs) b.add(r.line());
        return b.finish();
    }

    CodeTranslator cls;  // empty: every class 0
    CodeTranslator lang;
};

// The middle of a rectangle.
std::pair<double, double> middle(const PictureRect &r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

TEST(DayAxis, TimesAndLabelSteps) {
    EXPECT_EQ(minuteText(0), "00:00");
    EXPECT_EQ(minuteText(425), "07:05");
    EXPECT_EQ(minuteText(1440), "24:00");
    const struct {
        double width;
        int step;
    } steps[] = {{24 * 28, 1}, {24 * 27, 2}, {24 * 14, 2}, {24 * 10, 3}, {24 * 9, 6}};
    for (const auto &s : steps) EXPECT_EQ(hourLabelStep(s.width), s.step) << s.width;
}

TEST(FrequencyTicks, RoundStepsAboutFortyPixelsApart) {
    const struct {
        double span, pixels, step;
    } cases[] = {
        {300, 600, 20},                   // 49 mb: 20 ticks wanted, 20 kHz
        {27000, 800, 2000},               // all of HF
        {20, 600, 2},       {1, 600, 1},  // never below 1 kHz
        {1000, 400, 100},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(frequencyTickStep(c.span, c.pixels), c.step) << c.span << " " << c.pixels;
}

TEST_F(ChartPicture, WholeViewPadsHalfAChannelAndKeepsAMinimumSpan) {
    ChartLimits l;
    l.low = 5900;
    l.high = 6200;
    const ChartView v = wholeChartView(build({}, l), 800, 500);
    EXPECT_DOUBLE_EQ(v.low, 5897.5);
    EXPECT_DOUBLE_EQ(v.high, 6202.5);
    EXPECT_EQ(v.title, "Band chart 5900-6200 kHz, UTC, by language");
    l.low = l.high = 6070;
    const ChartView one = wholeChartView(build({}, l), 800, 500);
    EXPECT_DOUBLE_EQ(one.low, 6060);
    EXPECT_DOUBLE_EQ(one.high, 6080);
}

TEST_F(ChartPicture, BarsPlacedByTimeAndFrequencyInTheirLanes) {
    ChartLimits l;
    l.low = 5900;
    l.high = 6200;
    const BandChart c = build({rec("5950.0", "0600-1200", "E"), rec("6070.0", "2200-0200", "F"),
                               rec("6070.0", "0000-0100", "E")},
                              l);
    ASSERT_EQ(c.bars.size(), 4u);
    const ChartView v = wholeChartView(c, 1000, 600);
    const Picture p = drawBandChart(c, v);
    const PlotArea plot = bandChartPlot(v);
    const auto bars = pictureItems<PictureRect>(p, PictureRole::Bar);
    ASSERT_EQ(bars.size(), c.bars.size());
    for (const PictureRect &r : bars) {
        const ChartBar &b = c.bars[static_cast<std::size_t>(r.tag)];
        const ChartBroadcast &bc = c.broadcasts[b.broadcast];
        EXPECT_DOUBLE_EQ(r.x, plot.day().xOfMinute(b.start));
        EXPECT_DOUBLE_EQ(r.x + r.w, plot.day().xOfMinute(b.end));
        EXPECT_EQ(r.fill, c.legend[static_cast<std::size_t>(b.key)].color);
        // The lanes of a frequency fill its channel from the top.
        const double channel = kChannelKhz * plot.height / (plot.high - plot.low);
        EXPECT_NEAR(r.y, plot.yOfKhz(bc.khz) - channel / 2 + b.lane * channel / b.lanes, 1e-9);
        EXPECT_NEAR(r.h, channel / b.lanes, 1e-9);
    }
    // 06:00 to 12:00 is a quarter of the plot, beginning a quarter from its left.
    const PictureRect &first = bars[0];
    EXPECT_DOUBLE_EQ(first.x, plot.left + plot.width / 4);
    EXPECT_DOUBLE_EQ(first.w, plot.width / 4);
    // The legend: a swatch and a label per entry, in the entries' colours.
    const auto swatches = pictureItems<PictureRect>(p, PictureRole::LegendSwatch);
    ASSERT_EQ(swatches.size(), c.legend.size());
    for (const PictureRect &s : swatches)
        EXPECT_EQ(s.fill, c.legend[static_cast<std::size_t>(s.tag)].color);
    std::vector<std::string> labels;
    for (const PictureText &t : pictureItems<PictureText>(p, PictureRole::LegendLabel))
        labels.push_back(t.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"Language", "E", "F"}));
    EXPECT_EQ(pictureItems<PictureText>(p, PictureRole::Title).at(0).text, v.title);
}

TEST_F(ChartPicture, NowLineOnlyWhenAsked) {
    const BandChart c = build({rec("6070.0", "0600-0800")});
    ChartView v = wholeChartView(c, 1000, 600);
    EXPECT_TRUE(pictureItems<PictureLine>(drawBandChart(c, v), PictureRole::Now).empty());
    v.now = 18 * 60 + 30;
    const Picture p = drawBandChart(c, v);
    const auto now = pictureItems<PictureLine>(p, PictureRole::Now);
    ASSERT_EQ(now.size(), 1u);
    const PlotArea plot = bandChartPlot(v);
    EXPECT_NEAR(now[0].x1, plot.left + plot.width * 18.5 / 24, 1e-9);
    EXPECT_DOUBLE_EQ(now[0].x2, now[0].x1);
    EXPECT_DOUBLE_EQ(now[0].y1, plot.top);
    EXPECT_DOUBLE_EQ(now[0].y2, plot.top + plot.height);
    EXPECT_EQ(pictureItems<PictureText>(p, PictureRole::Now).at(0).text, "now 18:30");
}

// Coloured by likelihood at another minute than "now", a line of its own
// marks that moment; at "now" the "now" line does.
TEST_F(ChartPicture, MomentLineOfTheLikelihoodColouring) {
    BandChart c = build({rec("6070.0", "0600-0800")});
    ChartView v = wholeChartView(c, 1000, 600);
    v.now = 12 * 60;
    EXPECT_TRUE(pictureItems<PictureLine>(drawBandChart(c, v), PictureRole::Moment).empty());
    c.coloring = ChartColoring::Likely;
    c.likelyMinute = 18 * 60;
    const Picture p = drawBandChart(c, v);
    const auto moment = pictureItems<PictureLine>(p, PictureRole::Moment);
    ASSERT_EQ(moment.size(), 1u);
    const PlotArea plot = bandChartPlot(v);
    EXPECT_NEAR(moment[0].x1, plot.left + plot.width * 18 / 24, 1e-9);
    EXPECT_EQ(moment[0].color, kMomentColor);
    EXPECT_EQ(pictureItems<PictureText>(p, PictureRole::Moment).at(0).text, "likely 18:00");
    // Late in the day its label goes on the line's left, inside the plot.
    c.likelyMinute = 23 * 60 + 50;
    const auto late = pictureItems<PictureRect>(drawBandChart(c, v), PictureRole::Moment);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_LE(late[0].x + late[0].w, plot.left + plot.width);
    v.now = c.likelyMinute;
    EXPECT_TRUE(pictureItems<PictureLine>(drawBandChart(c, v), PictureRole::Moment).empty());
}

TEST_F(ChartPicture, ZoomedViewLeavesOutBarsOutsideAndClipsAtTheEdge) {
    const BandChart c = build({rec("5950.0", "0600-0700"), rec("6000.0", "0600-0700"),
                               rec("6100.0", "0600-0700"), rec("6200.0", "0600-0700")});
    ChartView v = wholeChartView(c, 1000, 600);
    v.low = 6001;  // cuts through the channel of 6000 kHz
    v.high = 6150;
    const Picture p = drawBandChart(c, v);
    const PlotArea plot = bandChartPlot(v);
    const auto bars = pictureItems<PictureRect>(p, PictureRole::Bar);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(c.broadcasts[c.bars[static_cast<std::size_t>(bars[0].tag)].broadcast].freq, "6000.0");
    EXPECT_DOUBLE_EQ(bars[0].y, plot.top);
    EXPECT_EQ(c.broadcasts[c.bars[static_cast<std::size_t>(bars[1].tag)].broadcast].freq, "6100.0");
}

TEST_F(ChartPicture, TheTitleNamesTheRangeDrawn) {
    const BandChart c = build({rec("5950.0", "0600-0700"), rec("6200.0", "0600-0700")});
    ChartView v = wholeChartView(c, 1000, 600);
    EXPECT_EQ(bandChartTitle(c, v), "Band chart 5950-6200 kHz, UTC, by language");
    const PlotArea plot = bandChartPlot(v);
    ChartView in = zoomView(v, plot.yOfKhz(6000), 3, v.low, v.high);
    in.title = bandChartTitle(c, in);
    EXPECT_EQ(in.title, "Band chart " + std::to_string(int(std::ceil(in.low))) + "-" +
                            std::to_string(int(std::floor(in.high))) + " kHz, UTC, by language");
    const auto texts = pictureItems<PictureText>(drawBandChart(c, in), PictureRole::Title);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, in.title);
    // Zoomed out to the whole range: the chart's own title again.
    const ChartView out = zoomView(in, plot.yOfKhz(6000), -10, v.low, v.high);
    EXPECT_EQ(bandChartTitle(c, out), v.title);
}

TEST_F(ChartPicture, BarUnderAPoint) {
    const BandChart c =
        build({rec("6070.0", "0600-0800", "E", "Early"), rec("6070.0", "0700-0900", "E", "Late"),
               rec("6100.0", "2200-0200", "E", "Night")});
    const ChartView v = wholeChartView(c, 1000, 600);
    const Picture p = drawBandChart(c, v);
    for (const PictureRect &r : pictureItems<PictureRect>(p, PictureRole::Bar)) {
        const auto [x, y] = middle(r);
        EXPECT_EQ(barAt(c, v, x, y), static_cast<std::size_t>(r.tag));
    }
    const PlotArea plot = bandChartPlot(v);
    const double x0730 = plot.day().xOfMinute(450);
    // Between the two lanes of 6070 at 07:30 each half goes to its own bar.
    const double mid6070 = plot.yOfKhz(6070);
    EXPECT_EQ(c.broadcasts[c.bars[*barAt(c, v, x0730, mid6070 - 1)].broadcast].station, "Early");
    EXPECT_EQ(c.broadcasts[c.bars[*barAt(c, v, x0730, mid6070 + 1)].broadcast].station, "Late");
    // Off the bars: another time, between the frequencies, outside the plot.
    EXPECT_FALSE(barAt(c, v, plot.day().xOfMinute(600), mid6070));
    EXPECT_FALSE(barAt(c, v, x0730, plot.yOfKhz(6085)));
    EXPECT_FALSE(barAt(c, v, plot.left - 5, mid6070));
    // Both halves of a period over midnight answer for the same broadcast.
    const double y6100 = plot.yOfKhz(6100);
    const auto evening = barAt(c, v, plot.day().xOfMinute(23 * 60), y6100);
    const auto morning = barAt(c, v, plot.day().xOfMinute(60), y6100);
    ASSERT_TRUE(evening && morning);
    EXPECT_NE(*evening, *morning);
    EXPECT_EQ(c.bars[*evening].broadcast, c.bars[*morning].broadcast);
}

TEST_F(ChartPicture, OnTheWidestRangeABarKeepsThreePixels) {
    ChartLimits l;
    l.low = 3000;
    l.high = 30000;
    const BandChart c = build({rec("6070.0", "0600-0800")}, l);
    const ChartView v = wholeChartView(c, 1000, 600);
    const PlotArea plot = bandChartPlot(v);
    const auto bars = pictureItems<PictureRect>(drawBandChart(c, v), PictureRole::Bar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(bars[0].h, 3);  // a channel is far below a pixel
    EXPECT_DOUBLE_EQ(bars[0].y, plot.yOfKhz(6070) - 1.5);
    const double x = plot.day().xOfMinute(400), y = plot.yOfKhz(6070);
    EXPECT_TRUE(barAt(c, v, x, y + 3));
    EXPECT_FALSE(barAt(c, v, x, y + 3.5));
}

TEST_F(ChartPicture, WheelZoomKeepsTheFrequencyUnderTheMouse) {
    ChartView v;
    v.width = 1000;
    v.height = 600;
    v.low = 5900;
    v.high = 6200;
    const PlotArea plot = bandChartPlot(v);
    const double y = plot.yOfKhz(6000);
    const ChartView in = zoomView(v, y, 1, 5900, 6200);
    EXPECT_NEAR(in.high - in.low, 240, 1e-9);
    EXPECT_NEAR(bandChartPlot(in).khzAtY(y), 6000, 1e-9);
    // Back out: the whole range again, never wider.
    const ChartView out = zoomView(in, y, -5, 5900, 6200);
    EXPECT_DOUBLE_EQ(out.low, 5900);
    EXPECT_DOUBLE_EQ(out.high, 6200);
    // Far in: never narrower than the minimum span.
    const ChartView deep = zoomView(v, y, 40, 5900, 6200);
    EXPECT_NEAR(deep.high - deep.low, kMinChartSpan, 1e-9);
    // Near the edge the range moves inside rather than leaving it.
    const ChartView edge = zoomView(in, bandChartPlot(in).yOfKhz(in.high), -1, 5900, 6200);
    EXPECT_LE(edge.high, 6200 + 1e-9);
    EXPECT_NEAR(edge.high - edge.low, 300, 1e-9);
}

TEST_F(ChartPicture, EmptyChartSaysSo) {
    ChartLimits l;
    l.low = 5900;
    l.high = 6200;
    const BandChart c = build({}, l);
    const Picture p = drawBandChart(c, wholeChartView(c, 800, 500));
    EXPECT_TRUE(pictureItems<PictureRect>(p, PictureRole::Bar).empty());
    bool said = false;
    for (const PictureText &t : pictureItems<PictureText>(p, PictureRole::Axis))
        said = said || t.text == "No broadcasts within these limits";
    EXPECT_TRUE(said);
}
