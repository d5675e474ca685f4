#include "rig/receiverlink.h"

#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "base/timeofday.h"
#include "rig/hamlibapi.h"

namespace ondalis {

using Clock = std::chrono::steady_clock;

namespace {

// How long closing waits for a worker held up in a call to the radio.
constexpr std::chrono::milliseconds kStopWait{2000};

// The local time of day now, "10:32:05".
std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return longTimeText(local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

// What the owner and the worker share; the worker keeps it alive for as long
// as it runs, so a worker left to end on its own never touches a freed link.
struct ReceiverLink::Shared {
    mutable std::mutex mutex;
    std::condition_variable request;   // the worker waits for requests on it
    std::condition_variable finished;  // the owner waits for the worker's end on it
    bool stop = false;
    bool done = false;

    // Requests, taken by the worker.
    std::optional<ReceiverSettings> settings;  // newest, not yet applied
    std::optional<double> tuneHz;              // newest, not yet carried out
    std::deque<std::pair<RigPort, std::function<void(const RigReply &)>>> tests;
    std::deque<std::function<void(const std::vector<RigModelInfo> &)>> modelRequests;

    // Published by the worker.
    ReceiverStatus status;
    std::vector<std::string> logLines;
    bool wakePending = false;
    Wake wake;

    bool hasRequest() const {
        return settings || tuneHz || !tests.empty() || !modelRequests.empty();
    }
    // Under the lock: publishes status and a log line, waking the owner once.
    void publish(const ReceiverStatus &st, std::string logLine) {
        if (st == status && logLine.empty()) return;
        status = st;
        if (!logLine.empty()) logLines.push_back(std::move(logLine));
        if (!wakePending && !stop) {
            wakePending = true;
            if (wake) wake();
        }
    }
};

namespace {

// The worker's side: the open radio and its timers. Lives on the worker thread.
class LinkWorker {
  public:
    explicit LinkWorker(std::shared_ptr<ReceiverLink::Shared> shared) : s_(std::move(shared)) {}
    void run();

  private:
    void apply(const ReceiverSettings &settings);
    void carryOutTune(double hz);
    RigReply runTest(const RigPort &port);
    void openRadio();
    void poll();
    void fail(const RigReply &reply);
    void publish(const ReceiverStatus &st, std::string logLine = {});

    std::shared_ptr<ReceiverLink::Shared> s_;
    RigSession session_;
    ReceiverSettings settings_;
    ReceiverStatus current_;
    bool failing_ = false;   // the first failure was logged; the recovery will be
    std::string backSince_;  // when the link came back after it was lost
    Clock::time_point nextOpen_{};
    Clock::time_point nextPoll_{};
};

void LinkWorker::run() {
    std::unique_lock lock(s_->mutex);
    while (!s_->stop) {
        auto ready = [this] { return s_->stop || s_->hasRequest(); };
        if (settings_.linked() && !session_.isOpen())
            s_->request.wait_until(lock, nextOpen_, ready);
        else if (session_.isOpen() && settings_.follow)
            s_->request.wait_until(lock, nextPoll_, ready);
        else
            s_->request.wait(lock, ready);
        if (s_->stop) break;

        auto settings = std::exchange(s_->settings, std::nullopt);
        auto tuneHz = std::exchange(s_->tuneHz, std::nullopt);
        auto tests = std::exchange(s_->tests, {});
        auto modelRequests = std::exchange(s_->modelRequests, {});
        lock.unlock();

        if (settings) apply(*settings);
        if (!modelRequests.empty()) {
            const std::vector<RigModelInfo> models = RigSession::models();
            std::lock_guard guard(s_->mutex);
            for (auto &done : modelRequests)
                if (!s_->stop) done(models);
        }
        for (auto &[port, done] : tests) {
            const RigReply reply = runTest(port);
            std::lock_guard guard(s_->mutex);
            if (!s_->stop) done(reply);
        }
        if (tuneHz) carryOutTune(*tuneHz);
        if (settings_.linked() && !session_.isOpen() && Clock::now() >= nextOpen_) openRadio();
        if (session_.isOpen() && settings_.follow && Clock::now() >= nextPoll_) poll();

        lock.lock();
    }
    lock.unlock();
    session_.close();
    lock.lock();
    s_->done = true;
    s_->finished.notify_all();
}

void LinkWorker::apply(const ReceiverSettings &settings) {
    const bool otherRadio = settings.rig != settings_.rig;
    const bool followStarts = settings.follow && !settings_.follow;
    settings_ = settings;
    if (otherRadio) {
        session_.close();
        failing_ = false;
        backSince_.clear();
        nextOpen_ = Clock::now();
        ReceiverStatus st;
        st.state =
            settings_.linked() ? ReceiverStatus::State::Connecting : ReceiverStatus::State::Off;
        publish(st);
    }
    if (followStarts) nextPoll_ = Clock::now();
}

void LinkWorker::carryOutTune(double hz) {
    if (!session_.isOpen()) return;
    const RigReply set = session_.setFrequency(hz);
    if (!set.ok()) {
        if (rigLinkLost(set.code))
            fail(set);
        else
            publish({ReceiverStatus::State::Connected, current_.hz, set.message, RigFault::None,
                     backSince_});
        return;
    }
    poll();
}

RigReply LinkWorker::runTest(const RigPort &port) {
    if (session_.isOpen() && session_.port() == port) return session_.readFrequency();
    RigSession trial;
    RigReply reply = trial.open(port);
    if (reply.ok()) reply = trial.readFrequency();
    return reply;
}

void LinkWorker::openRadio() {
    RigReply reply = session_.open(settings_.rig);
    if (reply.ok()) reply = session_.readFrequency();
    if (!reply.ok()) {
        fail(reply);
        return;
    }
    nextPoll_ = Clock::now() + std::chrono::milliseconds(settings_.pollMs);
    std::string logLine;
    if (failing_) {
        logLine = logTimestamp() + "ricevitore di nuovo collegato: " + session_.place().rigName +
                  " " + session_.place().port;
        backSince_ = localTimeText();
    }
    failing_ = false;
    publish({ReceiverStatus::State::Connected, reply.hz, {}, RigFault::None, backSince_},
            std::move(logLine));
}

void LinkWorker::poll() {
    const Clock::time_point start = Clock::now();
    const RigReply reply = session_.readFrequency();
    nextPoll_ = start + std::chrono::milliseconds(settings_.pollMs);
    if (!reply.ok()) {
        fail(reply);
        return;
    }
    publish({ReceiverStatus::State::Connected, reply.hz, {}, RigFault::None, backSince_});
}

void LinkWorker::fail(const RigReply &reply) {
    session_.close();
    nextOpen_ = Clock::now() + ReceiverLink::kRetryInterval;
    std::string logLine;
    if (!failing_) logLine = logTimestamp() + "ricevitore non collegato: " + reply.message;
    failing_ = true;
    publish({ReceiverStatus::State::Failing, 0, reply.message, reply.fault, {}},
            std::move(logLine));
}

void LinkWorker::publish(const ReceiverStatus &st, std::string logLine) {
    current_ = st;
    std::lock_guard guard(s_->mutex);
    s_->publish(st, std::move(logLine));
}

}  // namespace

ReceiverLink::ReceiverLink(Wake wake) : shared_(std::make_shared<Shared>()) {
    shared_->wake = std::move(wake);
}

ReceiverLink::~ReceiverLink() {
    if (!worker_.joinable()) return;
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->wake = nullptr;
    shared_->request.notify_all();
    const bool ended = shared_->finished.wait_for(lock, kStopWait, [&] { return shared_->done; });
    lock.unlock();
    if (ended)
        worker_.join();
    else
        worker_.detach();
}

void ReceiverLink::startWorker() {
    if (worker_.joinable()) return;
    // Before the worker's first call to Hamlib (hamlibapi.h).
    useCNumericLocale();
    worker_ = std::thread([shared = shared_] { LinkWorker(shared).run(); });
}

void ReceiverLink::configure(const ReceiverSettings &settings) {
    settings_ = settings;
    if (!settings.linked() && !worker_.joinable()) return;  // nothing open, nothing to start
    startWorker();
    std::lock_guard guard(shared_->mutex);
    shared_->settings = settings;
    shared_->request.notify_all();
}

void ReceiverLink::tune(double hz) {
    if (!worker_.joinable()) return;
    std::lock_guard guard(shared_->mutex);
    shared_->tuneHz = hz;
    shared_->request.notify_all();
}

void ReceiverLink::test(const RigPort &port, std::function<void(const RigReply &)> done) {
    startWorker();
    std::lock_guard guard(shared_->mutex);
    shared_->tests.emplace_back(port, std::move(done));
    shared_->request.notify_all();
}

void ReceiverLink::listModels(std::function<void(const std::vector<RigModelInfo> &)> done) {
    startWorker();
    std::lock_guard guard(shared_->mutex);
    shared_->modelRequests.push_back(std::move(done));
    shared_->request.notify_all();
}

ReceiverLink::Update ReceiverLink::take() {
    std::lock_guard guard(shared_->mutex);
    Update update{shared_->status, std::exchange(shared_->logLines, {})};
    shared_->wakePending = false;
    return update;
}

ReceiverStatus ReceiverLink::status() const {
    std::lock_guard guard(shared_->mutex);
    return shared_->status;
}

}  // namespace ondalis
