// ondalis-cli-completion FILE: writes the bash completion of ondalis-cli, made
// from its option table, into FILE. The build runs it; it is not installed.
#include <cstdio>
#include <exception>

#include "base/atomicfile.h"
#include "cli_completion.h"

using namespace ondalis;

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ondalis-cli-completion FILE\n");
        return 2;
    }
    // Written whole or not at all, so that a failed build leaves no half of it.
    try {
        writeFileAtomically(argv[1], bashCompletion());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "ondalis-cli-completion: %s\n", e.what());
        return 1;
    }
    return 0;
}
