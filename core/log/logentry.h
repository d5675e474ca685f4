// One entry of the reception log: what the listener heard, when and on what
// frequency, with the signal report and notes. Texts are UTF-8: the log is the
// listener's own writing, names in any script included. Times are UTC, written
// "YYYY-MM-DD HH:MM:SS" so that they sort as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondalis {

struct LogEntry {
    int64_t id = 0;   // the store's number; 0 before it is written
    std::string utc;  // when it was heard
    int64_t freqHz = 0;
    std::string station;
    std::string language;
    std::string itu;
    std::string target;
    std::string site;   // the transmitter site, when the listener's place was known
    std::string place;  // the listener's place (a city, or "LAT,LON")
    std::optional<double> distanceKm;
    std::string sinpo;  // see isValidSinpo
    std::string notes;
    std::string receiver;
    std::string antenna;
    std::string written;  // when the entry was first written
    std::string changed;  // when it was last changed

    // Everything but the store's number and its two time stamps.
    bool sameReception(const LogEntry &o) const;
};

// The fields that make two entries the same reception, so that an import does
// not add it twice: the time heard, the frequency and the station.
bool isDuplicateOf(const LogEntry &a, const LogEntry &b);

// A SINPO report: empty, or one to five characters, each a grade "1" to "5"
// or "-" for one not given, at least one of them a grade ("45434", "454",
// "4-4").
bool isValidSinpo(std::string_view text);

// A frequency in kHz as typed or as the grid shows it (" 6070", "9420.5",
// "9420,5"), at most three decimals, above 0 and up to 1,000,000,000 kHz: in
// Hz. none when it is not one.
std::optional<int64_t> parseKhz(std::string_view text);
// In kHz without trailing zeros: 6070000 -> "6070", 9420500 -> "9420.5".
std::string khzText(int64_t hz);
// In MHz, at least three decimals: 6070000 -> "6.070", 9420500 -> "9.4205".
std::string mhzText(int64_t hz);
// A frequency in MHz (ADIF's FREQ) in Hz; none when it is not a number or
// finer than 1 Hz.
std::optional<int64_t> parseMhz(std::string_view text);

// "YYYY-MM-DD HH:MM:SS" from "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" (a "T"
// in place of the blank and a closing "Z" are read too); none when it is not a
// valid date and time.
std::optional<std::string> parseUtcText(std::string_view text);
// The UTC time of seconds since the epoch, and of now.
std::string utcText(int64_t epochSeconds);
std::string utcNowText();

// Whether text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);
// Text of the user (UTF-8 when it is, else Latin-1) as UTF-8.
std::string asUtf8(std::string_view text);

}  // namespace ondalis
