// Small file checks: whether a file opens, creating a directory level.
#pragma once

#include <string>

namespace ondalis {

// 0 when the file opens for reading and writing, else the errno of the failure.
int canReadFile(const std::string &name);
// Creates the last level of path when it does not exist; throws IoError when it
// cannot be created.
void ensureDir(const std::string &path);

}  // namespace ondalis
