#include "station/import.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/atomicfile.h"
#include "base/charset.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "base/linereader.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "station/recorddates.h"
#include "station/schedulefile.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

constexpr std::size_t kRawLineLimit = kRawScheduleLineLimit;

// Field widths of the record.
constexpr std::size_t kStationWidth = 23;
constexpr std::size_t kUtcWidth = 10;
constexpr std::size_t kDaysWidth = 8;
constexpr std::size_t kItuWidth = 8;
constexpr std::size_t kLanguageWidth = 19;
constexpr std::size_t kTargetWidth = 9;
constexpr std::size_t kRemarksWidth = 10;

void appendFixed(std::string &out, std::string_view text, std::size_t width) {
    if (text.size() >= width) {
        out.append(text.substr(0, width));
    } else {
        out.append(text);
        out.append(width - text.size(), ' ');
    }
}

// The field before the first ";" (all of the rest when there is none); the rest
// loses it and the ";". The rule of extractField, without copying.
std::string_view cutField(std::string_view &rest) {
    std::size_t p = rest.find(';');
    std::string_view field = rest.substr(0, p);
    rest = p == std::string_view::npos ? std::string_view{} : rest.substr(p + 1);
    return field;
}

void appendFreq(std::string &out, std::string_view freq, char mark) {
    std::size_t start = out.size();
    std::size_t dot = freq.find('.');
    if (dot != std::string_view::npos) {
        out.append(freq);
        out[start + dot] = mark;
    } else {
        out.append(freq);
        if (freq.find(mark) == std::string_view::npos) {
            out.push_back(mark);
            out.push_back('0');
        }
    }
}

bool isControlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimControlsView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isControlOrBlank(s[b])) ++b;
    while (e > b && isControlOrBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

void appendSite(std::string &out, std::string_view remark, std::string_view itu) {
    if (!remark.empty() && remark.find('/') == std::string_view::npos) {
        out.push_back('/');
        out.append(trimControlsView(itu));
        out.push_back('-');
    }
    out.append(remark);
}

// What one import writes to the log about its entries (the records and the
// skipped entries): the first kMaxImportLogLines of them, then only a count, so
// that a big schedule full of bad lines cannot fill the disk.
class ImportLogLines {
  public:
    explicit ImportLogLines(DiagLog &log) : log_(log) {}
    void add(std::string_view line) {
        if (written_ < kMaxImportLogLines) {
            log_.write(line);
            ++written_;
        } else {
            ++omitted_;
        }
    }
    // "righe non scritte nel log: " + the count, when any were left out.
    void finish() {
        if (omitted_ > 0) log_.write("righe non scritte nel log: " + std::to_string(omitted_));
        omitted_ = 0;
    }

  private:
    DiagLog &log_;
    long long written_ = 0;
    long long omitted_ = 0;
};

std::size_t fieldSeparators(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), ';'));
}

// The line without its CRs (a CR LF already lost its CR in the reader).
std::string_view dropCr(std::string_view line, std::string &scratch) {
    if (line.find('\r') == std::string_view::npos) return line;
    scratch.clear();
    for (char c : line)
        if (c != '\r') scratch.push_back(c);
    return scratch;
}

}  // namespace

std::string fixWidth(std::string_view text, std::size_t width) {
    std::string out;
    appendFixed(out, text, width);
    return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
    return out;
}

std::string decimalMarkRule(std::string_view freq, char mark) {
    std::string out;
    appendFreq(out, freq, mark);
    return out;
}

std::string siteRule(std::string_view remark, std::string_view itu) {
    std::string out;
    appendSite(out, remark, itu);
    return out;
}

std::string trimControls(std::string_view s) {
    return std::string(trimControlsView(s));
}

