#include "settings/dbprefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "base/timeofday.h"
#include "settings/settings.h"

namespace ondalis {

std::string timeShiftStep(int position, std::string_view field) {
    const double magnitude = std::fabs(textToReal(field));
    const double fraction = magnitude - std::floor(magnitude);
    return generalFloatText(position + fraction);
}

std::string shortDateText(const std::tm &local) {
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, "%x", &local);
    return std::string(buf, n);
}

std::string lastUpdateText(const std::string &path, const ShortDateFormat &shortdate) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "No file";
    std::tm local{};
    const std::time_t stamp = st.st_mtime;
    localtime_r(&stamp, &local);
    return "Last update: " + shortdate(local) + "  " +
           longTimeText(local.tm_hour, local.tm_min, local.tm_sec);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

namespace {

[[noreturn]] void fail(const std::string &what) {
    const int code = errno;
    throw IoError(code, what);
}

}  // namespace

PreviewText readPreview(const std::string &path, std::size_t maxbytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("cannot open " + path);
    PreviewText out;
    std::string &text = out.text;
    char buf[64 * 1024];
    while (text.size() <= maxbytes) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, maxbytes + 1 - text.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            throw IoError(code, "cannot read " + path);
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.truncated = text.size() > maxbytes;
    if (out.truncated) text.resize(maxbytes);
    return out;
}

std::string downloadFieldAddress(const std::string &scheduleAddress,
                                 const std::string &fieldDefault) {
    return scheduleAddress.empty() || scheduleAddress == kDefaultScheduleUrl ? fieldDefault
                                                                             : scheduleAddress;
}

}  // namespace ondalis
