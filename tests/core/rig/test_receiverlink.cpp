// ReceiverLink against Hamlib's dummy rig in-process and a real rigctld on
// loopback, reached through Hamlib's network model and turned with rigctl.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rig/receiverlink.h"
#include "rigctldprocess.h"

using namespace ondalis;

using namespace std::chrono_literals;

namespace {

// A link and what its owner sees of it: each wake-up is counted and taken.
class LinkWatch {
  public:
    // Takes the link's updates as they come until pred holds for the status
    // (true) or the time is over (false). A bound, not a speed test.
    bool waitFor(const std::function<bool(const ReceiverStatus &)> &pred,
                 std::chrono::milliseconds timeout = 8s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!pred(status)) {
            std::unique_lock lock(mutex_);
            if (!woken_.wait_until(lock, until, [&] { return wakes_ > taken_; })) return false;
            taken_ = wakes_;
            lock.unlock();
            ReceiverLink::Update update = link.take();
            status = update.status;
            log.insert(log.end(), update.logLines.begin(), update.logLines.end());
        }
        return true;
    }
    bool waitForHz(double hz) {
        return waitFor([hz](const ReceiverStatus &s) { return s.connected() && s.hz == hz; });
    }
    int wakes() {
        std::lock_guard lock(mutex_);
        return wakes_;
    }

    ReceiverStatus status;
    std::vector<std::string> log;

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
    int taken_ = 0;

  public:
    ReceiverLink link{[this] {
        std::lock_guard lock(mutex_);
        ++wakes_;
        woken_.notify_all();
    }};
};

ReceiverSettings rigctldSettings(const rigtest::Rigctld &rigctld, int pollMs = 100) {
    ReceiverSettings s;
    s.rig = {RigSession::kNetworkModel, rigctld.address(), 0};
    s.pollMs = pollMs;
    return s;
}

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

TEST(ReceiverLink, WithoutAModelNothingStarts) {
    LinkWatch w;
    w.link.configure(ReceiverSettings{});
    EXPECT_EQ(w.link.status().state, ReceiverStatus::State::Off);
    w.link.tune(6070000);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(w.wakes(), 0);
}

TEST(ReceiverLink, DummyRigInProcessIsFollowedAndTuned) {
    LinkWatch w;
    ReceiverSettings s;
    s.rig.model = RigSession::kDummyModel;
    w.link.configure(s);
    ASSERT_TRUE(w.waitFor([](const ReceiverStatus &st) { return st.connected(); }));
    w.link.tune(7325000);
    EXPECT_TRUE(w.waitForHz(7325000));
    EXPECT_EQ(w.status.message, "");

    w.link.configure(ReceiverSettings{});
    EXPECT_TRUE(
        w.waitFor([](const ReceiverStatus &st) { return st.state == ReceiverStatus::State::Off; }));
}

TEST(ReceiverLink, FollowsRigctldAndTunesIt) {
    rigtest::Rigctld rigctld;
    rigctld.tune(9500000);
    LinkWatch w;
    w.link.configure(rigctldSettings(rigctld));
    ASSERT_TRUE(w.waitForHz(9500000));

    rigctld.tune(11735000);  // the dial turned at the radio
    EXPECT_TRUE(w.waitForHz(11735000));

    w.link.tune(15120000);  // a double click in the grid
    EXPECT_TRUE(w.waitForHz(15120000));
    EXPECT_EQ(rigctld.frequency(), 15120000);
}

TEST(ReceiverLink, WithoutFollowTuningStillReadsBack) {
    rigtest::Rigctld rigctld;
    rigctld.tune(5000000);
    LinkWatch w;
    ReceiverSettings s = rigctldSettings(rigctld);
    s.follow = false;
    w.link.configure(s);
    ASSERT_TRUE(w.waitForHz(5000000));
    w.link.tune(5025000);
    EXPECT_TRUE(w.waitForHz(5025000));
    EXPECT_EQ(rigctld.frequency(), 5025000);
}

