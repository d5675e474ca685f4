#include "cli_options.h"

#include <algorithm>
#include <string_view>

#include "cli_optiontable.h"
#include "station/import.h"

namespace ondalis {

namespace {

// A dash alone, a dash before a digit and an empty argument count as words, not as options.
// "import -5" therefore names a file called "-5", while "-h" goes on to the option chain.
bool isOption(const std::string &a) {
    return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9');
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string> &items, const char *last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? last : ", ";
        text += items[i];
    }
    return text;
}

const char *commandWord(const CliCommandRow &command) {
    return command.name ? command.name : "FREQUENCY";
}

// "option --row belongs to the when command": every option that belongs to
// that command alone.
std::string belongsText(const CliCommandRow &command) {
    std::vector<std::string> names;
    for (const CliOptionRow &row : cliOptionRows())
        if (row.commands == commandBit(command.command)) names.push_back(row.name);
    const bool one = names.size() == 1;
    return std::string(one ? "option " : "options ") + listed(names, " and ") +
           (one ? " belongs" : " belong") + " to the " + commandWord(command) + " command";
}

// The text that refuses row given to command: the row's own for the command,
// else the commands the row belongs to.
std::string refusalOf(const CliOptionRow &row, const CliCommandRow &command) {
    for (const auto &[commands, text] : row.refusals)
        if (commands & commandBit(command.command)) return text;
    std::vector<std::string> names;
    for (const CliCommandRow &other : cliCommandRows()) {
        if (row.commands == commandBit(other.command)) return belongsText(other);
        if (row.commands & commandBit(other.command)) names.push_back(commandWord(other));
    }
    return "option " + std::string(row.name) + " belongs to the " + listed(names, " and ") +
           " commands";
}

bool given(const std::vector<const CliOptionRow *> &rows, const char *name) {
    return std::any_of(rows.begin(), rows.end(),
                       [name](const CliOptionRow *r) { return std::string_view(r->name) == name; });
}

// The command the first word names: a command of the table, else FREQUENCY.
const CliCommandRow &commandNamed(const std::string &word) {
    const CliCommandRow *frequency = nullptr;
    for (const CliCommandRow &row : cliCommandRows()) {
        if (!row.name)
            frequency = &row;
        else if (word == row.name)
            return row;
    }
    return *frequency;
}

// The options given that do not belong to the command, refused in this order:
// those that belong to one of the commands with ownOptionsFirst alone (by its
// rank), then the command's words and the option it needs, then the rest in
// the table's order. Options refused by the same text are one refusal, which
// names the last of them given.
void checkCommand(const CliCommandRow &command, CliOptions &o,
                  const std::vector<std::string> &words,
                  const std::vector<const CliOptionRow *> &options) {
    const CliCommandSet bit = commandBit(command.command);
    const auto foreign = [&](const CliOptionRow &row) {
        return !(row.commands & bit) &&
               std::find(options.begin(), options.end(), &row) != options.end();
    };

    std::vector<const CliCommandRow *> ranked;
    for (const CliCommandRow &row : cliCommandRows())
        if (row.ownOptionsFirst > 0) ranked.push_back(&row);
    std::sort(ranked.begin(), ranked.end(), [](const CliCommandRow *a, const CliCommandRow *b) {
        return a->ownOptionsFirst < b->ownOptionsFirst;
    });
    for (const CliCommandRow *other : ranked) {
        if (other == &command) continue;
        for (const CliOptionRow &row : cliOptionRows())
            if (row.commands == commandBit(other->command) && foreign(row))
                throw CliError(belongsText(*other));
    }

    const int count = static_cast<int>(words.size()) - 1;
    if (count < command.minWords || count > command.maxWords) {
        if (command.wordsError) throw CliError(command.wordsError);
        if (count < command.minWords)
            throw CliError(std::string(commandWord(command)) +
                           " needs more arguments (see --help)");
        throw CliError("unexpected argument \"" + words[command.maxWords + 1] + "\"");
    }
    if (command.keepWords) command.keepWords(o, words);
    if (command.required && !given(options, command.required))
        throw CliError(command.requiredError);

    for (const CliOptionRow &row : cliOptionRows()) {
        if (!foreign(row)) continue;
        if (command.refusal) throw CliError(command.refusal);
        std::string text = refusalOf(row, command);
        if (const auto at = text.find("%o"); at != std::string::npos) {
            // The last option given that this text refuses.
            const CliOptionRow *last = &row;
            for (const CliOptionRow *r : options)
                if (!(r->commands & bit) && refusalOf(*r, command) == text) last = r;
            text.replace(at, 2, last->name);
        }
        throw CliError(text);
    }
    if (command.checkOptions) command.checkOptions(o);
}

// One entry of --help: the term, and its text from the column on, on the
// term's line when it leaves a blank before the column, else on the next.
void helpEntry(std::string &out, const std::string &term, const std::string &text,
               std::size_t column) {
    out += "  " + term;
    std::size_t at = 2 + term.size();
    if (at + 1 > column) {
        out += '\n';
        at = 0;
    }
    std::size_t start = 0;
    for (;;) {
        out.append(column - at, ' ');
        const std::size_t end = text.find('\n', start);
        out += text.substr(start, end - start);
        out += '\n';
        if (end == std::string::npos) break;
        start = end + 1;
        at = 0;
    }
}

std::string optionTerm(const CliOptionRow &row) {
    std::string term = row.name;
    if (row.value != CliValue::None) term += std::string(" ") + row.valueName;
    return term;
}

std::string makeHelp() {
    std::string out;
    const char *lead = "Usage: ondalis-cli ";
    for (const CliCommandRow &c : cliCommandRows()) {
        out += std::string(lead) + c.usage + '\n';
        lead = "  or:  ondalis-cli ";
    }
    std::vector<std::string> alone;
    for (const CliOptionRow &row : cliOptionRows())
        if (row.commands == 0) alone.push_back(row.name);
    out += std::string(lead) + listed(alone, " | ") + '\n';

    for (const CliHelpSectionRow &section : cliHelpSections()) {
        out += std::string("\n") + section.heading + '\n';
        const std::size_t column = section.column;
        for (const CliCommandRow &c : cliCommandRows())
            if (c.section == section.section) helpEntry(out, c.helpTerm, c.help, column);
        for (const CliOptionRow &row : cliOptionRows()) {
            if (row.section != section.section) continue;
            if (row.choices.empty() || !row.choices.front().help) {
                helpEntry(out, optionTerm(row), row.help, column);
                continue;
            }
            // One entry a choice, their texts in a column of their own.
            std::size_t widest = 0;
            for (const CliChoice &choice : row.choices)
                widest = std::max(widest, std::string_view(choice.word).size());
            const std::string name = std::string(row.name) + " ";
            for (const CliChoice &choice : row.choices)
                helpEntry(out, name + choice.word, choice.help, 2 + name.size() + widest + 2);
        }
    }
    out += std::string("\n") + cliHelpTrailer();
    return out;
}

}  // namespace

