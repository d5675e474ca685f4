#include "chart/bandchartpicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/chartcolors.h"

namespace ondalis {

namespace {

constexpr double kTop = 34;           // title row and the "now" label above the plot
constexpr double kLeft = 62;          // frequency labels
constexpr double kBottom = 22;        // hour labels
constexpr double kLegendWidth = 170;  // legend column, its gap included
constexpr double kMaxChannelPixels = 22;
constexpr double kMinChannelPixels = 3;  // a bar stays visible on the widest range
constexpr double kCharWidth = 6.5;       // a character of an 11-pixel label, about
constexpr double kLegendRow = 18;

std::string khzText(double khz) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", khz);
    return buf;
}

std::string cut(const std::string &text, std::size_t chars) {
    return text.size() <= chars ? text : text.substr(0, chars);
}

// The text colour that reads on a bar of colour c.
Rgb labelColorOn(Rgb c) {
    const int light = c.r * 299 + c.g * 587 + c.b * 114;
    return light > 150000 ? kTextColor : Rgb{255, 255, 255};
}

// The pixel height of a channel (5 kHz) at the plot's scale, 3 to 22 pixels.
double channelPixels(const PlotArea &plot) {
    const double perKhz = plot.height / (plot.high - plot.low);
    return std::clamp(kChannelKhz * perKhz, kMinChannelPixels, kMaxChannelPixels);
}

struct BarBox {
    double x, y, w, h;
};

// A bar's place in the plot, clipped to it; nullopt when it is outside.
std::optional<BarBox> barBox(const BandChart &chart, const ChartBar &bar, const PlotArea &plot,
                             double channel) {
    const double khz = chart.broadcasts[bar.broadcast].khz;
    const double mid = plot.yOfKhz(khz);
    const double lane = channel / bar.lanes;
    double top = mid - channel / 2 + bar.lane * lane;
    double bottom = top + std::max(lane, 1.0);
    top = std::max(top, plot.top);
    bottom = std::min(bottom, plot.top + plot.height);
    if (bottom <= top) return std::nullopt;
    const DayAxis day = plot.day();
    const double x = day.xOfMinute(bar.start);
    return BarBox{x, top, day.xOfMinute(bar.end) - x, bottom - top};
}

void drawFrequencyAxis(Picture &p, const PlotArea &plot) {
    const double step = frequencyTickStep(plot.high - plot.low, plot.height);
    for (double k = std::ceil(plot.low / step) * step; k <= plot.high; k += step) {
        const double y = plot.yOfKhz(k);
        p.add(
            PictureLine{plot.left, y, plot.left + plot.width, y, kGridColor, 1, PictureRole::Grid});
        p.add(PictureText{plot.left - 6, y, khzText(k), kTextColor, 11, false, TextAnchor::Right,
                          PictureRole::Axis});
    }
    p.add(PictureText{plot.left - 6, plot.top - 9, "kHz", kTextColor, 11, false, TextAnchor::Right,
                      PictureRole::Axis});
}

void drawLegend(Picture &p, const BandChart &chart, const PlotArea &plot) {
    const double x = plot.left + plot.width + 14;
    const char *heading = chart.coloring == ChartColoring::Language   ? "Language"
                          : chart.coloring == ChartColoring::ItuClass ? "ITU class"
                                                                      : "Likely here";
    p.add(PictureText{x, plot.top + 6, heading, kTextColor, 11, true, TextAnchor::Left,
                      PictureRole::LegendLabel});
    for (std::size_t i = 0; i < chart.legend.size(); ++i) {
        const double y = plot.top + 20 + static_cast<double>(i) * kLegendRow;
        if (y + 12 > plot.top + plot.height) break;
        const LegendEntry &e = chart.legend[i];
        const int tag = static_cast<int>(i);
        p.add(
            PictureRect{x, y, 12, 12, e.color, true, kFrameColor, PictureRole::LegendSwatch, tag});
        p.add(PictureText{x + 18, y + 6, cut(e.label, 22), kTextColor, 11, false, TextAnchor::Left,
                          PictureRole::LegendLabel, tag});
    }
}

// Coloured by likelihood at another minute than "now": a line there, its
// label at the foot of the plot on a white ground.
void drawMomentLine(Picture &p, const BandChart &chart, const DayAxis &day,
                    std::optional<int> now) {
    if (chart.coloring != ChartColoring::Likely || now == chart.likelyMinute) return;
    const double x = day.xOfMinute(chart.likelyMinute);
    p.add(PictureLine{x, day.top, x, day.bottom, kMomentColor, 2, PictureRole::Moment});
    const std::string label = "likely " + minuteText(chart.likelyMinute);
    const double w = static_cast<double>(label.size()) * kCharWidth;
    // On the line's right, or on its left where the plot ends.
    const double left = x + 4 + w + 4 <= day.left + day.width ? x + 3 : x - 3 - w - 4;
    p.add(PictureRect{
        left, day.bottom - 16, w + 4, 14, Rgb{255, 255, 255}, false, {}, PictureRole::Moment});
    p.add(PictureText{left + 2, day.bottom - 9, label, kMomentColor, 10, true, TextAnchor::Left,
                      PictureRole::Moment});
}

}  // namespace

namespace {
std::string titleOfRange(const std::string &low, const std::string &high, const BandChart &chart) {
    const std::string range = "Band chart " + low + "-" + high + " kHz, UTC, ";
    switch (chart.coloring) {
        case ChartColoring::Language:
            return range + "by language";
        case ChartColoring::ItuClass:
            return range + "by ITU class";
        case ChartColoring::Likely:
            break;
    }
    return range + "likely heard in " + chart.placeName + " at " + minuteText(chart.likelyMinute);
}
}  // namespace

