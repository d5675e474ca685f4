// ondalis-cli: the command-line front end over the core. See helpText().
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "base/programdir.h"
#include "base/programinfo.h"
#include "cli_options.h"
#include "cli_optiontable.h"
#include "cli_program.h"
#include "cli_run.h"
#include "hugepageheap.h"

using namespace ondalis;

namespace {

// Two commands run in programs of their own beside this one, which get the
// same command line: chart (ondalis-chart) draws with Qt, and rig
// (ondalis-rig) loads Hamlib, so that this program needs neither. It is
// linked statically, and nothing of theirs may be loaded into it.
int runCompanion(const char *name, char **argv) {
    const std::string program = executableDir(argv[0]) + name;
    std::cout.flush();
    argv[0] = const_cast<char *>(program.c_str());
    ::execv(program.c_str(), argv);
    return reportCliFailure("cannot run " + program + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char **argv) {
    putHeapOnHugePages();
    return runCliProgram(argc, argv, [argv](CliOptions &o) {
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
        if (const CliCommandRow *row = findCommandRow(o.command); row && row->program)
            return runCompanion(row->program, argv);
        const bool utf8 = enterProgramDir(o, argv[0]);
        runCommand(o, std::cout, utf8);
        return 0;
    });
}
