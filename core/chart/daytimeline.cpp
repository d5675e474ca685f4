#include "chart/daytimeline.h"

#include <algorithm>

#include "base/textroutines.h"
#include "chart/chartcolors.h"
#include "chart/dayaxis.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

constexpr double kTop = 34;
constexpr double kLabelWidth = 190;
constexpr double kRight = 12;
constexpr double kSwatchWidth = 18;  // the legend's colour
constexpr double kSwatchHeight = 10;
constexpr double kBottom = 22;
constexpr double kMaxLane = 24;
constexpr double kMinLane = 6;
constexpr int kSlotMinutes = 5;

struct Layout {
    DayAxis day;
    double lane = kMaxLane;
};

Layout layout(const DayTimeline &t, const TimelineView &view) {
    const double lanes = static_cast<double>(std::max<std::size_t>(t.lanes.size(), 1));
    Layout l;
    l.lane = std::clamp((view.height - kTop - kBottom) / lanes, kMinLane, kMaxLane);
    l.day.left = kLabelWidth;
    l.day.width = std::max(10.0, view.width - kLabelWidth - kRight);
    l.day.top = kTop;
    l.day.bottom = kTop + l.lane * lanes;
    return l;
}

void addEntry(DayTimeline &t, const WhenEntry &e, bool selected) {
    const std::size_t index = t.entries.size();
    t.entries.push_back(e);
    const std::string station = trim(columns(e.record, kNameColumns));
    auto lane = std::find_if(t.lanes.begin(), t.lanes.end(), [&](const TimelineLane &l) {
        return l.selected == selected && l.station == station;
    });
    if (lane == t.lanes.end()) {
        t.lanes.push_back(TimelineLane{station, e.cls, selected, {}});
        lane = t.lanes.end() - 1;
    }
    lane->cls = std::max(lane->cls, e.cls);
    for (const SlotRange &r :
         periodSlots(columns(e.record, kStartColumns), columns(e.record, kStopColumns)))
        lane->bars.push_back(TimelineBar{r, index});
}

}  // namespace

DayTimeline makeDayTimeline(const WhenResult &result) {
    DayTimeline t;
    t.station = trim(result.selection.station);
    t.frequency = trim(result.selection.freq);
    t.selectedClass = result.selectedClass;
    t.usable = result.usable;
    // The selected station's lane comes first even when it has no record.
    t.lanes.push_back(TimelineLane{t.station, result.selectedClass, true, {}});
    for (const WhenEntry &e : result.own) addEntry(t, e, true);
    for (const WhenEntry &e : result.others) addEntry(t, e, false);
    return t;
}

std::string laneLabel(const TimelineLane &lane) {
    return lane.station + " [" + std::to_string(lane.cls) + "]";
}

Picture drawDayTimeline(const DayTimeline &t, const TimelineView &view) {
    Picture p;
    p.width = view.width;
    p.height = view.height;
    p.title = t.frequency + " kHz: " + t.station;
    const Layout l = layout(t, view);
    const DayAxis &day = l.day;

    p.add(PictureText{6, 14, p.title + " [" + std::to_string(t.selectedClass) + "], UTC",
                      kTextColor, 13, true, TextAnchor::Left, PictureRole::Title});
    // The legend: a swatch of the usable periods' pale green, then its words.
    // Bars of class 2 are green too; the words alone ("green: ...") read as if
    // those bars were free.
    const double swatchX = view.width - kRight - kSwatchWidth;
    p.add(PictureRect{swatchX, 14 - kSwatchHeight / 2, kSwatchWidth, kSwatchHeight, kUsableColor,
                      true, kFrameColor, PictureRole::LegendSwatch, 0});
    p.add(PictureText{swatchX - 5, 14, "free of stronger stations", kTextColor, 11, false,
                      TextAnchor::Right, PictureRole::LegendLabel, 0});
    p.add(PictureRect{day.left, day.top, day.width, day.bottom - day.top, kPlotColor, true,
                      kFrameColor, PictureRole::Frame});
    for (std::size_t i = 0; i < t.usable.size(); ++i) {
        const double x = day.xOfMinute(t.usable[i].first * kSlotMinutes);
        const double w = day.xOfMinute(t.usable[i].end * kSlotMinutes) - x;
        p.add(PictureRect{x,
                          day.top,
                          w,
                          day.bottom - day.top,
                          kUsableColor,
                          false,
                          {},
                          PictureRole::Usable,
                          static_cast<int>(i)});
    }
    drawHourGrid(p, day);

    for (std::size_t i = 0; i < t.lanes.size(); ++i) {
        const TimelineLane &lane = t.lanes[i];
        const double top = day.top + static_cast<double>(i) * l.lane;
        if (i > 0)
            p.add(PictureLine{day.left, top, day.left + day.width, top, kGridColor, 1,
                              PictureRole::Grid});
        p.add(PictureText{6, top + l.lane / 2, laneLabel(lane).substr(0, 28), kTextColor, 11,
                          lane.selected, TextAnchor::Left, PictureRole::LaneLabel,
                          static_cast<int>(i)});
        const double pad = l.lane >= 12 ? 3 : 1;
        for (const TimelineBar &bar : lane.bars) {
            const double x = day.xOfMinute(bar.run.first * kSlotMinutes);
            const double w = day.xOfMinute(bar.run.end * kSlotMinutes) - x;
            p.add(PictureRect{x, top + pad, w, l.lane - 2 * pad,
                              classColor(t.entries[bar.entry].cls), true,
                              lane.selected ? kTextColor : Rgb{255, 255, 255}, PictureRole::Bar,
                              static_cast<int>(bar.entry)});
        }
    }
    if (view.now) drawNowLine(p, day, *view.now);
    return p;
}

std::optional<std::size_t> timelineEntryAt(const DayTimeline &t, const TimelineView &view, double x,
                                           double y) {
    const Layout l = layout(t, view);
    if (x < l.day.left || x > l.day.left + l.day.width || y < l.day.top || y >= l.day.bottom)
        return std::nullopt;
    const auto laneIndex = static_cast<std::size_t>((y - l.day.top) / l.lane);
    if (laneIndex >= t.lanes.size()) return std::nullopt;
    const double slot = l.day.minuteAtX(x) / kSlotMinutes;
    for (const TimelineBar &bar : t.lanes[laneIndex].bars)
        if (slot >= bar.run.first && slot < bar.run.end) return bar.entry;
    return std::nullopt;
}

std::string describeWhenEntry(const WhenEntry &e) {
    const auto field = [&e](int column) {
        const std::string s = trim(resultCell(e.record, column));
        return s.empty() ? std::string("-") : s;
    };
    std::string days = trim(resultCell(e.record, rcDays));
    return field(rcFreq) + " kHz  " + field(rcStation) + "\n" + field(rcUtc) + " UTC" +
           (days.empty() ? "" : "  " + days) + "\nLanguage: " + field(rcLanguage) +
           "  Target: " + field(rcTarget) + "\nITU: " + field(rcItu) +
           "  Class: " + std::to_string(e.cls);
}

}  // namespace ondalis
