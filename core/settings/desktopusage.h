// What the desktop program answers on the terminal, without opening its window:
// --help and --version, given as its only argument.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ondalis {

// The text to print for these arguments (those after the program's name), or
// nothing when the window is to open with them.
std::optional<std::string> desktopTerminalAnswer(const std::vector<std::string> &args);

}  // namespace ondalis