TEST(ReceiverLink, ABurstOfTuningEndsOnTheNewest) {
    rigtest::Rigctld rigctld;
    LinkWatch w;
    w.link.configure(rigctldSettings(rigctld));
    ASSERT_TRUE(w.waitFor([](const ReceiverStatus &st) { return st.connected(); }));
    // Each set takes the dummy rig about 20 ms: a thousand in a row would keep
    // the radio busy for long after the last click; the newest is what counts.
    for (int i = 0; i < 1000; ++i) w.link.tune(6000000 + i * 1000);
    EXPECT_TRUE(w.waitForHz(6999000));
    EXPECT_EQ(rigctld.frequency(), 6999000);
}

TEST(ReceiverLink, WakesOnceUntilTakenAndTheTakeHoldsTheNewest) {
    rigtest::Rigctld rigctld;
    LinkWatch w;
    w.link.configure(rigctldSettings(rigctld, 50));
    ASSERT_TRUE(w.waitFor([](const ReceiverStatus &st) { return st.connected(); }));
    const int before = w.wakes();
    for (long hz : {9000000L, 9100000L, 9200000L}) {
        rigctld.tune(hz);
        const auto until = std::chrono::steady_clock::now() + 8s;
        while (w.link.status().hz != hz && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(10ms);
        ASSERT_EQ(w.link.status().hz, hz);
    }
    // Three changes seen by the worker, one wake-up waiting to be taken.
    EXPECT_EQ(w.wakes(), before + 1);
    EXPECT_EQ(w.link.take().status.hz, 9200000);
}

TEST(ReceiverLink, ALostRadioIsRetriedQuietlyAndRecovers) {
    rigtest::Rigctld rigctld;
    LinkWatch w;
    w.link.configure(rigctldSettings(rigctld));
    ASSERT_TRUE(w.waitFor([](const ReceiverStatus &st) { return st.connected(); }));

    rigctld.stop();
    ASSERT_TRUE(w.waitFor(
        [](const ReceiverStatus &st) { return st.state == ReceiverStatus::State::Failing; }));
    EXPECT_EQ(w.status.message, "Cannot read the frequency of Hamlib NET rigctl at " +
                                    rigctld.address() +
                                    ": the connection was closed by the other side.");
    EXPECT_EQ(w.status.fault, RigFault::Closed);
    // Two more attempts to open it fail; they change the reason, not the log.
    std::this_thread::sleep_for(ReceiverLink::kRetryInterval * 2 + 500ms);
    w.waitFor([](const ReceiverStatus &) { return false; }, 100ms);
    EXPECT_TRUE(contains(w.status.message, "the connection was refused"));
    EXPECT_EQ(w.status.fault, RigFault::Refused);
    ASSERT_EQ(w.log.size(), 1u);
    EXPECT_TRUE(contains(w.log[0], "ricevitore non collegato: Cannot read the frequency"));

    rigctld.start();
    EXPECT_TRUE(w.waitFor([](const ReceiverStatus &st) { return st.connected(); }));
    EXPECT_EQ(w.status.backSince.size(), 8u);  // HH:MM:SS
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_TRUE(contains(w.log[1],
                         "ricevitore di nuovo collegato: Hamlib NET rigctl " + rigctld.address()));
}

TEST(ReceiverLink, TestReadsTheFrequencyOrSaysWhyNot) {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070000);
    const std::string quiet = "127.0.0.1:" + std::to_string(rigtest::freeLoopbackPort());
    ReceiverLink link;
    auto test = [&](const std::string &port) {
        auto reply = std::make_shared<std::promise<RigReply>>();
        link.test({RigSession::kNetworkModel, port, 0},
                  [reply](const RigReply &r) { reply->set_value(r); });
        return reply->get_future().get();
    };
    const RigReply found = test(rigctld.address());
    EXPECT_TRUE(found.ok());
    EXPECT_EQ(found.hz, 6070000);
    const RigReply none = test(quiet);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.message, "Cannot connect to Hamlib NET rigctl at " + quiet +
                                ": the connection was refused (is rigctld or the receiver "
                                "program running, and is the address right?).");
}

TEST(ReceiverLink, ModelsComeFromTheWorker) {
    ReceiverLink link;
    std::promise<std::vector<RigModelInfo>> promise;
    link.listModels([&](const std::vector<RigModelInfo> &m) { promise.set_value(m); });
    const std::vector<RigModelInfo> models = promise.get_future().get();
    for (int model : {1, 2})
        EXPECT_TRUE(std::any_of(models.begin(), models.end(),
                                [&](const RigModelInfo &m) { return m.model == model; }));
}

}  // namespace
