#include "cli_program.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <vector>

#include "base/charset.h"
#include "base/numbertext.h"
#include "cli_session.h"

namespace ondalis {

int reportCliFailure(const std::string &message) {
    std::cout.flush();
    std::fprintf(stderr, "ondalis-cli: %s\n", message.c_str());
    return 2;
}

int runCliProgram(int argc, char **argv, const std::function<int(CliOptions &)> &run) {
    try {
        CliOptions o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        const int status = run(o);
        std::cout.flush();
        // Buffered output may fail only when flushed, so the stream is tested after the flush; a
        // command's own failure status is kept.
        if (status == 0 && !std::cout) return reportCliFailure("cannot write the output");
        return status;
    } catch (const std::exception &e) {
        // CliError for what the user must fix, IoError for a file, and the rest.
        return reportCliFailure(e.what());
    }
}

bool enterProgramDir(CliOptions &o, const char *argv0) {
    setProgramDirFor(o, argv0);
    initDecimalMark();
    const bool utf8 = localeCharsetIsUtf8();
    if (utf8) toStoredCharset(o);
    return utf8;
}

}  // namespace ondalis
