#include "cli_log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "cli_places.h"
#include "cli_session.h"
#include "log/adif.h"
#include "log/receptionlog.h"
#include "log/rowentry.h"
#include "places/sitelist.h"
#include "station/import.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// The log's UTF-8 texts for the terminal: as they are under a UTF-8 locale,
// else in Latin-1 (what it lacks as "?").
std::string forTerminal(const std::string &text, bool utf8) {
    std::string latin1;
    if (utf8 || !utf8ToLatin1(text, latin1)) return text;
    return latin1;
}

// A text of the command line, typed in the locale's character set, in UTF-8.
std::string typed(const std::optional<std::string> &text) {
    return text ? asUtf8(*text) : std::string();
}

// When the reception was: --date (else today, UTC) at --time (else now).
std::string receptionTime(const CliOptions &o) {
    const std::string now = utcNowText();
    std::string day = o.date ? *o.date : now.substr(0, 10);
    std::string time = now.substr(11);
    if (o.time) {
        if (o.time->empty()) throw CliError("log add needs a time HH:MM, HH:MM:SS or HHMM");
        time = o.time->size() == 4 ? "0" + *o.time : *o.time;  // H:MM
        if (time.size() == 5) time += ":00";
    }
    const auto utc = parseUtcText(day + " " + time);
    if (!utc) throw CliError("\"" + day + " " + time + "\" is not a UTC date and time");
    return *utc;
}

LogEntry entryOfRow(const CliOptions &o) {
    QuerySession &s = commandSession(queryLists(o));
    QueryInputs in = cliQueryInputs(o, s.zoneOffset);
    runQueryOrFail(in, s, nullptr);
    const int row = *o.row;
    if (row < 1 || row >= s.grid.rowCount())
        throw CliError("no result row " + std::to_string(row) + ": the query found " +
                       std::to_string(s.grid.rowCount() - 1) + " rows");
    const auto cell = [&](int col) -> std::string_view { return s.grid.cell(col, row); };
    auto e =
        entryFromRow({cell(rcFreq), cell(rcStation), cell(rcLanguage), cell(rcItu), cell(rcTarget)},
                     receptionTime(o));
    if (!e) throw CliError("result row " + std::to_string(row) + " holds no frequency");
    placeEntry(*e, loadSiteFile(siteFilePath()), cliListenerPlace(o), trim(cell(rcItu)),
               cell(rcNote));
    return *e;
}

void add(const CliOptions &o, Output &out) {
    LogEntry e;
    if (o.row) {
        e = entryOfRow(o);
    } else {
        e.utc = receptionTime(o);
        e.freqHz = *parseKhz(*o.logFreq);
        e.station = typed(o.station);
        e.language = asUtf8(o.lang);
        e.itu = asUtf8(o.itu);
        placeEntry(e, loadSiteFile(siteFilePath()), cliListenerPlace(o), o.itu, "");
    }
    e.sinpo = typed(o.sinpo);
    e.notes = typed(o.notes);
    e.receiver = typed(o.receiver);
    e.antenna = typed(o.antenna);
    ReceptionLog log(logFilePath());
    const int64_t id = log.add(e);
    out.out << "Entry " << id << " logged: " << e.utc << "  " << khzText(e.freqHz) << " kHz  "
            << forTerminal(e.station, out.utf8);
    if (!e.site.empty()) out.out << "  (" << forTerminal(e.site, out.utf8) << ")";
    out.out << '\n';
}

LogFilter filterOf(const CliOptions &o) {
    LogFilter f;
    f.station = asUtf8(o.name);
    f.language = asUtf8(o.lang);
    f.itu = asUtf8(o.itu);
    const QueryInputs in = cliQueryInputs(o, 0.0);  // the band's limits and --low, --high
    for (const auto &[text, hz, name] :
         {std::tuple{in.low, &f.lowHz, "--low"}, std::tuple{in.high, &f.highHz, "--high"}}) {
        if (trim(text).empty()) continue;
        *hz = parseKhz(text);
        if (!*hz)
            throw CliError("option " + std::string(name) + ": \"" + text + "\" is not a frequency");
    }
    if (o.date) f.fromUtc = f.toUtc = *o.date;
    return f;
}

