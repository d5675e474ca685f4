#include "cli_session.h"

#include <sys/stat.h>

#include "base/programdir.h"
#include "base/textroutines.h"
#include "calendar/civildate.h"
#include "favourites/favouritelist.h"
#include "station/bandfile.h"
#include "station/stationdb.h"

namespace ondalis {

void startSession(QuerySession &s, const TranslatorChoice &which) {
    s.log.openOnFirstWrite(programDir());  // without a log name the commands run unlogged
    s.loadCodeLists(programDir(), which);  // problems are logged
}

namespace {

// Fills the limits from the band of that name: the selector's entries are the
// names of bands.ini, matched exactly, else with case and outer blanks ignored.
void applyBand(QueryInputs &in, const std::string &name) {
    const std::string dir = programDir();
    placeBandFile(dir);
    // Where bands.1st cannot become bands.ini (a program directory the user
    // cannot write), the bands are read from bands.1st itself.
    std::string path = dir + kBandFile;
    auto bands = readBandFile(path);
    if (!bands) {
        path = dir + kBandDefaultFile;
        bands = readBandFile(path);
    }
    if (!bands)
        throw CliError("band file not found: " + dir + kBandFile + " (nor " + dir +
                       kBandDefaultFile + ")");
    BandTable table;
    table.load(*bands);
    const std::vector<std::string> items = table.selectorItems();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {  // the last is the new-band row
            const bool match = pass == 0 ? items[i] == name
                                         : toUpperAscii(trim(items[i])) == toUpperAscii(trim(name));
            if (match) {
                selectBand(in, table, i);
                return;
            }
        }
    }
    throw CliError("no band named \"" + name + "\" in " + path);
}

}  // namespace

QueryInputs cliQueryInputs(const CliOptions &o, double zoneOffset) {
    QueryInputs in;
    in.lang = o.lang;
    in.itu = o.itu;
    in.name = o.name;
    in.classLimit = o.classLimit;
    in.mostProbable = o.mostProbable;
    in.decodeLang = o.decodeLang;
    in.decodeItu = o.decodeItu;
    if (o.band) applyBand(in, *o.band);
    // The limits are the texts of the two fields: a low limit alone sets
    // no upper limit (copying it is a help for typing in the window).
    if (o.low) in.low = *o.low;
    if (o.high) in.high = *o.high;
    if (o.time)
        in.time = *o.time;
    else
        setTimeToNow(in, zoneOffset, systemLocalMs);
    in.days.todayOnly = o.todayOnly;
    in.days.startingWithin = o.startingWithin;
    if (o.command == CliCommand::Next) {
        in.days.startingWithin = o.hours.value_or(kMaxNextMinutes / 60) * 60;
        if (in.time.empty()) throw CliError("next counts from a time: give --time HH:MM or none");
    }
    if (o.favourites) in.stations = FavouriteList::read(favouritesPath()).keys();
    in.days.referenceDate = o.date ? *parseIsoDate(*o.date) : utcToday(zoneOffset);
    if (in.days.startingWithin && in.time.empty())
        throw CliError("--starting-within counts from a time: give --time HH:MM or none");
    return in;
}

void setProgramDirFor(const CliOptions &o, const char *argv0) {
    if (!o.home) {
        initProgramDir(argv0);
        return;
    }
    std::string dir = *o.home;
    if (dir.empty()) throw CliError("option --home needs a directory");
    if (dir.back() != '/') dir.push_back('/');
    setProgramDir(dir);
}

std::string noDatabaseText() {
    return "station database not found: " + databasePath() +
           " (make one from a schedule file with: ondalis-cli import FILE)";
}

void checkHome() {
    struct stat st {};
    if (::stat(programDir().c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw CliError("program directory not found: " + programDir());
}

}  // namespace ondalis
