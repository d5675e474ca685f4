// The reception log in ADIF 3.1's ADI form (.adi), the exchange format of
// logging programs, and in CSV.
//
// A record per entry: QSO_DATE and TIME_ON (UTC), FREQ in MHz, SWL "Y" (a
// short-wave listener's report), the station in CALL (the field every logging
// program shows in its list and takes as the record's name; a broadcaster has
// no call sign, and its name is what the listener logs it by), the SINPO in
// RST_RCVD (the report of the signal as it was received), the notes in
// COMMENT (NOTES when they hold a line break), the receiver and antenna in
// MY_RIG and MY_ANTENNA, the distance in DISTANCE (km), and what ADIF has no
// field for in application-defined fields: APP_ONDALIS_LANGUAGE, _ITU,
// _TARGET, _SITE, _PLACE, _WRITTEN, _CHANGED. Empty fields are left out.
//
// Each field is "<NAME:LENGTH>value", LENGTH the value's length in bytes.
// Texts are written in UTF-8, as logging programs read them: ADI has no field
// type of its own for other scripts, and a count of bytes is exact whatever a
// reader takes a character to be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "log/logentry.h"

namespace ondalis {

// ADI files larger than this are refused: no log is anywhere near it.
inline constexpr std::size_t kMaxAdifBytes = 64u << 20;

struct AdifField {
    std::string name;  // upper case
    std::string value;
};
struct AdifRecord {
    std::vector<AdifField> fields;
    std::size_t offset = 0;  // of its first field, from the start of the file
    const AdifField *field(std::string_view name) const;
};

struct AdifParse {
    bool ok = false;
    std::string message;  // the first fault, naming its record
    std::vector<AdifField> header;
    std::vector<AdifRecord> records;
};
// Reads an ADI text: an optional header (any text not starting with "<", up to
// <EOH>), then data-specifiers "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>" with
// their values, each record closed by <EOR>; text between them is skipped.
// Refused: a tag that is not one, a value running past the end, a record
// without its <EOR>, a text larger than kMaxAdifBytes.
AdifParse parseAdif(std::string_view text);

// The ADI text of the entries: a header (created, in UTC, "YYYYMMDD HHMMSS",
// from createdUtc) and a record per entry.
std::string adifText(const std::vector<LogEntry> &entries, std::string_view createdUtc);

struct AdifImport {
    bool ok = false;
    std::string message;
    std::vector<LogEntry> entries;
};
// The entries of an ADI text; refused as a whole (no entries) on the first
// record that cannot be read or lacks QSO_DATE, TIME_ON or FREQ, or holds a
// date, time, frequency, SINPO or distance that is not one; the message names
// the record by its number and where it begins. Texts that are not UTF-8 are
// read as Latin-1.
AdifImport adifEntries(std::string_view text);

// The entries as CSV: UTF-8 without a byte-order mark, a header line, CR LF,
// fields holding a comma, a quote or a line break quoted (quotes doubled).
std::string csvText(const std::vector<LogEntry> &entries);
// The heading of csvText.
extern const char *const kLogCsvHeading;

}  // namespace ondalis
