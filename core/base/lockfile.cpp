#include "base/lockfile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "base/posixlock.h"

namespace ondalis {

LockFile::~LockFile() {
    release();
}

bool LockFile::acquire(const std::string &dir) {
    release();
    heldElsewhere_ = false;
    path_ = dir + "locka.lkk";
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (!lockWholeFile(fd)) {
        // Held: EAGAIN or EACCES; any other error is a file system without locks.
        heldElsewhere_ = errno == EAGAIN || errno == EACCES;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void LockFile::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the file gives the lock up
    fd_ = -1;
}

}  // namespace ondalis
