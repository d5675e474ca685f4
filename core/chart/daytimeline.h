// The day of a frequency as a picture, made from the result of the "When"
// analysis that the list shows: a 24-hour UTC timeline with one lane for the
// selected station (its on-air slots, the usable periods highlighted) and one
// lane per other station on the frequency, labelled with its name and class and
// coloured by class. Nothing is read or computed a second time: the lanes are
// the result's records, their bars the slots the analysis marks for them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chart/picture.h"
#include "query/interference.h"

namespace ondalis {

// A bar of a lane: slots first up to, not including, end, of one entry.
struct TimelineBar {
    SlotRange run;
    std::size_t entry = 0;  // index into DayTimeline::entries
};

struct TimelineLane {
    std::string station;  // trimmed
    int cls = 0;
    bool selected = false;
    std::vector<TimelineBar> bars;
};

struct DayTimeline {
    std::string station;    // the selected station, trimmed
    std::string frequency;  // its "Freq." text, trimmed
    int selectedClass = 0;
    std::vector<WhenEntry> entries;   // the result's own records, then the others
    std::vector<TimelineLane> lanes;  // the selected station first, then the others
                                      // in the order they are first listed
    std::vector<SlotRange> usable;
};

DayTimeline makeDayTimeline(const WhenResult &result);

struct TimelineView {
    double width = 900, height = 220;
    std::optional<int> now;  // minute of the UTC day of the "now" line
};

// The label of a lane: name and class, "Radio Example [2]".
std::string laneLabel(const TimelineLane &lane);

Picture drawDayTimeline(const DayTimeline &timeline, const TimelineView &view);

// The entry whose bar lies under a point of the picture; nullopt elsewhere.
std::optional<std::size_t> timelineEntryAt(const DayTimeline &timeline, const TimelineView &view,
                                           double x, double y);

// What hovering shows of an entry: station and frequency, times and days,
// language and target, ITU code and class.
std::string describeWhenEntry(const WhenEntry &entry);

}  // namespace ondalis
