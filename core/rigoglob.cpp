/*
 * Keeps the settings file's path and the work directory for the rest of the program. initrigoglob
 * fills both and needs the program directory set first; until it has run, both getters return
 * empty texts.
 */
#include "rigoglob.h"

#include "inifile.h"
#include "routines2.h"

namespace {

std::string g_suitesettingsfile;
std::string g_workdir;

}  // namespace

namespace rigoglob {

int32_t windowcolor() {
    return kButtonFaceColor;
}
int32_t textcolor() {
    return kBlack;
}
int fontsize() {
    return 9;
}
int32_t buttontextcolor() {
    return kBlack;
}

const std::string &suitesettingsfile() {
    return g_suitesettingsfile;
}
const std::string &workdir() {
    return g_workdir;
}

}  // namespace rigoglob

void initrigoglob() {
    g_suitesettingsfile = programdir() + "Rigo_.ini";
    const std::string fallback = programdir() + "Data/";
    const IniFile suite(g_suitesettingsfile);
    g_workdir = suite.readString("Preferences", "Workdir", fallback);
    ensuredir(g_workdir);
    // Testing for empty first keeps back() from being called on an empty string.
    if (g_workdir.empty() || g_workdir.back() != '/') g_workdir += '/';
}
