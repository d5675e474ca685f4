// The yardstick of the benchmarks that read a file: a plain std::getline loop
// over it, against which the program's own reading is compared.
#pragma once

#include <fstream>
#include <string>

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

}  // namespace benchsetup

}  // namespace ondalis
