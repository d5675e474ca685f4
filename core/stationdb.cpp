#include "stationdb.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "diaglog.h"
#include "routines2.h"
#include "strtransl.h"

namespace {

// Large enough that a read call brings in thousands of lines at once.
constexpr std::size_t kBufferSize = 1 << 20;

bool allblank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::string databasepath() {
    return programdir() + std::string(kDatabaseName);
}

std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first < 1 || last < first || first > line.size()) return {};
    return line.substr(first - 1, last - first + 1);
}

std::string_view resultcell(std::string_view record, int column) {
    if (column < rcFreq || column >= kResultColumnCount) return {};
    return columns(record, kResultCellColumns[column]);
}

bool isrecord(std::string_view line) {
    return line.size() >= 32 && line[31] >= '0' && line[31] <= '9';
}

bool iscontinuation(std::string_view line) {
    return line.size() >= 10 && line[9] == ' ' && allblank(columns(line, kFreqColumns));
}

void completecontinuation(std::string_view line, std::string_view previous, std::string &out) {
    out.assign(previous.substr(0, std::min(previous.size(), kHeadColumns)));
    if (out.size() < kHeadColumns) out.append(kHeadColumns - out.size(), ' ');
    if (line.size() > kHeadColumns) out.append(line.substr(kHeadColumns));
}

// ---- DatabaseLines ----------------------------------------------------------

DatabaseLines::DatabaseLines() = default;

DatabaseLines::~DatabaseLines() {
    if (fd_ >= 0) ::close(fd_);
    std::free(buf_);
}

bool DatabaseLines::open(DiagLog &log) {
    return open(databasepath(), log);
}

bool DatabaseLines::open(const std::string &path, DiagLog &log) {
    if (fd_ >= 0) ::close(fd_);
    log_ = &log;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        openerror_ = errno;
        log.logOpenDbError(openerror_);
        return false;
    }
    openerror_ = 0;
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    if (!buf_) {
        buf_ = static_cast<char *>(std::malloc(kBufferSize));
        if (!buf_) throw std::bad_alloc();
        cap_ = kBufferSize;
    }
    begin_ = end_ = 0;
    eof_ = false;
    return true;
}

bool DatabaseLines::fill() {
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
        throw IoError(code,
                      "read error in " + std::string(kDatabaseName) + ": " + std::strerror(code));
    }
}

bool DatabaseLines::next(std::string_view &line) {
    if (fd_ < 0) return false;
    std::size_t scanned = 0;  // characters from begin_ on known to hold no LF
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
                // (one more than a reader takes, for a CR test) and drop the rest
                // of it as it comes, up to its LF.
                end_ = begin_ + kLineLimit + 1;
                avail = kLineLimit + 1;
            }
            scanned = avail;
            if (fill()) continue;
            // End of file: what is left, if anything, is the last line.
            if (avail == 0) return false;
            len = avail;
            start = buf_ + begin_;
            begin_ = end_;
        }
        if (len > 0 && start[len - 1] == '\r') --len;
        line = std::string_view(start, std::min(len, kLineLimit));
        return true;
    }
}

void DatabaseLines::close() {
    if (fd_ < 0) return;
    int rc = ::close(fd_);
    fd_ = -1;
    begin_ = end_ = 0;
    if (rc != 0 && log_) log_->logCloseDbError(errno);
}

// ---- StationRecords ---------------------------------------------------------

StationRecords::StationRecords(DatabaseLines &lines) : lines_(lines) {
    previous_.reserve(kLineLimit + 1);
    completed_.reserve(kLineLimit + 1);
}

bool StationRecords::next(std::string_view &record) {
    std::string_view line;
    while (lines_.next(line)) {
        if (!isrecord(line)) continue;
        if (iscontinuation(line)) {
            completecontinuation(line, previous_, completed_);
            previous_.swap(completed_);
        } else {
            previous_.assign(line);
        }
        record = previous_;
        return true;
    }
    return false;
}

// ---- classes and summary ----------------------------------------------------

int getstrength(tstrtranslator &cls, std::string_view code) {
    return valint(cls.translate(code, ""));
}

void QuerySummary::setText(std::string s) {
    text_ = cut255(std::move(s));
}

void QuerySummary::add(std::string_view name, std::string_view itu) {
    std::string entry;
    entry.reserve(name.size() + itu.size() + 3);
    entry.append(name).append(" (").append(itu).append(")");
    if (text_.find(entry) != std::string::npos) return;
    text_.append(trim(entry)).append(" /");
    if (text_.size() > kShortText) text_.resize(kShortText);
}
