// The bookmark export's settings, section "Bookmarks" of ondalis.ini: the last
// format, file and stretch of the export window, and "keep it current", which
// rewrites the file every few minutes with what is on the air then (off unless
// ticked).
#pragma once

#include <string>

#include "bookmarks/bookmarkformats.h"

namespace ondalis {

class IniFile;

struct BookmarkSettings {
    static constexpr int kDefaultMinutes = 10;
    static constexpr int kMaxMinutes = 1440;
    static constexpr int kDefaultHours = 3;

    BookmarkFormat format = BookmarkFormat::Gqrx;  // Format: gqrx, sdrpp, openwebrx, csv
    std::string file;                              // File
    int hours = kDefaultHours;                     // Hours: "on the air in the next N hours"
    bool keepCurrent = false;                      // Keep current
    int minutes = kDefaultMinutes;                 // Minutes: how often it is rewritten

    bool operator==(const BookmarkSettings &) const = default;
};

// Reads the section; a missing or damaged value (an unknown format, hours
// outside 1 to 24, minutes outside 1 to 1440) gives its default. "Keep current"
// without a file is off.
BookmarkSettings loadBookmarkSettings(const IniFile &ini);

// Writes the section. A file without the section gets it only when the
// settings differ from the defaults, so that without an export the file stays
// as it was.
void saveBookmarkSettings(IniFile &ini, const BookmarkSettings &s);

}  // namespace ondalis
