// The station database dbase.lst: one broadcast a line in fixed columns, read
// from start to end by every command that needs it and never held in memory.
//
//   columns   field                         result grid cell
//   1-7       frequency (kHz, right-aligned)  "Freq."    1-7
//   8         blank                           "Station"  8-29
//   9-31      station name
//   32-35     start hhmm, 36 "-", 37-40 stop  "UTC"      32-40
//   42-49     days                            "Days"     42-48
//   50-68     language code                   "Language" 50-67
//   69-77     target area                     "Target"   69-76
//   78-85     ITU code (78-80 are read)       "ITU"      78-80
//   82-84     modulation (blank when imported) "Mod."    82-84
//   86-95     remarks                         "Note"     86-100
//   102-121   service (beyond imported lines) "Service"  102-121
//
// Columns are counted from 1. Columns a line does not reach read as empty.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "base/linereader.h"
#include "base/textroutines.h"
#include "station/recorddates.h"

namespace ondalis {

class DiagLog;
class CodeTranslator;

// Name of the database inside the program directory, and its full path.
inline constexpr std::string_view kDatabaseName = "dbase.lst";
std::string databasePath();  // programDir() + "dbase.lst"

// A reader keeps at most this many characters of a line.
inline constexpr std::size_t kLineLimit = 255;

// ---- fixed columns ----------------------------------------------------------

// Columns first..last (1-based, inclusive) of a line: empty when first lies
// behind the end of the line, what there is when the line ends inside the range.
// Inline: the reading loops take several columns of every record.
inline std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first < 1 || last < first || first > line.size()) return {};
    return line.substr(first - 1, last - first + 1);
}

// The column ranges of a record.
struct ColumnRange {
    std::size_t first;
    std::size_t last;
};
inline constexpr ColumnRange kFreqColumns{1, 7};
inline constexpr ColumnRange kWholeKhzColumns{1, 5};  // parseIntStrict of these: whole kHz
inline constexpr ColumnRange kNameColumns{8, 29};     // the station key
inline constexpr ColumnRange kStartColumns{32, 35};
inline constexpr ColumnRange kStopColumns{37, 40};
inline constexpr ColumnRange kItuColumns{78, 80};
inline constexpr std::size_t kHeadColumns = 31;  // what a continuation takes over

inline std::string_view columns(std::string_view line, ColumnRange r) {
    return columns(line, r.first, r.last);
}

// ---- result grid columns ----------------------------------------------------

inline constexpr int kResultColumnCount = 11;
enum ResultColumn {
    rcNumber = 0,  // row number
    rcFreq = 1,
    rcStation = 2,
    rcUtc = 3,
    rcDays = 4,
    rcLanguage = 5,
    rcTarget = 6,
    rcItu = 7,
    rcMod = 8,
    rcNote = 9,
    rcService = 10,
};
// The heading row of the result grid.
inline constexpr std::array<std::string_view, kResultColumnCount> kResultHeadings{
    "", "Freq.", "Station", "UTC", "Days", "Language", "Target", "ITU", "Mod.", "Note", "Service"};
// The record columns each result column 1 to 10 shows (entry 0 is unused).
inline constexpr std::array<ColumnRange, kResultColumnCount> kResultCellColumns{{{0, 0},
                                                                                 {1, 7},
                                                                                 {8, 29},
                                                                                 {32, 40},
                                                                                 {42, 48},
                                                                                 {50, 67},
                                                                                 {69, 76},
                                                                                 {78, 80},
                                                                                 {82, 84},
                                                                                 {86, 100},
                                                                                 {102, 121}}};
// The text of result column 1..10 for a record, blanks kept; empty for column 0.
inline std::string_view resultCell(std::string_view record, int column) {
    if (column < rcFreq || column >= kResultColumnCount) return {};
    return columns(record, kResultCellColumns[column]);
}

// ---- records ----------------------------------------------------------------

// The record test: at least 32 characters and column 32 a digit "0" to "9".
inline bool isRecord(std::string_view line) {
    return line.size() >= 32 && line[31] >= '0' && line[31] <= '9';
}

// A record continues the previous one when its column 10 and its frequency
// columns 1 to 7 are all blank. (Column 10 alone is the second letter of the
// station name; names such as "R Nacional, Canal A" have a blank there and are
// records of their own.) A line shorter than 10 characters never continues.
inline bool isContinuation(std::string_view line) {
    return line.size() >= 10 && line[9] == ' ' && allBlank(columns(line, kFreqColumns));
}

// out := columns 1 to 31 of previous (padded with blanks to 31 characters, so an
// empty previous record gives blanks) followed by the line from column 32 on.
// out must not alias line or previous.
void completeContinuation(std::string_view line, std::string_view previous, std::string &out);

// ---- the database file ------------------------------------------------------

