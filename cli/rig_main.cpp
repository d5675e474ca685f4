// ondalis-rig: the rig command of ondalis-cli, which hands it its whole command
// line. It follows the radio through Hamlib, loaded at run time, which the
// statically linked ondalis-cli cannot load.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "charset.h"
#include "cli_options.h"
#include "cli_rig.h"
#include "cli_session.h"
#include "errors.h"
#include "numbertext.h"

int main(int argc, char **argv) {
    try {
        CliOptions o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (o.command != CliCommand::Rig) throw CliError("ondalis-rig follows the radio only");
        setProgramDirFor(o, argv[0]);
        initDecimalMark();
        const bool utf8 = localeCharsetIsUtf8();
        if (utf8) toStoredCharset(o);
        runRigCommand(o, std::cout, std::cerr, utf8);
        std::cout.flush();
        if (!std::cout) return reportCliFailure("cannot write the output");
        return 0;
    } catch (const CliError &e) {
        return reportCliFailure(e.what());
    } catch (const IoError &e) {
        return reportCliFailure(e.what());
    } catch (const std::exception &e) {
        return reportCliFailure(e.what());
    }
}