const char *helpText() {
    static const std::string text = makeHelp();
    return text.c_str();
}

void toStoredCharset(CliOptions &o) {
    std::string latin1;
    // Only the texts compared with stored data or names are converted. The paths in home, file,
    // out and frequency are not in these lists and keep the bytes the user typed, so they still
    // name the same files.
    for (std::string *text : {&o.lang, &o.itu, &o.name})
        if (utf8ToLatin1(*text, latin1)) *text = latin1;
    for (std::optional<std::string> *text : {&o.time, &o.low, &o.high, &o.band})
        if (*text && utf8ToLatin1(**text, latin1)) **text = latin1;
}

CliOptions parseOptions(const std::vector<std::string> &args) {
    CliOptions o;
    std::vector<std::string> words;
    std::vector<const CliOptionRow *> options;  // as given

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (!isOption(a)) {
            words.push_back(a);
            continue;
        }
        std::optional<std::string> inlinevalue;
        if (a.rfind("--", 0) == 0) {
            if (const auto eq = a.find('='); eq != std::string::npos) {
                inlinevalue = a.substr(eq + 1);
                a.resize(eq);
            }
        }
        const CliOptionRow *row = findOptionRow(a);
        if (!row) throw CliError("unknown option " + a + " (see --help)");
        std::string value;
        if (row->value == CliValue::None) {
            if (inlinevalue) throw CliError("option " + a + " takes no value");
        } else if (inlinevalue) {
            value = *inlinevalue;
        } else {
            if (i + 1 >= args.size()) throw CliError("option " + a + " needs a value");
            value = args[++i];
        }
        row->store(o, a, value);
        // An option of no command (--help, --version) is the whole command line.
        if (row->commands == 0) return o;
        options.push_back(row);
    }

    if (words.empty()) throw CliError("no command given (see --help)");
    const CliCommandRow &command = commandNamed(words[0]);
    checkCommand(command, o, words, options);
    o.command = command.command;
    return o;
}

}  // namespace ondalis
