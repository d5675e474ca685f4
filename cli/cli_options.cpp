#include "cli_options.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "base/timeofday.h"
#include "calendar/civildate.h"
#include "query/daylimits.h"
#include "station/import.h"

namespace ondalis {

namespace {

const char kHelp[] =
    R"(Usage: ondalis-cli [--home DIR] import FILE
  or:  ondalis-cli [--home DIR] find [QUERY OPTIONS] [--format FORMAT]
  or:  ondalis-cli [--home DIR] when [QUERY OPTIONS] --row N
  or:  ondalis-cli [--home DIR] chart [QUERY OPTIONS] [--color WHAT] [--size WxH]
                   --out FILE.svg|FILE.png
  or:  ondalis-cli [--home DIR] [FREQUENCY OPTIONS] FREQUENCY
  or:  ondalis-cli [--home DIR] rig [--model N] [--port P] [--speed BAUD] [--follow]
                    [FREQUENCY OPTIONS]
  or:  ondalis-cli [--home DIR] season [--date YYYY-MM-DD] [FILE-OR-ADDRESS]
  or:  ondalis-cli --help | --version

Commands:
  import FILE   Convert the schedule file FILE (semicolon-separated, a header line)
                into the station database dbase.lst of the program directory, as the
                program's import does, and print how many records were written.
                The previous database stays whole when the conversion fails. The
                season of FILE's name (sked-b25.csv: b25) is kept in ondalis.ini.
  find          Run a query on the station database and print its result.
  when          Run the query, then the interference analysis on result row N (rows
                counted from 1, as the result grid numbers them): the station's own
                records, the other records on its frequency with their classes, and
                the periods in which no stronger station is on the air.
  chart         Draw the band chart into FILE: the broadcasts between the limits as
                bars on the UTC day (frequency downwards, 00 to 24 UTC across), within
                the language, ITU and class limits, coloured by language (default) or
                by ITU class, with a legend and a line at --time (absent: now; "": no
                line). --size gives the picture's pixels (default 1200x800). Needs no
                display: it draws with Qt's offscreen platform (ondalis-chart).
                Its query options: all but --name, --most-probable and --decode-itu.
  FREQUENCY     List the stations on the air now on that frequency (kHz). An argument
                holding "/" or "\" names a file whose first line holds the frequency.
                Its options: --lang, --itu, --name, --class, --most-probable,
                --decode-lang, --decode-itu, --today, --date and --format.
  season        Print the broadcasting season of the date (default today, UTC): its
                tag ("a" summer from the last Sunday of March, "b" winter from the
                last Sunday of October, and the two-digit year it begins in), its
                first and last day, and, given a schedule file name or address, that
                name with its season tag replaced by the season's.

Query options (the fields of the program's control panel, given as texts):
  --time TEXT       reference UTC time, HH:MM, HH:MM:SS or HHMM (as the schedule
                    writes times). Absent: the current UTC time. An empty text ("")
                    means no time test.
  --lang CODE       keep this language code only (exact, case ignored)
  --itu CODE        keep this ITU country code only (exact, case ignored)
  --name TEXT       keep stations whose name contains TEXT (case ignored)
  --low KHZ         lowest frequency (alone: from KHZ up)
  --high KHZ        highest frequency (alone: up to KHZ)
  --band NAME       take --low and --high from the band NAME of bands.ini (bands.1st
                    takes its place when bands.ini is missing); --low and --high
                    given as well win over the band's limits
  --class N         class limit 1 to 5 (default 1: every class)
  --most-probable   keep only the strongest stations of each frequency
  --decode-lang     show language names instead of codes
  --decode-itu      show country names instead of codes
  --today           keep only the broadcasts that run on the reference day: their
                    Days (unknown or blank days always pass) and their Start and
                    Stop dates (a database imported without dates has none). The
                    part after midnight of an airing over midnight counts for the
                    day it began.
  --starting-within MINUTES
                    (find) instead of what is on the air at the time, list what
                    starts within the next MINUTES (1 to 1440) after it, soonest
                    first; starts after midnight count
  --date YYYY-MM-DD the reference day of --today and --starting-within, and the
                    day of the season command (default today, UTC)

Receiver (rig):
  rig               List the stations on the air now on the frequency the radio is
                    tuned to, read through Hamlib. The radio is the one set in the
                    program's Receiver link window (section Receiver of ondalis.ini);
                    the options below take its place.
  --model N         Hamlib's rig model number (rigctl -l lists them; 2 reaches a
                    rigctld or a receiver program with a rigctl-compatible remote
                    control over the network)
  --port P          the radio's port: a device such as /dev/ttyUSB0, or host:port
                    for model 2 (default: the model's own)
  --speed BAUD      serial speed (default: the model's own)
  --follow          print a new list, after a line "Receiver: 6070.0 kHz", each
                    time the radio is turned to another kHz, until interrupted
                    (Ctrl+C). A radio lost meanwhile is said once on standard error
                    and tried again every few seconds.

Output (find, FREQUENCY and rig):
  --format table      the heading row and one line per result row (default)
  --format delimited  the lines of "Save delimited": ten fields joined by "|"
  --format report     the lines of "Save": a heading about the query, then the rows
  --format summary    what the frequency server answers for this query

Chart:
  --out FILE        the picture file; its name ends in .svg or .png
  --color WHAT      language or class
  --size WxH        width and height in pixels, 400x250 to 10000x10000

General:
  --home DIR        the program directory holding dbase.lst, the code lists and
                    bands.ini (see below)
  --help            this text
  --version         the version of the program

The program directory: DIR of --home when given; else $ONDALIS_HOME when set; else
the directory of this executable when it holds the code lists (a build tree, a
portable copy); else $XDG_DATA_HOME/ondalis (~/.local/share/ondalis), which the first
start creates and fills with a copy of the data files installed in share/ondalis.
Later starts leave the user's files there as they are.

The diagnostic log is written to ondalis.dia in the program directory, as the program
writes it; a command that logs nothing leaves the log of an earlier run as it is. Errors (missing database, unreadable file, bad option) are reported as one
line on standard error with exit status 2.
)";

bool isOption(const std::string &a) {
    return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9');
}

// The reference time as the query reads it: HH:MM and HH:MM:SS as given, HHMM
// as HH:MM, the empty text (no time test) as it is.
std::string checkedTime(const std::string &v) {
    if (v.empty()) return v;
    // H:MM or H:MM:SS with two-digit minutes and seconds, read as the window reads it.
    const std::size_t colon = v.find(':');
    const bool shape = colon == 1 || colon == 2;
    const std::size_t rest = v.size() - colon - 1;
    if (shape && (rest == 2 || (rest == 5 && v[colon + 3] == ':')) && readTimeOfDay(v)) return v;
    if (v.size() == 4 && v.find_first_not_of("0123456789") == std::string::npos) {
        const std::string hhmm = v.substr(0, 2) + ":" + v.substr(2);
        if (readTimeOfDay(hhmm)) return hhmm;
    }
    throw CliError("option --time needs a UTC time HH:MM, HH:MM:SS or HHMM, not \"" + v + "\"");
}

// A frequency limit: whole kHz, perhaps with a decimal part, that fits a whole
// number; the empty text (no limit) as it is.
std::string checkedFrequency(const std::string &opt, const std::string &v) {
    if (v.empty()) return v;
    const std::size_t digits = v.find_first_not_of("0123456789");
    const std::string whole = v.substr(0, digits);
    const bool shape =
        !whole.empty() && (digits == std::string::npos ||
                           ((v[digits] == '.' || v[digits] == ',') &&
                            v.find_first_not_of("0123456789", digits + 1) == std::string::npos));
    if (!shape) throw CliError("option " + opt + " needs a frequency in kHz, not \"" + v + "\"");
    errno = 0;
    char *end = nullptr;
    const long long n = std::strtoll(whole.c_str(), &end, 10);
    if (errno != 0 || n > 2147483647LL)
        throw CliError("option " + opt + ": the frequency \"" + v + "\" is too large");
    return v;
}

// --size WxH.
void parseSize(const std::string &v, CliOptions &o) {
    const auto number = [](std::string_view t, int &n) {
        const auto [rest, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        return !t.empty() && ec == std::errc() && rest == t.data() + t.size();
    };
    const auto x = v.find('x');
    const std::string_view text(v);
    int w = 0, h = 0;
    if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h) ||
        w < 400 || h < 250 || w > 10000 || h > 10000)
        throw CliError("option --size needs WIDTHxHEIGHT from 400x250 to 10000x10000, not \"" + v +
                       "\"");
    o.width = w;
    o.height = h;
}

bool endsWithNoCase(const std::string &s, const std::string &tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = s[s.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

int parseInt(const std::string &opt, const std::string &v) {
    char *end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < -2147483647L || n > 2147483647L)
        throw CliError("option " + opt + " needs a whole number, not \"" + v + "\"");
    return static_cast<int>(n);
}

}  // namespace

const char *helpText() {
    return kHelp;
}

void toStoredCharset(CliOptions &o) {
    std::string latin1;
    for (std::string *text : {&o.lang, &o.itu, &o.name})
        if (utf8ToLatin1(*text, latin1)) *text = latin1;
    for (std::optional<std::string> *text : {&o.time, &o.low, &o.high, &o.band})
        if (*text && utf8ToLatin1(**text, latin1)) **text = latin1;
}

CliOptions parseOptions(const std::vector<std::string> &args) {
    CliOptions o;
    std::vector<std::string> words;
    bool queryopts = false;  // an option that only a query takes
    bool formatopt = false;
    bool timeorlimits = false;
    bool rigopts = false;                    // an option that only the rig command takes
    bool chartopts = false;                  // an option that only the chart takes
    std::optional<std::string> notforchart;  // a query option the chart has no use for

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
        auto value = [&]() -> std::string {
            if (inlinevalue) return *inlinevalue;
            if (i + 1 >= args.size()) throw CliError("option " + a + " needs a value");
            return args[++i];
        };
        auto flag = [&]() {
            if (inlinevalue) throw CliError("option " + a + " takes no value");
        };

        if (a == "--help" || a == "-h") {
            flag();
            o.command = CliCommand::Help;
            return o;
        } else if (a == "--version") {
            flag();
            o.command = CliCommand::Version;
            return o;
        } else if (a == "--home") {
            o.home = value();
        } else if (a == "--time") {
            o.time = checkedTime(value());
            queryopts = timeorlimits = true;
        } else if (a == "--lang") {
            o.lang = value();
            queryopts = true;
        } else if (a == "--itu") {
            o.itu = value();
            queryopts = true;
        } else if (a == "--name") {
            o.name = value();
            queryopts = true;
            notforchart = a;
        } else if (a == "--low") {
            o.low = checkedFrequency(a, value());
            queryopts = timeorlimits = true;
        } else if (a == "--high") {
            o.high = checkedFrequency(a, value());
            queryopts = timeorlimits = true;
        } else if (a == "--band") {
            o.band = value();
            queryopts = timeorlimits = true;
        } else if (a == "--class") {
            o.classLimit = parseInt(a, value());
            if (o.classLimit < 1 || o.classLimit > 5)
                throw CliError("option --class needs a class from 1 to 5");
            queryopts = true;
        } else if (a == "--most-probable") {
            flag();
            o.mostProbable = queryopts = true;
            notforchart = a;
        } else if (a == "--decode-lang") {
            flag();
            o.decodeLang = queryopts = true;
        } else if (a == "--decode-itu") {
            flag();
            o.decodeItu = queryopts = true;
            notforchart = a;
        } else if (a == "--format") {
            const std::string f = value();
            if (f == "table")
                o.format = CliFormat::Table;
            else if (f == "delimited")
                o.format = CliFormat::Delimited;
            else if (f == "report")
                o.format = CliFormat::Report;
            else if (f == "summary")
                o.format = CliFormat::Summary;
            else
                throw CliError("unknown format \"" + f +
                               "\" (table, delimited, report or summary)");
            formatopt = true;
        } else if (a == "--row") {
            o.row = parseInt(a, value());
        } else if (a == "--model") {
            o.rig.model = parseInt(a, value());
            if (*o.rig.model < 1) throw CliError("option --model needs a model number from 1 up");
            rigopts = true;
        } else if (a == "--port") {
            o.rig.port = value();
            rigopts = true;
        } else if (a == "--speed") {
            o.rig.speed = parseInt(a, value());
            if (*o.rig.speed < 1) throw CliError("option --speed needs a speed in baud");
            rigopts = true;
        } else if (a == "--follow") {
            flag();
            o.rig.follow = rigopts = true;
        } else if (a == "--today") {
            flag();
            o.todayOnly = queryopts = true;
        } else if (a == "--starting-within") {
            o.startingWithin = parseInt(a, value());
            if (*o.startingWithin < 1 || *o.startingWithin > kMaxNextMinutes)
                throw CliError("option --starting-within needs minutes from 1 to " +
                               std::to_string(kMaxNextMinutes));
            queryopts = timeorlimits = true;
        } else if (a == "--date") {
            o.date = value();
            if (!parseIsoDate(*o.date))
                throw CliError("option --date needs a date YYYY-MM-DD, not \"" + *o.date + "\"");
        } else if (a == "--out") {
            o.out = value();
            o.outSvg = endsWithNoCase(o.out, ".svg");
            if (!o.outSvg && !endsWithNoCase(o.out, ".png"))
                throw CliError("option --out needs a file name ending in .svg or .png, not \"" +
                               o.out + "\"");
            chartopts = true;
        } else if (a == "--color") {
            const std::string c = value();
            if (c == "language")
                o.colorByClass = false;
            else if (c == "class")
                o.colorByClass = true;
            else
                throw CliError("unknown colouring \"" + c + "\" (language or class)");
            chartopts = true;
        } else if (a == "--size") {
            parseSize(value(), o);
            chartopts = true;
        } else {
            throw CliError("unknown option " + a + " (see --help)");
        }
    }

