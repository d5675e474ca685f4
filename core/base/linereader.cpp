#include "base/linereader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/errors.h"

namespace ondalis {

namespace {

// One read call brings in about a thousand lines. Larger buffers save a few
// read calls but cost a page fault for every 4 KiB touched the first time,
// which in a short-lived process (ondalis-cli) costs more than the reading.
constexpr std::size_t kBufferSize = 1 << 17;

// The buffer of the last reader that went, kept for the next one: every
// command opens a reader of its own, and a fresh buffer each time costs the
// allocator more than the reading does (it may even come as new pages from the
// system). One buffer per thread at most is kept.
struct SpareBuffer {
    char *buf = nullptr;
    ~SpareBuffer() { std::free(buf); }
};
thread_local SpareBuffer g_spare;

}  // namespace

LineReader::LineReader(std::size_t limit) : limit_(std::min(limit, kBufferSize / 2)) {}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
    if (!g_spare.buf)
        g_spare.buf = buf_;
    else
        std::free(buf_);
}

int LineReader::open(const std::string &path) {
    if (fd_ >= 0) close();
    unended_ = false;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return errno;
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (!buf_ && g_spare.buf) {
        buf_ = g_spare.buf;
        g_spare.buf = nullptr;
        cap_ = kBufferSize;
    }
    if (!buf_) {
        buf_ = static_cast<char *>(std::malloc(kBufferSize));
        if (!buf_) {
            ::close(fd_);
            fd_ = -1;
            throw std::bad_alloc();
        }
        cap_ = kBufferSize;
    }
    begin_ = end_ = 0;
    eof_ = false;
    return 0;
}

bool LineReader::fill() {
    if (eof_) return false;
    // Move the unread part to the front, then read behind it.
    if (begin_ > 0) {
        std::memmove(buf_, buf_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    for (;;) {
        ssize_t n = ::read(fd_, buf_ + end_, cap_ - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        int code = errno;
        throw IoError(code, std::string("read error: ") + std::strerror(code));
    }
}

std::string_view LineReader::nextLineRefilling() {
    if (fd_ < 0) return {};
    std::size_t scanned = end_ - begin_;  // characters from begin_ on known to hold no LF
    for (;;) {
        const char *start = buf_ + begin_;
        std::size_t avail = end_ - begin_;
        const char *lf =
            static_cast<const char *>(std::memchr(start + scanned, '\n', avail - scanned));
        std::size_t len = 0;
        if (lf) {
            len = static_cast<std::size_t>(lf - start);
            begin_ += len + 1;
        } else {
            if (avail == cap_) {
                // One line fills the whole buffer: keep its first characters
                // (one more than the limit, for the CR test) and drop the rest
                // of it as it comes, up to its LF.
                end_ = begin_ + limit_ + 1;
                avail = limit_ + 1;
            }
            scanned = avail;
            if (fill()) continue;
            // End of file: what is left, if anything, is the last line.
            if (avail == 0) return {};
            len = avail;
            start = buf_ + begin_;
            begin_ = end_;
            unended_ = true;
        }
        if (len > 0 && start[len - 1] == '\r') --len;
        return std::string_view(start, std::min(len, limit_));
    }
}

int LineReader::close() {
    if (fd_ < 0) return 0;
    int rc = ::close(fd_);
    fd_ = -1;
    begin_ = end_ = 0;
    return rc == 0 ? 0 : errno;
}

}  // namespace ondalis
