// What following the radio lists, when, and what a result row tunes it to.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rig/receiverfollow.h"

using namespace ondalis;

namespace {

ReceiverStatus status(ReceiverStatus::State state, double hz = 0, std::string message = {},
                      RigFault fault = RigFault::None, std::string backSince = {}) {
    return {state, hz, std::move(message), fault, std::move(backSince)};
}

ReceiverStatus connectedAt(double hz) {
    return status(ReceiverStatus::State::Connected, hz);
}

TEST(ReceiverFollow, TheListIsForTheKhzTheRadioIsIn) {
    struct Case {
        double hz;
        int khz;
    } cases[] = {{6070000, 6070}, {6070949, 6070}, {9420500, 9420}, {6069998, 6070},
                 {6069950, 6070}, {6069940, 6069}, {6070999, 6071}, {0, 0}};
    for (const Case &c : cases) EXPECT_EQ(followedKhz(c.hz), c.khz) << c.hz;
}

TEST(ReceiverFollow, ListsAgainOnlyWhenTheKhzChanges) {
    FrequencyFollower follower;
    struct Step {
        ReceiverStatus status;
        std::optional<int> lists;
    } steps[] = {
        {status(ReceiverStatus::State::Connecting), std::nullopt},
        {connectedAt(6070000), 6070},
        {connectedAt(6070200), std::nullopt},  // fine tuning within the channel
        {connectedAt(9420000), 9420},
        {status(ReceiverStatus::State::Failing, 0, "gone"), std::nullopt},
        {connectedAt(9420000), std::nullopt},  // back where it was: the list holds
        {connectedAt(6070000), 6070},
    };
    for (const Step &s : steps) EXPECT_EQ(follower.next(s.status), s.lists) << s.status.hz;
    follower.reset();  // following turned on again
    EXPECT_EQ(follower.next(connectedAt(6070000)), 6070);
}

TEST(ReceiverFollow, StatusTexts) {
    struct Case {
        ReceiverStatus status;
        std::string text;
    } cases[] = {
        {{}, ""},
        {status(ReceiverStatus::State::Connecting), "Receiver: connecting"},
        {connectedAt(6070000), "Receiver: 6070.0 kHz"},
        {connectedAt(9420560), "Receiver: 9420.6 kHz"},
        {status(ReceiverStatus::State::Connected, 153000, "refused"), "Receiver: 153.0 kHz"},
        {status(ReceiverStatus::State::Connected, 6070000, {}, RigFault::None, "10:32:05"),
         "Receiver: 6070.0 kHz, back since 10:32:05"},
        {status(ReceiverStatus::State::Failing, 0, "Cannot connect", RigFault::Radio),
         "Receiver: not connected"},
        {status(ReceiverStatus::State::Failing, 0, "", RigFault::NoAnswer),
         "Receiver: not connected (no answer)"},
        {status(ReceiverStatus::State::Failing, 0, "", RigFault::Refused),
         "Receiver: not connected (refused)"},
        {status(ReceiverStatus::State::Failing, 0, "", RigFault::Closed),
         "Receiver: not connected (closed)"},
        {status(ReceiverStatus::State::Failing, 0, "", RigFault::NotUnderstood),
         "Receiver: not connected (not understood)"},
    };
    for (const Case &c : cases) EXPECT_EQ(receiverStatusText(c.status), c.text);
}

TEST(ReceiverFollow, ARowTunesToItsFrequencyInHertz) {
    struct Case {
        std::string cell;
        std::optional<double> hz;
    } cases[] = {
        {" 6070.0", 6070000},    {"6070,5", 6070500},    {" 153", 153000},     {"", std::nullopt},
        {"Freq.", std::nullopt}, {" 0.0", std::nullopt}, {"-5", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(tuningHertz(c.cell), c.hz) << c.cell;
}

}  // namespace
