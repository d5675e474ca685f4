// The band chart laid out as a picture: a frequency x UTC-hour plane with the
// lowest frequency at the top and the day from 00 to 24 UTC left to right, one
// bar per broadcast period, the legend on the right, the "now" line. Also the
// reverse way, from a point of the picture to the bar under it, and the wheel
// zoom on frequency.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "chart/bandchart.h"
#include "chart/dayaxis.h"
#include "chart/picture.h"

namespace ondalis {

// Broadcasts sit on a 5 kHz raster: a bar is at most that high (and at least 3
// pixels, so that it shows on the widest range).
inline constexpr double kChannelKhz = 5;
// The narrowest range the chart shows or zooms to.
inline constexpr double kMinChartSpan = 20;

// What part of a chart to draw, and how large.
struct ChartView {
    double width = 900, height = 600;  // the picture, pixels
    double low = 0, high = 0;          // kHz at the top and at the bottom of the plot
    std::optional<int> now;            // minute of the UTC day of the "now" line
    std::string title;
};

// The plot inside the picture and its scales.
struct PlotArea {
    double left = 0, top = 0, width = 0, height = 0;
    double low = 0, high = 0;

    DayAxis day() const { return DayAxis{left, width, top, top + height}; }
    double yOfKhz(double khz) const { return top + (khz - low) * height / (high - low); }
    double khzAtY(double y) const { return low + (y - top) * (high - low) / height; }
    bool contains(double x, double y) const {
        return x >= left && x <= left + width && y >= top && y <= top + height;
    }
};

// The heading of a chart: "Band chart 5900-6200 kHz, UTC, by language", or
// coloured by likelihood "..., UTC, likely heard in Rome at 18:00".
std::string bandChartTitle(const BandChart &chart);
// The heading of what a view of the chart draws: the chart's own heading for
// the whole chart, the whole kHz of the view's range once it is zoomed.
std::string bandChartTitle(const BandChart &chart, const ChartView &view);

// The whole chart in a picture of width x height: its range with half a
// channel either side, at least kMinChartSpan wide; the title of the chart.
ChartView wholeChartView(const BandChart &chart, double width, double height);

// The plot of a view; the legend takes a column of its own on the right.
PlotArea bandChartPlot(const ChartView &view);

Picture drawBandChart(const BandChart &chart, const ChartView &view);

// The bar at a point of the picture: of the bars whose period covers the
// point's minute, the one whose middle is nearest in height, within its own
// height or 3 pixels. nullopt outside the plot or off every bar.
std::optional<std::size_t> barAt(const BandChart &chart, const ChartView &view, double x, double y);

// The view zoomed by wheel steps (positive: closer, each step 4/5 of the range)
// around the frequency at height y, which stays where it is; kept inside
// fullLow..fullHigh and never narrower than kMinChartSpan. The title stays the
// view's: bandChartTitle(chart, view) gives the zoomed range's.
ChartView zoomView(const ChartView &view, double y, int steps, double fullLow, double fullHigh);

// The distance of the frequency ticks for a range: a round number of kHz
// (1, 2, 5 times a power of ten) giving ticks about 40 pixels apart.
double frequencyTickStep(double span, double pixels);

}  // namespace ondalis
