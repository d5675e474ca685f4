#include "rig/receiversettings.h"

#include <string>
#include <vector>

#include "base/inifile.h"
#include "base/inikeys.h"

namespace ondalis {

namespace {

constexpr const char *kSection = "Receiver";

const std::vector<IniKey<ReceiverSettings>> &receiverKeys() {
    using Settings = ReceiverSettings;
    // A model or speed of 0 or less is none (the model's own speed).
    static const std::vector<IniKey<Settings>> keys = {
        {.section = kSection,
         .key = "Model",
         .field = IniField<Settings, int32_t>([](Settings &s) -> int32_t & { return s.rig.model; }),
         .low = 1},
        {.section = kSection,
         .key = "Port",
         .field = IniField<Settings, std::string>(
             [](Settings &s) -> std::string & { return s.rig.port; }),
         .shortText = true},
        {.section = kSection,
         .key = "Speed",
         .field = IniField<Settings, int32_t>([](Settings &s) -> int32_t & { return s.rig.speed; }),
         .low = 1},
        {.section = kSection,
         .key = "Poll",
         .field = iniField(&Settings::pollMs),
         .low = Settings::kMinPollMs,
         .high = Settings::kMaxPollMs},
        {.section = kSection, .key = "Follow", .field = iniField(&Settings::follow)},
    };
    return keys;
}

}  // namespace

ReceiverSettings loadReceiverSettings(const IniFile &ini) {
    return readIniKeys(ini, receiverKeys());
}

void saveReceiverSettings(IniFile &ini, const ReceiverSettings &s) {
    if (!s.linked() && !ini.sectionExists(kSection)) return;
    writeIniKeys(ini, receiverKeys(), s);
}

}  // namespace ondalis
