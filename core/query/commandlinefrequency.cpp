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
    std::string line;
    std::getline(f, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = cutToShortText(line);
    return line.substr(std::min(line.size(), line.find_first_not_of(" 0")));
}

}  // namespace ondalis
