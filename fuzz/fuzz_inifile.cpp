// The INI reader with the settings: any file reads without failing, every
// number of the settings is bounded, and what the close step writes reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "base/inifile.h"
#include "fuzzinput.h"
#include "settings/settings.h"
#include "settings/settingsbounds.h"

using namespace ondalis;

namespace {

// The first setting that differs, or nullptr.
const char *firstDifference(const Settings &a, const Settings &b) {
    if (a.hidePanel != b.hidePanel) return "Hide panel";
    if (a.trayIcon != b.trayIcon) return "Tray icon";
    if (a.color != b.color) return "Color";
    if (a.fontColor != b.fontColor) return "Font.Color";
    if (a.stayOnTop != b.stayOnTop) return "Stay on top";
    if (a.inBackground != b.inBackground) return "In background";
    if (a.width != b.width || a.height != b.height || a.top != b.top || a.left != b.left)
        return "Window";
    if (a.languagesDecoded != b.languagesDecoded) return "Languages Decoded";
    if (a.ituDecoded != b.ituDecoded) return "ITU Decoded";
    if (a.mostProbable != b.mostProbable) return "Mostprobable";
    if (a.scheduleAddress != b.scheduleAddress) return "Talu filename";
    if (a.columnWidths != b.columnWidths) return "Columns";
    if (a.serverAddress != b.serverAddress) return "Server Address";
    if (a.serverPort != b.serverPort) return "Server Port";
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    dir.write("ondalis.ini", std::string_view(reinterpret_cast<const char *>(data), size));
    IniFile ini(dir.file("ondalis.ini"));
    const Settings s = loadSettings(ini);
    for (int32_t w : s.columnWidths)
        fuzz::require(w >= 0 && w <= kMaxColumnWidth, "column widths in range");
    fuzz::require(s.serverPort >= 0 && s.serverPort <= 65535, "a port in range");
    fuzz::require(s.scheduleAddress.size() <= 255, "the address is a short text");

    const WindowLimits limits{{{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}}, 300, 585};
    const WindowGeometry g =
        boundWindowGeometry({s.left, s.top, s.width, s.height}, {0, 0, 800, 600}, limits);
    fuzz::require(g.width >= 300 && g.width <= 1920 && g.height >= 585 && g.height <= 1050,
                  "the window fits the screens");
    if (const auto stored = readDefaultWindowSize(ini)) saneWindowGeometry(*stored, limits);

    // Written at close and read at the next start: the same numbers and
    // switches. A text holding a line end is written on one line (its CR and
    // LF as blanks), so texts need one round to settle; after it they stay.
    saveSettings(ini, s);
    ini.save();
    Settings again = loadSettings(IniFile(dir.file("ondalis.ini")));
    Settings texts = again;
    texts.scheduleAddress = s.scheduleAddress;
    texts.serverAddress = s.serverAddress;
    IniFile second(dir.file("ondalis.ini"));
    saveSettings(second, again);
    second.save();
    const Settings settled = loadSettings(IniFile(dir.file("ondalis.ini")));
    using Pair = std::pair<const Settings *, const Settings *>;
    for (const auto &[a, b] : {Pair{&s, &texts}, Pair{&again, &settled}}) {
        if (const char *key = firstDifference(*a, *b)) {
            std::fprintf(stderr, "read back differently: %s\n", key);
            fuzz::require(false, "the settings read back as written");
        }
    }
    return 0;
}
