// ondalis-cli-completion FILE: writes the bash completion of ondalis-cli, made
// from its option table, into FILE. The build runs it; it is not installed.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli_completion.h"

using namespace ondalis;

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ondalis-cli-completion FILE\n");
        return 2;
    }
    // Written beside the file and renamed into place, so that a failed build
    // leaves no half of it.
    const std::string path = argv[1];
    const std::string temp = path + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bashCompletion();
    out.flush();
    if (!out || (out.close(), !out) || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
