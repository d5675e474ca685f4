#include "rig/receiverfollow.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/textroutines.h"

namespace ondalis {

int followedKhz(double hz) {
    return static_cast<int>(std::floor((hz + kFollowToleranceHz) / 1000.0));
}

std::optional<int> FrequencyFollower::next(const ReceiverStatus &status) {
    if (!status.connected()) return std::nullopt;
    const int khz = followedKhz(status.hz);
    if (listedKhz_ == khz) return std::nullopt;
    listedKhz_ = khz;
    return khz;
}

std::string receiverStatusText(const ReceiverStatus &status) {
    switch (status.state) {
        case ReceiverStatus::State::Off:
            return {};
        case ReceiverStatus::State::Connecting:
            return "Receiver: connecting";
        case ReceiverStatus::State::Connected: {
            char text[64];
            std::snprintf(text, sizeof text, "Receiver: %.1f kHz", status.hz / 1000.0);
            if (status.backSince.empty()) return text;
            return text + (", back since " + status.backSince);
        }
        case ReceiverStatus::State::Failing:
            break;
    }
    const std::string fault = rigFaultName(status.fault);
    return fault.empty() ? "Receiver: not connected" : "Receiver: not connected (" + fault + ")";
}

std::optional<double> tuningHertz(std::string_view freqcell) {
    std::string text = trim(freqcell);
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    double khz = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), khz);
    if (error != std::errc() || !(khz > 0) || !std::isfinite(khz)) return std::nullopt;
    return khz * 1000.0;
}

}  // namespace ondalis
