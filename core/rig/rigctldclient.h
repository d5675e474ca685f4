// RigctldClient: a connection to a rigctld (Hamlib's network daemon, which SDR
// programs serve as well) over TCP, speaking its plain protocol: "f" reads the
// frequency, "F hz" sets it, "\chk_vfo" tells whether the server wants the VFO
// named in every command. Each reply is held to the protocol: a frequency is a
// line of digits (with an optional fraction), an acknowledgement is "RPRT n".
// Anything else is not understood; the connection is then closed, since the
// replies are out of step with the commands from there on.
//
// Every call waits at most kReplyTimeout for the server.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "rig/rigerrortext.h"

namespace ondalis {

// What a call to the server gave: fault None with the frequency, or the fault.
struct RigctldResult {
    RigFault fault = RigFault::None;
    // The server's own error ("RPRT -9"), as Hamlib's code; 0 otherwise.
    int code = 0;
    double hz = 0;
    // NotUnderstood: the start of the reply; Unreachable: the system's reason.
    std::string detail;
    bool ok() const { return fault == RigFault::None; }
};

class RigctldClient {
  public:
    static constexpr std::chrono::milliseconds kReplyTimeout{2000};
    // The port when the address names none, as rigctld's own.
    static constexpr int kDefaultPort = 4532;

    RigctldClient() = default;
    ~RigctldClient();
    RigctldClient(const RigctldClient &) = delete;
    RigctldClient &operator=(const RigctldClient &) = delete;

    // Connects to "host:port" ("[::1]:4532", "localhost", "192.168.1.5:4532")
    // and asks whether the server wants VFOs named; on a fault nothing stays open.
    RigctldResult open(const std::string &address);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    RigctldResult readFrequency();
    RigctldResult setFrequency(double hz);

  private:
    // Sends a command line and reads one reply line (without its line end).
    RigctldResult exchange(const std::string &command, std::string &reply);
    // Closes the connection and passes the fault on.
    RigctldResult lost(RigctldResult result);

    int fd_ = -1;
    bool vfoMode_ = false;
    std::string pending_;  // received beyond the last reply line
};

// The reply to "f": a frequency in Hz, or the server's error. Exposed for the
// fuzz target and the tests.
RigctldResult parseFrequencyReply(std::string_view line);
// The reply to "F": "RPRT 0", or the server's error.
RigctldResult parseAcknowledgement(std::string_view line);

}  // namespace ondalis