std::string bandChartTitle(const BandChart &chart) {
    return titleOfRange(khzText(chart.low), khzText(chart.high), chart);
}

std::string bandChartTitle(const BandChart &chart, const ChartView &view) {
    const ChartView whole = wholeChartView(chart, view.width, view.height);
    if (view.low <= whole.low && view.high >= whole.high) return whole.title;
    return titleOfRange(khzText(std::ceil(view.low)), khzText(std::floor(view.high)), chart);
}

ChartView wholeChartView(const BandChart &chart, double width, double height) {
    ChartView v;
    v.width = width;
    v.height = height;
    v.low = chart.low - kChannelKhz / 2;
    v.high = chart.high + kChannelKhz / 2;
    if (v.high - v.low < kMinChartSpan) {
        const double mid = (v.low + v.high) / 2;
        v.low = mid - kMinChartSpan / 2;
        v.high = mid + kMinChartSpan / 2;
    }
    v.title = bandChartTitle(chart);
    return v;
}

PlotArea bandChartPlot(const ChartView &view) {
    PlotArea a;
    a.left = kLeft;
    a.top = kTop;
    a.width = std::max(10.0, view.width - kLeft - kLegendWidth);
    a.height = std::max(10.0, view.height - kTop - kBottom);
    a.low = view.low;
    a.high = view.high > view.low ? view.high : view.low + kMinChartSpan;
    return a;
}

double frequencyTickStep(double span, double pixels) {
    const double wanted = span * 40 / std::max(pixels, 1.0);
    double base = 1;
    while (base * 10 <= wanted) base *= 10;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (base * m >= wanted) return base * m;
    return base * 10;
}

Picture drawBandChart(const BandChart &chart, const ChartView &view) {
    Picture p;
    p.width = view.width;
    p.height = view.height;
    p.title = view.title;
    const PlotArea plot = bandChartPlot(view);
    const DayAxis day = plot.day();

    p.add(PictureText{plot.left, 14, view.title, kTextColor, 13, true, TextAnchor::Left,
                      PictureRole::Title});
    p.add(PictureRect{plot.left, plot.top, plot.width, plot.height, kPlotColor, true, kFrameColor,
                      PictureRole::Frame});
    drawHourGrid(p, day);
    drawFrequencyAxis(p, plot);

    const double channel = channelPixels(plot);
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const ChartBar &bar = chart.bars[i];
        const auto box = barBox(chart, bar, plot, channel);
        if (!box) continue;
        const Rgb color = bar.key >= 0 ? chart.legend[static_cast<std::size_t>(bar.key)].color
                                       : kOtherLanguagesColor;
        const int tag = static_cast<int>(i);
        p.add(PictureRect{box->x, box->y, box->w, box->h, color, box->h >= 5, Rgb{255, 255, 255},
                          PictureRole::Bar, tag});
        // A bar high and wide enough carries its station's name.
        const std::size_t chars = static_cast<std::size_t>((box->w - 4) / kCharWidth);
        if (box->h >= 11 && chars >= 4)
            p.add(PictureText{box->x + 2, box->y + box->h / 2,
                              cut(chart.broadcasts[bar.broadcast].station, chars),
                              labelColorOn(color), box->h >= 13 ? 11 : 9, false, TextAnchor::Left,
                              PictureRole::BarLabel, tag});
    }
    if (chart.bars.empty())
        p.add(PictureText{plot.left + plot.width / 2, plot.top + plot.height / 2,
                          "No broadcasts within these limits", kTextColor, 12, false,
                          TextAnchor::Center, PictureRole::Axis});
    drawMomentLine(p, chart, day, view.now);
    if (view.now) drawNowLine(p, day, *view.now);
    drawLegend(p, chart, plot);
    return p;
}

std::optional<std::size_t> barAt(const BandChart &chart, const ChartView &view, double x,
                                 double y) {
    const PlotArea plot = bandChartPlot(view);
    if (!plot.contains(x, y)) return std::nullopt;
    const double minute = plot.day().minuteAtX(x);
    const double channel = channelPixels(plot);
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const ChartBar &bar = chart.bars[i];
        if (minute < bar.start || minute > bar.end) continue;
        const auto box = barBox(chart, bar, plot, channel);
        if (!box) continue;
        const double distance = std::abs(y - (box->y + box->h / 2));
        if (distance > std::max(box->h / 2, 3.0)) continue;
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

ChartView zoomView(const ChartView &view, double y, int steps, double fullLow, double fullHigh) {
    const PlotArea plot = bandChartPlot(view);
    const double anchor = plot.khzAtY(std::clamp(y, plot.top, plot.top + plot.height));
    const double span = view.high - view.low;
    const double maxSpan = std::max(fullHigh - fullLow, kMinChartSpan);
    const double newSpan = std::clamp(span * std::pow(0.8, steps), kMinChartSpan, maxSpan);
    const double ratio = newSpan / span;
    ChartView v = view;
    v.low = anchor - (anchor - view.low) * ratio;
    v.high = v.low + newSpan;
    // Kept inside the whole range by moving, not by narrowing.
    if (v.low < fullLow) {
        v.low = fullLow;
        v.high = fullLow + newSpan;
    }
    if (v.high > std::max(fullHigh, fullLow + newSpan)) {
        v.high = std::max(fullHigh, fullLow + newSpan);
        v.low = v.high - newSpan;
    }
    return v;
}

}  // namespace ondalis
