// RigSession: one radio opened through Hamlib, by model number and port. Every
// call blocks until the radio answers or its port times out (seconds on a
// serial line), so a session is only ever used on the receiver link's worker
// thread. Failures come back as clear messages (rigerrortext.h), never as
// exceptions.
//
// Hamlib's network model (a rigctld over TCP) is reached by the program itself
// (rigctldclient.h): Hamlib's own client takes any reply that starts with a
// digit for a frequency, and words every fault of the connection alike.
#pragma once

#include <string>
#include <vector>

#include "rig/rigctldclient.h"
#include "rig/rigerrortext.h"

struct s_rig;  // Hamlib's RIG

namespace ondalis {

// Where and how to reach the radio.
struct RigPort {
    int model = 0;     // Hamlib's model number; 0: no radio
    std::string port;  // a device path, or host:port for the network model; empty: the model's own
    int speed = 0;     // serial speed in baud; 0: the model's own

    bool operator==(const RigPort &) const = default;
};

// One rig model that the installed Hamlib knows.
struct RigModelInfo {
    int model = 0;
    std::string manufacturer;
    std::string name;
};

// What a call gave: the frequency read (Hz) or why it failed.
struct RigReply {
    int code = 0;         // Hamlib's code, 0 when it worked
    double hz = 0;        // the frequency read
    std::string message;  // the clear message when it failed
    RigFault fault = RigFault::None;
    bool ok() const { return code == 0; }
};

class RigSession {
  public:
    // Hamlib's model number of its network model (a rigctld reached over TCP).
    static constexpr int kNetworkModel = 2;
    // Hamlib's model number of its dummy rig.
    static constexpr int kDummyModel = 1;

    RigSession() = default;
    ~RigSession();
    RigSession(const RigSession &) = delete;
    RigSession &operator=(const RigSession &) = delete;

    // Every model of the installed Hamlib, ordered by manufacturer, then name.
    static std::vector<RigModelInfo> models();

    // Opens the radio (closing any radio open before). On failure nothing
    // stays open.
    RigReply open(const RigPort &port);
    void close();
    bool isOpen() const { return rig_ != nullptr || rigctld_.isOpen(); }
    const RigPort &port() const { return port_; }
    // The radio and port as the messages name them.
    const RigPlace &place() const { return place_; }

    // The current VFO's frequency, read from the radio (never from a cache).
    RigReply readFrequency();
    RigReply setFrequency(double hz);

  private:
    // Hamlib's rig for the model and port, not opened; the place named.
    RigReply initRig(const RigPort &port, ::s_rig *&rig);
    RigReply openRigctld(const RigPort &port);

    ::s_rig *rig_ = nullptr;
    RigctldClient rigctld_;  // the network model
    RigPort port_;
    RigPlace place_;
};

}  // namespace ondalis
