// Following the radio: which frequency the station list is made for, when it
// is made again, the status text of the link, and the frequency a result row
// tunes the radio to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rig/receiverlink.h"

namespace ondalis {

// How far below a whole kHz a radio may read and still count as on it.
inline constexpr double kFollowToleranceHz = 50;

// The whole kHz that the station list is made for: the kHz the radio is in, as
// a frequency request reads 6070.5 as 6070 (a station on 9420.5 kHz is listed
// under 9420), except that a radio reading a few Hz below a whole kHz
// (6069.998 kHz) is on that kHz's channel.
int followedKhz(double hz);

// Decides when following lists the stations again: for each status taken from
// the link, the kHz to list when the radio is connected and its kHz differs
// from the last one listed; nullopt otherwise. Turning the dial within a kHz,
// or away and back between two takes, lists nothing again.
class FrequencyFollower {
  public:
    std::optional<int> next(const ReceiverStatus &status);
    // The next connected status lists again (following turned on).
    void reset() { listedKhz_.reset(); }

  private:
    std::optional<int> listedKhz_;
};

// The link's state for the panel: "Receiver: 6070.0 kHz" (", back since
// 10:32:05" once it came back after it was lost), "Receiver: connecting",
// "Receiver: not connected (refused)" (the kind of fault, when there is a name
// for it); empty without a link.
std::string receiverStatusText(const ReceiverStatus &status);

// The frequency in Hz that a "Freq." cell tunes the radio to: the cell's kHz
// (its first comma read as a point) times 1000; nullopt for a cell that holds
// no positive frequency.
std::optional<double> tuningHertz(std::string_view freqcell);

}  // namespace ondalis
