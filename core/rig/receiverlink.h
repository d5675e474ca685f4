// ReceiverLink: the program's connection to a radio through Hamlib. Every
// Hamlib call runs on one worker thread that the link owns, so whoever drives
// the link (the main window, ondalis-cli) never waits on the radio: requests
// return at once and results come back as a status to take.
//
// The worker opens the radio of the settings, reads its frequency, and while
// following reads it again every poll interval. A radio that stops answering is
// closed and opened again every few seconds; the first failure and the
// recovery each give one log line, the retries in between none. The status
// names the kind of fault, and after a recovery the time the link came back.
//
// Coalescing: the worker only publishes a status that differs from the last one
// and wakes its owner once until the owner takes it, so a dial turned fast
// leaves one wake-up behind, whose status holds the newest frequency, never a
// backlog of old ones. Tuning requests coalesce the same way: only the newest
// one not yet carried out reaches the radio.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rig/receiversettings.h"
#include "rig/rigsession.h"

namespace ondalis {

struct ReceiverStatus {
    enum class State {
        Off,         // no link set (model 0)
        Connecting,  // the radio is being opened
        Connected,   // open; hz is its frequency
        Failing,     // cannot be reached; message says why, opened again every few seconds
    };
    State state = State::Off;
    double hz = 0;  // the frequency last read, in Hz (Connected)
    // Failing: why. Connected: why the last tuning failed (the radio refused it),
    // empty when it worked.
    std::string message;
    // Failing: the kind of fault (no answer, refused, closed, not understood...).
    RigFault fault = RigFault::None;
    // Connected after the link was lost: the local time it came back
    // ("10:32:05"); empty while it has not been lost since it was set.
    std::string backSince;

    bool connected() const { return state == State::Connected; }
    bool operator==(const ReceiverStatus &) const = default;
};

class ReceiverLink {
  public:
    // Called on the worker thread, with the link's lock held, when there is a
    // new status to take(); not again until take() was called. It must only
    // hand the news on (post an event, notify a condition), never call the link.
    using Wake = std::function<void()>;

    // The time between two attempts to open a radio that cannot be reached.
    static constexpr std::chrono::milliseconds kRetryInterval{3000};

    explicit ReceiverLink(Wake wake = {});
    // Stops the worker. A worker held up in a call to a radio that does not
    // answer is left to end on its own after a moment, so closing never hangs.
    ~ReceiverLink();
    ReceiverLink(const ReceiverLink &) = delete;
    ReceiverLink &operator=(const ReceiverLink &) = delete;

    // Applies settings: another radio or port closes the radio and opens the new
    // one, model 0 closes it; following on reads the frequency at once.
    void configure(const ReceiverSettings &settings);
    const ReceiverSettings &settings() const { return settings_; }

    // Tunes the radio to hz and reads the frequency back. Only the newest request
    // that the worker has not yet started counts. Without an open radio nothing
    // happens.
    void tune(double hz);

    // Opens the radio at port apart from the link (or, when the link has that
    // radio open, uses it) and reads its frequency; done gets the reply on the
    // worker thread, with the same rules as Wake.
    void test(const RigPort &port, std::function<void(const RigReply &)> done);

    // The rig models of the installed Hamlib, handed to done on the worker
    // thread, with the same rules as Wake.
    void listModels(std::function<void(const std::vector<RigModelInfo> &)> done);

    struct Update {
        ReceiverStatus status;
        // Lines for the diagnostic log since the last take, oldest first.
        std::vector<std::string> logLines;
    };
    // The current status and the log lines not yet taken; arms the next wake-up.
    Update take();
    ReceiverStatus status() const;

    // What the owner and the worker share (receiverlink.cpp).
    struct Shared;

  private:
    void startWorker();

    ReceiverSettings settings_;
    Wake wake_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace ondalis
