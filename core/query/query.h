// The query: which stations are on the air at a reference time and pass the
// class, frequency, language, country and name limits of the control panel.
// It goes through the station database once (streamed from its file, or the
// records held in a DatabaseSnapshot while the file is unchanged), fills the
// result grid (unless the grid lock is on) and the query summary, and can keep
// only the most probable station of each frequency and decode language and
// country codes into names.
//
// The query runs to its end in one call; it processes no window events. The
// window shows "Reading" and hides the grid before the call when the lock is off,
// and restores both afterwards (unless the database was missing).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codes/packedcodemap.h"
#include "grid/gridmodel.h"
#include "query/daylimits.h"
#include "station/recordfields.h"
#include "station/stationdb.h"

namespace ondalis {

class BandTable;
class DatabaseSnapshot;
class DiagLog;
class CodeTranslator;
struct MainTranslators;

// ---- inputs -----------------------------------------------------------------

// The control panel's query fields.
struct QueryInputs {
    std::string time;           // timeEdit: reference UTC time of day; empty: no time test
    std::string lang;           // languageEdit: exact language code; empty: all
    bool decodeLang = true;     // decodeLanguageBox "Decode"
    std::string itu;            // ituEdit: exact ITU country code; empty: all
    bool decodeItu = true;      // decodeItuBox "Decode"
    bool mostProbable = false;  // mostProbableBox "Most Probable"
    int classLimit = 1;         // classLimitGroup "Class limit": item "1" to "5" as 1 to 5
    std::string name;           // nameEdit: text the station name must contain
    std::string low;            // lowLimitEdit: lowest frequency in kHz; empty: none
    std::string high;           // highLimitEdit: highest frequency in kHz; empty: none
    bool lock = false;          // lockBox "Lock": the query leaves the grid alone
    DayLimits days;             // "Today only" and "Next": off unless asked for
    // Keeps only the stations of these names (trimmed, upper-cased, sorted):
    // the favourites. None: every station.
    std::optional<std::vector<std::string>> stations;
};

// "Clear" (clearButton): empties the time, language, ITU, low, high and name fields;
// check boxes and the class limit stay.
void clearQueryInputs(QueryInputs &in);

// Low-limit change rule (onLowLimitEdited): when parseIntStrict(high) < parseIntStrict(low) the
// high limit takes the low limit's text. So a low limit above the high limit, or with an empty high
// limit, is copied into it. parseIntStrict may raise IntOverflowError.
bool lowLimitCopies(std::string_view low, std::string_view high);
void lowLimitChanged(QueryInputs &in);

// Band selection (onBandSelected): low := lower limit, high := upper limit of
// selector entry i (counted from 0) of the band table. The window's lowLimitEdit change
// handler runs in between when it writes its controls; the result is the same.
void selectBand(QueryInputs &in, const BandTable &bands, std::size_t i);
// True while the limit fields still hold the limits of selector entry i, so that
// the selector (and the report's heading, which names its band) may keep it.
bool limitsAreBand(const QueryInputs &in, const BandTable &bands, std::size_t i);

// ---- clock and times --------------------------------------------------------

// Milliseconds since local midnight. Tests inject their own.
using LocalClock = std::function<int64_t()>;
int64_t systemLocalMs();  // the machine's local time of day

// The long time format HH:MM:SS of a time of day in milliseconds (taken modulo a
// day, never negative; milliseconds are dropped).
std::string longTimeFromMs(int64_t ms);
// The current UTC time of day as text: local time minus zoneOffset / 24 days.
std::string utcNowText(double zoneOffset, const LocalClock &clock);
// The current UTC minute of the day (0 to 1439), as utcNowText reads the clock.
int utcMinuteOfDay(double zoneOffset, const LocalClock &clock);
// "Now" (nowButton), first half: the time field := the current UTC time. The
// caller then runs the query ("Find").
void setTimeToNow(QueryInputs &in, double zoneOffset, const LocalClock &clock);

// A four-character hhmm text of a record as seconds of the day: "2400" is the end
// of the day (86400); otherwise hours 0-23 and minutes 0-59, each two characters
// of decimal digits (leading blanks allowed). nullopt: unreadable.
std::optional<int> recordTime(std::string_view hhmm);

// The reference time of the time field in seconds: nullopt (no time test) when
// the text (first 255 characters) is empty; 0 when it does not read as a time.
std::optional<int> referenceTime(std::string_view text);

// ---- the result grid --------------------------------------------------------

// Per result column, the direction of its next sort; all SortedUp at start.
using SortDirections = std::array<SortMode, kResultColumnCount>;
SortDirections initialSortDirections();

// Lays out the result grid: eleven columns, the heading row only (column 0 empty,
// "Freq.", "Station", ... "Service"), one fixed column, no fixed row,
// startDataCol 1, startDataRow 1, searchMode smExact, sortMode SortedDown,
// Autosize off, Filename "None".
void setupResultGrid(GridModel &grid);

// The Sort command (sortCurrentColumn) and the heading click: sorts the data rows of the
// result grid on column col (column 0 sorts on "Freq.") in the direction the
// table holds for col, flips that entry (SortedUp becomes SortedDown, anything
// else SortedUp), fixes the heading row when there is more than one row,
// restores the first visible row and renumbers column 0. With a log (the
// heading click) it writes "inizio sort" and "fine sort" lines around the sort.
// Showing and hiding the grid is the window's part.
void sortResultColumn(GridModel &grid, SortDirections &directions, int col, DiagLog *log = nullptr);

// ---- addRecordToGrid -----------------------------------------------------------------

// The class and frequency limits of a query, read once from the inputs.
struct QueryLimits {
    int classLimit = 1;
    std::optional<int32_t> low;   // parseIntStrict of lowLimitEdit when it is not empty
    std::optional<int32_t> high;  // parseIntStrict of highLimitEdit when it is not empty
};
// A limit that does not fit 32 bits raises IntOverflowError naming it.
QueryLimits queryLimits(const QueryInputs &in);

// Class lookups of one query, remembered per code (the class table does not
// change while a query runs).
class ClassCache {
  public:
    explicit ClassCache(CodeTranslator &cls) : cls_(cls) {}
    int operator()(std::string_view code);
    // A place kept with the code last asked for, for the number of its decoded
    // name in the grid (0 until set); none for a code too long to be kept.
    // Valid until the next call.
    std::uint16_t *lastNameSlot() { return last_ ? &last_->name : nullptr; }

