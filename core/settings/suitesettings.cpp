#include "settings/suitesettings.h"

#include "base/fileroutines.h"
#include "base/inifile.h"
#include "base/programdir.h"

#include <cstdlib>
#include <exception>

namespace ondalis {

namespace {

std::string g_settingsFile;
std::string g_workDir;

}  // namespace

namespace SuiteSettings {

int32_t windowColor() {
    return kButtonFaceColor;
}
int32_t textColor() {
    return kBlack;
}
int fontSize() {
    return 9;
}
int32_t buttonTextColor() {
    return kBlack;
}

const std::string &settingsFile() {
    return g_settingsFile;
}
const std::string &workDir() {
    return g_workDir;
}

}  // namespace SuiteSettings

void initSuiteSettings() {
    g_settingsFile = programDir() + "Rigo_.ini";
    const std::string fallback = programDir() + "Data/";
    const IniFile suite(g_settingsFile);
    g_workDir = suite.readString("Preferences", "Workdir", fallback);
    ensureDir(g_workDir);
    if (g_workDir.empty() || g_workDir.back() != '/') g_workDir += '/';
}

std::string settleStartUpPlaces(const char *argv0) {
    const std::string ending =
        " Ondalis starts for queries; what it would write there (settings, log, imports, edits) "
        "may fail.";
    try {
        initProgramDir(argv0);
    } catch (const std::exception &e) {
        const std::string exeDir = executableDir(argv0);
        const ProgramDirPlace place = chooseProgramDir(
            std::getenv("ONDALIS_HOME"), exeDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        setProgramDir(place.shareDir.empty() ? exeDir : place.shareDir);
        try {
            initSuiteSettings();
        } catch (const std::exception &) {
        }
        return "Ondalis cannot make its data directory " + place.dir + ": " + e.what() +
               ". It uses " + programDir() + " instead." + ending;
    }
    try {
        initSuiteSettings();
    } catch (const std::exception &e) {
        return "Ondalis cannot prepare its program directory " + programDir() + ": " + e.what() +
               "." + ending;
    }
    return {};
}

}  // namespace ondalis
