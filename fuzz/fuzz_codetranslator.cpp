// The code list loader and the translator, placeholders included:
//   code list %% options %% lookups
// options: R reverse, A allow duplicates, P pass through, and a delimiter after
// "d" ("d;"); lookups: one a line, the code, a tab, then the parameter text.
// Every translation is a short text and ends in bounded work.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codes/codetranslator.h"
#include "fuzzinput.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    const auto p = fuzz::parts(data, size, 3);
    dir.write("list.lst", p[0]);
    CodeTranslator t;
    const std::string &options = p[1];
    t.setReverse(options.find('R') != std::string::npos);
    t.setAllowDuplicated(options.find('A') != std::string::npos);
    t.setPassThrough(options.find('P') != std::string::npos);
    if (const auto d = options.find('d'); d != std::string::npos && d + 1 < options.size())
        t.setDelimiter(options[d + 1]);
    long long reports = 0;
    t.onError = [&reports](CodeTranslator &, int) { ++reports; };
    t.setFilename(dir.file("list.lst"));
    int lookups = 0;
    for (const std::string &line : fuzz::lines(p[2])) {
        if (++lookups > 64) break;
        const auto tab = line.find('\t');
        const std::string code = line.substr(0, tab);
        const std::string param = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        reports = 0;
        const std::string text = t.translate(code, param);
        fuzz::require(text.size() <= 255, "a translation is a short text");
        fuzz::require(reports <= 1000, "a translation's work is bounded");
        fuzz::require(t.lastFound().size() <= 255, "LastFound is a short text");
    }
    return 0;
}
