// Look values shared with a suite of radio programs, and that suite's settings
// file and working data directory.
#pragma once

#include <cstdint>
#include <string>

namespace ondalis {

namespace SuiteSettings {

// Colours are stored as the 32-bit values the settings files use: a system
// colour is a negative value (button face is -16777201), others are 0x00BBGGRR.
constexpr int32_t kButtonFaceColor = -16777201;
constexpr int32_t kBlack = 0;

int32_t windowColor();      // button-face colour
int32_t textColor();        // black
int fontSize();             // 9
int32_t buttonTextColor();  // black

// programDir() + "Rigo_.ini"
const std::string &settingsFile();
// Working data directory read from Rigo_.ini [Preferences] Workdir, default
// programDir() + "Data/", always ending in "/".
const std::string &workDir();

}  // namespace SuiteSettings

// Start-up of the suite values; call after initProgramDir. Reads Rigo_.ini (never
// writes it) and makes sure the working data directory exists: throws IoError
// when it cannot be created.
void initSuiteSettings();

// The desktop program's start-up of its places: the program directory
// (initProgramDir) and the suite values (initSuiteSettings). A directory that
// cannot be made or written (a read-only program directory without its Data/
// folder, a user data directory that cannot be created) does not stop the
// start: the program directory falls back to the installed data files (else
// the executable's directory), and the result is the message for the user,
// naming the directory and the system's reason; empty when all went well.
std::string settleStartUpPlaces(const char *argv0);

}  // namespace ondalis
