// The import: converts a schedule file (one broadcast a line, fields separated by
// ";", a header line) into the station database dbase.lst of the program
// directory, one fixed-column record a line.
//
//   schedule field  content        record columns  conversion
//   1               kHz            1-7             decimal-mark rule, padLeft 7
//   5               station        9-31            fixWidth 23 (column 8 a blank)
//   2               hhmm-hhmm      32-41           fixWidth 10
//   3               days           42-49           fixWidth 8
//   6               language       50-68           fixWidth 19
//   7               target         69-77           fixWidth 9
//   4               ITU code       78-85           fixWidth 8
//   8               remarks        86-95           site rule, fixWidth 10
//   10, 11          Start, Stop    123-140         behind column 122, when given
//                                                  (recorddates.h)
//
// The conversion streams (constant memory) into a temporary file beside
// dbase.lst, which replaces dbase.lst only when the whole conversion succeeded:
// a failure leaves the previous database as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/linereader.h"

namespace ondalis {

class DiagLog;

// A text longer than width cut to its first width characters; a shorter one
// filled with blanks on the right up to width.
std::string fixWidth(std::string_view text, std::size_t width);
// Blanks added on the left up to width; a longer text is returned whole.
std::string padLeft(std::string_view text, std::size_t width);

// The frequency's decimal-mark rule: the first "." becomes mark; a text with
// neither "." nor mark gets mark and "0" appended (6070 -> 6070.0).
std::string decimalMarkRule(std::string_view freq, char mark);
// The site rule of the remarks: a remark that is not empty and holds no "/"
// becomes "/" + the ITU code (trimmed of blanks and control characters) + "-" +
// the remark (k with GRC gives /GRC-k); any other remark stays as it is.
std::string siteRule(std::string_view remark, std::string_view itu);
// Removes leading and trailing blanks and control characters (codes 0 to 32).
std::string trimControls(std::string_view s);

// A line that is valid UTF-8 and holds multi-byte sequences is turned into
// Latin-1 (characters beyond U+00FF become "?"); any other line is returned as it
// is. Returns whether it converted.
bool utf8ToLatin1(std::string_view line, std::string &out);

// Raw schedule lines are read up to this many bytes: enough for 255 Latin-1
// characters written in UTF-8, with room for stray CRs.
inline constexpr std::size_t kRawScheduleLineLimit = 4096;

// The data lines of a schedule file as the import reads them: each (without
// its line end) with its CRs dropped, turned into Latin-1 when it is UTF-8
// (utf8ToLatin1), cut at 255 characters. A last line that ends the file without
// its line end and with fewer fields than the line before it is half a line of
// a file cut short (a broken download, a full disk at the other end): it comes
// with cut() set, for the reader to leave out.
class ScheduleLineReader {
  public:
    // Opens the file and reads its header line; raises IoError naming the file
    // and the reason when it cannot be opened.
    explicit ScheduleLineReader(const std::string &path);

    const std::string &header() const { return header_; }
    // The next data line; the view stays valid until the next call. Returns
    // false at the end of the file. A read error raises IoError.
    bool next(std::string_view &text);
    // The line last given is the cut last line of a file cut short.
    bool cut() const { return cut_; }
    void close() { in_.close(); }

  private:
    LineReader in_{kRawScheduleLineLimit};
    std::string header_;
    std::string nocr_, latin_;
    std::size_t separatorsBefore_ = 0;  // the fields of the line before
    bool cut_ = false;
};

// The longest frequency text a record holds.
inline constexpr std::size_t kFreqWidth = 7;
// The length of an imported record.
inline constexpr std::size_t kRecordLength = 95;

// Converts one schedule line (already cleared of CRs and turned into Latin-1)
// into a record: its first 255 characters, eight fields (missing ones empty),
// and the Start and Stop dates of fields 10 and 11 kept behind the record when
// either is given (field 9 and those after 11 are ignored). Returns false,
// leaving out empty, when the frequency text after the decimal-mark rule is
// longer than 7 characters: such an entry would push every later field out of
// its columns.
bool convertLine(std::string_view line, char mark, std::string &out);

// The message the user sees when the conversion fails.
inline constexpr std::string_view kImportFailedMessage = "Errore nella creazione di dbase.lst";

struct ImportOptions {
    // An import that would leave fewer than half the records of the database
    // it replaces is refused unless this is set (the window asks first, the
    // command line needs --force).
    bool allowShrink = false;
};

struct ImportResult {
    bool ok = false;
    // The file is not a schedule file (schedulefile.h): the previous database
    // stays; message tells the user why (notScheduleMessage).
    bool notSchedule = false;
    // The new database would hold fewer than half the records of the previous
    // one, which stays; message gives both counts (shrinkMessage).
    bool shrinkRefused = false;
    long long previousRecords = 0;  // records of the database replaced (or kept)
    // The last line ended the file without its line end and with fewer fields
    // than the line before it: half a line of a file cut short. It is left out
    // of the database and logged; the import goes on without it.
    bool cutLastLine = false;
    std::string cutLineText;
    long long records = 0;  // records written (kept in dbase.lst only when ok)
    long long lines = 0;    // data lines read, the line after the header being 1
    long long skipped = 0;  // entries skipped because of an overlong frequency
    // On failure: the data line the conversion stopped at (0 when dbase.lst
    // could not be created), its text, whether reading the schedule failed
    // (else writing the database did), the errno, and the reason: the file and
    // the system's reason ("Cannot write /x/dbase.lst: No space left on
    // device"). message is kImportFailedMessage + ": " + reason.
    long long failedLine = 0;
    std::string failedText;
    bool readFailed = false;
    int error = 0;
    std::string reason;
    std::string message;

