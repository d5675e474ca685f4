// The yardsticks of the benchmarks that read a file, against which the
// program's own reading is compared: a plain std::getline loop over it, and the
// floor under any reader of lines, read() into a buffer and memchr for the line
// ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace ondalis {

namespace benchsetup {

// The number of lines std::getline reads from the file.
inline long long plainGetlineCount(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    long long lines = 0;
    while (std::getline(in, line)) ++lines;
    return lines;
}

// The number of lines of the file (a last line without its LF counted), read
// with read() in blocks of 64 KiB and scanned with memchr.
inline long long plainReadScanCount(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    static std::vector<char> buffer(64 << 10);
    long long lines = 0;
    bool open = false;  // the last block ended inside a line
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        const char *p = buffer.data();
        const char *const end = p + n;
        while (const char *lf = static_cast<const char *>(std::memchr(p, '\n', end - p))) {
            ++lines;
            p = lf + 1;
        }
        open = p != end;
    }
    ::close(fd);
    return lines + (open ? 1 : 0);
}

}  // namespace benchsetup

}  // namespace ondalis
