// The desktop program answers --help and --version on the terminal, also where
// no display is at hand, and opens no window for them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "base/programinfo.h"
#include "settings/desktopusage.h"

using namespace ondalis;

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs the built ondalis with one argument and no display of any kind.
ProgramRun runProgram(const std::string &arg) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                std::string(ONDALIS_BIN_DIR) + "/ondalis " + arg + " 2>&1";
    ProgramRun r;
    FILE *p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(DesktopUsage, HelpAndVersionOnTheTerminal) {
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: ondalis [FREQUENCY | FILE]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    const ProgramRun version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ondalis ") + kProgramVersion + "\n");
}

TEST(DesktopUsage, OtherArgumentsOpenTheWindow) {
    for (const auto &args : std::vector<std::vector<std::string>>{
             {}, {"6070"}, {"/home/me/tuned.txt"}, {"--help", "6070"}, {"--helper"}, {"-help"}})
        EXPECT_FALSE(desktopTerminalAnswer(args)) << (args.empty() ? "" : args[0]);
    EXPECT_TRUE(desktopTerminalAnswer({"-h"}));
}
