// The commands and options of ondalis-cli, one row each. From these rows the
// parser reads the command line (cli_options.cpp), --help is written (and from
// it the manual page), and the build writes the bash completion
// (cli_completion.cpp). A new option is a new row here; see CONTRIBUTING.md.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli_options.h"

namespace ondalis {

// A set of commands, one bit each.
using CliCommandSet = unsigned;
constexpr CliCommandSet commandBit(CliCommand c) {
    return 1u << static_cast<unsigned>(c);
}

// What an option's value is: how --help names it is the row's valueName; the
// completion offers what the kind says.
enum class CliValue {
    None,       // a flag: no value ("--today"; "--today=x" is refused)
    Text,       // free text: nothing offered
    Number,     // a whole number: nothing offered
    Directory,  // directories offered
    File,       // files offered
    Choice,     // one of the row's choices
    BandName,   // a band of the band file in the program directory
};

// The parts of --help, in their order there.
enum class CliHelpSection {
    None,
    Commands,
    Query,
    Places,
    Receiver,
    Output,
    Chart,
    Bookmarks,
    Log,
    Diff,
    General
};

struct CliChoice {
    const char *word;
    // With a help text, --help lists the choice as an entry of its own
    // ("--format table ...") instead of the option's entry.
    const char *help = nullptr;
    // The commands that read it (the completion offers it to them); 0: every
    // command of its option.
    CliCommandSet commands = 0;
};

struct CliOptionRow {
    const char *name;             // "--time"
    const char *alias = nullptr;  // a short form the parser takes too ("-h")
    CliValue value = CliValue::None;
    const char *valueName = "";  // in --help: "--time TEXT"
    CliCommandSet commands = 0;  // the commands it belongs to (none: stands alone)
    // Checks the value (empty for a flag) and keeps it in the options; throws
    // CliError with the message the user reads.
    void (*store)(CliOptions &o, const std::string &name, const std::string &value) = nullptr;
    // What the user reads when the option is given to a command it does not
    // belong to, by command: the first entry whose set holds the command; "%o"
    // stands for the option. With none, the command's own refusal, else
    // "option --x belongs to the y command".
    std::vector<std::pair<CliCommandSet, const char *>> refusals = {};
    CliHelpSection section = CliHelpSection::None;
    const char *help = "";  // its lines in --help, joined by "\n"
    std::vector<CliChoice> choices = {};
};

struct CliCommandRow {
    CliCommand command;
    // The word that names it; nullptr for FREQUENCY, which is any other word
    // that is a number or names a file.
    const char *name;
    const char *usage;  // after "ondalis-cli " in the usage lines of --help
    // Its entry in --help: the term and its lines, joined by "\n".
    CliHelpSection section = CliHelpSection::Commands;
    const char *helpTerm = "";
    const char *help = "";
    // The words it takes after its own: how many, and what is said when their
    // number is wrong (nullptr: "unexpected argument" and the first too many).
    // fileWords: the completion offers files for them.
    int minWords = 0;
    int maxWords = 0;
    const char *wordsError = nullptr;
    bool fileWords = false;
    // Checks its words (words[0] is the command's own) and keeps them.
    void (*keepWords)(CliOptions &o, const std::vector<std::string> &words) = nullptr;
    // An option it cannot do without, and what is said when it is missing.
    const char *required = nullptr;
    const char *requiredError = nullptr;
    // When set, every option that does not belong to it is refused with this
    // text (after its words are checked).
    const char *refusal = nullptr;
    // Above 0: options that belong to this command alone are refused, when
    // given to another command, before that command checks anything; the
    // commands with a rank are checked in its order.
    int ownOptionsFirst = 0;
    // The program beside ondalis-cli that runs it (nullptr: ondalis-cli).
    const char *program = nullptr;
    // Last of all: checks what its options hold, as this command reads them
    // (the words of --format, the name of --out).
    void (*checkOptions)(CliOptions &o) = nullptr;
};

const std::vector<CliOptionRow> &cliOptionRows();
const std::vector<CliCommandRow> &cliCommandRows();

// The row of the option named name or its alias; nullptr when there is none.
const CliOptionRow *findOptionRow(const std::string &name);
// The command row of c; nullptr for Help and Version.
const CliCommandRow *findCommandRow(CliCommand c);

// The section headings of --help, the text that follows them, and the column
// their entries' texts start at.
struct CliHelpSectionRow {
    CliHelpSection section;
    const char *heading;
    int column;
};
const std::vector<CliHelpSectionRow> &cliHelpSections();
// The end of --help, after the sections.
const char *cliHelpTrailer();

}  // namespace ondalis
