// Whether a file is a schedule file at all, before it may replace the station
// database. A picture, an archive, an HTML page or a text of another kind
// would otherwise be converted line by line into records of garbage.
//
// A schedule file is text (no NUL byte, hardly any other control character in
// its first kBinarySample bytes), its first line is a schedule header (its first
// field named "kHz", as in "kHz:75;Time(UTC):93;Days:59;..."), and at least half
// of its data lines that are not blank give a record: their first field is a
// frequency (digits with at most one decimal mark, 7 characters at most once
// written as a record). A file with a header and no such line is none either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondalis {

struct ScheduleFileCheck {
    bool isSchedule = false;
    // Why it is not, in words that follow "... is not a schedule file: "
    // ("its first line is not a schedule header"); empty when it is.
    std::string reason;
};

// How many bytes from the start of a file the binary test looks at.
inline constexpr std::size_t kBinarySample = 8192;

// The bytes hold a NUL or more than one control character (other than tab,
// LF, CR, form feed and the end-of-file mark 0x1A) in fifty.
bool looksBinary(std::string_view bytes);
// The line is a schedule header: its first field, before any ":" width and
// with blanks and a UTF-8 byte-order mark taken away, is "kHz" in any case.
bool isScheduleHeader(std::string_view line);
// The line gives a record: its first field is a frequency text that fits the
// record once the decimal-mark rule has been applied.
bool givesRecord(std::string_view line);

// Judges a file as its lines come: the first bytes, the header, then every
// data line. The import feeds it while converting, so the file is read once.
class ScheduleJudge {
  public:
    // The first bytes of the file (up to kBinarySample; empty when they cannot
    // be had, as from a pipe) and its header line.
    // Returns false when these already show that it is no schedule file.
    bool start(std::string_view firstBytes, std::string_view header);
    // One data line (without its line end).
    void line(std::string_view text);
    ScheduleFileCheck verdict() const;

    long long dataLines() const { return lines_; }
    long long recordLines() const { return records_; }

  private:
    std::string startReason_;
    long long lines_ = 0;    // data lines that are not blank
    long long records_ = 0;  // of them, those giving a record
};

// The first kBinarySample bytes of a regular file, for ScheduleJudge::start;
// empty for anything else (a pipe cannot be read twice). Raises IoError when
// the file cannot be read.
std::string scheduleFileStart(const std::string &path);

// The judgement of a whole text held in memory. When the text is only the
// start of a file, pass complete = false: its last line, which may be cut, is
// then not judged.
ScheduleFileCheck checkScheduleText(std::string_view text, bool complete = true);
// The judgement of a file; a file that cannot be read is none, with the
// system's reason.
ScheduleFileCheck checkScheduleFile(const std::string &path);

// What the user is told: path + " is not a schedule file: " + reason +
// ". The station database is unchanged."
std::string notScheduleMessage(const std::string &path, const std::string &reason);

}  // namespace ondalis