bool utf8ToLatin1(std::string_view line, std::string &out) {
    // Most lines of a schedule are plain ASCII: nothing to convert, and the
    // word-wide test is far cheaper than the walk below.
    if (isAscii(line)) return false;
    // Validate first: only a line that is UTF-8 throughout is converted.
    bool multibyte = false;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(line[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        multibyte = true;
        i += len;
    }
    if (!multibyte) return false;

    out.clear();
    for (i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
        out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
        i += len;
    }
    return true;
}

ScheduleLineReader::ScheduleLineReader(const std::string &path) {
    if (int code = in_.open(path))
        throw IoError(code, "cannot open " + path + ": " + std::strerror(code));
    std::string_view line;
    if (in_.next(line)) header_.assign(line);
    separatorsBefore_ = fieldSeparators(header_);
}

bool ScheduleLineReader::next(std::string_view &text) {
    std::string_view line;
    if (!in_.next(line)) return false;
    text = dropCr(line, nocr_);
    if (utf8ToLatin1(text, latin_)) text = latin_;
    const std::size_t separators = fieldSeparators(text);
    cut_ = in_.lineUnended() && separators < separatorsBefore_;
    if (!cut_) separatorsBefore_ = separators;
    text = text.substr(0, std::min(text.size(), kShortText));
    return true;
}

static_assert(kRecordLength == kDatedRecordLength, "the dates follow an imported record");

bool convertLine(std::string_view line, char mark, std::string &out) {
    out.clear();
    std::string_view rest = line.substr(0, std::min(line.size(), kShortText));
    std::string_view freq = cutField(rest);
    std::string_view utc = cutField(rest);
    std::string_view days = cutField(rest);
    std::string_view itu = cutField(rest);
    std::string_view station = cutField(rest);
    std::string_view language = cutField(rest);
    std::string_view target = cutField(rest);
    std::string_view remarks = cutField(rest);
    cutField(rest);  // the power, not kept
    std::string_view start = cutField(rest);
    std::string_view stop = cutField(rest);

    appendFreq(out, freq, mark);
    if (out.size() > kFreqWidth) {
        out.clear();
        return false;
    }
    out.insert(0, kFreqWidth - out.size(), ' ');
    out.push_back(' ');
    appendFixed(out, station, kStationWidth);
    appendFixed(out, utc, kUtcWidth);
    appendFixed(out, days, kDaysWidth);
    appendFixed(out, language, kLanguageWidth);
    appendFixed(out, target, kTargetWidth);
    appendFixed(out, itu, kItuWidth);
    std::size_t at = out.size();
    appendSite(out, remarks, itu);
    std::size_t sitelen = out.size() - at;
    if (sitelen > kRemarksWidth)
        out.resize(at + kRemarksWidth);
    else
        out.append(kRemarksWidth - sitelen, ' ');
    appendDates(out, start, stop);
    return true;
}

std::string shrinkMessage(long long records, long long previous) {
    return "The new station database would hold " + std::to_string(records) +
           " records, fewer than half of the " + std::to_string(previous) +
           " records of the one it replaces.";
}

std::string shrinkQuestion(const ImportResult &refused) {
    return shrinkMessage(refused.records, refused.previousRecords) + " Import it anyway?";
}

std::string cutLastLineMessage(const std::string &schedulePath, const std::string &line) {
    return "The last line of " + schedulePath +
           " ends without its line end and gives no whole record: it was left out (" + line + ").";
}

long long countDatabaseRecords(const std::string &path) {
    LineReader in(kRawLineLimit);
    if (in.open(path) != 0) return 0;
    long long records = 0;
    std::string_view line;
    try {
        while (in.next(line))
            if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++records;
    } catch (const IoError &) {
        // What could be read is what the database holds for this purpose.
    }
    return records;
}

bool isImportTemporaryName(std::string_view name) {
    return isTemporaryNameOf(name, kDatabaseName);
}

int removeStaleTemporaries(const std::string &progdir, DiagLog &log) {
    const std::vector<std::string> removed =
        removeStaleTemporariesOf(progdir + std::string(kDatabaseName));
    for (const std::string &path : removed) log.write("rimosso file temporaneo: " + path);
    return static_cast<int>(removed.size());
}

ImportResult importSchedule(const std::string &schedulePath, DiagLog &log,
                            const std::string &progdir, const ImportOptions &options) {
    ImportResult result;
    ScheduleLineReader in(schedulePath);
    const std::string &header = in.header();

    // What is no schedule file is turned away before anything is written: its
    // lines would become records of garbage over the whole database.
    ScheduleJudge judge;
    if (!judge.start(scheduleFileStart(schedulePath), header)) {
        const ScheduleFileCheck verdict = judge.verdict();
        result.notSchedule = true;
        result.message = notScheduleMessage(schedulePath, verdict.reason);
        log.write("file non riconosciuto come palinsesto, dbase.lst non sostituito: " +
                  verdict.reason);
        return result;
    }

    const char mark = decimalMark();
    const std::string target = progdir + std::string(kDatabaseName);
    removeStaleTemporaries(progdir, log);
    std::string current;  // the line being converted
    current.reserve(kShortText + 1);
    {
        std::unique_ptr<AtomicFile> out;
        ImportLogLines logged(log);
        std::string record;
        record.reserve(kShortText + 1);
        bool reading = false;  // a failure while reading a line concerns the next one
        try {
            out = std::make_unique<AtomicFile>(target);
            for (;;) {
                reading = true;
                std::string_view text;
                if (!in.next(text)) break;
                reading = false;
                ++result.lines;
                current.assign(text);
                if (in.cut()) {
                    // A file cut short (a broken download, a full disk at the
                    // other end) ends in half a line.
                    result.cutLastLine = true;
                    result.cutLineText = current;
                    log.write("ultima linea incompleta, scartata: " + current);
                    continue;
                }
                judge.line(text);
                if (!convertLine(text, mark, record)) {
                    ++result.skipped;
                    logged.add("linea " + std::to_string(result.lines) +
                               " scartata, frequenza di oltre 7 caratteri: " + current);
                    continue;
                }
                out->writeLine(record);
                logged.add(record);
                ++result.records;
            }
            reading = false;
            logged.finish();
            const ScheduleFileCheck verdict = judge.verdict();
            if (!verdict.isSchedule) {
                out->discard();
                result.notSchedule = true;
                result.message = notScheduleMessage(schedulePath, verdict.reason);
                log.write("file non riconosciuto come palinsesto, dbase.lst non sostituito: " +
                          verdict.reason);
                return result;
            }
            result.previousRecords = countDatabaseRecords(target);
            if (!options.allowShrink && result.records * 2 < result.previousRecords) {
                out->discard();
                result.shrinkRefused = true;
                result.message = shrinkMessage(result.records, result.previousRecords);
                log.write("dbase.lst non sostituito: " + std::to_string(result.records) +
                          " record invece di " + std::to_string(result.previousRecords));
                return result;
            }
            out->commit();
            log.logImportDone();
            result.ok = true;
        } catch (const IoError &e) {
            logged.finish();
            if (out) out->discard();
            result.readFailed = reading;
            if (reading) {
                ++result.lines;
                current.clear();
            }
            result.failedLine = result.lines;
            result.failedText = current;
            result.error = e.code;
            result.reason = e.what();
            result.message = std::string(kImportFailedMessage) + ": " + result.reason;
            log.logImportLineError(result.lines, current, result.reason);
        }
    }
    in.close();

    // The database as it now stands: a missing one is logged by its open.
    DatabaseLines check;
    if (check.open(target, log)) check.close();
    return result;
}

bool convertSampleAtFirstStart(const std::string &progdir, bool firstStart, DiagLog &log) {
    if (!firstStart) return false;
    const std::string sample = progdir + std::string(kSampleScheduleName);
    struct stat st {};
    if (::stat((progdir + std::string(kDatabaseName)).c_str(), &st) == 0) return false;
    if (::stat(sample.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return importSchedule(sample, log, progdir).ok;
}

}  // namespace ondalis