  private:
    struct Known {
        int cls = 0;
        std::uint16_t name = 0;
    };
    CodeTranslator &cls_;
    PackedCodeMap<Known> known_{256};
    Known *last_ = nullptr;
};

// Offers one record that is on the air: drops it unless its class (of columns
// 78-80) is at least the class limit or 0, and unless its whole kHz (parseIntStrict of
// columns 1-5) lies inside the limits; a passing record becomes a grid row
// (unless lock) and an entry of the summary. Returns whether it passed.
bool addRecordToGrid(std::string_view record, const QueryLimits &limits, bool lock, GridModel &grid,
                     QuerySummary &summaryWindow, ClassCache &classes);

// ---- the query --------------------------------------------------------------

// What a caller adds to the query's passes, on the rows still coded. With none
// the query is as described above.
class QueryExtension {
  public:
    virtual ~QueryExtension() = default;
    // Whether keepPerFrequency takes the place of the most-probable pass (and
    // runs where it runs, whether or not "Most Probable" is on).
    virtual bool keepsPerFrequency() const = 0;
    virtual void keepPerFrequency(GridModel &grid, SortDirections &directions) = 0;
    // After the filter pass, before the decoding: may add cells to the rows.
    virtual void beforeDecoding(GridModel &grid) = 0;
};

// What the queries into one grid keep from one to the next: the decoded name
// of every language and country code met, for as long as the translators
// translate the same (and report no errors to a handler of theirs, which then
// hears of every code each time), and the memory that the records of a
// streamed query were kept in, once no row points into them.
class QueryMemory {
  public:
    QueryMemory();
    ~QueryMemory();
    QueryMemory(const QueryMemory &) = delete;
    QueryMemory &operator=(const QueryMemory &) = delete;
    struct Kept;
    Kept &kept() { return *kept_; }

