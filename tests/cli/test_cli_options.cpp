// The parser of ondalis-cli over its option table: each option is taken by the
// commands of its row and refused by the others, with the messages users read.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_optiontable.h"

using namespace ondalis;

namespace {

using Args = std::vector<std::string>;

// A value each option takes.
const std::map<std::string, std::string> kGoodValue = {{"--time", "12:00"},
                                                       {"--lang", "E"},
                                                       {"--itu", "D"},
                                                       {"--name", "Radio"},
                                                       {"--low", "5900"},
                                                       {"--high", "6200"},
                                                       {"--band", "49 mb"},
                                                       {"--class", "3"},
                                                       {"--starting-within", "60"},
                                                       {"--date", "2026-03-29"},
                                                       {"--model", "2"},
                                                       {"--port", "localhost:4532"},
                                                       {"--speed", "9600"},
                                                       {"--format", "report"},
                                                       {"--row", "1"},
                                                       {"--out", "x.svg"},
                                                       {"--color", "class"},
                                                       {"--size", "800x600"},
                                                       {"--home", "/tmp"},
                                                       {"--from", "41.9,12.5"},
                                                       {"--sunspots", "120"},
                                                       {"--next-hours", "3"},
                                                       {"--freq", "6070"},
                                                       {"--station", "R Nord"},
                                                       {"--sinpo", "45434"},
                                                       {"--notes", "faint"},
                                                       {"--receiver", "R-75"},
                                                       {"--antenna", "wire"},
                                                       {"--against", "sked-a25.csv"},
                                                       {"--hours", "6"},
                                                       {"--projection", "world"}};

// The value of an option for a command that reads it its own way.
std::string goodValue(const std::string &option, CliCommand c) {
    if (c == CliCommand::Bookmarks && option == "--format") return "gqrx";
    if (c == CliCommand::Log && option == "--format") return "adif";
    if (c == CliCommand::Log && option == "--out") return "x.adi";
    if (c == CliCommand::Diff && option == "--format") return "delimited";
    return kGoodValue.at(option);
}

// A command line of the command that it can run: its words and the options it
// needs (the bookmarks command a format as well as its file).
Args commandLine(const CliCommandRow &c, const std::string &option = "") {
    if (c.command == CliCommand::Log) {
        // The log reads its options by what it does: --format and --out when
        // it exports, the filters when it lists, the rest when it adds.
        if (option == "--format") return {"log", "export", "--out", "x.adi"};
        if (option == "--out") return {"log", "export", "--format", "adif"};
        for (const char *filter :
             {"--lang", "--itu", "--name", "--low", "--high", "--band", "--date", "--home"})
            if (option == filter) return {"log", "list"};
        if (option == "--row") return {"log", "add"};
        Args args{"log", "add"};
        if (option != "--freq") args.insert(args.end(), {"--freq", "6070"});
        if (option != "--station") args.insert(args.end(), {"--station", "R Nord"});
        return args;
    }
    Args args{c.name ? c.name : "6070"};
    for (int i = 0; i < c.minWords; ++i) args.push_back("sked-b25.csv");
    if (c.command == CliCommand::Bookmarks) args.insert(args.end(), {"--format", "gqrx"});
    if (c.required) args.insert(args.end(), {c.required, goodValue(c.required, c.command)});
    return args;
}

std::string failure(const Args &args) {
    try {
        parseOptions(args);
    } catch (const CliError &e) {
        return e.what();
    }
    return "";
}

TEST(CliOptions, EachOptionIsTakenByTheCommandsOfItsRowAlone) {
    for (const CliOptionRow &row : cliOptionRows()) {
        if (row.commands == 0) continue;  // --help and --version stand alone
        for (const CliCommandRow &c : cliCommandRows()) {
            SCOPED_TRACE(std::string(row.name) + " with " + (c.name ? c.name : "FREQUENCY"));
            Args args = commandLine(c, row.name);
            if (c.required && row.name == std::string(c.required)) args.resize(args.size() - 2);
            args.push_back(row.name);
            if (row.value != CliValue::None) {
                ASSERT_EQ(kGoodValue.count(row.name), 1u) << "a value for " << row.name;
                args.push_back(goodValue(row.name, c.command));
            }
            const std::string refused = failure(args);
            if (row.commands & commandBit(c.command)) {
                EXPECT_EQ(refused, "");
                EXPECT_EQ(parseOptions(args).command, c.command);
            } else {
                EXPECT_NE(refused, "");
            }
        }
    }
}

TEST(CliOptions, MessagesOfOptionsGivenWhereTheyDoNotBelong) {
    struct Case {
        Args args;
        const char *message;
    };
    const std::vector<Case> cases = {
        {{"find", "--follow"},
         "options --model, --port, --speed and --follow belong to the rig "
         "command"},
        {{"when", "--row", "1", "--starting-within", "5"},
         "option --starting-within belongs to the find command"},
        {{"6070", "--size", "800x600"}, "option --size belongs to the chart and map commands"},
        {{"6070", "--out", "x.svg"},
         "option --out belongs to the chart, map, bookmarks and log commands"},
        {{"find", "--next-hours", "3"}, "option --next-hours belongs to the bookmarks command"},
        {{"bookmarks", "--out", "b.csv"}, "bookmarks needs --format gqrx, sdrpp, openwebrx or csv"},
        {{"bookmarks", "--format", "table", "--out", "b.csv"},
         "unknown bookmark format \"table\" (gqrx, sdrpp, openwebrx or csv)"},
        {{"find", "--format", "gqrx"},
         "unknown format \"gqrx\" (table, delimited, report or summary)"},
        {{"bookmarks", "--format", "gqrx"}, "bookmarks needs --out FILE"},
        {{"bookmarks", "--format", "csv", "--out", "b.csv", "--next-hours", "25"},
         "option --next-hours needs hours from 1 to 24"},
        {{"find", "--row", "2"}, "option --row belongs to the when and log commands"},
        {{"find", "--sinpo", "45434"},
         "options --freq, --station, --sinpo, --notes, --receiver and --antenna belong to the log "
         "command"},
        {{"log"}, "log needs add, list, export or import"},
        {{"log", "erase"}, "log needs add, list, export or import, not \"erase\""},
        {{"log", "import"}, "log import needs exactly one FILE"},
        {{"log", "list", "x"}, "unexpected argument \"x\""},
        {{"log", "add", "--freq", "6070"},
         "log add needs --freq KHZ and --station NAME, or --row N"},
        {{"log", "add", "--row", "2", "--freq", "6070"},
         "log add takes --row N or --freq and --station, not both"},
        {{"log", "add", "--row", "2", "--out", "x.adi"}, "log add takes no --format or --out"},
        {{"log", "add", "--freq", "60x0"}, "option --freq needs a frequency in kHz, not \"60x0\""},
        {{"log", "add", "--sinpo", "599"},
         "option --sinpo needs up to five grades 1 to 5 (\"-\" for one not given), not \"599\""},
        {{"log", "list", "--notes", "x"},
         "log list takes the filters --lang, --itu, --name, --low, --high, --band and --date, and "
         "no entry fields"},
        {{"log", "list", "--format", "adif"},
         "unknown log list format \"adif\" (table or delimited)"},
        {{"log", "list", "--out", "x"}, "log list prints the entries and takes no --out"},
        {{"log", "export", "--out", "x.adi"}, "log export needs --format adif or csv"},
        {{"log", "export", "--format", "table", "--out", "x"},
         "unknown log export format \"table\" (adif or csv)"},
        {{"log", "export", "--format", "csv"}, "log export needs --out FILE"},
        {{"log", "import", "x.adi", "--lang", "E"}, "log import takes no options but --home"},
        {{"log", "list", "--decode-lang"},
         "option --decode-lang belongs to the find, next, when, chart, map, FREQUENCY, rig and "
         "bookmarks "
         "commands"},
        {{"import", "f", "--today"}, "import takes no query options"},
        {{"import", "f", "--row", "1"}, "import takes no query options"},
        {{"season", "--format", "table"}, "season takes no query options"},
        {{"diff", "new.csv", "--time", "12:00"}, "diff takes no query options"},
        {{"diff", "--against", "old.csv"}, "diff needs exactly one NEW.csv"},
        {{"diff", "new.csv", "--format", "summary"},
         "diff lists broadcasts and takes --format table or delimited"},
        {{"find", "--against", "old.csv"}, "option --against belongs to the diff command"},
        {{"rig", "--band", "49 mb"}, "rig takes no --time, --low, --high or --band"},
        {{"6070", "--low", "1"}, "a FREQUENCY query takes no --time, --low, --high or --band"},
        {{"chart", "--out", "x.svg", "--decode-itu"}, "the chart command takes no --decode-itu"},
        {{"chart", "--out", "x.svg", "--format", "table"},
         "chart draws a picture and takes no --format"},
        {{"when", "--row", "1", "--format", "table"}, "when prints its list and takes no --format"},
        // Several at once: the commands' own options first (rig's, find's, the
        // chart's), then the command's words and the option it needs, then the
        // rest in the table's order, naming the last given of those refused alike.
        {{"chart", "--size", "800x600", "--model", "2"},
         "options --model, --port, --speed and --follow belong to the rig command"},
        {{"import", "--starting-within", "5", "--out", "x.svg"},
         "option --starting-within belongs to the find command"},
        {{"import", "a", "b", "--follow"},
         "options --model, --port, --speed and --follow belong to the rig command"},
        {{"import", "a", "b", "--lang", "E"}, "import needs exactly one FILE"},
        {{"season", "a", "b", "--row", "1"}, "unexpected argument \"b\""},
        {{"frobnicate", "--row", "1"}, "unknown command \"frobnicate\" (see --help)"},
        {{"when", "x", "--format", "table"}, "unexpected argument \"x\""},
        {{"when", "--format", "table"}, "when needs --row N"},
        {{"chart", "--name", "R"}, "chart needs --out FILE.svg or --out FILE.png"},
        {{"chart", "--out", "x.svg", "--row", "1", "--format", "table", "--name", "R",
          "--most-probable"},
         "the chart command takes no --most-probable"},
        {{"chart", "--out", "x.svg", "--row", "1", "--format", "table"},
         "chart draws a picture and takes no --format"},
        {{"rig", "--row", "1", "--time", "12:00"}, "rig takes no --time, --low, --high or --band"},
        // The parse stops at --help and --version; a bad option before them counts.
        {{"--bogus", "--help"}, "unknown option --bogus (see --help)"},
        {{"--today=1"}, "option --today takes no value"},
        {{"find", "--lang"}, "option --lang needs a value"},
        {{}, "no command given (see --help)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(failure(c.args), c.message);
    }
    EXPECT_EQ(parseOptions({"frobnicate", "--row", "1", "--help", "--bogus"}).command,
              CliCommand::Help);
    EXPECT_EQ(parseOptions({"-h"}).command, CliCommand::Help);
    EXPECT_EQ(parseOptions({"find", "--version", "x"}).command, CliCommand::Version);
}

}  // namespace
