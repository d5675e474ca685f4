#include "cli_completion.h"

#include <vector>

#include "cli_optiontable.h"

namespace ondalis {

namespace {

// The frame of the completion; the @NAME@ parts are written from the table.
const char kScript[] =
    R"(# bash completion for ondalis-cli                                   -*- shell-script -*-
# Written by the build from the option table of ondalis-cli (cli/cli_optiontable.cpp).

# The band names of the band file in the program directory, one a line: bands.ini,
# else bands.1st. The directory is DIR of --home DIR when given, else the one that
# ondalis-cli --help names, else the one the environment gives.
_ondalis_cli_bands() {
    local dir=$1 program=${COMP_WORDS[0]} file
    [[ $dir == \~/* ]] && dir=$HOME/${dir#\~/}
    [[ $program == \~/* ]] && program=$HOME/${program#\~/}
    if [[ -z $dir ]] && type -P "$program" >/dev/null 2>&1; then
        dir=$("$program" --help 2>/dev/null | sed -n 's/^Program directory in use: //p')
    fi
    if [[ -z $dir ]]; then
        if [[ -n ${ONDALIS_HOME-} ]]; then
            dir=$ONDALIS_HOME
        elif [[ ${XDG_DATA_HOME-} == /* ]]; then
            dir=$XDG_DATA_HOME/ondalis
        else
            dir=$HOME/.local/share/ondalis
        fi
    fi
    for file in "${dir%/}/bands.ini" "${dir%/}/bands.1st"; do
        [[ -r $file ]] || continue
        # The file is Latin-1; a UTF-8 terminal gets the names in UTF-8.
        local locale=${LC_ALL:-${LC_CTYPE:-${LANG-}}}
        if [[ $locale == *[Uu][Tt][Ff]-8* || $locale == *[Uu][Tt][Ff]8* ]] &&
            type -P iconv >/dev/null 2>&1; then
            cut -d'|' -f1 <"$file" | tr -d '\r' | iconv -f ISO-8859-1 -t UTF-8 2>/dev/null
        else
            cut -d'|' -f1 <"$file" | tr -d '\r'
        fi
        return
    done
}

_ondalis_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--format=de": bash splits the word at "=" (readline completes what follows it).
    if [[ $cur == "=" ]]; then
        cur=
    elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()

    # The program directory given on the command line.
    local i home=
    for ((i = 1; i < COMP_CWORD - 1; i++)); do
        if [[ ${COMP_WORDS[i]} == --home ]]; then
            [[ ${COMP_WORDS[i + 1]} == "=" ]] && ((i++))
            home=${COMP_WORDS[i + 1]}
        fi
    done

    local withvalue="@WITHVALUE@"
    # The command (or frequency) given so far, and how many words follow it.
    local word command='' after=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $command ]]; then
            [[ $word != -* && $word != "=" && ${COMP_WORDS[i - 1]} != "=" ]] && ((after++))
            continue
        fi
        case " $withvalue " in
            *" $word "*)
                [[ ${COMP_WORDS[i + 1]} == "=" ]] && ((i++))
                ((i++))
                continue ;;
        esac
        [[ $word == -* ]] && continue
        command=$word
    done

    # The value of the option before: what the command given takes.
    case $prev in
@VALUES@
    esac


    local options
    case $command in
@OPTIONS@
    esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    case $command in
        "")
            # A command, or a file whose first line holds the frequency.
            if [[ $cur == */* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            else
                mapfile -t COMPREPLY < <(compgen -W "@COMMANDS@" -- "$cur")
            fi ;;
@WORDS@
    esac
}
complete -F _ondalis_cli ondalis-cli
)";

void replace(std::string &text, const std::string &name, const std::string &by) {
    const std::size_t at = text.find(name);
    if (at != std::string::npos) text.replace(at, name.size(), by);
}

std::string joined(const std::vector<std::string> &items, const char *between) {
    std::string text;
    for (const std::string &item : items) {
        if (!text.empty()) text += between;
        text += item;
    }
    return text;
}

// The names of the options whose value is of kind.
std::vector<std::string> optionsOfKind(CliValue kind) {
    std::vector<std::string> names;
    for (const CliOptionRow &row : cliOptionRows())
        if (row.value == kind) names.push_back(row.name);
    return names;
}

// A case of the value that follows an option: the options, then the lines.
void valueCase(std::string &out, const std::vector<std::string> &names, const std::string &body) {
    if (names.empty()) return;
    // The pattern in lines of up to 100 characters.
    std::string line = "        " + names.front();
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (line.size() + names[i].size() + 5 > 100) {
            out += line + " | \\\n";
            line = "            " + names[i];
        } else {
            line += " | " + names[i];
        }
    }
    out += line + ")\n" + body + "            return ;;\n";
}

std::string valueCases() {
    std::string out;
    const char *files =
        "            compopt -o filenames 2>/dev/null\n"
        "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
    const char *dirs =
        "            compopt -o filenames 2>/dev/null\n"
        "            mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n";
    // A band name may hold blanks: matched against the word as typed without
    // its quoting, and quoted by readline as a file name would be.
    const char *bands =
        "            local band typed=${cur#[\\\"\\']}\n"
        "            typed=${typed//\\\\/}\n"
        "            compopt -o filenames 2>/dev/null\n"
        "            while IFS= read -r band; do\n"
        "                [[ -n $band && $band == \"$typed\"* ]] && COMPREPLY+=(\"$band\")\n"
        "            done < <(_ondalis_cli_bands \"$home\")\n";
    valueCase(out, optionsOfKind(CliValue::Directory), dirs);
    for (const CliOptionRow &row : cliOptionRows()) {
        if (row.value != CliValue::Choice) continue;
        // The words of the choices that command c reads (every command: c 0).
        const auto wordsFor = [&row](CliCommandSet c) {
            std::vector<std::string> words;
            for (const CliChoice &choice : row.choices)
                if (choice.commands == 0 || c == 0 || (choice.commands & c))
                    words.push_back(choice.word);
            return joined(words, " ");
        };
        const std::string all = wordsFor(0);
        std::string body;
        // Choices of some commands only: a case on the command given.
        std::string cases;
        std::string other = all;
        for (const CliCommandRow &c : cliCommandRows()) {
            if (!(row.commands & commandBit(c.command))) continue;
            const std::string words = wordsFor(commandBit(c.command));
            if (!c.name)
                other = words;  // FREQUENCY: any other word
            else if (words != all)
                cases +=
                    std::string("                ") + c.name + ") words=\"" + words + "\" ;;\n";
        }
        if (!cases.empty() || other != all)
            body = "            local words=\"" + other + "\"\n            case $command in\n" +
                   cases +
                   "            esac\n"
                   "            mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n";
        else
            body = "            mapfile -t COMPREPLY < <(compgen -W \"" + all + "\" -- \"$cur\")\n";
        valueCase(out, {row.name}, body);
    }
    valueCase(out, optionsOfKind(CliValue::File), files);
    valueCase(out, optionsOfKind(CliValue::BandName), bands);
    std::vector<std::string> free = optionsOfKind(CliValue::Text);
    for (const std::string &name : optionsOfKind(CliValue::Number)) free.push_back(name);
    valueCase(out, free, "            # free text\n");
    out.pop_back();  // the frame ends the line
    return out;
}

std::vector<std::string> optionsOf(CliCommandSet commands) {
    std::vector<std::string> names;
    for (const CliOptionRow &row : cliOptionRows())
        if (commands == 0 || (row.commands & commands)) names.push_back(row.name);
    return names;
}

std::string optionCases() {
    // Before the command every option may come, for the command that follows.
    std::string out = "        \"\") options=\"" + joined(optionsOf(0), " ") + "\" ;;\n";
    std::string other;
    for (const CliCommandRow &c : cliCommandRows()) {
        const std::string line =
            ") options=\"" + joined(optionsOf(commandBit(c.command)), " ") + "\" ;;\n";
        if (c.name)
            out += std::string("        ") + c.name + line;
        else
            other = "        *" + line;  // FREQUENCY: any other word
    }
    out += other;
    out.pop_back();
    return out;
}

std::string commandNames() {
    std::vector<std::string> names;
    for (const CliCommandRow &c : cliCommandRows())
        if (c.name) names.push_back(c.name);
    return joined(names, " ");
}

// The files that may follow a command.
std::string wordCases() {
    std::string out;
    for (const CliCommandRow &c : cliCommandRows()) {
        if (!c.fileWords || !c.name) continue;
        out += std::string("        ") + c.name + ")\n            if ((after < " +
               std::to_string(c.maxWords) +
               ")); then\n"
               "                compopt -o filenames 2>/dev/null\n"
               "                mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
               "            fi ;;\n";
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace

std::string bashCompletion() {
    std::string text = kScript;
    std::vector<std::string> withvalue;
    for (const CliOptionRow &row : cliOptionRows())
        if (row.value != CliValue::None) withvalue.push_back(row.name);
    replace(text, "@WITHVALUE@", joined(withvalue, " "));
    replace(text, "@VALUES@", valueCases());
    replace(text, "@OPTIONS@", optionCases());
    replace(text, "@COMMANDS@", commandNames());
    replace(text, "@WORDS@", wordCases());
    return text;
}

}  // namespace ondalis
