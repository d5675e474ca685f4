// The rig command of ondalis-cli: the stations on the air now on the frequency
// the radio is tuned to, once or (--follow) each time it is turned to another
// kHz, through the same receiver link as the program's window. It runs in
// ondalis-rig, which loads Hamlib when the radio is first asked; ondalis-cli
// hands it the command line.
#pragma once

#include <csignal>
#include <functional>
#include <iosfwd>

#include "cli_options.h"
#include "rig/receiverlink.h"

namespace ondalis {

class IniFile;

// Set by SIGINT and SIGTERM once installRigStopSignals() ran: --follow ends.
extern volatile std::sig_atomic_t rigStopRequested;
void installRigStopSignals();

// The radio to use: the Receiver section of ondalis.ini with the options over
// it. Throws CliError when no model is set either way.
ReceiverSettings rigSettings(const IniFile &ini, const RigOptions &o);

// Lists the radio's frequency: list(khz, status) once the radio answers; with
// follow again each time its kHz changes, until stop is set (by a signal
// handler). A radio that cannot be reached at first throws CliError with the
// link's message; one lost while following is written once to err
// ("ondalis-cli: " + the message) and the link keeps trying, as the window's
// does; its return is written there too ("ondalis-cli: Receiver: 6070.0 kHz"). Returns when done,
// or when list returns false (the output failed).
void followRig(const ReceiverSettings &settings, bool follow,
               const std::function<bool(int khz, const ReceiverStatus &status)> &list,
               std::ostream &err, const volatile std::sig_atomic_t &stop);

// Runs the rig command in the program directory (already set): the radio of
// the settings and options followed, each of its frequencies listed to out as
// the frequency command lists it (station texts in UTF-8 when utf8), problems
// written to err. Throws CliError for what the user must fix.
void runRigCommand(const CliOptions &o, std::ostream &out, std::ostream &err, bool utf8);

}  // namespace ondalis
