// ondalis-cli: the command-line front end over the core. See helpText().
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "charset.h"
#include "cli_options.h"
#include "cli_run.h"
#include "cli_session.h"
#include "errors.h"
#include "hugepageheap.h"
#include "numbertext.h"
#include "programdir.h"
#include "programinfo.h"

namespace {

int fail(const std::string &message) {
    std::cout.flush();
    std::fprintf(stderr, "ondalis-cli: %s\n", message.c_str());
    return 2;
}

// The chart command draws with Qt: ondalis-chart, beside this program, runs
// it with the same command line, so that this program stays free of Qt.
int runChartProgram(char **argv) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : argv[0];
    dir.erase(dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/') + 1);
    const std::string chart = (dir.empty() ? "./" : dir) + "ondalis-chart";
    std::cout.flush();
    argv[0] = const_cast<char *>(chart.c_str());
    ::execv(chart.c_str(), argv);
    return fail("cannot run " + chart + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char **argv) {
    putHeapOnHugePages();
    try {
        CliOptions o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (o.command == CliCommand::Help) {
            // The directory the rule gives, without making it.
            std::string dir =
                o.home ? *o.home
                       : chooseProgramDir(std::getenv("ONDALIS_HOME"), executableDir(argv[0]),
                                          std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                             .dir;
            if (dir.empty() || dir.back() != '/') dir.push_back('/');
            std::cout << helpText() << "\nProgram directory in use: " << dir << '\n';
            return 0;
        }
        if (o.command == CliCommand::Version) {
            std::cout << "ondalis-cli " << kProgramVersion << '\n';
            return 0;
        }
        if (o.command == CliCommand::Chart) return runChartProgram(argv);
        setProgramDirFor(o, argv[0]);
        initDecimalMark();
        const bool utf8 = localeCharsetIsUtf8();
        if (utf8) toStoredCharset(o);
        runCommand(o, std::cout, utf8);
        std::cout.flush();
        if (!std::cout) return fail("cannot write the output");
        return 0;
    } catch (const CliError &e) {
        return fail(e.what());
    } catch (const IoError &e) {
        return fail(e.what());
    } catch (const std::exception &e) {
        return fail(e.what());
    }
}
