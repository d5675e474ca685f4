// ondalis-rig: the rig command of ondalis-cli, which hands it its whole command
// line. It follows the radio through Hamlib, loaded at run time, which the
// statically linked ondalis-cli cannot load.
#include <iostream>

#include "cli_options.h"
#include "cli_program.h"
#include "cli_rig.h"

using namespace ondalis;

int main(int argc, char **argv) {
    return runCliProgram(argc, argv, [argv](CliOptions &o) {
        if (o.command != CliCommand::Rig) throw CliError("ondalis-rig follows the radio only");
        const bool utf8 = enterProgramDir(o, argv[0]);
        runRigCommand(o, std::cout, std::cerr, utf8);
        return 0;
    });
}
