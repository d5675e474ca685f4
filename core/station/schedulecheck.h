// The check for a new schedule: an optional, conditional request for the
// schedule address at most once a day. The validators of the last download
// (Last-Modified and ETag) go with the request as If-Modified-Since and
// If-None-Match, so an unchanged file costs a 304 reply without a body. While
// the check is off nothing is asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/civildate.h"

namespace ondalis {

struct ScheduleCheckState {
    bool enabled = false;      // off unless the user turns it on
    std::string lastModified;  // Last-Modified of the last download, as sent
    std::string etag;          // ETag of the last download, as sent
    std::string lastCheck;     // UTC date of the last check, YYYY-MM-DD; empty: never
};

// How often the program looks whether the check is due.
inline constexpr int kScheduleCheckTimerMs = 3600 * 1000;

// The check runs by itself when it is on and has not run today.
bool scheduleCheckDue(const ScheduleCheckState &state, const CivilDate &today);

// The request headers of the check: If-Modified-Since and If-None-Match, each
// when its validator is known.
std::vector<std::pair<std::string, std::string>> conditionalHeaders(
    const ScheduleCheckState &state);

enum class ScheduleCheckOutcome {
    Changed,    // 200: a new file, its body came with the reply
    Unchanged,  // 304
    Failed,     // no reply, or any other status
};
// The outcome of a reply with an HTTP status (0: no reply at all).
ScheduleCheckOutcome checkOutcome(int httpStatus);

// A download's validators become those of the next check, each only when it
// can go back as it came (validatorUsable); else the next check asks without it.
void rememberDownload(ScheduleCheckState &state, std::string lastModified, std::string etag);

// True when a validator can be kept in ondalis.ini and sent back unchanged as a
// request header: 1 to 255 characters, no control character (a tab inside
// aside), no blank at either end. A server may send anything; a validator cut
// or changed on its way would never match again.
bool validatorUsable(std::string_view value);

// The question that offers a changed schedule for the import: "A new schedule
// is out: sked-b26.csv. Import it now?" (the last part of the address).
std::string newScheduleQuestion(std::string_view address);
// The answer to a check the user asked for when nothing changed.
std::string scheduleUpToDateText(std::string_view address);

// The check follows the season. When today's season is newer than that of
// the station database (its Database/Season tag; when that is unknown, the
// season the address names), the new season's file is what the listener
// waits for: the address with its season tag turned to today's season, host
// and path kept (http://host/dx/sked-b25.csv asks http://host/dx/sked-b26.csv).
// nullopt while the database's season runs, or when the address names no
// season: the address is then asked as it is. The new file is asked without the
// validators of the old one.
std::optional<std::string> nextSeasonAddress(std::string_view address,
                                             std::string_view databaseSeason,
                                             const CivilDate &today);
// The new season's file is not there (yet): the server answered 404 or 410.
bool notPublishedStatus(int httpStatus);
// What the check says until the new season's file appears: "sked-b26.csv is
// not published yet at http://host/dx/" (the file's name, then the address
// without it).
std::string notPublishedYetText(std::string_view address);

}  // namespace ondalis
