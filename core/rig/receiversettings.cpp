#include "rig/receiversettings.h"

#include "base/inifile.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

constexpr const char *kSection = "Receiver";

}  // namespace

ReceiverSettings loadReceiverSettings(const IniFile &ini) {
    ReceiverSettings s;
    const int32_t model = ini.readInteger(kSection, "Model", 0);
    if (model > 0) s.rig.model = model;
    s.rig.port = cutToShortText(ini.readString(kSection, "Port", ""));
    const int32_t speed = ini.readInteger(kSection, "Speed", 0);
    if (speed > 0) s.rig.speed = speed;
    const int32_t poll = ini.readInteger(kSection, "Poll", s.pollMs);
    if (poll >= ReceiverSettings::kMinPollMs && poll <= ReceiverSettings::kMaxPollMs)
        s.pollMs = poll;
    s.follow = ini.readBool(kSection, "Follow", s.follow);
    return s;
}

void saveReceiverSettings(IniFile &ini, const ReceiverSettings &s) {
    if (!s.linked() && !ini.sectionExists(kSection)) return;
    ini.writeInteger(kSection, "Model", s.rig.model);
    ini.writeString(kSection, "Port", s.rig.port);
    ini.writeInteger(kSection, "Speed", s.rig.speed);
    ini.writeInteger(kSection, "Poll", s.pollMs);
    ini.writeBool(kSection, "Follow", s.follow);
}

}  // namespace ondalis
