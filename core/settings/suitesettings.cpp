#include "settings/suitesettings.h"

#include "base/fileroutines.h"
#include "base/inifile.h"
#include "base/programdir.h"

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

}  // namespace ondalis
