// The program's own rigctld client against made-up servers on loopback that
// answer with garbage, errors, nothing at all, or close the connection: only a
// well-formed reply is a frequency, each fault has its name, and the link
// shows when it came back.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "fakerigctld.h"
#include "rig/receiverfollow.h"
#include "rig/receiverlink.h"
#include "rig/rigctldclient.h"
#include "rig/rigsession.h"
#include "rigctldprocess.h"

using namespace ondalis;
using namespace std::chrono_literals;
using rigtest::FakeRigctld;

namespace {

TEST(RigctldReplies, OnlyAWholeNumberLineIsAFrequency) {
    struct Case {
        std::string line;
        RigFault fault;
        double hz;
    } cases[] = {
        {"145000000", RigFault::None, 145000000},
        {"7200000.000000", RigFault::None, 7200000},
        {"0", RigFault::None, 0},
        {"12garbage", RigFault::NotUnderstood, 0},
        {"6070000 ", RigFault::NotUnderstood, 0},
        {" 6070000", RigFault::NotUnderstood, 0},
        {"", RigFault::NotUnderstood, 0},
        {"-6070000", RigFault::NotUnderstood, 0},
        {"6.07e6", RigFault::NotUnderstood, 0},
        {"6070000.", RigFault::NotUnderstood, 0},
        {".5", RigFault::NotUnderstood, 0},
        {"99999999999999", RigFault::NotUnderstood, 0},
        {"RPRT 0", RigFault::NotUnderstood, 0},
        {"RPRT -11", RigFault::Radio, 0},
    };
    for (const Case &c : cases) {
        const RigctldResult r = parseFrequencyReply(c.line);
        EXPECT_EQ(r.fault, c.fault) << c.line;
        EXPECT_EQ(r.hz, c.hz) << c.line;
    }
    EXPECT_EQ(parseFrequencyReply("RPRT -11").code, -11);
    EXPECT_EQ(parseFrequencyReply("12garbage").detail, "12garbage");

    EXPECT_TRUE(parseAcknowledgement("RPRT 0").ok());
    EXPECT_EQ(parseAcknowledgement("RPRT -9").fault, RigFault::Radio);
    EXPECT_EQ(parseAcknowledgement("RPRT -9").code, -9);
    for (const char *bad : {"0", "RPRT 0 more", "RPRT 5", "RPRT", "7200000"})
        EXPECT_EQ(parseAcknowledgement(bad).fault, RigFault::NotUnderstood) << bad;
}

// Opens a session on the made-up server and reads the frequency once.
RigReply openAndRead(const std::string &address) {
    RigSession rig;
    const RigReply opened = rig.open({RigSession::kNetworkModel, address, 0});
    if (!opened.ok()) return opened;
    return rig.readFrequency();
}

TEST(RigctldClient, EachFaultOfAHostileServerHasItsName) {
    const std::string garbage = "12345 kHz, or so\n";
    struct Case {
        const char *what;
        FakeRigctld::Script script;
        RigFault fault;
        std::string message;  // after "Cannot ... at ADDRESS: "
    } cases[] = {
        {"garbage that starts with digits",
         [&](const std::string &c) -> FakeRigctld::Answer {
             return {c == "\\chk_vfo" ? "0\n" : garbage};
         },
         RigFault::NotUnderstood,
         "the answer \"12345 kHz, or so\" was not understood (is this a rigctld?)."},
        {"garbage from the first command on",
         [](const std::string &) -> FakeRigctld::Answer { return {"200 OK hello\n"}; },
         RigFault::NotUnderstood,
         "the answer \"200 OK hello\" was not understood (is this a rigctld?)."},
        {"a line without end",
         [](const std::string &) -> FakeRigctld::Answer { return {std::string(300, '7')}; },
         RigFault::NotUnderstood, "was not understood"},
        {"the connection closed on the read",
         [](const std::string &c) -> FakeRigctld::Answer {
             if (c == "\\chk_vfo") return {"0\n"};
             return {"", true};
         },
         RigFault::Closed, "the connection was closed by the other side."},
        {"rigctld's own error",
         [](const std::string &c) -> FakeRigctld::Answer {
             return {c == "\\chk_vfo" ? "0\n" : "RPRT -9\n"};
         },
         RigFault::Radio, "the radio refused the command."},
        {"no answer at all", [](const std::string &) -> FakeRigctld::Answer { return {}; },
         RigFault::NoAnswer, "no answer within 2 seconds"},
    };
    for (const Case &c : cases) {
        FakeRigctld server(c.script);
        const RigReply r = openAndRead(server.address());
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_NE(r.message.find(server.address() + ": "), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
        // Everything but the radio's own error means the link is to be opened again.
        EXPECT_EQ(rigLinkLost(r.code), c.fault != RigFault::Radio) << c.what;
    }
    const std::string quiet = "127.0.0.1:" + std::to_string(rigtest::freeLoopbackPort());
    EXPECT_EQ(openAndRead(quiet).fault, RigFault::Refused);
}

TEST(RigctldClient, AReplyBeyondTheOneAskedForPutsTheLinkOutOfStep) {
    FakeRigctld server([](const std::string &c) -> FakeRigctld::Answer {
        if (c == "\\chk_vfo") return {"0\n"};
        return {"6070000\n6070000\n"};
    });
    RigSession rig;
    ASSERT_TRUE(rig.open({RigSession::kNetworkModel, server.address(), 0}).ok());
    EXPECT_EQ(rig.readFrequency().hz, 6070000);
    EXPECT_EQ(rig.readFrequency().fault, RigFault::NotUnderstood);
    EXPECT_FALSE(rig.isOpen());
}

TEST(RigctldClient, AServerInVfoModeIsAskedWithTheVfo) {
    FakeRigctld server([](const std::string &c) -> FakeRigctld::Answer {
        if (c == "\\chk_vfo") return {"1\n"};
        if (c == "f currVFO") return {"9420000\n"};
        if (c == "F currVFO 6070000") return {"RPRT 0\n"};
        return {"RPRT -1\n"};
    });
    RigSession rig;
    ASSERT_TRUE(rig.open({RigSession::kNetworkModel, server.address(), 0}).ok());
    EXPECT_EQ(rig.readFrequency().hz, 9420000);
    EXPECT_TRUE(rig.setFrequency(6070000).ok());
    const RigReply refused = rig.setFrequency(1);
    EXPECT_EQ(refused.fault, RigFault::Radio);
    EXPECT_TRUE(rig.isOpen());  // a command refused leaves the link as it is
}

// Garbage, then an honest rigctld on the same port: the link names the fault,
// logs it once, and shows when it came back.
TEST(RigctldClient, TheLinkNamesTheFaultAndShowsWhenItCameBack) {
    FakeRigctld server([](const std::string &c) -> FakeRigctld::Answer {
        return {c == "\\chk_vfo" ? "0\n" : "0xDEADBEEF\n"};
    });
    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    ReceiverLink link([&] {
        std::lock_guard lock(mutex);
        ++wakes;
        woken.notify_all();
    });
    std::vector<std::string> log;
    auto waitFor = [&](auto pred) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        for (;;) {
            ReceiverLink::Update u = link.take();
            log.insert(log.end(), u.logLines.begin(), u.logLines.end());
            if (pred(u.status)) return u.status;
            std::unique_lock lock(mutex);
            const int seen = wakes;
            if (!woken.wait_until(lock, until, [&] { return wakes > seen; })) return u.status;
        }
    };
    ReceiverSettings s;
    s.rig = {RigSession::kNetworkModel, server.address(), 0};
    s.pollMs = 100;
    link.configure(s);
    const ReceiverStatus failing = waitFor(
        [](const ReceiverStatus &st) { return st.state == ReceiverStatus::State::Failing; });
    EXPECT_EQ(failing.fault, RigFault::NotUnderstood);
    EXPECT_EQ(receiverStatusText(failing), "Receiver: not connected (not understood)");
    EXPECT_NE(failing.message.find("\"0xDEADBEEF\""), std::string::npos) << failing.message;

    server.setScript(rigtest::honestRigctld(6070000));
    const ReceiverStatus back = waitFor([](const ReceiverStatus &st) { return st.connected(); });
    ASSERT_TRUE(back.connected());
    EXPECT_EQ(back.hz, 6070000);
    ASSERT_EQ(back.backSince.size(), 8u);
    EXPECT_EQ(receiverStatusText(back), "Receiver: 6070.0 kHz, back since " + back.backSince);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("ricevitore non collegato: Cannot read the frequency"),
              std::string::npos);
    EXPECT_NE(log[1].find("ricevitore di nuovo collegato: Hamlib NET rigctl " + server.address()),
              std::string::npos);
}

}  // namespace
