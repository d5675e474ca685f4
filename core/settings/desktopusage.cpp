#include "settings/desktopusage.h"

#include "base/programinfo.h"

namespace ondalis {

std::optional<std::string> desktopTerminalAnswer(const std::vector<std::string> &args) {
    if (args.size() != 1) return std::nullopt;
    if (args[0] == "--version") return std::string("ondalis ") + kProgramVersion + "\n";
    if (args[0] != "--help" && args[0] != "-h") return std::nullopt;
    return "Usage: ondalis [FREQUENCY | FILE]\n"
           "  or:  ondalis --help | --version\n"
           "\n"
           "Opens the window that lists the short-wave stations on the air by time,\n"
           "frequency, language, country and name, from the station database of the\n"
           "program directory.\n"
           "\n"
           "  FREQUENCY   a frequency in kHz: the window opens listing the stations on\n"
           "              the air on that frequency now\n"
           "  FILE        an argument holding \"/\" (or \"\\\") names a text file whose\n"
           "              first line holds the frequency\n"
           "  --help      print this text and exit\n"
           "  --version   print the version and exit\n"
           "\n"
           "The program directory is ONDALIS_HOME when it is set. ondalis-cli runs the\n"
           "same queries and the schedule import without a window.\n";
}

}  // namespace ondalis
