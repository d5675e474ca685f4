// The body of a download as it comes in, piece by piece: each piece goes on to
// the file at once with every line ended by CR LF (a line may end with CR LF,
// LF or a lone CR, also across two pieces; the last line gets its CR LF at the
// end), so that no more than one piece is ever held. The body is counted
// against its bound; once past it, nothing more is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "download/downloadrules.h"

namespace ondalis {

class DownloadBody {
  public:
    // Where the converted pieces go (the file being written); it may throw.
    using Sink = std::function<void(std::string_view)>;
    explicit DownloadBody(Sink sink, std::int64_t maxBytes = kMaxDownloadBytes);

    // Takes the next piece of the body. False, with nothing of the piece
    // written, once the body passes the bound.
    bool add(std::string_view piece);
    // The body ended: the last line gets its CR LF if it had none.
    void finish();

    std::int64_t received() const { return received_; }
    bool tooBig() const { return tooBig_; }
    // The most of the body this object held at once (the converted piece
    // before the sink took it).
    std::size_t peakBytesHeld() const { return peakHeld_; }

  private:
    Sink sink_;
    std::int64_t maxBytes_;
    std::int64_t received_ = 0;
    bool tooBig_ = false;
    bool afterCr_ = false;   // the last byte taken was a CR
    bool lineOpen_ = false;  // a line has begun and not yet ended
    std::string out_;
    std::size_t peakHeld_ = 0;
};

}  // namespace ondalis
