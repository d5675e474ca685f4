// The HTTP validators of the last download (Last-Modified and ETag) as a server
// sent them, kept in ondalis.ini and sent back with the next check: whatever
// the server and the file hold, a validator goes back exactly as it came or not
// at all, every request header is a valid field value, and keeping them changes
// no other setting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/inifile.h"
#include "fuzzinput.h"
#include "settings/settings.h"
#include "station/schedulecheck.h"

using namespace ondalis;

namespace {

// A field value that a request may carry: visible characters, blanks and tabs
// inside, nothing else (no line end, no control character, no NUL).
bool validFieldValue(const std::string &v) {
    if (v.empty() || v.size() > 255) return false;
    if (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t') return false;
    for (const char c : v) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f) return false;
    }
    return true;
}

}  // namespace

// Input: ondalis.ini, %%, Last-Modified, %%, ETag (the header values as the
// server sent them).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    const auto in = fuzz::parts(data, size, 3);
    dir.write("ondalis.ini", in[0]);

    // Whatever the file held before: what the next check sends is sound.
    const Settings before = loadSettings(IniFile(dir.file("ondalis.ini")));
    for (const auto &[name, value] : conditionalHeaders(before.scheduleCheck))
        fuzz::require(validFieldValue(value), "a header read from the file is a field value");

    // The download's validators are kept, written at close and read at start.
    Settings s = before;
    rememberDownload(s.scheduleCheck, in[1], in[2]);
    IniFile ini(dir.file("ondalis.ini"));
    saveSettings(ini, s);
    ini.save();
    const Settings after = loadSettings(IniFile(dir.file("ondalis.ini")));
    const ScheduleCheckState &kept = after.scheduleCheck;
    fuzz::require(kept.lastModified.empty() || kept.lastModified == in[1],
                  "Last-Modified goes back as it came or not at all");
    fuzz::require(kept.etag.empty() || kept.etag == in[2],
                  "ETag goes back as it came or not at all");
    fuzz::require(
        kept.lastModified == s.scheduleCheck.lastModified && kept.etag == s.scheduleCheck.etag,
        "the validators read back as kept");
    for (const auto &[name, value] : conditionalHeaders(kept))
        fuzz::require(validFieldValue(value), "every request header is a field value");

    fuzz::require(after.scheduleCheck.enabled == before.scheduleCheck.enabled &&
                      after.scheduleCheck.lastCheck == before.scheduleCheck.lastCheck &&
                      after.databaseSeason == before.databaseSeason &&
                      after.serverPort == before.serverPort &&
                      after.todayOnly == before.todayOnly &&
                      after.nextMinutes == before.nextMinutes,
                  "keeping the validators changes no other setting");
    return 0;
}
