#include "bookmarks/bookmarkfile.h"

#include "base/atomicfile.h"

namespace ondalis {

BookmarkFileResult writeBookmarkFile(const std::string &path, BookmarkFormat f,
                                     const std::vector<Broadcast> &broadcasts) {
    const std::vector<Bookmark> bookmarks = makeBookmarks(broadcasts, bookmarkJoinOf(f));
    // A file kept current is written again and again: what a writer killed
    // halfway left beside it goes first.
    removeStaleTemporariesOf(path);
    writeFileAtomically(path, bookmarkText(f, bookmarks));
    return {broadcasts.size(), bookmarks.size()};
}

std::string bookmarkResultText(const BookmarkFileResult &r, const std::string &file) {
    return std::to_string(r.bookmarks) + (r.bookmarks == 1 ? " bookmark (" : " bookmarks (") +
           std::to_string(r.broadcasts) + (r.broadcasts == 1 ? " broadcast)" : " broadcasts)") +
           " written to " + file;
}

}  // namespace ondalis
