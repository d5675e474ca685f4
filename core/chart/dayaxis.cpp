#include "chart/dayaxis.h"

#include <cstdio>

#include "chart/chartcolors.h"

namespace ondalis {

std::string minuteText(int minute) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minute / 60, minute % 60);
    return buf;
}

int hourLabelStep(double width) {
    const double hour = width / 24;
    for (int step : {1, 2, 3})
        if (hour * step >= 28) return step;
    return 6;
}

void drawHourGrid(Picture &p, const DayAxis &axis) {
    const int step = hourLabelStep(axis.width);
    for (int h = 0; h <= 24; ++h) {
        const double x = axis.xOfMinute(h * 60);
        p.add(PictureLine{x, axis.top, x, axis.bottom, kGridColor, 1, PictureRole::Grid});
        if (h % step != 0) continue;
        char label[8];
        std::snprintf(label, sizeof label, "%02d", h);
        p.add(PictureText{x, axis.bottom + 9, label, kTextColor, 11, false, TextAnchor::Center,
                          PictureRole::Axis});
    }
}

void drawNowLine(Picture &p, const DayAxis &axis, int minute) {
    if (minute < 0 || minute > kDayMinutes) return;
    const double x = axis.xOfMinute(minute);
    p.add(PictureLine{x, axis.top, x, axis.bottom, kNowColor, 2, PictureRole::Now});
    p.add(PictureText{x, axis.top - 7, "now " + minuteText(minute), kNowColor, 10, true,
                      TextAnchor::Center, PictureRole::Now});
}

}  // namespace ondalis
