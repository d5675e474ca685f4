#include "cli_optiontable.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "base/timeofday.h"
#include "bookmarks/bookmarkformats.h"
#include "bookmarks/broadcasts.h"
#include "calendar/civildate.h"
#include "log/logentry.h"
#include "query/daylimits.h"

namespace ondalis {

namespace {

constexpr CliCommandSet kImport = commandBit(CliCommand::Import);
constexpr CliCommandSet kFind = commandBit(CliCommand::Find);
constexpr CliCommandSet kWhen = commandBit(CliCommand::When);
constexpr CliCommandSet kChart = commandBit(CliCommand::Chart);
constexpr CliCommandSet kFrequency = commandBit(CliCommand::Frequency);
constexpr CliCommandSet kRig = commandBit(CliCommand::Rig);
constexpr CliCommandSet kSeason = commandBit(CliCommand::Season);
constexpr CliCommandSet kSites = commandBit(CliCommand::Sites);
constexpr CliCommandSet kBookmarks = commandBit(CliCommand::Bookmarks);
constexpr CliCommandSet kLog = commandBit(CliCommand::Log);
constexpr CliCommandSet kDiff = commandBit(CliCommand::Diff);
constexpr CliCommandSet kNext = commandBit(CliCommand::Next);
constexpr CliCommandSet kMap = commandBit(CliCommand::Map);
constexpr CliCommandSet kEvery = kImport | kFind | kWhen | kChart | kFrequency | kRig | kSeason |
                                 kSites | kBookmarks | kLog | kDiff | kNext | kMap;
// The listings that can show the places and keep what is likely heard.
constexpr CliCommandSet kPlaced = kFind | kFrequency;
// The commands that run a query over the limits, and those that list stations.
constexpr CliCommandSet kQuery = kFind | kWhen | kChart | kBookmarks | kNext | kMap;
constexpr CliCommandSet kListing = kQuery | kFrequency | kRig;
// The commands that print a listing in a --format.
constexpr CliCommandSet kListingOut = kFind | kFrequency | kRig | kNext;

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

// The picture of the chart and the map: a file ending in .svg or .png.
void checkPictureOut(CliOptions &o) {
    o.outSvg = endsWithNoCase(o.out, ".svg");
    if (!o.outSvg && !endsWithNoCase(o.out, ".png"))
        throw CliError("option --out needs a file name ending in .svg or .png, not \"" + o.out +
                       "\"");
}

// The map colours its sites by language or class; the likelihood is the
// chart's, at one moment.
void checkMapOptions(CliOptions &o) {
    if (o.colorByLikely)
        throw CliError("the map colours by language or class; --color likely is the chart's");
    checkPictureOut(o);
}

int parseInt(const std::string &opt, const std::string &v) {
    char *end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < -2147483647L || n > 2147483647L)
        throw CliError("option " + opt + " needs a whole number, not \"" + v + "\"");
    return static_cast<int>(n);
}

// --format read by a listing command (find, FREQUENCY, rig).
void keepListingFormat(CliOptions &o) {
    if (!o.formatWord) return;
    const std::string &f = *o.formatWord;
    if (f == "table")
        o.format = CliFormat::Table;
    else if (f == "delimited")
        o.format = CliFormat::Delimited;
    else if (f == "report")
        o.format = CliFormat::Report;
    else if (f == "summary")
        o.format = CliFormat::Summary;
    else
        throw CliError("unknown format \"" + f + "\" (table, delimited, report or summary)");
}

// log add|list|export|import FILE.
void keepLogWords(CliOptions &o, const std::vector<std::string> &words) {
    const std::string what = words.size() > 1 ? words[1] : "";
    if (what == "add")
        o.logAction = LogAction::Add;
    else if (what == "list")
        o.logAction = LogAction::List;
    else if (what == "export")
        o.logAction = LogAction::Export;
    else if (what == "import")
        o.logAction = LogAction::Import;
    else
        throw CliError("log needs add, list, export or import" +
                       (what.empty() ? std::string() : ", not \"" + what + "\""));
    if (o.logAction == LogAction::Import) {
        if (words.size() != 3) throw CliError("log import needs exactly one FILE");
        o.file = words[2];
    } else if (words.size() > 2) {
        throw CliError("unexpected argument \"" + words[2] + "\"");
    }
}

// What each action of log takes of the options it belongs to.
void checkLogOptions(CliOptions &o) {
    const bool entryFields =
        o.logFreq || o.station || o.row || o.sinpo || o.notes || o.receiver || o.antenna;
    const bool queryOnly = o.time || o.classLimit != 1 || o.mostProbable || o.todayOnly || o.from;
    const bool filters =
        !o.lang.empty() || !o.itu.empty() || !o.name.empty() || o.low || o.high || o.band || o.date;
    switch (o.logAction) {
        case LogAction::Add:
            if (o.row && (o.logFreq || o.station))
                throw CliError("log add takes --row N or --freq and --station, not both");
            if (!o.row && (!o.logFreq || !o.station))
                throw CliError("log add needs --freq KHZ and --station NAME, or --row N");
            if (o.formatWord || !o.out.empty())
                throw CliError("log add takes no --format or --out");
            return;
        case LogAction::List:
        case LogAction::Export: {
            const bool list = o.logAction == LogAction::List;
            const char *name = list ? "log list" : "log export";
            if (entryFields || queryOnly)
                throw CliError(std::string(name) +
                               " takes the filters --lang, --itu, --name, --low, --high, --band "
                               "and --date, and no entry fields");
            if (list) {
                if (!o.out.empty())
                    throw CliError("log list prints the entries and takes no --out");
                if (o.formatWord && *o.formatWord != "table" && *o.formatWord != "delimited")
                    throw CliError("unknown log list format \"" + *o.formatWord +
                                   "\" (table or delimited)");
                o.format = o.formatWord == "delimited" ? CliFormat::Delimited : CliFormat::Table;
            } else {
                if (!o.formatWord) throw CliError("log export needs --format adif or csv");
                if (*o.formatWord != "adif" && *o.formatWord != "csv")
                    throw CliError("unknown log export format \"" + *o.formatWord +
                                   "\" (adif or csv)");
                if (o.out.empty()) throw CliError("log export needs --out FILE");
            }
            return;
        }
        case LogAction::Import:
            if (entryFields || queryOnly || filters || o.formatWord || !o.out.empty())
                throw CliError("log import takes no options but --home");
            return;
    }
}

// The refusals of the options that set the time or the limits of a query.
const std::vector<std::pair<CliCommandSet, const char *>> kNoTimeOrLimits = {
    {kRig, "rig takes no --time, --low, --high or --band"},
    {kFrequency, "a FREQUENCY query takes no --time, --low, --high or --band"}};
// The refusal of the listing options the chart has no use for.
const std::vector<std::pair<CliCommandSet, const char *>> kNotForChart = {
    {kChart, "the chart command takes no %o"}};

using S = CliHelpSection;
using V = CliValue;

const std::vector<CliOptionRow> kOptions = {
    // The query: the fields of the program's control panel, given as texts.
    {.name = "--time",
     .value = V::Text,
     .valueName = "TEXT",
     .commands = kQuery | kLog,
     .store = [](CliOptions &o, const std::string &,
                 const std::string &v) { o.time = checkedTime(v); },
     .refusals = kNoTimeOrLimits,
     .section = S::Query,
     .help = "reference UTC time, HH:MM, HH:MM:SS or HHMM (as the schedule\n"
             "writes times). Absent: the current UTC time. An empty text (\"\")\n"
             "means no time test."},
    {.name = "--lang",
     .value = V::Text,
     .valueName = "CODE",
     .commands = kListing | kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.lang = v; },
     .section = S::Query,
     .help = "keep this language code only (exact, case ignored)"},
    {.name = "--itu",
     .value = V::Text,
     .valueName = "CODE",
     .commands = kListing | kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.itu = v; },
     .section = S::Query,
     .help = "keep this ITU country code only (exact, case ignored)"},
    {.name = "--name",
     .value = V::Text,
     .valueName = "TEXT",
     .commands = (kListing & ~kChart) | kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.name = v; },
     .refusals = kNotForChart,
     .section = S::Query,
     .help = "keep stations whose name contains TEXT (case ignored)"},
    {.name = "--low",
     .value = V::Number,
     .valueName = "KHZ",
     .commands = kQuery | kLog,
     .store = [](CliOptions &o, const std::string &name,
                 const std::string &v) { o.low = checkedFrequency(name, v); },
     .refusals = kNoTimeOrLimits,
     .section = S::Query,
     .help = "lowest frequency (alone: from KHZ up)"},
    {.name = "--high",
     .value = V::Number,
     .valueName = "KHZ",
     .commands = kQuery | kLog,
     .store = [](CliOptions &o, const std::string &name,
                 const std::string &v) { o.high = checkedFrequency(name, v); },
     .refusals = kNoTimeOrLimits,
     .section = S::Query,
     .help = "highest frequency (alone: up to KHZ)"},
    {.name = "--band",
     .value = V::BandName,
     .valueName = "NAME",
     .commands = kQuery | kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.band = v; },
     .refusals = kNoTimeOrLimits,
     .section = S::Query,
     .help = "take --low and --high from the band NAME of bands.ini (bands.1st\n"
             "takes its place when bands.ini is missing); --low and --high\n"
             "given as well win over the band's limits"},
    {.name = "--class",
     .value = V::Choice,
     .valueName = "N",
     .commands = kListing | kLog,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             o.classLimit = parseInt(name, v);
             if (o.classLimit < 1 || o.classLimit > 5)
                 throw CliError("option --class needs a class from 1 to 5");
         },
     .section = S::Query,
     .help = "class limit 1 to 5 (default 1: every class)",
     .choices = {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
    {.name = "--most-probable",
     .commands = (kListing & ~kChart) | kLog,
     .store = [](CliOptions &o, const std::string &,
                 const std::string &) { o.mostProbable = true; },
     .refusals = kNotForChart,
     .section = S::Query,
     .help = "keep only the strongest stations of each frequency"},
    {.name = "--decode-lang",
     .commands = kListing,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.decodeLang = true; },
     .section = S::Query,
     .help = "show language names instead of codes"},
    {.name = "--decode-itu",
     .commands = kListing & ~kChart,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.decodeItu = true; },
     .refusals = kNotForChart,
     .section = S::Query,
     .help = "show country names instead of codes"},
    {.name = "--today",
     .commands = kListing | kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.todayOnly = true; },
     .section = S::Query,
     .help = "keep only the broadcasts that run on the reference day: their\n"
             "Days (unknown or blank days always pass) and their Start and\n"
             "Stop dates (a database imported without dates has none). The\n"
             "part after midnight of an airing over midnight counts for the\n"
             "day it began."},
    {.name = "--starting-within",
     .value = V::Number,
     .valueName = "MINUTES",
     .commands = kFind,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             o.startingWithin = parseInt(name, v);
             if (*o.startingWithin < 1 || *o.startingWithin > kMaxNextMinutes)
                 throw CliError("option --starting-within needs minutes from 1 to " +
                                std::to_string(kMaxNextMinutes));
         },
     .section = S::Query,
     .help = "(find) instead of what is on the air at the time, list what\n"
             "starts within the next MINUTES (1 to 1440) after it, soonest\n"
             "first; starts after midnight count"},
    {.name = "--hours",
     .value = V::Number,
     .valueName = "N",
     .commands = kNext,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             o.hours = parseInt(name, v);
             if (*o.hours < 1 || *o.hours > kMaxNextMinutes / 60)
                 throw CliError("option --hours needs hours from 1 to " +
                                std::to_string(kMaxNextMinutes / 60));
         },
     .section = S::Query,
     .help = "(next) the hours ahead, 1 to 24 (default 24)"},
    {.name = "--favourites",
     .commands = kFind | kNext,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.favourites = true; },
     .section = S::Query,
     .help = "(find, next) keep only the favourite stations, those starred in\n"
             "the program and kept in favourites.lst in the program directory\n"
             "(none there: nothing is found)"},
    {.name = "--date",
     .value = V::Text,
     .valueName = "YYYY-MM-DD",
     .commands = kEvery & ~kImport & ~kSites & ~kDiff,
     .store =
         [](CliOptions &o, const std::string &, const std::string &v) {
             o.date = v;
             if (!parseIsoDate(v))
                 throw CliError("option --date needs a date YYYY-MM-DD, not \"" + v + "\"");
         },
     .section = S::Query,
     .help = "the reference day of --today, --starting-within, next and --likely,\n"
             "and the day of the season command (default today, UTC)"},

    // The places: where the broadcasts come from, where the listener is.
    {.name = "--from",
     .value = V::Text,
     .valueName = "PLACE",
     .commands = kPlaced | kSites | kLog | kWhen | kMap | kChart,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.from = v; },
     .section = S::Places,
     .help = "the listener's place: a city of coord.dat (letter case ignored)\n"
             "or LAT,LON in decimal degrees, north and east positive (\"41.9,12.5\").\n"
             "Absent: the place of [Location] in ondalis.ini. With when, a last\n"
             "line gives the UTC hours in which the station's path to the place\n"
             "is open (below the MUF, little absorption). The chart's --color\n"
             "likely reckons from it."},
    {.name = "--sites",
     .commands = kPlaced,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.sites = true; },
     .section = S::Places,
     .help = "the table and delimited lines gain three fields after the others:\n"
             "the transmitter site's name, its distance in whole km and its\n"
             "bearing in whole degrees from true north (from the place; empty\n"
             "when the site or the place is unknown); with --likely a fourth\n"
             "gives the reason"},
    {.name = "--likely",
     .commands = kPlaced,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.likely = true; },
     .section = S::Places,
     .help = "\"Likely here\": keep per frequency the broadcasts most likely heard\n"
             "at the place at the reference time (path, daylight along it, MUF,\n"
             "absorption, class as power, beam; see docs/likely-here.md), in\n"
             "place of the class rule of --most-probable"},
    {.name = "--sunspots",
     .value = V::Number,
     .valueName = "N",
     .commands = kPlaced | kChart,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             const int n = parseInt(name, v);
             if (n < 0 || n > 300) throw CliError("option --sunspots needs a number from 0 to 300");
             o.sunspots = n;
         },
     .section = S::Places,
     .help = "the sunspot number --likely and the chart's --color likely reckon\n"
             "with (default: Sunspots of [Location], else 80)"},

    // The radio of the rig command.
    {.name = "--model",
     .value = V::Number,
     .valueName = "N",
     .commands = kRig,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             o.rig.model = parseInt(name, v);
             if (*o.rig.model < 1) throw CliError("option --model needs a model number from 1 up");
         },
     .section = S::Receiver,
     .help = "Hamlib's rig model number (rigctl -l lists them; 2 reaches a\n"
             "rigctld or a receiver program with a rigctl-compatible remote\n"
             "control over the network)"},
    {.name = "--port",
     .value = V::File,
     .valueName = "P",
     .commands = kRig,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.rig.port = v; },
     .section = S::Receiver,
     .help = "the radio's port: a device such as /dev/ttyUSB0, or host:port\n"
             "for model 2 (default: the model's own)"},
    {.name = "--speed",
     .value = V::Number,
     .valueName = "BAUD",
     .commands = kRig,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             o.rig.speed = parseInt(name, v);
             if (*o.rig.speed < 1) throw CliError("option --speed needs a speed in baud");
         },
     .section = S::Receiver,
     .help = "serial speed (default: the model's own)"},
    {.name = "--follow",
     .commands = kRig,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.rig.follow = true; },
     .section = S::Receiver,
     .help = "print a new list, after a line \"Receiver: 6070.0 kHz\", each\n"
             "time the radio is turned to another kHz, until interrupted\n"
             "(Ctrl+C). A radio lost meanwhile is said once on standard error\n"
             "and tried again every few seconds."},

    // What the listing commands print.
    {.name = "--format",
     .value = V::Choice,
     .valueName = "FORMAT",
     .commands = kListingOut | kBookmarks | kLog | kDiff,
     // Each command reads the word as its kind of format (keepListingFormat,
     // the bookmarks command's check).
     .store = [](CliOptions &o, const std::string &, const std::string &f) { o.formatWord = f; },
     .refusals = {{kChart, "chart draws a picture and takes no --format"},
                  {kWhen, "when prints its list and takes no --format"}},
     .section = S::Output,
     .choices = {{"table", "the heading row and one line per result row (default)",
                  kListingOut | kLog},
                 {"delimited", "the lines of \"Save delimited\": ten fields joined by \"|\"",
                  kListingOut | kLog},
                 {"report", "the lines of \"Save\": a heading about the query, then the rows",
                  kListingOut},
                 {"summary", "what the frequency server answers for this query", kListingOut},
                 {"gqrx", "(bookmarks) Gqrx's bookmarks.csv, with its tag lines", kBookmarks},
                 {"sdrpp", "(bookmarks) SDR++'s frequency manager list (JSON)", kBookmarks},
                 {"openwebrx", "(bookmarks) OpenWebRX's bookmarks.json", kBookmarks},
                 {"csv", "(bookmarks, log export) a plain CSV file, UTF-8, with a header line",
                  kBookmarks | kLog},
                 {"adif", "(log export) ADIF 3.1 (.adi), as logging programs read it", kLog}}},
    // The result row of when; its usage line and its entry tell of it.
    {.name = "--row",
     .value = V::Number,
     .valueName = "N",
     .commands = kWhen | kLog,
     .store = [](CliOptions &o, const std::string &name,
                 const std::string &v) { o.row = parseInt(name, v); }},

    // The older side of the diff command.
    {.name = "--against",
     .value = V::File,
     .valueName = "OLD.csv",
     .commands = kDiff,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.against = v; },
     .section = S::Diff,
     .help = "compare with this schedule file instead of the station database"},

    // The picture of the chart command.
    {.name = "--out",
     .value = V::File,
     .valueName = "FILE",
     .commands = kChart | kMap | kBookmarks | kLog,
     // The chart's and the map's check wants .svg or .png.
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.out = v; },
     .section = S::Chart,
     .help = "the picture file; its name ends in .svg or .png (bookmarks:\n"
             "the bookmark file; log export: the exported file)"},
    {.name = "--color",
     .value = V::Choice,
     .valueName = "WHAT",
     .commands = kChart | kMap,
     .store =
         [](CliOptions &o, const std::string &, const std::string &c) {
             o.colorByClass = c == "class";
             o.colorByLikely = c == "likely";
             if (c != "language" && c != "class" && c != "likely")
                 throw CliError("unknown colouring \"" + c + "\" (language, class or likely)");
         },
     .section = S::Chart,
     .help = "language or class; the chart also likely: how likely each broadcast\n"
             "on the air at --time is heard at the place of --from (else\n"
             "[Location]): strong, fair, weak, hardly heard, or its site unknown\n"
             "(see docs/likely-here.md)",
     .choices = {{"language"}, {"class"}, {"likely", nullptr, kChart}}},
    {.name = "--size",
     .value = V::Text,
     .valueName = "WxH",
     .commands = kChart | kMap,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { parseSize(v, o); },
     .section = S::Chart,
     .help = "width and height in pixels, 400x250 to 10000x10000"},
    {.name = "--projection",
     .value = V::Choice,
     .valueName = "KIND",
     .commands = kMap,
     .store =
         [](CliOptions &o, const std::string &, const std::string &c) {
             if (c == "world")
                 o.azimuthal = false;
             else if (c == "azimuthal")
                 o.azimuthal = true;
             else
                 throw CliError("unknown projection \"" + c + "\" (world or azimuthal)");
         },
     .section = S::Chart,
     .help = "the map's: world (the whole earth, latitude and longitude as\n"
             "they are) or azimuthal (centred on the place, every straight line\n"
             "from it a great circle with its true bearing and distance)",
     .choices = {{"world"}, {"azimuthal"}}},

    // The bookmark files.
    {.name = "--next-hours",
     .value = V::Number,
     .valueName = "N",
     .commands = kBookmarks,
     .store =
         [](CliOptions &o, const std::string &name, const std::string &v) {
             o.nextHours = parseInt(name, v);
             if (*o.nextHours < 1 || *o.nextHours > kMaxBookmarkHours)
                 throw CliError("option --next-hours needs hours from 1 to " +
                                std::to_string(kMaxBookmarkHours));
         },
     .section = S::Bookmarks,
     .help = "what is on the air at some moment of the N hours (1 to 24)\n"
             "from --time (absent: now), instead of what is on the air at it"},

    // The import's own.
    {.name = "--force",
     .commands = kImport,
     .store = [](CliOptions &o, const std::string &, const std::string &) { o.force = true; },
     .section = S::General,
     .help = "(import) import also when the new database would hold fewer\n"
             "than half the records of the one it replaces"},
    // The fields of a log entry (log add).
    {.name = "--freq",
     .value = V::Number,
     .valueName = "KHZ",
     .commands = kLog,
     .store =
         [](CliOptions &o, const std::string &, const std::string &v) {
             if (!parseKhz(v))
                 throw CliError("option --freq needs a frequency in kHz, not \"" + v + "\"");
             o.logFreq = v;
         },
     .section = S::Log,
     .help = "the frequency heard, in kHz (\"6070\", \"9420.5\")"},
    {.name = "--station",
     .value = V::Text,
     .valueName = "NAME",
     .commands = kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.station = v; },
     .section = S::Log,
     .help = "the station heard"},
    {.name = "--sinpo",
     .value = V::Text,
     .valueName = "SINPO",
     .commands = kLog,
     .store =
         [](CliOptions &o, const std::string &, const std::string &v) {
             if (!isValidSinpo(v))
                 throw CliError(
                     "option --sinpo needs up to five grades 1 to 5 (\"-\" for one "
                     "not given), not \"" +
                     v + "\"");
             o.sinpo = v;
         },
     .section = S::Log,
     .help = "the signal report: up to five grades 1 to 5, \"-\" for one not\n"
             "given (\"45434\", \"4-4\")"},
    {.name = "--notes",
     .value = V::Text,
     .valueName = "TEXT",
     .commands = kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.notes = v; },
     .section = S::Log,
     .help = "notes of the reception"},
    {.name = "--receiver",
     .value = V::Text,
     .valueName = "TEXT",
     .commands = kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.receiver = v; },
     .section = S::Log,
     .help = "the receiver used"},
    {.name = "--antenna",
     .value = V::Text,
     .valueName = "TEXT",
     .commands = kLog,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.antenna = v; },
     .section = S::Log,
     .help = "the antenna used"},

    // General. The options that belong to no command are the whole command line.
    {.name = "--home",
     .value = V::Directory,
     .valueName = "DIR",
     .commands = kEvery,
     .store = [](CliOptions &o, const std::string &, const std::string &v) { o.home = v; },
     .section = S::General,
     .help = "the program directory holding dbase.lst, the code lists and\n"
             "bands.ini (see below)"},
    {.name = "--help",
     .alias = "-h",
     .store = [](CliOptions &o, const std::string &,
                 const std::string &) { o.command = CliCommand::Help; },
     .section = S::General,
     .help = "this text"},
    {.name = "--version",
     .store = [](CliOptions &o, const std::string &,
                 const std::string &) { o.command = CliCommand::Version; },
     .section = S::General,
     .help = "the version of the program"},
};

