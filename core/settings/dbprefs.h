// What the database preferences window computes: the time-shift texts, the last
// update of the station database, the schedule text of the preview. The window
// only shows these.
#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbertext.h"

namespace ondalis {

// ---- time shift ---------------------------------------------------------------

// The time-shift field's text of a zone offset in hours (generalFloatText).
inline std::string zoneOffsetText(double zoneoffset) {
    return generalFloatText(zoneoffset);
}

// The up-down's range of whole hours.
inline constexpr int kTimeShiftMin = -12;
inline constexpr int kTimeShiftMax = 12;

// The up-down about to step: the field becomes the up-down's position before the
// step plus the fractional part of the absolute value of the field's number
// (textToReal), in general format. A field of 5.5 with the position at 2 gives
// 2.5.
std::string timeShiftStep(int position, std::string_view field);

// ---- the download address ----------------------------------------------------------

// What DB Setup's URL field shows at start-up: the schedule address the user
// set (kept in ondalis.ini), or the field's own first text while the schedule
// address is still the built-in one.
std::string downloadFieldAddress(const std::string &scheduleAddress,
                                 const std::string &fieldDefault);

// ---- last update ----------------------------------------------------------------

// The date of a local time in the user's short date format.
using ShortDateFormat = std::function<std::string(const std::tm &local)>;
// The C library's short date of the user's locale (strftime "%x").
std::string shortDateText(const std::tm &local);

// "Last update: " + the file's modification date (short date format) + "  " +
// its time (HH:MM:SS), or "No file" when there is no such file.
std::string lastUpdateText(const std::string &path,
                           const ShortDateFormat &shortdate = shortDateText);

// ---- schedule text ----------------------------------------------------------------

// The lines of a text as a memo holds them: lines end with CR LF, LF or a lone
// CR; a line end at the very end makes no extra empty line.
std::vector<std::string> splitLines(std::string_view text);

// The name of a downloaded schedule, in the program directory.
inline constexpr std::string_view kDownloadFile = "Taludbase.csv";

// The most of a file the preview loads; a longer file shows its beginning. A
// season's schedule (under a megabyte) shows whole; the preview of a body near
// the download's bound stays small in the window.
inline constexpr std::size_t kMaxPreviewBytes = 2u << 20;
struct PreviewText {
    std::string text;        // the bytes read (Latin-1)
    bool truncated = false;  // the file is longer than what was read
};
// Reads up to maxbytes of a file for the preview. Throws IoError when the file
// cannot be opened or read.
PreviewText readPreview(const std::string &path, std::size_t maxbytes = kMaxPreviewBytes);

}  // namespace ondalis
