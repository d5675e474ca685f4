// The bash completion of ondalis-cli, written from its option table: the
// commands, the options of each command, and what follows an option that takes
// a value (its choices, files, directories, or the band names of the band file
// in the program directory, read when completing).
#pragma once

#include <string>

namespace ondalis {

// The text of the completion file (bash, defining _ondalis_cli).
std::string bashCompletion();

}  // namespace ondalis
