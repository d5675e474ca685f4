// The rig command of ondalis-cli: the stations on the air now on the frequency
// the radio is tuned to, once or (--follow) each time it is turned to another
// kHz, through the same receiver link as the program's window.
#pragma once

#include <csignal>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "receiverlink.h"

class IniFile;

// --model, --port and --speed as given.
struct RigOptions {
    std::optional<int> model;
    std::optional<std::string> port;
    std::optional<int> speed;
    bool follow = false;
};

// The radio to use: the Receiver section of ondalis.ini with the options over
// it. Throws CliError when no model is set either way.
ReceiverSettings rigsettings(const IniFile &ini, const RigOptions &o);

// Lists the radio's frequency: list(khz, status) once the radio answers; with
// follow again each time its kHz changes, until stop is set (by a signal
// handler). A radio that cannot be reached at first throws CliError with the
// link's message; one lost while following is written once to err
// ("ondalis-cli: " + the message) and the link keeps trying, as the window's
// does; its return is written there too ("ondalis-cli: Receiver: 6070.0 kHz"). Returns when done,
// or when list returns false (the output failed).
void followrig(const ReceiverSettings &settings, bool follow,
               const std::function<bool(int khz, const ReceiverStatus &status)> &list,
               std::ostream &err, const volatile std::sig_atomic_t &stop);
