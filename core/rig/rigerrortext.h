// Clear messages for what goes wrong between the program and a radio. Hamlib
// reports a failure as a bare error code (and its own text carries its debug
// trace), so the link words every failure itself: what it tried, on which port,
// and why it failed, in words a listener can act on.
#pragma once

#include <string>

namespace ondalis {

// What kind of fault ended a call to a radio, as the link's status names it.
enum class RigFault {
    None,
    NoAnswer,       // nothing came back in time
    Refused,        // the connection was refused: nothing listens at that address
    Closed,         // the other side closed the connection
    NotUnderstood,  // the reply is not one the protocol allows
    Unreachable,    // the address cannot be found or reached (the system's reason)
    Radio,          // the radio, Hamlib or rigctld gave an error code
};

// "no answer", "refused", "closed", "not understood", "unreachable"; empty for
// None and Radio (the message says more).
std::string rigFaultName(RigFault fault);
// The fault that a Hamlib code stands for: a time-out is no answer, a protocol
// error not understood, the rest the radio's.
RigFault rigFaultOfCode(int code);
// The Hamlib code that the link reads a fault by (rigLinkLost).
int rigCodeOfFault(RigFault fault);

// Why a Hamlib call failed, from its return code (negative, as Hamlib returns
// it; the positive code is read the same way).
std::string rigCauseText(int code);

// The port as the messages name it: "127.0.0.1:4532", "/dev/ttyUSB0".
struct RigPlace {
    int model = 0;
    std::string rigName;  // "Hamlib NET rigctl", manufacturer and model
    std::string port;     // the port in use (Hamlib's default when none was given)
    bool network = false;
};

// "Hamlib knows no rig model 123."
std::string rigUnknownModelText(int model);
// A port setting (device, address or speed) the model does not take.
std::string rigPortSettingText(const RigPlace &where, int code);
// Opening the radio failed. For a device path the reason the system gives for
// opening it is added (missing device, no permission), since that is what a
// listener must fix; deviceErrno is that reason (0: none found).
std::string rigOpenFailureText(const RigPlace &where, int code, int deviceErrno);
// The same for a rigctld reached by the program itself: the fault, rigctld's
// code (Radio), and the detail (the reply not understood, the system's reason).
std::string rigctldOpenFailureText(const RigPlace &where, RigFault fault, int code,
                                   const std::string &detail);
// Reading the frequency failed.
std::string rigReadFailureText(const RigPlace &where, int code);
std::string rigctldReadFailureText(const RigPlace &where, RigFault fault, int code,
                                   const std::string &detail);
// Setting the frequency (in Hz) failed.
std::string rigSetFailureText(const RigPlace &where, double hz, int code);
std::string rigctldSetFailureText(const RigPlace &where, double hz, RigFault fault, int code,
                                  const std::string &detail);

// True when a failed call means that the radio is no longer reachable, so the
// link has to be opened again (as opposed to a command the radio refused).
bool rigLinkLost(int code);

}  // namespace ondalis
