// The program directory, set once at start-up.
#pragma once

#include <string>

// Program directory: where every data file lives, always ending in "/".
const std::string &programDir();
void setProgramDir(std::string dir);
// ONDALIS_HOME when set, else the directory of the running executable
// (/proc/self/exe, falling back to argv0).
void initProgramDir(const char *argv0);