    // The previous database was kept on purpose: nothing to restart for.
    bool refused() const { return notSchedule || shrinkRefused; }
};

// The message of an import refused because it would shrink the database.
std::string shrinkMessage(long long records, long long previous);
// The window's question before such an import: shrinkMessage + " Import it
// anyway?"
std::string shrinkQuestion(const ImportResult &refused);
// What the user is told of a last line left out (cutLastLine).
std::string cutLastLineMessage(const std::string &schedulePath, const std::string &line);
// The records of a station database: its lines that are not blank (0 when it
// cannot be read).
long long countDatabaseRecords(const std::string &path);

// What one import logs of its entries (records and skipped entries); the rest
// are counted in one line.
inline constexpr long long kMaxImportLogLines = 100;

// The temporary file of a conversion is an AtomicFile's (base/atomicfile.h):
// dbase.lst + ".XXXXXX", held under a write lock while the import runs.
// A name of the import's temporaries: "dbase.lst." and six letters or digits.
bool isImportTemporaryName(std::string_view name);
// Removes from progdir the temporaries that an import left behind when it was
// killed: those of the import's naming whose lock no running import holds.
// Logs "rimosso file temporaneo: " + path for each; returns how many.
int removeStaleTemporaries(const std::string &progdir, DiagLog &log);

// Converts the schedule file into progdir + "dbase.lst":
//  - opens the schedule file and reads its header line; failing that it raises
//    IoError and nothing is converted;
//  - a file whose start shows it is no schedule file (binary data, no schedule
//    header; schedulefile.h) converts nothing: the result has notSchedule set,
//    with notScheduleMessage, and the log "file non riconosciuto come
//    palinsesto, dbase.lst non sostituito: " + the reason;
//  - removes the stale temporaries of killed imports (removeStaleTemporaries);
//  - converts every further line (LF or CR LF; other CRs dropped; UTF-8 lines
//    turned into Latin-1) into a record ended by CR LF, writing the record as a
//    line to the log too; an entry whose frequency text is longer than 7
//    characters is skipped and logged with its line number; after the first
//    kMaxImportLogLines of these log lines the rest are only counted
//    ("righe non scritte nel log: " + the count); a last line cut short is
//    left out and logged ("ultima linea incompleta, scartata: " + the line);
//  - when most lines gave no record (or none did), the file is no schedule
//    file either: dbase.lst stays as it was, as above;
//  - when the records are fewer than half those of the database it would
//    replace and options do not allow it, dbase.lst stays as it was and the
//    result has shrinkRefused set, with shrinkMessage (logged "dbase.lst non
//    sostituito: " + n + " record invece di " + m);
//  - else renames the temporary file over dbase.lst and logs "Aggiornato
//    dbase.lst"; on an I/O error logs "errore linea " + n + "  " + line + " ("
//    + the file and the system's reason + ")", deletes the temporary file and
//    returns the failure;
//  - after a conversion that got so far, opens dbase.lst and closes it again
//    (the database's open log line tells when it is missing).
// The decimal mark is decimalMark().
ImportResult importSchedule(const std::string &schedulePath, DiagLog &log,
                            const std::string &progdir, const ImportOptions &options = {});

// The made-up sample schedule shipped with the program (invented stations, not
// a real schedule), converted into the station database at a program
// directory's first start (firstStart: no ondalis.ini there yet) when it holds
// no station database, so that the window lists stations at once. True when it
// was converted.
inline constexpr std::string_view kSampleScheduleName = "sample-schedule.csv";
bool convertSampleAtFirstStart(const std::string &progdir, bool firstStart, DiagLog &log);

}  // namespace ondalis