  private:
    std::unique_ptr<Kept> kept_;
};

struct QueryContext {
    GridModel &grid;                 // the result grid, laid out by setupResultGrid
    MainTranslators &translators;    // lang and itu decode, cls gives the classes
    DiagLog &log;                    // "Bad record: " and database open/close lines
    SortDirections &sortDirections;  // shared with the Sort command
    QuerySummary &summary;
    LocalClock clock = systemLocalMs;  // local time of the "Bad record: " lines
    std::string databaseFile;          // empty: programDir() + "dbase.lst"
    // The records kept between queries while the file stays the same; none:
    // every query streams the file.
    DatabaseSnapshot *snapshot = nullptr;
    // Passes of the places (site columns, "Likely here"); none: the plain query.
    QueryExtension *extension = nullptr;
    // What is kept between the queries into the grid; none: each works all out.
    QueryMemory *memory = nullptr;
};

struct QueryResult {
    // The database could not be opened: the summary is "No data!  " and the
    // caller runs the Dbase Preferences command. The grid is left cut to its
    // heading row (lock off).
    bool databaseMissing = false;
    // The grid was rebuilt (lock off and database read). found and foundText
    // ("Found: " + found, for foundLabel) are then set.
    bool gridChanged = false;
    int found = 0;
    std::string foundText;
    long long records = 0;  // records read (after the record test)
    long long onAir = 0;    // records that passed the time test (and the day limits)
};

// The query (runQuery), every step in order: summary emptied; with the lock
// off the grid is cut to its heading row; reference time; the database is
// gone through (record test, continuation records, time test, addRecordToGrid);
// a snapshot gives the same records, log lines and results as the file; then, with the
// lock off: heading row fixed, most-probable pass, filter pass, "Found: ",
// decoding; finally column 0 is numbered. Grid changes are sent as one reset.
// "Today only" drops, after the time test, the records that do not run on the
// day of their airing; "Next" takes the place of the time test and offers the
// records that start within its minutes, soonest first (daylimits.h).
// Raises IntOverflowError (before anything changes) when a frequency limit does
// not fit 32 bits, and IoError when reading the database fails.
QueryResult runQuery(const QueryInputs &in, QueryContext &ctx);

// The passes on a filled grid, each usable on its own.
// Most probable: sort on column 0 (Sort command, flips its direction), then of
// each run of equal "Freq." texts keep the rows of the highest class.
void mostProbablePass(GridModel &grid, SortDirections &directions, CodeTranslator &cls);
// Keeps the rows whose language (column 5) and ITU (column 7) cells, trimmed and
// upper-cased, equal the non-empty filter texts and whose station cell (column 2)
// contains the non-empty name filter. The filters are given trimmed and
// upper-cased.
void filterPass(GridModel &grid, std::string_view lang, std::string_view itu,
                std::string_view name);
// Keeps the rows whose station cell, trimmed and upper-cased, is one of the
// sorted keys.
void stationPass(GridModel &grid, const std::vector<std::string> &keys);
// Language cells := language names; ITU cells := country names cut at the first
// "*" and then at the first "#". An error ends the decoding silently.
void decodePass(GridModel &grid, bool languages, bool countries, CodeTranslator &lang,
                CodeTranslator &itu);

// The summary text when the database is missing.
inline constexpr std::string_view kNoDataSummary = "No data!  ";

}  // namespace ondalis
