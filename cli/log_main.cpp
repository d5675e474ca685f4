// ondalis-log: the log command of ondalis-cli, which hands it its whole command
// line. The reception log is an SQLite database; SQLite's library may load
// extensions, which a statically linked program cannot, so the statically
// linked ondalis-cli leaves the log to this program beside it.
#include <iostream>

#include "cli_listing.h"
#include "cli_log.h"
#include "cli_options.h"
#include "cli_program.h"
#include "cli_session.h"

using namespace ondalis;

int main(int argc, char **argv) {
    return runCliProgram(argc, argv, [argv](CliOptions &o) {
        if (o.command != CliCommand::Log)
            throw CliError("ondalis-log keeps the reception log only");
        const bool utf8 = enterProgramDir(o, argv[0]);
        checkHome();
        Output out{std::cout, utf8};
        runLog(o, out);
        return 0;
    });
}
