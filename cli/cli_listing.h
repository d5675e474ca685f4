// How a command of ondalis-cli lists stations: its output in the character
// set of the terminal, the session it keeps, a query's result in the chosen
// format and what is on the air on a frequency. The rig command (ondalis-rig)
// lists what the radio is tuned to through the same functions.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/charset.h"
#include "cli_options.h"
#include "cli_session.h"
#include "codes/maintranslators.h"
#include "query/query.h"

namespace ondalis {

// Where the lines of a command go: the program's Latin-1 texts written in the
// character set of the terminal's locale.
struct Output {
    std::ostream &out;
    bool utf8;

    void line(std::string_view latin1) {
        write(latin1);
        out << '\n';
    }
    void lines(const std::vector<std::string> &all) {
        for (const std::string &l : all) line(l);
    }
    // Many lines at once, in one write. ASCII text, nearly all of a listing,
    // goes out as it is.
    void write(std::string_view latin1) {
        if (utf8 && !isAscii(latin1)) {
            const std::string text = latin1ToUtf8(latin1);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        } else {
            out.write(latin1.data(), static_cast<std::streamsize>(latin1.size()));
        }
    }
};

// The session of the one command this process runs, kept until the process
// ends.
QuerySession &commandSession(const TranslatorChoice &which);

// The code lists a query needs: the classes always, the names of what it decodes.
TranslatorChoice queryLists(const CliOptions &o);

// Writes the result of the query just run, in the format of the options.
void printResult(const CliOptions &o, const QueryInputs &in, QuerySession &s, Output &out);

// Lists what is on the air now on freq (kHz), as a frequency request lists it.
// Throws CliError for a frequency that is not a whole number or a missing
// station database.
void listFrequency(const CliOptions &o, QuerySession &s, const std::string &freq, Output &out);

}  // namespace ondalis
