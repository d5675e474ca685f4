// The bookmark files of SDR programs, written from bookmarks:
//
//  - Gqrx's bookmarks.csv: the tag lines ("# Tag name" heading, then
//    "name; #rrggbb"), an empty line, the heading "# Frequency ; Name ;
//    Modulation ; Bandwidth; Tags", then one line a bookmark: Hz; name;
//    modulation; bandwidth in Hz; tags joined by ",". Gqrx splits lines at ";"
//    and tags at ",", so names hold neither ";" nor, in tags, ","; the time goes
//    into the name.
//  - SDR++'s frequency manager list, as its Import button reads it: a JSON
//    object {"bookmarks": {name: {"frequency", "bandwidth", "mode"}}}, Hz,
//    the mode as the manager's number (AM 2, USB 4, LSB 6). Names are its keys:
//    each is made unique, the time in it.
//  - OpenWebRX's bookmarks.json: a JSON list of {"name", "frequency",
//    "modulation"} (Hz, "am", "usb", "lsb"), plus "description" (languages,
//    targets, days), which versions that show it read. It keeps one bookmark a
//    frequency: its file is written from bookmarks joined by frequency.
//  - A plain CSV file in UTF-8 with a header line, fields quoted where needed,
//    the times in a field of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/bookmarklist.h"

namespace ondalis {

enum class BookmarkFormat { Gqrx, Sdrpp, OpenWebRx, Csv };

// "gqrx", "sdrpp", "openwebrx", "csv".
std::string_view bookmarkFormatName(BookmarkFormat f);
std::optional<BookmarkFormat> bookmarkFormatByName(std::string_view name);
inline constexpr BookmarkFormat kBookmarkFormats[] = {
    BookmarkFormat::Gqrx, BookmarkFormat::Sdrpp, BookmarkFormat::OpenWebRx, BookmarkFormat::Csv};
// The name a user reads ("Gqrx (bookmarks.csv)"), and the usual file name.
std::string_view bookmarkFormatCaption(BookmarkFormat f);
std::string_view bookmarkFormatFileName(BookmarkFormat f);

// How the format joins the broadcasts of one frequency.
BookmarkJoin bookmarkJoinOf(BookmarkFormat f);

std::string gqrxBookmarks(const std::vector<Bookmark> &bookmarks);
std::string sdrppBookmarks(const std::vector<Bookmark> &bookmarks);
std::string openWebRxBookmarks(const std::vector<Bookmark> &bookmarks);
std::string csvBookmarks(const std::vector<Bookmark> &bookmarks);

// The file text of bookmarks (joined as bookmarkJoinOf(f) says) in format f.
std::string bookmarkText(BookmarkFormat f, const std::vector<Bookmark> &bookmarks);

// A JSON string literal of UTF-8 text, quotes included: '"', '\\' and the
// control characters escaped.
std::string jsonString(std::string_view utf8);

// The colour of the n-th tag of a Gqrx file, "#rrggbb".
std::string gqrxTagColor(std::size_t n);

}  // namespace ondalis
