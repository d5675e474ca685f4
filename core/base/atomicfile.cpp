#include "base/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "base/errors.h"
#include "base/posixlock.h"

namespace ondalis {

namespace {

constexpr std::size_t kBuffer = 256 * 1024;
// Attempts at a temporary that no other writer's clean-up takes away.
constexpr int kCreateAttempts = 16;

// The process's umask, read without changing it (umask(0) and back would let
// another thread create a file with no mask meanwhile).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        unsigned mask = 0;
        if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string directoryOf(const std::string &path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string &path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A target that is a symbolic link is written where the link leads, so that
// the link stays.
std::string resolvedTarget(const std::string &path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), std::free);
    return real ? std::string(real.get()) : path;
}

void syncDirectory(const std::string &dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The new file is in place either way; this only makes the rename durable.
    ::fsync(fd);
    ::close(fd);
}

// The name still leads to the open file.
bool stillNamed(const std::string &name, int fd) {
    struct stat byname {
    }, open{};
    return ::stat(name.c_str(), &byname) == 0 && ::fstat(fd, &open) == 0 &&
           byname.st_dev == open.st_dev && byname.st_ino == open.st_ino;
}

}  // namespace

std::string fileErrorText(std::string_view what, const std::string &path, int code) {
    return std::string(what) + " " + path + ": " + std::strerror(code);
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    const std::string target = resolvedTarget(path_);
    // What a killed writer of this file left is taken away first, so that a
    // finished save leaves no temporary beside its file.
    removeStaleTemporariesOf(target);
    for (int attempt = 0; attempt < kCreateAttempts && fd_ < 0; ++attempt) {
        temp_ = target + std::string(kTemporarySuffix);
        fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            const int code = errno;
            temp_.clear();
            throw IoError(code, fileErrorText("Cannot create", path_, code));
        }
        // Between its creation and the lock another writer's clean-up may have
        // taken the file for a stale one: then it is that writer's to remove.
        if (lockWholeFile(fd_) && stillNamed(temp_, fd_)) break;
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        temp_.clear();
        throw IoError(EEXIST, fileErrorText("Cannot create", path_, EEXIST));
    }
    // mkstemp makes the file private; give it the mode of the file it
    // replaces, or that of a file created the ordinary way.
    struct stat st {};
    const mode_t mode =
        ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    ::fchmod(fd_, mode);
    buf_.reserve(kBuffer);
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0) throw IoError(EBADF, fileErrorText("Cannot write", path_, EBADF));
    if (buf_.size() + bytes.size() > kBuffer) flush();
    if (bytes.size() >= kBuffer) {
        buf_.assign(bytes);
        flush();
    } else {
        buf_.append(bytes);
    }
}

void AtomicFile::writeLine(std::string_view text) {
    if (buf_.size() + text.size() + 2 > kBuffer) flush();
    write(text);
    write("\r\n");
}

void AtomicFile::flush() {
    std::size_t done = 0;
    while (done < buf_.size()) {
        const ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    buf_.clear();
}

void AtomicFile::commit() {
    if (fd_ < 0) throw IoError(EBADF, fileErrorText("Cannot write", path_, EBADF));
    flush();
    if (::fsync(fd_) != 0) fail("Cannot write", errno);
    // Renamed while still open and locked, so no clean-up takes it meanwhile.
    const std::string target = resolvedTarget(path_);
    if (::rename(temp_.c_str(), target.c_str()) != 0) fail("Cannot write", errno);
    temp_.clear();
    const int fd = fd_;
    fd_ = -1;
    committed_ = true;
    ::close(fd);  // the data is on disk already: fsync reported any failure
    syncDirectory(directoryOf(target));
}

void AtomicFile::discard() noexcept {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buf_.clear();
}

void AtomicFile::fail(const char *what, int code) {
    discard();
    throw IoError(code, fileErrorText(what, path_, code));
}

void writeFileAtomically(const std::string &path, std::string_view content) {
    AtomicFile out(path);
    out.write(content);
    out.commit();
}

bool isTemporaryNameOf(std::string_view name, std::string_view targetName) {
    if (name.size() != targetName.size() + kTemporarySuffix.size() ||
        name.substr(0, targetName.size()) != targetName || name[targetName.size()] != '.')
        return false;
    for (char c : name.substr(targetName.size() + 1))
        if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

std::vector<std::string> removeStaleTemporariesOf(const std::string &path) {
    std::vector<std::string> removed;
    const std::string target = resolvedTarget(path);
    const std::string dirname = directoryOf(target);
    const std::string name = fileNameOf(target);
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(dirname.c_str()), ::closedir);
    if (!dir) return removed;
    const std::string prefix = dirname == "/" ? "/" : dirname + "/";
    while (const dirent *entry = ::readdir(dir.get())) {
        if (!isTemporaryNameOf(entry->d_name, name)) continue;
        const std::string temp = prefix + entry->d_name;
        const int fd = ::open(temp.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A writer at work holds the lock of its temporary: that one stays. The
        // file is removed under the lock, so no writer can take it meanwhile.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockWholeFile(fd) &&
            ::unlink(temp.c_str()) == 0)
            removed.push_back(temp);
        ::close(fd);
    }
    return removed;
}

}  // namespace ondalis
