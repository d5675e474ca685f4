// The frequency that a command-line argument names, for the desktop program and
// ondalis-cli alike.
#pragma once

#include <string>

namespace ondalis {

// The argument itself, or, when it holds "/" or "\", the first line of the file
// it names (CR LF or LF; cut to 255 characters) less its leading blanks and
// zeros; no more of the file is read than such a line and its end. Throws
// IoError ("Problem reading: " + arg + "  Error no. " + errno) when the file
// cannot be opened.
std::string commandLineFrequency(const std::string &arg);

}  // namespace ondalis
