// RigSession against Hamlib's dummy rig in-process and against ports where no
// radio is, for the messages a listener reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rig/rigsession.h"
#include "rigctldprocess.h"

using namespace ondalis;

namespace {

TEST(RigSession, DummyRigIsTunedAndReadBack) {
    RigSession rig;
    ASSERT_TRUE(rig.open({RigSession::kDummyModel, "", 0}).ok());
    ASSERT_TRUE(rig.isOpen());
    for (double hz : {6070000.0, 9420500.0, 153000.0}) {
        ASSERT_TRUE(rig.setFrequency(hz).ok());
        const RigReply read = rig.readFrequency();
        ASSERT_TRUE(read.ok()) << read.message;
        EXPECT_DOUBLE_EQ(read.hz, hz);
    }
    rig.close();
    EXPECT_FALSE(rig.isOpen());
    EXPECT_FALSE(rig.readFrequency().ok());
}

TEST(RigSession, OpeningAgainClosesTheFirstRadio) {
    RigSession rig;
    ASSERT_TRUE(rig.open({RigSession::kDummyModel, "", 0}).ok());
    ASSERT_TRUE(rig.setFrequency(7000000).ok());
    ASSERT_TRUE(rig.open({RigSession::kDummyModel, "", 0}).ok());
    // A fresh dummy starts on its own frequency, not the one set before.
    EXPECT_NE(rig.readFrequency().hz, 7000000);
}

TEST(RigSession, FailuresGiveClearMessages) {
    const int quietPort = rigtest::freeLoopbackPort();
    const std::string quiet = "127.0.0.1:" + std::to_string(quietPort);
    struct Case {
        RigPort port;
        std::string message;
    } cases[] = {
        {{999999, "", 0}, "Hamlib knows no rig model 999999."},
        {{RigSession::kNetworkModel, quiet, 0},
         "Cannot connect to Hamlib NET rigctl at " + quiet +
             ": the connection was refused (is rigctld or the receiver program running, and is "
             "the address right?)."},
        {{RigSession::kNetworkModel, "127.0.0.1:99999", 0},
         "Cannot connect to Hamlib NET rigctl at 127.0.0.1:99999: the address cannot be "
         "reached: the address is not host:port."},
        // A serial radio (Yaesu FT-817) on a device that is not there.
        {{1020, "/dev/ondalis-no-such-tty", 0},
         "Cannot connect to Yaesu FT-817 at /dev/ondalis-no-such-tty: there is no such device "
         "(is the radio or its cable plugged in?)."},
        {{1020, "/tmp", 0},
         "Cannot connect to Yaesu FT-817 at /tmp: this is a directory, not a device."},
    };
    for (const Case &c : cases) {
        RigSession rig;
        const RigReply reply = rig.open(c.port);
        EXPECT_FALSE(reply.ok()) << c.port.port;
        EXPECT_EQ(reply.message, c.message);
        EXPECT_FALSE(rig.isOpen());
    }
}

TEST(RigSession, ModelListHoldsTheDummyAndNetworkModelsInOrder) {
    const std::vector<RigModelInfo> models = RigSession::models();
    auto has = [&](int model, const std::string &maker, const std::string &name) {
        return std::any_of(models.begin(), models.end(), [&](const RigModelInfo &m) {
            return m.model == model && m.manufacturer == maker && m.name == name;
        });
    };
    EXPECT_TRUE(has(1, "Hamlib", "Dummy"));
    EXPECT_TRUE(has(2, "Hamlib", "NET rigctl"));
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end(), [](const auto &a, const auto &b) {
        return a.manufacturer != b.manufacturer ? a.manufacturer < b.manufacturer : a.name < b.name;
    }));
}

TEST(RigSession, RigctldIsReachedThroughTheNetworkModel) {
    rigtest::Rigctld rigctld;
    rigctld.tune(11735000);
    RigSession rig;
    ASSERT_TRUE(rig.open({RigSession::kNetworkModel, rigctld.address(), 0}).ok());
    EXPECT_DOUBLE_EQ(rig.readFrequency().hz, 11735000);
    ASSERT_TRUE(rig.setFrequency(15120000).ok());
    EXPECT_EQ(rigctld.frequency(), 15120000);
    // Turned elsewhere: the next read sees it, not a cached value.
    rigctld.tune(6070000);
    EXPECT_DOUBLE_EQ(rig.readFrequency().hz, 6070000);

    rigctld.stop();
    const RigReply lost = rig.readFrequency();
    EXPECT_FALSE(lost.ok());
    EXPECT_TRUE(rigLinkLost(lost.code));
    EXPECT_EQ(lost.fault, RigFault::Closed);
    EXPECT_EQ(lost.message, "Cannot read the frequency of Hamlib NET rigctl at " +
                                rigctld.address() +
                                ": the connection was closed by the other side.");
}

}  // namespace
