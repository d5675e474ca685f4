// Whole-file write locks shared by the log and the lock file.
#pragma once

namespace ondalis {

// Takes a write lock on the whole file open on fd without waiting. The lock
// belongs to the open file (not the process), so it conflicts with any other
// open of the same file, in this process or another, and closing another
// descriptor of the file does not drop it. Returns false when it is held elsewhere.
bool lockWholeFile(int fd);

}  // namespace ondalis
