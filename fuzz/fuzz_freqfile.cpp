// The frequency file of the command line (a path as the argument: the first
// line of the file): any file gives a short text on one line, the first line's
// own text less its leading blanks and zeros, without reading further.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzinput.h"
#include "query/commandlinefrequency.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    dir.write("tuned.txt", file);
    const std::string freq = commandLineFrequency(dir.file("tuned.txt"));
    fuzz::require(freq.size() <= 255, "a short text");
    fuzz::require(freq.find('\n') == std::string::npos, "one line");
    fuzz::require(freq.empty() || (freq.front() != ' ' && freq.front() != '0'),
                  "no leading blanks or zeros");
    std::string_view first = file.substr(0, file.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    const std::size_t at = first.find(freq);
    fuzz::require(at != std::string_view::npos, "the text comes from the first line");
    fuzz::require(first.substr(0, at).find_first_not_of(" 0") == std::string_view::npos,
                  "only blanks and zeros are left out before it");
    return 0;
}