const std::vector<CliCommandRow> kCommands = {
    {.command = CliCommand::Import,
     .name = "import",
     .usage = "[--home DIR] import [--force] FILE",
     .helpTerm = "import FILE",
     .help = "Convert the schedule file FILE (semicolon-separated, a header line)\n"
             "into the station database dbase.lst of the program directory, as the\n"
             "program's import does, and print how many records were written.\n"
             "The previous database stays whole when the conversion fails, when\n"
             "FILE is not a schedule file (binary data, a first line that is not\n"
             "a schedule header, most lines giving no record), and when the new\n"
             "database would hold fewer than half the records of the old one\n"
             "(--force imports it all the same). A last line cut short is left\n"
             "out and reported. The season of FILE's name (sked-b25.csv: b25) is\n"
             "kept in ondalis.ini.",
     .minWords = 1,
     .maxWords = 1,
     .wordsError = "import needs exactly one FILE",
     .fileWords = true,
     .keepWords = [](CliOptions &o, const std::vector<std::string> &words) { o.file = words[1]; },
     .refusal = "import takes no query options"},
    {.command = CliCommand::Find,
     .name = "find",
     .usage = "[--home DIR] find [QUERY OPTIONS] [--format FORMAT]",
     .helpTerm = "find",
     .help = "Run a query on the station database and print its result.",
     .ownOptionsFirst = 2,
     .checkOptions = keepListingFormat},
    {.command = CliCommand::Next,
     .name = "next",
     .usage = "[--home DIR] next [QUERY OPTIONS] [--hours N] [--favourites]\n"
              "                   [--format FORMAT]",
     .helpTerm = "next",
     .help = "List the broadcasts that start within the next --hours after the\n"
             "time (absent: now, UTC), soonest first, within the query's other\n"
             "limits; with --favourites those of the favourite stations only.\n"
             "Starts after midnight count; with --today each must run on the\n"
             "day it starts.",
     .checkOptions = keepListingFormat},
    {.command = CliCommand::When,
     .name = "when",
     .usage = "[--home DIR] when [QUERY OPTIONS] --row N",
     .helpTerm = "when",
     .help = "Run the query, then the interference analysis on result row N (rows\n"
             "counted from 1, as the result grid numbers them): the station's own\n"
             "records, the other records on its frequency with their classes, and\n"
             "the periods in which no stronger station is on the air.",
     .required = "--row",
     .requiredError = "when needs --row N"},
    {.command = CliCommand::Chart,
     .name = "chart",
     .usage = "[--home DIR] chart [QUERY OPTIONS] [--color WHAT] [--from PLACE]\n"
              "                   [--size WxH] --out FILE.svg|FILE.png",
     .helpTerm = "chart",
     .help = "Draw the band chart into FILE: the broadcasts between the limits as\n"
             "bars on the UTC day (frequency downwards, 00 to 24 UTC across), within\n"
             "the language, ITU and class limits, coloured by language (default),\n"
             "by ITU class or (--color likely) by how likely each broadcast on the\n"
             "air at --time is heard at the place of --from (else [Location]),\n"
             "with a legend and a line at --time (absent: now; \"\": no line).\n"
             "--size gives the picture's pixels (default 1200x800). Needs no\n"
             "display: it draws with Qt's offscreen platform (ondalis-chart).\n"
             "Its query options: all but --name, --most-probable and --decode-itu.",
     .required = "--out",
     .requiredError = "chart needs --out FILE.svg or --out FILE.png",
     .ownOptionsFirst = 3,
     .program = "ondalis-chart",
     .checkOptions = checkPictureOut},
    {.command = CliCommand::Map,
     .name = "map",
     .usage = "[--home DIR] map [QUERY OPTIONS] [--from PLACE] [--projection KIND]\n"
              "                   [--color WHAT] [--size WxH] --out FILE.svg|FILE.png",
     .helpTerm = "map",
     .help = "Draw the map of the query's result into FILE: one marker per\n"
             "transmitter site of its rows (sites at one place drawn once),\n"
             "coloured by language (default) or by ITU class, the coastlines,\n"
             "the night side at --time with the greyline, and with a place\n"
             "(--from, else [Location]) the listener and the great-circle path\n"
             "from each site. --projection world (default) or azimuthal (needs a\n"
             "place). One line says how many sites and broadcasts it drew and how\n"
             "many rows had no known site. Needs no display (ondalis-chart).",
     .required = "--out",
     .requiredError = "map needs --out FILE.svg or --out FILE.png",
     .ownOptionsFirst = 4,
     .program = "ondalis-chart",
     .checkOptions = checkMapOptions},
    {.command = CliCommand::Frequency,
     .name = nullptr,
     .usage = "[--home DIR] [FREQUENCY OPTIONS] FREQUENCY",
     .helpTerm = "FREQUENCY",
     .help = "List the stations on the air now on that frequency (kHz). An argument\n"
             "holding \"/\" or \"\\\" names a file whose first line holds the frequency.\n"
             "Its options: --lang, --itu, --name, --class, --most-probable,\n"
             "--decode-lang, --decode-itu, --today, --date and --format.",
     .keepWords =
         [](CliOptions &o, const std::vector<std::string> &words) {
             const std::string &w = words[0];
             const bool path =
                 w.find('/') != std::string::npos || w.find('\\') != std::string::npos;
             if (!path && (w.empty() || w.find_first_not_of("0123456789.,") != std::string::npos))
                 throw CliError("unknown command \"" + w + "\" (see --help)");
             o.frequency = w;
         },
     .checkOptions = keepListingFormat},
    {.command = CliCommand::Rig,
     .name = "rig",
     .usage = "[--home DIR] rig [--model N] [--port P] [--speed BAUD] [--follow]\n"
              "                   [FREQUENCY OPTIONS]",
     .section = S::Receiver,
     .helpTerm = "rig",
     .help = "List the stations on the air now on the frequency the radio is\n"
             "tuned to, read through Hamlib. The radio is the one set in the\n"
             "program's Receiver link window (section Receiver of ondalis.ini);\n"
             "the options below take its place.",
     .ownOptionsFirst = 1,
     .program = "ondalis-rig",
     .checkOptions = keepListingFormat},
    {.command = CliCommand::Sites,
     .name = "sites",
     .usage = "[--home DIR] sites [--from PLACE] [ITU[-CODE]]\n"
              "  or:  ondalis-cli [--home DIR] sites import FILE",
     .helpTerm = "sites",
     .help = "List the transmitter sites of sites.lst, of country ITU or its site\n"
             "CODE (\"D-n\"; codes keep their letter case), one a line: ITU-CODE\n"
             "(ITU alone for the country's default site), latitude, longitude,\n"
             "with --from or [Location] the distance in km and the bearing, and\n"
             "the name, joined by \"|\". \"sites import FILE\" reads the transmitter-\n"
             "site section of the schedule publisher's README (the whole README\n"
             "or the section) into sites.lst; a file that is no such list is\n"
             "refused and sites.lst kept.",
     .maxWords = 2,
     .fileWords = true,
     .keepWords =
         [](CliOptions &o, const std::vector<std::string> &words) {
             if (words.size() >= 2 && words[1] == "import") {
                 if (words.size() != 3) throw CliError("sites import needs exactly one FILE");
                 o.sitesImport = words[2];
             } else if (words.size() == 3) {
                 throw CliError("unexpected argument \"" + words[2] + "\"");
             } else if (words.size() == 2) {
                 o.sitesLookup = words[1];
             }
         },
     .refusal = "sites takes no query options"},
    {.command = CliCommand::Season,
     .name = "season",
     .usage = "[--home DIR] season [--date YYYY-MM-DD] [FILE-OR-ADDRESS]",
     .helpTerm = "season",
     .help = "Print the broadcasting season of the date (default today, UTC): its\n"
             "tag (\"a\" summer from the last Sunday of March, \"b\" winter from the\n"
             "last Sunday of October, and the two-digit year it begins in), its\n"
             "first and last day, and, given a schedule file name or address, that\n"
             "name with its season tag replaced by the season's.",
     .maxWords = 1,
     .fileWords = true,
     .keepWords =
         [](CliOptions &o, const std::vector<std::string> &words) {
             if (words.size() == 2) o.seasonName = words[1];
         },
     .refusal = "season takes no query options"},
    {.command = CliCommand::Bookmarks,
     .name = "bookmarks",
     .usage = "[--home DIR] bookmarks --format gqrx|sdrpp|openwebrx|csv\n"
              "                   [QUERY OPTIONS] [--next-hours N] --out FILE",
     .section = S::Bookmarks,
     .helpTerm = "bookmarks",
     .help = "Write the stations of the query as the bookmark file of an\n"
             "SDR program: frequencies in Hz, AM with a 10 kHz bandwidth,\n"
             "the broadcasts on one frequency at one time joined into one\n"
             "bookmark (\"A / B\"), names in UTF-8, with the times of the\n"
             "broadcasts where the format has no field for them. The file\n"
             "is written beside its place and renamed into it; one that\n"
             "cannot be written leaves the previous one whole.",
     .required = "--out",
     .requiredError = "bookmarks needs --out FILE",
     .checkOptions =
         [](CliOptions &o) {
             if (!o.formatWord)
                 throw CliError("bookmarks needs --format gqrx, sdrpp, openwebrx or csv");
             if (!bookmarkFormatByName(*o.formatWord))
                 throw CliError("unknown bookmark format \"" + *o.formatWord +
                                "\" (gqrx, sdrpp, openwebrx or csv)");
         }},
    {.command = CliCommand::Log,
     .name = "log",
     .usage = "[--home DIR] log add (--freq KHZ --station NAME | --row N [QUERY OPTIONS])\n"
              "                   [--time T] [--date D] [--sinpo SINPO] [--notes TEXT]\n"
              "                   [--receiver TEXT] [--antenna TEXT] [--from PLACE]\n"
              "  or:  ondalis-cli [--home DIR] log list [FILTERS] [--format table|delimited]\n"
              "  or:  ondalis-cli [--home DIR] log export [FILTERS] --format adif|csv --out FILE\n"
              "  or:  ondalis-cli [--home DIR] log import FILE.adi",
     .section = S::Log,
     .helpTerm = "log",
     .help = "The reception log, log.db in the program directory. \"log add\"\n"
             "logs a reception at --time on --date (absent: now, UTC): the\n"
             "frequency and station given (--lang, --itu give its language\n"
             "and country), or result row N of the query of the options at\n"
             "that time, with the transmitter site and its distance when the\n"
             "listener's place is known (--from or [Location]). \"log list\"\n"
             "prints the entries, by time heard, that pass the FILTERS\n"
             "--lang, --itu, --name (part of the station's name), --low,\n"
             "--high, --band and --date (the day heard); the delimited lines\n"
             "hold every field joined by \"|\" (line breaks of the notes as\n"
             "blanks). \"log export\" writes them as ADIF (the station in\n"
             "CALL, the SINPO in RST_RCVD, SWL Y) or CSV, beside the file\n"
             "and renamed into place. \"log import\" adds the records of an\n"
             "ADIF file that are not in the log yet (same time, frequency\n"
             "and station); a file with a damaged record adds nothing and\n"
             "names that record.",
     .maxWords = 2,
     .fileWords = true,
     .keepWords = keepLogWords,
     .program = "ondalis-log",
     .checkOptions = checkLogOptions},
    {.command = CliCommand::Diff,
     .name = "diff",
     .usage = "[--home DIR] diff [--against OLD.csv] [--format FORMAT] NEW.csv",
     .helpTerm = "diff NEW.csv",
     .help = "Print what changed between the station database (or OLD.csv) and the\n"
             "schedule file NEW.csv, as the import would convert it: a first line\n"
             "\"N added, M removed, K moved\", then the lists \"Added:\", \"Removed:\"\n"
             "and \"Moved:\" by station. A broadcast is the same when its kHz, time,\n"
             "days, ITU, station, language and target are; one that went to another\n"
             "kHz with all but its ITU the same has moved, and its line starts with\n"
             "the kHz it moved from. --format table (default) or delimited. Nothing\n"
             "is written.",
     .minWords = 1,
     .maxWords = 1,
     .wordsError = "diff needs exactly one NEW.csv",
     .fileWords = true,
     .keepWords = [](CliOptions &o, const std::vector<std::string> &words) { o.file = words[1]; },
     .refusal = "diff takes no query options",
     .checkOptions =
         [](CliOptions &o) {
             keepListingFormat(o);
             if (o.format != CliFormat::Table && o.format != CliFormat::Delimited)
                 throw CliError("diff lists broadcasts and takes --format table or delimited");
         }},
};

