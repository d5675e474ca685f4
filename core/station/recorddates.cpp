#include "station/recorddates.h"

#include "base/textroutines.h"

namespace ondalis {

namespace {

void appendFixed(std::string &out, std::string_view text, std::size_t width) {
    text = text.substr(0, std::min(text.size(), width));
    out.append(text);
    out.append(width - text.size(), ' ');
}

}  // namespace

void appendDates(std::string &record, std::string_view start, std::string_view stop) {
    start = trimView(start);
    stop = trimView(stop);
    if ((start.empty() && stop.empty()) || record.size() != kDatedRecordLength) return;
    record.append(kDatesMarkColumn - 1 - record.size(), ' ');
    record.push_back(kDatesMark);
    appendFixed(record, start, kStartDateWidth);
    appendFixed(record, stop, kStopDateWidth);
}

std::string_view startDateText(std::string_view dates) {
    return trimView(dates.substr(0, std::min(dates.size(), kStartDateWidth)));
}

std::string_view stopDateText(std::string_view dates) {
    if (dates.size() <= kStartDateWidth) return {};
    return trimView(dates.substr(kStartDateWidth, kStopDateWidth));
}

DateWindow dateWindowOf(std::string_view dates) {
    if (dates.empty()) return {};
    return DateWindow::fromTexts(startDateText(dates), stopDateText(dates));
}

}  // namespace ondalis
