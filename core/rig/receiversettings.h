// The receiver link's settings, section "Receiver" of ondalis.ini: which radio
// (Hamlib model number, port, serial speed), how often its frequency is read
// while following, and whether the program follows it. Model 0, the default,
// means no link at all.
#pragma once

#include "rig/rigsession.h"

namespace ondalis {

class IniFile;

struct ReceiverSettings {
    static constexpr int kDefaultPollMs = 500;
    // Reads faster than this only load the radio's port.
    static constexpr int kMinPollMs = 50;
    static constexpr int kMaxPollMs = 60000;

    RigPort rig;                  // Model, Port, Speed
    int pollMs = kDefaultPollMs;  // Poll
    bool follow = true;           // Follow

    bool linked() const { return rig.model != 0; }
    bool operator==(const ReceiverSettings &) const = default;
};

// Reads the section; a missing or damaged value (not a number, a negative
// model or speed, a poll interval outside 50 to 60000 ms) gives its default.
ReceiverSettings loadReceiverSettings(const IniFile &ini);

// Writes the section. A file without the section gets it only when a link was
// set (model not 0), so that without one the file stays as it was.
void saveReceiverSettings(IniFile &ini, const ReceiverSettings &s);

}  // namespace ondalis
