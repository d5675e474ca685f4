// The ADIF import: any text is read as an ADI file. A refusal says why; what
// is read holds valid times, frequencies and reports, and written out again
// as ADIF it reads back as the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzinput.h"
#include "log/adif.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const AdifImport in = adifEntries(text);
    fuzz::require(in.ok || (!in.message.empty() && in.entries.empty()),
                  "a refusal says why and keeps nothing");
    if (!in.ok) return 0;
    for (const LogEntry &e : in.entries) {
        fuzz::require(parseUtcText(e.utc) == e.utc, "times are valid UTC times");
        fuzz::require(e.freqHz > 0, "frequencies are above 0");
        fuzz::require(isValidSinpo(e.sinpo), "reports are SINPO");
        fuzz::require(isValidUtf8(e.station) && isValidUtf8(e.notes), "texts are UTF-8");
    }
    const AdifImport back = adifEntries(adifText(in.entries, "2027-01-02 10:00:00"));
    fuzz::require(back.ok && back.entries.size() == in.entries.size(),
                  "an export of what was read reads back");
    for (std::size_t i = 0; i < in.entries.size(); ++i)
        fuzz::require(back.entries[i].sameReception(in.entries[i]) &&
                          back.entries[i].written == in.entries[i].written &&
                          back.entries[i].changed == in.entries[i].changed,
                      "every field reads back as it was");
    return 0;
}
