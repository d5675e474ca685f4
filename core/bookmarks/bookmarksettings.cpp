#include "bookmarks/bookmarksettings.h"

#include "base/inifile.h"
#include "base/textroutines.h"
#include "bookmarks/broadcasts.h"

namespace ondalis {

namespace {

constexpr const char *kSection = "Bookmarks";

}  // namespace

BookmarkSettings loadBookmarkSettings(const IniFile &ini) {
    BookmarkSettings s;
    if (const auto f = bookmarkFormatByName(ini.readString(kSection, "Format", ""))) s.format = *f;
    s.file = cutToShortText(ini.readString(kSection, "File", ""));
    const int32_t hours = ini.readInteger(kSection, "Hours", s.hours);
    if (hours >= 1 && hours <= kMaxBookmarkHours) s.hours = hours;
    const int32_t minutes = ini.readInteger(kSection, "Minutes", s.minutes);
    if (minutes >= 1 && minutes <= BookmarkSettings::kMaxMinutes) s.minutes = minutes;
    s.keepCurrent = ini.readBool(kSection, "Keep current", false) && !s.file.empty();
    return s;
}

void saveBookmarkSettings(IniFile &ini, const BookmarkSettings &s) {
    if (s == BookmarkSettings{} && !ini.sectionExists(kSection)) return;
    ini.writeString(kSection, "Format", bookmarkFormatName(s.format));
    ini.writeString(kSection, "File", s.file);
    ini.writeInteger(kSection, "Hours", s.hours);
    ini.writeBool(kSection, "Keep current", s.keepCurrent);
    ini.writeInteger(kSection, "Minutes", s.minutes);
}

}  // namespace ondalis
