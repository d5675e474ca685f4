// LockFile: locka.lkk in the program directory, held under a POSIX write lock for
// the run. The copy that holds it is the one that serves the frequency server.
#pragma once

#include <string>

namespace ondalis {

class LockFile {
  public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // Creates dir + "locka.lkk" when missing and takes its write lock. Returns
    // false when another process holds it or the file cannot be created.
    bool acquire(const std::string &dir);
    // Gives the lock up and closes the file; errors are ignored.
    void release();
    bool held() const { return fd_ >= 0; }
    // The last acquire found the lock held by another open of the file:
    // another copy of the program runs in the same directory.
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::string &path() const { return path_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string path_;
};

}  // namespace ondalis
