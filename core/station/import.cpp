#include "station/import.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/linereader.h"
#include "base/numbertext.h"
#include "base/posixlock.h"
#include "base/textroutines.h"
#include "station/recorddates.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// Raw schedule lines are read up to this many bytes: enough for 255 Latin-1
// characters written in UTF-8, with room for stray CRs.
constexpr std::size_t kRawLineLimit = 4096;
constexpr std::size_t kOutBuffer = 256 * 1024;
// Attempts at a temporary file that no other import takes away.
constexpr int kCreateAttempts = 16;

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

// Output file written through one buffer with plain write calls, so that every
// failure is seen with its errno.
class RecordFile {
  public:
    ~RecordFile() { discard(); }

    // Creates a new file of a unique name beside target and holds its write
    // lock until it is renamed or discarded: an import that finds the file
    // unlocked knows it is a stale one and removes it.
    void create(const std::string &target) {
        for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
            name_ = target + std::string(kTemporarySuffix);
            fd_ = ::mkstemp(name_.data());
            if (fd_ < 0) {
                int code = errno;
                name_.clear();
                throw IoError(code, "cannot create " + target);
            }
            // Between its creation and the lock another import may have taken
            // the file for a stale one: then it is that import's to remove.
            if (lockWholeFile(fd_) && stillNamed()) break;
            ::close(fd_);
            fd_ = -1;
            name_.clear();
        }
        if (fd_ < 0) throw IoError(EEXIST, "cannot create " + target);
        // mkstemp makes the file private; give it the mode of a file created
        // the ordinary way.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
        buf_.reserve(kOutBuffer);
    }

    void writeLine(std::string_view text) {
        if (buf_.size() + text.size() + 2 > kOutBuffer) flush();
        buf_.append(text).append("\r\n");
    }

    // Writes what is left and syncs; the file stays open and locked.
    void finish() {
        flush();
        if (::fsync(fd_) != 0) fail();
    }

    // Renames the finished file over target (still under its lock), then
    // closes it.
    void replace(const std::string &target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) fail();
        name_.clear();
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail();
    }

    // Deletes the file (a failed conversion), then closes it.
    void discard() {
        if (!name_.empty()) ::unlink(name_.c_str());
        name_.clear();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    void flush() {
        std::size_t done = 0;
        while (done < buf_.size()) {
            ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail();
            }
            done += static_cast<std::size_t>(n);
        }
        buf_.clear();
    }
    // The name still leads to the open file.
    bool stillNamed() const {
        struct stat byname {
        }, open{};
        return ::stat(name_.c_str(), &byname) == 0 && ::fstat(fd_, &open) == 0 &&
               byname.st_dev == open.st_dev && byname.st_ino == open.st_ino;
    }
    [[noreturn]] void fail() {
        int code = errno;
        throw IoError(code, std::string("error writing dbase.lst: ") + std::strerror(code));
    }

    int fd_ = -1;
    std::string name_;
    std::string buf_;
};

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

std::string notScheduleMessage(const std::string &schedulePath, long long skipped) {
    return schedulePath + " is not a schedule file: no line of it could be converted (" +
           std::to_string(skipped) + (skipped == 1 ? " line" : " lines") +
           " skipped). The station database is unchanged.";
}

bool isImportTemporaryName(std::string_view name) {
    const std::string prefix = std::string(kDatabaseName) + ".";
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size()))
        if (!isAsciiDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) return false;
    return true;
}

int removeStaleTemporaries(const std::string &progdir, DiagLog &log) {
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(progdir.c_str()), ::closedir);
    if (!dir) return 0;
    int removed = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        if (!isImportTemporaryName(entry->d_name)) continue;
        const std::string path = progdir + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A running import holds the lock of its temporary: that one stays.
        // The file is removed under the lock, so no import can take it meanwhile.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockWholeFile(fd) &&
            ::unlink(path.c_str()) == 0) {
            log.write("rimosso file temporaneo: " + path);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

ImportResult importSchedule(const std::string &schedulePath, DiagLog &log,
                            const std::string &progdir) {
    ImportResult result;
    LineReader in(kRawLineLimit);
    if (int code = in.open(schedulePath))
        throw IoError(code, "cannot open " + schedulePath + ": " + std::strerror(code));
    std::string_view line;
    in.next(line);  // the header line, not looked at

    const char mark = decimalMark();
    const std::string target = progdir + std::string(kDatabaseName);
    removeStaleTemporaries(progdir, log);
    std::string current;  // the line being converted
    current.reserve(kShortText + 1);
    {
        RecordFile out;
        ImportLogLines logged(log);
        std::string nocr, latin, record;
        record.reserve(kShortText + 1);
        bool reading = false;  // a failure while reading a line concerns the next one
        try {
            out.create(target);
            for (;;) {
                reading = true;
                if (!in.next(line)) break;
                reading = false;
                ++result.lines;
                std::string_view text = dropCr(line, nocr);
                if (utf8ToLatin1(text, latin)) text = latin;
                text = text.substr(0, std::min(text.size(), kShortText));
                current.assign(text);
                if (!convertLine(text, mark, record)) {
                    ++result.skipped;
                    logged.add("linea " + std::to_string(result.lines) +
                               " scartata, frequenza di oltre 7 caratteri: " + current);
                    continue;
                }
                out.writeLine(record);
                logged.add(record);
                ++result.records;
            }
            reading = false;
            if (result.records == 0) {
                // Nothing of the file is a broadcast: an empty database would
                // only hide the mistake.
                logged.finish();
                out.discard();
                result.noRecords = true;
                result.message = notScheduleMessage(schedulePath, result.skipped);
                log.write("nessun record convertito, dbase.lst non sostituito (" +
                          std::to_string(result.skipped) + " righe scartate)");
                in.close();
                return result;
            }
            out.finish();
            out.replace(target);
            logged.finish();
            log.logImportDone();
            result.ok = true;
        } catch (const IoError &e) {
            logged.finish();
            out.discard();
            if (reading) {
                ++result.lines;
                current.clear();
            }
            result.failedLine = result.lines;
            result.failedText = current;
            result.error = e.code;
            result.message = std::string(kImportFailedMessage);
            log.logImportLineError(result.lines, current);
        }
    }
    in.close();

    // The database as it now stands: a missing one is logged by its open.
    DatabaseLines check;
    if (check.open(target, log)) check.close();
    return result;
}

}  // namespace ondalis
