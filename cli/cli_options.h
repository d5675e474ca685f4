// The command line of ondalis-cli, parsed into one value.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ondalis {

// A problem the user must fix: one line on standard error, exit status 2.
struct CliError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CliCommand {
    Help,
    Version,
    Import,
    Find,
    When,
    Frequency,
    Rig,
    Season,
    Chart,
    Sites,
    Bookmarks,
    Log,
    Diff,
    Next,
    Map
};
// What the log command does.
enum class LogAction { Add, List, Export, Import };
enum class CliFormat { Table, Delimited, Report, Summary };

// The radio of the rig command, as given on the command line.
struct RigOptions {
    std::optional<int> model;         // --model
    std::optional<std::string> port;  // --port
    std::optional<int> speed;         // --speed
    bool follow = false;              // --follow
};

struct CliOptions {
    CliCommand command = CliCommand::Help;
    std::optional<std::string> home;     // --home: the program directory
    std::string file;                    // import FILE, diff NEW.csv
    bool force = false;                  // import --force: also when the database shrinks
    std::optional<std::string> against;  // diff --against OLD.csv
    std::string frequency;  // FREQUENCY (a number, or a file whose first line holds it)
    std::optional<std::string> seasonName;  // season [FILE-OR-ADDRESS]
    std::optional<std::string> date;        // --date YYYY-MM-DD: the reference day

    // The query fields, as the control panel's texts.
    // absent: the current UTC time; empty: no time test; else HH:MM or HH:MM:SS
    // (HHMM is handed on as HH:MM)
    std::optional<std::string> time;
    std::string lang;
    std::string itu;
    std::string name;
    std::optional<std::string> low;
    std::optional<std::string> high;
    std::optional<std::string> band;
    int classLimit = 1;
    bool mostProbable = false;
    bool decodeLang = false;
    bool decodeItu = false;
    CliFormat format = CliFormat::Table;
    // --format as given; each command reads it as its own kind of format.
    std::optional<std::string> formatWord;
    std::optional<int> row;             // when --row N
    RigOptions rig;                     // rig
    bool todayOnly = false;             // --today
    std::optional<int> startingWithin;  // find --starting-within MINUTES
    std::optional<int> hours;           // next --hours N
    bool favourites = false;            // --favourites: the stations of favourites.lst only

    // The places: the listener's place (a city of coord.dat or "LAT,LON"), the
    // Site, km and Bearing fields, "Likely here" and its sunspot number.
    std::optional<std::string> from;
    bool sites = false;
    bool likely = false;
    std::optional<double> sunspots;
    // sites: import FILE, or the ITU[-CODE] to look up.
    std::optional<std::string> sitesImport;
    std::optional<std::string> sitesLookup;

    // bookmarks: --next-hours N (the file goes to --out).
    std::optional<int> nextHours;

    // log: what it does, and the fields of an entry to add (UTF-8 or Latin-1
    // as typed; the log keeps UTF-8). The file of import is in file.
    LogAction logAction = LogAction::List;
    std::optional<std::string> logFreq;  // --freq KHZ
    std::optional<std::string> station;  // --station NAME
    std::optional<std::string> sinpo;
    std::optional<std::string> notes;
    std::optional<std::string> receiver;
    std::optional<std::string> antenna;

    // chart: the picture file (FILE.svg or FILE.png), its colouring and size;
    // bookmarks: the bookmark file.
    std::string out;
    bool outSvg = false;  // out ends in .svg (else in .png)
    bool colorByClass = false;
    bool colorByLikely = false;  // chart --color likely
    bool azimuthal = false;      // map --projection azimuthal (else world)
    int width = 1200;
    int height = 800;
};

// Parses argv[1..] by the rows of cli_optiontable.h; throws CliError for a bad
// option, a missing value or a missing or unknown command.
CliOptions parseOptions(const std::vector<std::string> &args);

// The query texts typed under a UTF-8 locale, turned into the Latin-1 of the
// station database (characters beyond Latin-1 become "?"). Texts that are not
// UTF-8 stay as they are.
void toStoredCharset(CliOptions &o);

// The text of --help, written from the rows of cli_optiontable.h.
const char *helpText();

}  // namespace ondalis
