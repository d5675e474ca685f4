#include "download/downloadbody.h"

#include <algorithm>

namespace ondalis {

DownloadBody::DownloadBody(Sink sink, std::int64_t maxBytes)
    : sink_(std::move(sink)), maxBytes_(maxBytes) {}

bool DownloadBody::add(std::string_view piece) {
    if (tooBig_) return false;
    if (std::int64_t(piece.size()) > maxBytes_ - received_) {
        tooBig_ = true;
        return false;
    }
    received_ += std::int64_t(piece.size());
    out_.clear();
    for (const char c : piece) {
        if (c == '\n' && afterCr_) {
            afterCr_ = false;  // the LF of a CR LF already written
            continue;
        }
        afterCr_ = c == '\r';
        if (c == '\r' || c == '\n') {
            out_ += "\r\n";
            lineOpen_ = false;
        } else {
            out_ += c;
            lineOpen_ = true;
        }
    }
    peakHeld_ = std::max(peakHeld_, out_.size());
    if (!out_.empty()) sink_(out_);
    out_.clear();
    return true;
}

void DownloadBody::finish() {
    if (lineOpen_) sink_("\r\n");
    lineOpen_ = false;
}

}  // namespace ondalis
