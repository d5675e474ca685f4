// Shared text, number and file routines, and the process-wide values that every
// other module reads: the program directory and the decimal mark.
//
// Texts are std::string holding 8-bit (Latin-1) bytes. The number readers never
// reject malformed text: they read as far as they can. Only valint raises, on an
// integer overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Errors raised by the routines.

// An input/output error carrying the operating system's error number.
struct IoError : std::runtime_error {
    int code;
    IoError(int errcode, const std::string &what) : std::runtime_error(what), code(errcode) {}
};

// A 32-bit integer left its range (valint, power10 of the smallest integer).
struct IntOverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};

// A value outside what the system can report (utcbias).
struct RangeError : std::range_error {
    using std::range_error::range_error;
};

// Short texts: at most 255 characters where a value is cut.
constexpr std::size_t kShortText = 255;
std::string cut255(std::string s);

// Upper-cases the ASCII letters a to z only; every other byte stays.
std::string upcase(std::string s);
// Removes blanks (the space character only) from both ends / the right end.
std::string trim(std::string_view s);
std::string trimright(std::string_view s);

// Returns the text before the first delimiter and removes it and the delimiter
// from source; with no delimiter returns all of source and empties it.
std::string extractfield(std::string &source, char delimiter);
// The text without its leading blanks.
std::string skipblanks(std::string s);

// Reads a signed decimal integer ("+" or "-" allowed); throws IntOverflowError
// when the value leaves the 32-bit range.
int32_t valint(std::string_view s);
// Reads a decimal integer ignoring full stops; "-" allowed, "+" ends the scan;
// an overflow ends the scan silently.
int32_t texttoint(std::string_view s);
// Reads a decimal number with an optional exponent, in "." or the decimal mark.
double texttoreal(std::string_view s);
// 10 raised to n, by n successive multiplications (or divisions) of doubles.
double power10(int32_t n);
// A number in general format (up to 15 significant digits, no trailing zeros)
// with the decimal mark of the process: 5.5 or 5,5; 2 without decimals.
std::string generalfloattext(double value);
// Upper-case hexadecimal text without prefix, zero-filled to at least width.
std::string inttohexstr(uint32_t value, int width);
// 0 when the file opens for reading and writing, else the errno of the failure.
int canreadfile(const std::string &name);
// Minutes to add to local time to get UTC (Central Europe: -60, summer -120).
// Throws RangeError when the time zone cannot be read.
double utcbias();
// The current local time as "{HH:MM:SS.mmm} ".
std::string logtimestamp();
// The same text for a given time of day.
std::string logtimestampof(int h, int m, int s, int ms);
// Creates the last level of path when it does not exist; throws IoError when it
// cannot be created.
void ensuredir(const std::string &path);

// Long time format: "HH:MM:SS", 24 hours.
std::string longtimetext(int h, int m, int s);
// Reads H:MM or H:MM:SS (hours 0-23, minutes and seconds 0-59, surrounding blanks
// allowed) into a fraction of a day; nullopt when the text is not a time of day.
std::optional<double> readtimeofday(std::string_view s);

// Program directory: where every data file lives, always ending in "/".
const std::string &programdir();
void setprogramdir(std::string dir);
// ONDALIS_HOME when set, else the directory of the running executable
// (/proc/self/exe, falling back to argv0).
void initprogramdir(const char *argv0);

// Decimal mark of the user's number format, read once at start-up.
char decimalmark();
void setdecimalmark(char mark);
// Reads LC_NUMERIC of the user's locale; "." when it gives none.
void initdecimalmark();
