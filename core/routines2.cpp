/*
 * Converts between texts and numbers, handles paths and clock times, and holds two process-wide
 * values, the program directory and the decimal mark. The init functions set these from the
 * environment; the setters can replace them later. texttoreal and generalfloattext follow the mark
 * in force at the time of the call. The values are plain globals without a lock, so they should be
 * set before other threads read them. The integer readers stop at the first character they cannot
 * use and return what they have so far.
 */
#include "routines2.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// Held in 64 bits so that the readers below can form a value beyond the 32-bit range and compare
// it without overflowing.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

std::string g_programdir = "./";
char g_decimalmark = '.';

// Compares character codes directly, so neither the locale nor a byte above 127 matters, as it
// could with the library's isdigit.
bool isdigit8(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string cut255(std::string s) {
    if (s.size() > kShortText) s.resize(kShortText);
    return s;
}

std::string upcase(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A text of blanks only gives an empty result; tabs and line ends are kept.
std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string trimright(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    return std::string(s.substr(0, last + 1));
}

std::string extractfield(std::string &source, char delimiter) {
    const auto p = source.find(delimiter);
    std::string field;
    if (p == std::string::npos) {
        // The swap empties source without a copy, so a caller looping over fields gets the last
        // one whole and then finds source empty.
        field.swap(source);
    } else {
        field = source.substr(0, p);
        source.erase(0, p + 1);
    }
    return field;
}

std::string skipblanks(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    s.erase(0, first);
    return s;
}

int32_t valint(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    s.remove_prefix(first);
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int64_t value = 0;
    for (char c : s) {
        if (!isdigit8(c)) break;
        // The range test is made on the character code before '0' is taken off.
        const int64_t step = value * 10 + static_cast<unsigned char>(c);
        // Because the code of '0' is 48, the limit lies 48 below the 32-bit maximum: 2147483599 is
        // still read (2147483590 + 57 = 2147483647), while 2147483600 throws.
        if (step > kMaxInt) throw IntOverflowError("Integer overflow");
        value = step - '0';
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t texttoint(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    s.remove_prefix(first);
    bool negative = false;
    if (s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int64_t value = 0;
    for (char c : s) {
        // Full stops are passed over as digit grouping would be: "1.234" gives 1234.
        if (c == '.') continue;
        if (!isdigit8(c)) break;
        const int64_t step = value * 10 + static_cast<unsigned char>(c);
        // The digit that would overflow is dropped and the value so far stands: "2147483600" gives
        // 214748360.
        if (step > kMaxInt) break;
        value = step - '0';
    }
    return static_cast<int32_t>(negative ? -value : value);
}

double power10(int32_t n) {
    // The smallest integer has no positive counterpart, so -n in the loop below would overflow.
    if (n == std::numeric_limits<int32_t>::min()) throw IntOverflowError("Integer overflow");
    double value = 1.0;
    if (n > 0) {
        // Once infinite the product stays infinite: stop there.
        for (int32_t i = 0; i < n && value != std::numeric_limits<double>::infinity(); ++i)
            value *= 10.0;
    } else {
        // Once the value has underflowed to zero further divisions change nothing, so a large
        // negative n ends early.
        for (int32_t i = 0; i < -n && value != 0.0; ++i) value /= 10.0;
    }
    return value;
}

// Normalises the text first, then splits it at the decimal mark and at "E". With "1.5E2" the whole
// part is "1", the fraction "5" and the exponent "2": 1 + 5/10 = 1.5, times 100 gives 150.
double texttoreal(std::string_view text) {
    if (text.empty()) return 0.0;
    std::string s = upcase(std::string(text));
    if (s.front() == 'E') return 0.0;
    s = skipblanks(std::move(s));
    const char d = g_decimalmark;
    // Only the first full stop is turned into the mark, so both spellings take the same path from
    // here on.
    if (const auto dot = s.find('.'); dot != std::string::npos) s[dot] = d;
    std::size_t keep = 0;
    while (keep < s.size()) {
        const char c = s[keep];
        if (!(isdigit8(c) || c == '+' || c == '-' || c == 'E' || c == d)) break;
        ++keep;
    }
    s.resize(keep);
    if (s.empty()) return 0.0;
    if (s.find(d) == std::string::npos) {
        // "5E3" becomes "5.E3" (with the mark in force). Without it the split at the mark would
        // leave "E3" in the whole part, where each character is counted as a digit.
        if (const auto e = s.find('E'); e != std::string::npos) s.insert(e, 1, d);
    }
    std::string rest = s;
    std::string ipart = extractfield(rest, d);
    // The sign is kept apart because the whole part alone can lose it: "-0.5" has the whole part 0
    // and must still come out negative.
    bool negative = false;
    if (!ipart.empty() && (ipart.front() == '-' || ipart.front() == '+')) {
        negative = ipart.front() == '-';
        ipart.erase(0, 1);
    }
    double value = 0.0;
    for (char c : ipart) value = value * 10.0 + (static_cast<unsigned char>(c) - 48);
    std::string fraction = extractfield(rest, 'E');
    const std::string &exponent = rest;
    for (std::size_t k = 0; k < fraction.size(); ++k)
        value +=
            (static_cast<unsigned char>(fraction[k]) - 48) / power10(static_cast<int32_t>(k + 1));
    if (!exponent.empty()) value = power10(texttoint(exponent)) * value;
    return negative ? -value : value;
}

std::string generalfloattext(double value) {
    char buf[64];
    // to_chars ignores the locale and writes a full stop, which the loop below replaces. It adds
    // no terminating zero, so the text is built from the returned end pointer; on an error it is
    // empty.
    const auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, ec == std::errc() ? ptr : buf);
    for (char &c : s)
        if (c == '.') c = decimalmark();
    return s;
}

std::string inttohexstr(uint32_t value, int width) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    // Zero yields no digits here, so its text comes from the filling alone: width 4 gives "0000",
    // width 0 an empty text. A value wider than width keeps all its digits.
    while (value != 0) {
        s.insert(s.begin(), kDigits[value & 0xF]);
        value >>= 4;
    }
    if (width > 0 && s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return cut255(std::move(s));
}

int canreadfile(const std::string &name) {
    // Without O_CREAT a missing file is reported, not created. Asking for write access as well
    // makes a read-only file fail for an ordinary user.
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

double utcbias() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        throw RangeError("Time zone information not available");
    // tm_gmtoff counts seconds east of UTC, hence the minus sign: 3600 gives -60.
    return -static_cast<double>(local.tm_gmtoff) / 60.0;
}

std::string logtimestampof(int h, int m, int s, int ms) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%02d:%02d:%02d.%03d} ", h, m, s, ms);
    return buf;
}

std::string logtimestamp() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    // The division cuts instead of rounding, so the milliseconds never reach 1000.
    return logtimestampof(local.tm_hour, local.tm_min, local.tm_sec,
                          static_cast<int>(ts.tv_nsec / 1000000));
}

void ensuredir(const std::string &path) {
    if (path.empty()) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return;  // exists (a file is left alone too)
    // Any failure other than "not found", such as a parent that may not be searched, ends the call
    // quietly.
    if (errno != ENOENT) return;
    // Only the last level is created: with its parent missing nothing happens.
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    // The parent is worked out from the path without its closing slashes: "Data/" gives ".",
    // "/a/b/" gives "/a", and "/x" gives "/".
    const auto slash = trimmed.rfind('/');
    const std::string parent = slash == std::string_view::npos
                                   ? std::string(".")
                                   : std::string(trimmed.substr(0, slash == 0 ? 1 : slash));
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // EEXIST is accepted because another process may have created the directory since the check
    // above.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        // Saved at once, since building the message may change errno.
        const int err = errno;
        throw IoError(err, "Cannot create directory " + path + ": " + std::strerror(err));
    }
}

