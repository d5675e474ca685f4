#include "base/fileroutines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"

namespace ondalis {

int canReadFile(const std::string &name) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

void ensureDir(const std::string &path) {
    if (path.empty()) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return;  // exists (a file is left alone too)
    if (errno != ENOENT) return;
    // Only the last level is created: with its parent missing nothing happens.
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    const auto slash = trimmed.rfind('/');
    const std::string parent = slash == std::string_view::npos
                                   ? std::string(".")
                                   : std::string(trimmed.substr(0, slash == 0 ? 1 : slash));
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        const int err = errno;
        throw IoError(err, "Cannot create directory " + path + ": " + std::strerror(err));
    }
}

}  // namespace ondalis
