// The import's conversion of one schedule line: UTF-8 to Latin-1, the eight
// fields, the decimal-mark rule and the site rule. A converted record always
// has the record length (its Start and Stop dates stand behind it), so that
// every column stays where readers look.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzinput.h"
#include "station/import.h"
#include "station/recorddates.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char *>(data), size);
    std::string latin;
    std::string_view text = line;
    if (utf8ToLatin1(line, latin)) {
        fuzz::require(latin.size() < line.size(), "Latin-1 text shorter than its UTF-8");
        text = latin;
    }
    for (char mark : {'.', ','}) {
        std::string record;
        if (convertLine(text, mark, record))
            fuzz::require(splitDates(record).record.size() == kRecordLength,
                          "a record of the record length, its dates behind it");
        else
            fuzz::require(record.empty(), "a skipped entry gives no record");
    }
    const std::string trimmed = trimControls(line);
    fuzz::require(trimmed.size() <= line.size(), "trimming adds nothing");
    fuzz::require(fixWidth(line, 10).size() == 10, "fixWidth gives its width");
    fuzz::require(padLeft(line, 7).size() >= 7, "padLeft gives at least its width");
    return 0;
}
