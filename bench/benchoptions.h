// The options of a benchmark program, read before Google Benchmark's own:
// "--name=value" options the program knows, optionally one bare argument (a
// schedule's path), and the rest left for Google Benchmark.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ondalis {

namespace benchsetup {

struct Option {
    const char *prefix;  // "--records="
    std::function<void(const std::string &value)> take;
};

// Hands each argument that starts with an option's prefix to that option, the
// first argument that is no option ("--...") to path when one is given and
// still empty, and returns the others for runBenchmarks, program name first.
inline std::vector<char *> takeOptions(int argc, char **argv, const std::vector<Option> &options,
                                       std::string *path = nullptr) {
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Option *known = nullptr;
        for (const Option &o : options)
            if (a.rfind(o.prefix, 0) == 0) {
                known = &o;
                break;
            }
        if (known)
            known->take(a.substr(std::strlen(known->prefix)));
        else if (path && a.rfind("--", 0) != 0 && path->empty())
            *path = a;
        else
            rest.push_back(argv[i]);
    }
    return rest;
}

}  // namespace benchsetup

}  // namespace ondalis
