// The UTC day as the horizontal axis of a picture: the hour lines and labels
// under the plot, and the "now" line. Shared by the band chart and the day
// timeline of the "When" window.
#pragma once

#include <string>

#include "chart/picture.h"

namespace ondalis {

inline constexpr int kDayMinutes = 1440;

// A plot spanning the UTC day from left to left + width.
struct DayAxis {
    double left = 0, width = 0;
    double top = 0, bottom = 0;  // the plot's upper and lower edge

    double xOfMinute(double minute) const { return left + minute * width / kDayMinutes; }
    double minuteAtX(double x) const { return (x - left) * kDayMinutes / width; }
};

// A minute of the day as HH:MM (1440 is 24:00).
std::string minuteText(int minute);

// The hours between two labels: every hour when there is room (28 pixels an
// hour), else every 2, 3 or 6 hours.
int hourLabelStep(double width);

// A grid line at every hour, and the hour labels ("00" to "24") under the plot.
void drawHourGrid(Picture &p, const DayAxis &axis);

// The "now" line across the plot at minute, with its time above the plot.
void drawNowLine(Picture &p, const DayAxis &axis, int minute);

}  // namespace ondalis
