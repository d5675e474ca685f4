// Writing a bookmark file: the text of its format put in place whole, so that
// an SDR program reading the file (some read it again whenever it changes)
// never sees half of it, and a file that cannot be written leaves the previous
// one as it was.
#pragma once

#include <string>
#include <vector>

#include "bookmarks/bookmarkformats.h"
#include "bookmarks/broadcasts.h"

namespace ondalis {

// What a written bookmark file holds.
struct BookmarkFileResult {
    std::size_t broadcasts = 0;
    std::size_t bookmarks = 0;  // entries of the file
};

// Writes the bookmarks of broadcasts to path in format f, by way of an
// AtomicFile. Throws IoError ("Cannot write PATH: reason", "Cannot create PATH:
// reason") when the file cannot be written; the file at path is then the one
// that was there before.
BookmarkFileResult writeBookmarkFile(const std::string &path, BookmarkFormat f,
                                     const std::vector<Broadcast> &broadcasts);

// What a write made: "12 bookmarks (15 broadcasts) written to FILE".
std::string bookmarkResultText(const BookmarkFileResult &r, const std::string &file);

}  // namespace ondalis