std::string longtimetext(int h, int m, int s) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

std::optional<double> readtimeofday(std::string_view text) {
    const std::string s = trim(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (true) {
        if (count == 3) return std::nullopt;
        std::size_t digits = 0;
        int v = 0;
        // Up to three digits are taken so that a third one is noticed and refused below, instead
        // of being left for the colon test.
        while (i < s.size() && isdigit8(s[i]) && digits < 3) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        // This also refuses an empty part, as in "7:" or ":30".
        if (digits == 0 || digits > 2) return std::nullopt;
        parts[count++] = v;
        if (i == s.size()) break;
        if (s[i] != ':') return std::nullopt;
        ++i;
    }
    if (count < 2) return std::nullopt;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    // "7:05" has no seconds, so they stay 0: (25200 + 300) / 86400, about 0.295.
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

const std::string &programdir() {
    return g_programdir;
}

void setprogramdir(std::string dir) {
    if (dir.empty()) dir = "./";
    // Callers append file names directly to the directory, so the closing slash must be there; the
    // line above ensures that back() has a character to look at.
    if (dir.back() != '/') dir += '/';
    g_programdir = std::move(dir);
}

void initprogramdir(const char *argv0) {
    if (const char *home = std::getenv("ONDALIS_HOME"); home && *home) {
        setprogramdir(home);
        return;
    }
    std::string exe;
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        // readlink writes no terminating zero, so the length it returns marks the end of the path.
        exe.assign(buf, static_cast<std::size_t>(n));
    } else if (argv0 && *argv0) {
        if (char *real = ::realpath(argv0, nullptr)) {
            exe = real;
            // realpath allocated this buffer with malloc, so it is released with free once copied.
            std::free(real);
        } else {
            exe = argv0;
        }
    }
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos)
        setprogramdir("./");
    else
        setprogramdir(exe.substr(0, slash + 1));
}

char decimalmark() {
    return g_decimalmark;
}

void setdecimalmark(char mark) {
    g_decimalmark = mark;
}

void initdecimalmark() {
    char mark = '.';
    // A locale object of its own: the process's global locale stays untouched.
    if (locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        const char *radix = ::nl_langinfo_l(RADIXCHAR, loc);
        // The mark is a single char, so a radix of several bytes is passed over and the full stop
        // stays.
        if (radix && radix[0] != '\0' && radix[1] == '\0') mark = radix[0];
        ::freelocale(loc);
    }
    g_decimalmark = mark;
}
