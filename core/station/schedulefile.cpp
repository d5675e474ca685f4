#include "station/schedulefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/linereader.h"
#include "base/textroutines.h"
#include "station/import.h"

namespace ondalis {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Raw lines as the import reads them.
constexpr std::size_t kLineLimit = 4096;

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool isBlankLine(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

std::string_view firstField(std::string_view line) {
    return line.substr(0, line.find(';'));
}

}  // namespace

std::string scheduleFileStart(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw IoError(code, "Cannot read " + path + ": " + std::strerror(code));
    }
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        out.resize(kBinarySample);
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int code = errno;
                ::close(fd);
                throw IoError(code, "Cannot read " + path + ": " + std::strerror(code));
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return out;
}

bool looksBinary(std::string_view bytes) {
    std::size_t controls = 0;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) return true;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) ++controls;
    }
    return controls * 50 > bytes.size();
}

bool isScheduleHeader(std::string_view line) {
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    std::string_view name = firstField(line);
    name = trimBlanks(name.substr(0, name.find(':')));
    return name.size() == 3 && (name[0] == 'k' || name[0] == 'K') &&
           (name[1] == 'h' || name[1] == 'H') && (name[2] == 'z' || name[2] == 'Z');
}

bool givesRecord(std::string_view line) {
    const std::string_view freq = trimBlanks(firstField(line));
    bool mark = false;
    std::size_t digits = 0;
    for (char c : freq) {
        if (isAsciiDigit(c)) {
            ++digits;
        } else if ((c == '.' || c == ',') && !mark && digits > 0) {
            mark = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    // The decimal-mark rule appends a mark and "0" to a whole number.
    return (mark ? freq.size() : freq.size() + 2) <= kFreqWidth;
}

bool ScheduleJudge::start(std::string_view firstBytes, std::string_view header) {
    if (firstBytes.empty() && header.empty())
        startReason_ = "it is empty";
    else if (looksBinary(firstBytes.substr(0, kBinarySample)) || looksBinary(header))
        startReason_ = "it holds binary data";
    else if (!isScheduleHeader(header))
        startReason_ = "its first line is not a schedule header (kHz;Time(UTC);Days;ITU;...)";
    return startReason_.empty();
}

void ScheduleJudge::line(std::string_view text) {
    if (isBlankLine(text)) return;
    ++lines_;
    if (givesRecord(text)) ++records_;
}

ScheduleFileCheck ScheduleJudge::verdict() const {
    if (!startReason_.empty()) return {false, startReason_};
    if (records_ == 0) return {false, "no line of it gives a record"};
    if (records_ * 2 < lines_)
        return {false, std::to_string(lines_ - records_) + " of its " + std::to_string(lines_) +
                           " lines give no record"};
    return {true, {}};
}

ScheduleFileCheck checkScheduleText(std::string_view text, bool complete) {
    ScheduleJudge judge;
    std::size_t end = text.find('\n');
    if (!judge.start(text, text.substr(0, end))) return judge.verdict();
    while (end != std::string_view::npos) {
        const std::size_t from = end + 1;
        end = text.find('\n', from);
        if (end == std::string_view::npos && !complete) break;
        judge.line(text.substr(from, end == std::string_view::npos ? end : end - from));
    }
    return judge.verdict();
}

ScheduleFileCheck checkScheduleFile(const std::string &path) {
    LineReader in(kLineLimit);
    if (int code = in.open(path))
        return {false, std::string("it cannot be read: ") + std::strerror(code)};
    ScheduleJudge judge;
    try {
        std::string_view line;
        std::string header;
        if (in.next(line)) header.assign(line);
        if (!judge.start(scheduleFileStart(path), header)) return judge.verdict();
        while (in.next(line)) judge.line(line);
    } catch (const IoError &e) {
        return {false, std::string("it cannot be read: ") + std::strerror(e.code)};
    }
    return judge.verdict();
}

std::string notScheduleMessage(const std::string &path, const std::string &reason) {
    return path + " is not a schedule file: " + reason + ". The station database is unchanged.";
}

}  // namespace ondalis