    if (words.empty()) throw CliError("no command given (see --help)");
    const std::string &cmd = words[0];
    if (rigopts && cmd != "rig")
        throw CliError("options --model, --port, --speed and --follow belong to the rig command");
    if (o.startingWithin && cmd != "find")
        throw CliError("option --starting-within belongs to the find command");
    if (chartopts && cmd != "chart")
        throw CliError("options --out, --color and --size belong to the chart command");
    if (cmd == "chart") {
        if (words.size() != 1) throw CliError("unexpected argument \"" + words[1] + "\"");
        if (o.out.empty()) throw CliError("chart needs --out FILE.svg or --out FILE.png");
        if (notforchart) throw CliError("the chart command takes no " + *notforchart);
        if (formatopt) throw CliError("chart draws a picture and takes no --format");
        if (o.row) throw CliError("option --row belongs to the when command");
        o.command = CliCommand::Chart;
        return o;
    }
    if (cmd == "import") {
        if (words.size() != 2) throw CliError("import needs exactly one FILE");
        if (queryopts || formatopt || o.row || o.date)
            throw CliError("import takes no query options");
        o.command = CliCommand::Import;
        o.file = words[1];
    } else if (cmd == "season") {
        if (words.size() > 2) throw CliError("unexpected argument \"" + words[2] + "\"");
        if (queryopts || formatopt || o.row) throw CliError("season takes no query options");
        o.command = CliCommand::Season;
        if (words.size() == 2) o.seasonName = words[1];
    } else if (cmd == "find") {
        if (words.size() != 1) throw CliError("unexpected argument \"" + words[1] + "\"");
        if (o.row) throw CliError("option --row belongs to the when command");
        o.command = CliCommand::Find;
    } else if (cmd == "when") {
        if (words.size() != 1) throw CliError("unexpected argument \"" + words[1] + "\"");
        if (!o.row) throw CliError("when needs --row N");
        if (formatopt) throw CliError("when prints its list and takes no --format");
        o.command = CliCommand::When;
    } else if (cmd == "rig") {
        if (words.size() != 1) throw CliError("unexpected argument \"" + words[1] + "\"");
        if (timeorlimits) throw CliError("rig takes no --time, --low, --high or --band");
        if (o.row) throw CliError("option --row belongs to the when command");
        o.command = CliCommand::Rig;
    } else {
        if (words.size() != 1) throw CliError("unexpected argument \"" + words[1] + "\"");
        const bool path = cmd.find('/') != std::string::npos || cmd.find('\\') != std::string::npos;
        if (!path && (cmd.empty() || cmd.find_first_not_of("0123456789.,") != std::string::npos))
            throw CliError("unknown command \"" + cmd + "\" (see --help)");
        if (timeorlimits)
            throw CliError("a FREQUENCY query takes no --time, --low, --high or --band");
        if (o.row) throw CliError("option --row belongs to the when command");
        o.command = CliCommand::Frequency;
        o.frequency = cmd;
    }
    return o;
}

}  // namespace ondalis
