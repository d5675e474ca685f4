#include "bookmarks/bookmarkfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"

namespace ondalis {

namespace {

[[noreturn]] void cannotWrite(const std::string &path, int code) {
    throw IoError(code, "cannot write bookmarks to " + path + ": " + std::strerror(code));
}

// The text into a temporary file beside path, flushed to the disk, then
// renamed over path.
void replaceFile(const std::string &path, const std::string &text) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) cannotWrite(path, errno);
    // mkstemp makes the file private; give it the mode of a file created the
    // ordinary way.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    int code = 0;
    for (std::size_t done = 0; done < text.size() && code == 0;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n >= 0)
            done += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            code = errno;
    }
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (code != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        cannotWrite(path, code);
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        cannotWrite(path, code);
    }
}

}  // namespace

BookmarkFileResult writeBookmarkFile(const std::string &path, BookmarkFormat f,
                                     const std::vector<Broadcast> &broadcasts) {
    const std::vector<Bookmark> bookmarks = makeBookmarks(broadcasts, bookmarkJoinOf(f));
    replaceFile(path, bookmarkText(f, bookmarks));
    return {broadcasts.size(), bookmarks.size()};
}

}  // namespace ondalis
