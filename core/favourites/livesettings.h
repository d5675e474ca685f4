// The settings of the clock, live "Now" and the favourites' reminders, section
// "Live" of ondalis.ini. Each is off by default and written only once used,
// so that the file of a user who never touched them stays as it was.
#pragma once

#include <cstdint>

#include "favourites/favouritereminders.h"

namespace ondalis {

class IniFile;

struct LiveSettings {
    bool clock = false;    // Clock: the running UTC and local time beside the time field
    bool liveNow = false;  // Live now: the grid keeps "Now" current
    bool remind = false;   // Remind: a notice before a favourite comes on
    int32_t remindMinutes = kDefaultReminderMinutes;  // Remind minutes: 1 to 120

    bool operator==(const LiveSettings &) const = default;
};

LiveSettings loadLiveSettings(const IniFile &ini);
void saveLiveSettings(IniFile &ini, const LiveSettings &s);

}  // namespace ondalis
