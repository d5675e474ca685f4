#include "calendar/datewindow.h"

#include "base/textroutines.h"
#include "calendar/season.h"

namespace ondalis {

namespace {

std::optional<DayAndMonth> dayAndMonth(std::string_view s) {
    if (s.size() != 4) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    const DayAndMonth d{(s[0] - '0') * 10 + (s[1] - '0'), (s[2] - '0') * 10 + (s[3] - '0')};
    // Checked against a leap year, so that 29 February is a date.
    if (!CivilDate(2000, d.month, d.day).isValid()) return std::nullopt;
    return d;
}

// Where a date lies in the year-long frame of the season of `season`: a number
// that orders the dates of the frame.
int frameOrder(int month, int day, Season::Half half) {
    int yearOffset = 0;
    if (half == Season::Winter && month < 7) yearOffset = 1;
    return yearOffset * 10000 + month * 100 + day;
}

}  // namespace

std::optional<DayAndMonth> parseStartDate(std::string_view text) {
    return dayAndMonth(trimView(text));
}

std::optional<DayAndMonth> parseStopDate(std::string_view text) {
    const std::string_view s = trimView(text);
    if (s.size() > 4 && (s[4] != '[' || s.back() != ']')) return std::nullopt;
    return dayAndMonth(s.substr(0, 4));
}

bool DateWindow::contains(const CivilDate &date) const {
    if (isOpen()) return true;
    const Season::Half half = Season::of(date).half();
    const int at = frameOrder(date.month(), date.day(), half);
    const bool afterStart = !start_ || frameOrder(start_->month, start_->day, half) <= at;
    const bool beforeStop = !stop_ || at <= frameOrder(stop_->month, stop_->day, half);
    if (start_ && stop_ &&
        frameOrder(start_->month, start_->day, half) > frameOrder(stop_->month, stop_->day, half))
        return afterStart || beforeStop;
    return afterStart && beforeStop;
}

}  // namespace ondalis
