#include "query/commandlinefrequency.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "base/errors.h"
#include "base/textroutines.h"

namespace ondalis {

std::string commandLineFrequency(const std::string &arg) {
    if (arg.find('/') == std::string::npos && arg.find('\\') == std::string::npos) return arg;
    std::ifstream f(arg, std::ios::binary);
    if (!f) {
        const int err = errno;
        throw IoError(err, "Problem reading: " + arg + "  Error no. " + std::to_string(err));
    }
    // No more than the kept 255 characters and a CR LF are read: the file may
    // be endless (a device, a pipe that never closes) or have no line end.
    constexpr std::size_t kLineRead = 257;
    std::string line(kLineRead, '\0');
    std::size_t got = 0;
    while (got < kLineRead && f.get(line[got])) {
        if (line[got] == '\n') break;
        ++got;
    }
    line.resize(got);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = cutToShortText(line);
    return line.substr(std::min(line.size(), line.find_first_not_of(" 0")));
}

}  // namespace ondalis
