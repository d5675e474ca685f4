#include "cli_rig.h"

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>

#include "base/inifile.h"
#include "base/programdir.h"
#include "cli_listing.h"
#include "cli_session.h"
#include "rig/receiverfollow.h"

namespace ondalis {

namespace {

// How often the wait for the link looks at the stop flag.
constexpr std::chrono::milliseconds kStopCheck{100};

// Only sets the flag, as little else is allowed in a signal handler; notifying the condition
// variable is not.
void requestStop(int) {
    rigStopRequested = 1;
}

}  // namespace

volatile std::sig_atomic_t rigStopRequested = 0;

void installRigStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

ReceiverSettings rigSettings(const IniFile &ini, const RigOptions &o) {
    ReceiverSettings s = loadReceiverSettings(ini);
    if (o.model) s.rig.model = *o.model;
    if (o.port) s.rig.port = *o.port;
    if (o.speed) s.rig.speed = *o.speed;
    if (!s.linked())
        throw CliError(
            "no receiver set: give --model N (and --port), or set the link in the program's "
            "Receiver link window");
    s.follow = true;  // the link polls; the command decides whether to go on
    return s;
}

void followRig(const ReceiverSettings &settings, bool follow,
               const std::function<bool(int khz, const ReceiverStatus &status)> &list,
               std::ostream &err, const volatile std::sig_atomic_t &stop) {
    std::mutex mutex;
    std::condition_variable woken;
    bool wake = false;
    // Declared after mutex, woken and wake, so it is destroyed before them and its callback cannot
    // outlive what it refers to.
    ReceiverLink link([&] {
        std::lock_guard lock(mutex);
        wake = true;
        woken.notify_all();
    });
    link.configure(settings);

    FrequencyFollower follower;
    bool everConnected = false;
    bool reportedLoss = false;
    while (!stop) {
        {
            std::unique_lock lock(mutex);
            // Wakes at least every 100 ms to test stop, since the signal handler cannot notify
            // woken.
            if (!woken.wait_for(lock, kStopCheck, [&] { return wake; })) continue;
            // Cleared before the status is taken: a change arriving after that raises it again and
            // gets another round.
            wake = false;
        }
        const ReceiverStatus status = link.take().status;
        if (status.state == ReceiverStatus::State::Failing) {
            // A radio that never answered is a setting to fix, not a loss to wait out.
            if (!follow || !everConnected) throw CliError(status.message);
            if (!reportedLoss) err << "ondalis-cli: " << status.message << std::endl;
            reportedLoss = true;
            continue;
        }
        if (status.connected()) everConnected = true;
        if (status.connected() && reportedLoss) {
            err << "ondalis-cli: " << receiverStatusText(status) << std::endl;
            reportedLoss = false;
        }
        const std::optional<int> khz = follower.next(status);
        if (!khz) continue;
        // Without follow the first frequency ends the loop.
        if (!list(*khz, status) || !follow) return;
    }
}

void runRigCommand(const CliOptions &o, std::ostream &stream, std::ostream &err, bool utf8) {
    checkHome();
    Output out{stream, utf8};
    const ReceiverSettings radio = rigSettings(IniFile(programDir() + "ondalis.ini"), o.rig);
    QuerySession &s = commandSession(queryLists(o));
    installRigStopSignals();
    followRig(
        radio, o.rig.follow,
        [&](int khz, const ReceiverStatus &status) {
            if (o.rig.follow) {
                // The list's heading is the frequency alone; when the link came
                // back went to the error stream.
                ReceiverStatus heading = status;
                heading.backSince.clear();
                out.line(receiverStatusText(heading));
            }
            listFrequency(o, s, std::to_string(khz), out);
            out.out.flush();
            return bool(out.out);
        },
        err, rigStopRequested);
}

}  // namespace ondalis