const std::vector<CliHelpSectionRow> kSections = {
    {S::Commands, "Commands:", 16},
    {S::Query, "Query options (the fields of the program's control panel, given as texts):", 20},
    {S::Places, "Places (find and FREQUENCY; --from and --sunspots also others):", 20},
    {S::Receiver, "Receiver (rig):", 20},
    {S::Output, "Output (find, next, FREQUENCY, rig and diff):", 20},
    {S::Chart, "Chart and map:", 20},
    {S::Bookmarks, "Bookmarks (for SDR programs):", 20},
    {S::Log, "Reception log (log; the options of log add):", 20},
    {S::Diff, "Diff:", 20},
    {S::General, "General:", 20},
};

const char kTrailer[] =
    "The program directory: DIR of --home when given; else $ONDALIS_HOME when set; else\n"
    "the directory of this executable when it holds the code lists (a build tree, a\n"
    "portable copy); else $XDG_DATA_HOME/ondalis (~/.local/share/ondalis), which the first\n"
    "start creates and fills with a copy of the data files installed in share/ondalis.\n"
    "Later starts leave the user's files there as they are.\n"
    "\n"
    "The diagnostic log is written to ondalis.dia in the program directory, as the program\n"
    "writes it; a command that logs nothing leaves the log of an earlier run as it is. Errors "
    "(missing database, unreadable file, bad option) are reported as one\n"
    "line on standard error with exit status 2.\n";

}  // namespace

const std::vector<CliOptionRow> &cliOptionRows() {
    return kOptions;
}

const std::vector<CliCommandRow> &cliCommandRows() {
    return kCommands;
}

const CliOptionRow *findOptionRow(const std::string &name) {
    for (const CliOptionRow &row : kOptions)
        if (name == row.name || (row.alias && name == row.alias)) return &row;
    return nullptr;
}

const CliCommandRow *findCommandRow(CliCommand c) {
    for (const CliCommandRow &row : kCommands)
        if (row.command == c) return &row;
    return nullptr;
}

const std::vector<CliHelpSectionRow> &cliHelpSections() {
    return kSections;
}

const char *cliHelpTrailer() {
    return kTrailer;
}

}  // namespace ondalis
