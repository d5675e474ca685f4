// The program directory: where the program keeps every data file (database,
// settings, log, code lists), set once at start-up, and the rule that chooses it.
//
// The rule, in order:
// 1. ONDALIS_HOME, when set;
// 2. the executable's directory, when it holds the code lists (a build tree or a
//    portable copy);
// 3. the user's data directory, $XDG_DATA_HOME/ondalis (~/.local/share/ondalis),
//    created on the first start and filled once with the data files installed in
//    share/ondalis beside the executable's bin directory. Later starts never copy
//    again, so the user's edits stay.
#pragma once

#include <string>
#include <vector>

namespace ondalis {

// Program directory: where every data file lives, always ending in "/".
const std::string &programDir();
void setProgramDir(std::string dir);
// Sets the program directory by the rule above; throws IoError when the user's
// data directory cannot be made.
void initProgramDir(const char *argv0);

// The code lists that make a directory a program directory of its own.
const std::vector<std::string> &codeListNames();

// True when dir (ending in "/") holds at least one of the code lists.
bool holdsCodeLists(const std::string &dir);

// The directory of the running executable, ending in "/": /proc/self/exe, else
// argv0 made absolute, else "./".
std::string executableDir(const char *argv0);

// Where an installation keeps the shipped data files for an executable in exeDir
// (ending in "/"): share/ondalis/ beside the bin directory, ending in "/".
std::string installedShareDir(const std::string &exeDir);

// $XDG_DATA_HOME/ondalis/ when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/ondalis/ (HOME, else the password database); empty when
// no home directory is known.
std::string userDataDir(const char *xdgDataHome, const char *home);

struct ProgramDirPlace {
    std::string dir;        // ends in "/"
    bool userData = false;  // rule 3: created and filled on the first start
    std::string shareDir;   // the installed data files (rule 3 only); empty when not found
};

// Applies the rule without touching the disk beyond looking. exeDir ends in "/".
ProgramDirPlace chooseProgramDir(const char *ondalisHome, const std::string &exeDir,
                                 const char *xdgDataHome, const char *home);

// When dir does not exist yet: creates it (and its missing parents, mode 0700)
// holding a copy of every regular file of shareDir (none when shareDir is empty
// or missing). The copy is made in a fresh directory beside dir and renamed into
// place, so a start that fails halfway leaves nothing behind and two programs
// starting at once agree on one copy. An existing dir is left as it is. Throws
// IoError when dir cannot be made.
void seedDataDir(const std::string &dir, const std::string &shareDir);

// The rule for this process: chooses the directory from the environment and the
// executable, creates and fills the user's data directory when it is new, and
// returns the place.
ProgramDirPlace settleProgramDir(const char *argv0);

}  // namespace ondalis
