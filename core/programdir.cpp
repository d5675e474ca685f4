#include "programdir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace {

std::string g_programDir = "./";

}  // namespace

const std::string &programDir() {
    return g_programDir;
}

void setProgramDir(std::string dir) {
    if (dir.empty()) dir = "./";
    if (dir.back() != '/') dir += '/';
    g_programDir = std::move(dir);
}

void initProgramDir(const char *argv0) {
    if (const char *home = std::getenv("ONDALIS_HOME"); home && *home) {
        setProgramDir(home);
        return;
    }
    std::string exe;
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        exe.assign(buf, static_cast<std::size_t>(n));
    } else if (argv0 && *argv0) {
        if (char *real = ::realpath(argv0, nullptr)) {
            exe = real;
            std::free(real);
        } else {
            exe = argv0;
        }
    }
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos)
        setProgramDir("./");
    else
        setProgramDir(exe.substr(0, slash + 1));
}
