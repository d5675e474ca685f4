#include "favourites/livesettings.h"

#include <vector>

#include "base/inikeys.h"

namespace ondalis {

namespace {

const std::vector<IniKey<LiveSettings>> &liveKeys() {
    using K = IniKey<LiveSettings>;
    static const std::vector<K> keys = {
        {"Live", "Clock", iniField(&LiveSettings::clock), K::Use::OnceUsed},
        {"Live", "Live now", iniField(&LiveSettings::liveNow), K::Use::OnceUsed},
        {"Live", "Remind", iniField(&LiveSettings::remind), K::Use::OnceUsed},
        {"Live", "Remind minutes", iniField(&LiveSettings::remindMinutes), K::Use::OnceUsed, 1,
         kMaxReminderMinutes},
    };
    return keys;
}

}  // namespace

LiveSettings loadLiveSettings(const IniFile &ini) {
    return readIniKeys(ini, liveKeys());
}

void saveLiveSettings(IniFile &ini, const LiveSettings &s) {
    writeIniKeys(ini, liveKeys(), s);
}

}  // namespace ondalis