// Blanks for line breaks, so that an entry stays on one line.
std::string oneLine(std::string text) {
    for (char &c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// Characters, not bytes, of UTF-8 text: what a terminal's column takes.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void list(const CliOptions &o, Output &out) {
    ReceptionLog log(logFilePath());
    const std::vector<LogEntry> entries = log.entries(filterOf(o));
    std::string text;
    if (o.format == CliFormat::Delimited) {
        for (const LogEntry &e : entries) {
            const std::string fields[] = {
                std::to_string(e.id),
                e.utc,
                khzText(e.freqHz),
                e.station,
                e.language,
                e.itu,
                e.target,
                e.site,
                e.place,
                e.distanceKm ? std::to_string(static_cast<long>(*e.distanceKm + 0.5)) : "",
                e.sinpo,
                oneLine(e.notes),
                e.receiver,
                e.antenna,
                e.written,
                e.changed};
            for (std::size_t i = 0; i < std::size(fields); ++i) text += (i ? "|" : "") + fields[i];
            text += '\n';
        }
    } else {
        std::vector<std::vector<std::string>> rows = {{"No.", "UTC", "kHz", "Station", "Lang",
                                                       "ITU", "Target", "SINPO", "Site", "km",
                                                       "Notes"}};
        for (const LogEntry &e : entries)
            rows.push_back(
                {std::to_string(e.id), e.utc.substr(0, 16), khzText(e.freqHz), e.station,
                 e.language, e.itu, e.target, e.sinpo, e.site,
                 e.distanceKm ? std::to_string(static_cast<long>(*e.distanceKm + 0.5)) : "",
                 oneLine(e.notes)});
        std::vector<std::size_t> widths(rows[0].size(), 0);
        for (const auto &r : rows)
            for (std::size_t c = 0; c < r.size(); ++c)
                widths[c] = std::max(widths[c], columns(r[c]));
        for (const auto &r : rows) {
            std::string line;
            for (std::size_t c = 0; c < r.size(); ++c) {
                const bool right = c == 0 || c == 2 || c == 9;  // numbers
                const std::string pad(widths[c] - columns(r[c]), ' ');
                if (c) line += "  ";
                line += right ? pad + r[c] : (c + 1 == r.size() ? r[c] : r[c] + pad);
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            text += line + '\n';
        }
    }
    const std::string shown = forTerminal(text, out.utf8);
    out.out.write(shown.data(), static_cast<std::streamsize>(shown.size()));
}

void exportLog(const CliOptions &o, Output &out) {
    ReceptionLog log(logFilePath());
    const std::vector<LogEntry> entries = log.entries(filterOf(o));
    const bool adif = *o.formatWord == "adif";
    writeFileAtomically(o.out, adif ? adifText(entries, utcNowText()) : csvText(entries));
    out.out << entries.size() << (entries.size() == 1 ? " entry" : " entries") << " written to "
            << o.out << '\n';
}

void import(const CliOptions &o, Output &out) {
    std::ifstream file(o.file, std::ios::binary);
    if (!file) throw CliError("cannot read " + o.file);
    std::string text;
    text.resize(kMaxAdifBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) throw CliError("cannot read " + o.file);
    text.resize(static_cast<std::size_t>(file.gcount()));
    const AdifImport in = adifEntries(text);
    if (!in.ok) throw CliError(o.file + ": " + in.message + "; nothing was imported");
    ReceptionLog log(logFilePath());
    const LogImportOutcome r = log.addAll(in.entries);
    out.out << r.added << (r.added == 1 ? " entry" : " entries") << " imported into " << log.path();
    if (r.duplicates > 0) out.out << " (" << r.duplicates << " already in the log left out)";
    out.out << '\n';
}

}  // namespace

void runLog(const CliOptions &o, Output &out) {
    switch (o.logAction) {
        case LogAction::Add:
            return add(o, out);
        case LogAction::List:
            return list(o, out);
        case LogAction::Export:
            return exportLog(o, out);
        case LogAction::Import:
            return import(o, out);
    }
}

}  // namespace ondalis