// The station database file, read line by line through a LineReader (one large
// buffer, lines cut at 255 characters, a CR before the LF dropped), with the
// database's log lines on open and close failures. The Start and Stop dates kept
// behind a record (recorddates.h) are taken off each line: readers get the
// record as it was before dates were kept, and dates() the date columns.
class DatabaseLines {
  public:
    DatabaseLines() = default;
    ~DatabaseLines() = default;  // closes without logging when still open
    DatabaseLines(const DatabaseLines &) = delete;
    DatabaseLines &operator=(const DatabaseLines &) = delete;

    // Opens programDir() + "dbase.lst". On failure writes
    // "errore apertura database: " + errno to the log and returns false.
    bool open(DiagLog &log);
    // The same for another file (tests, benchmarks).
    bool open(const std::string &path, DiagLog &log);
    bool isOpen() const { return reader_.isOpen(); }
    // The errno of the last failed open, 0 after a successful one.
    int openError() const { return openError_; }

    // The next line; the view stays valid until the next call of next() or
    // close(). Returns false at the end of the file. A read error raises IoError.
    bool next(std::string_view &line) {
        const std::string_view l = nextLine();
        if (!l.data()) return false;
        line = l;
        return true;
    }
    // The same as a result: data() is nullptr at the end of the file.
    std::string_view nextLine() {
        const DatedLine line = splitDates(reader_.nextLine());
        // Kept as two words: a view made whole on the stack and copied from
        // there stalls every line on the store it is read back from.
        datesAt_ = line.dates.data();
        datesLength_ = line.dates.size();
        return line.record;
    }
    // The date columns of the last line (empty without dates); valid as long as
    // the line.
    std::string_view dates() const { return std::string_view(datesAt_, datesLength_); }

    // Closes the file; on failure writes " errore in chiusura database:" + errno.
    // Closing a reader that is not open does nothing.
    void close();

  private:
    LineReader reader_{kLineLimit};
    const char *datesAt_ = nullptr;
    std::size_t datesLength_ = 0;
    int openError_ = 0;
    DiagLog *log_ = nullptr;
};

// The reading loop of the query: the lines that pass the record test, each
// completed when it is a continuation record. The previous record starts empty.
class StationRecords {
  public:
    explicit StationRecords(DatabaseLines &lines);

    // The next record; the view stays valid until the next call. Returns false
    // at the end of the file.
    bool next(std::string_view &record) {
        const std::string_view r = nextRecord();
        if (!r.data()) return false;
        record = r;
        return true;
    }
    // The same as a result: data() is nullptr at the end of the file. Inline:
    // the query asks for every record of the database.
    std::string_view nextRecord() {
        for (;;) {
            const std::string_view line = lines_.nextLine();
            if (!line.data()) return {};
            if (!isRecord(line)) continue;
            if (isContinuation(line)) {
                completeContinuation(line, std::string_view(head_, headLength_), completed_);
                return completed_;
            }
            // Only the head of a record is needed to complete the next ones; the
            // record itself is handed on from the reader's buffer. A record is at
            // least 32 characters long: its head is whole.
            std::memcpy(head_, line.data(), kHeadColumns);
            headLength_ = kHeadColumns;
            return line;
        }
    }

    // The date columns of the last record (empty without dates).
    std::string_view dates() const { return lines_.dates(); }

    // Forgets the previous record.
    void reset() { headLength_ = 0; }

  private:
    DatabaseLines &lines_;
    // Columns 1 to 31 of the last record, completed: copied for every record,
    // so kept in place rather than in a string.
    char head_[kHeadColumns] = {};
    std::size_t headLength_ = 0;
    std::string completed_;  // a continuation record after completion
};

// ---- classes and summary ----------------------------------------------------

// The class (0 to 5) of an ITU code: the class translator's text for the code
// read with parseIntStrict; a code the table lacks gives 0. A class that does not fit
// 32 bits raises IntOverflowError naming the code, its text and the table.
int classOfCountry(CodeTranslator &cls, std::string_view code);

// The query summary: every distinct station of a query once, in database order,
// each as "name (ITU)" followed by " /"; at most 255 characters.
class QuerySummary {
  public:
    void clear() { text_.clear(); }
    const std::string &text() const { return text_; }
    void setText(std::string s);  // cut at 255
    // A full summary takes no more entries: add() would change nothing.
    bool full() const { return text_.size() >= kShortText; }

    // Entry := name + " (" + itu + ")". Unless the entry occurs anywhere in the
    // summary (plain case-sensitive substring), the entry with its outer blanks
    // removed and " /" are appended; the summary is then cut at 255.
    void add(std::string_view name, std::string_view itu);

  private:
    std::string text_;
    std::string entry_;  // scratch, so that adding allocates nothing
};

}  // namespace ondalis
