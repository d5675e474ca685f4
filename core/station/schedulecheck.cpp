#include "station/schedulecheck.h"

#include "calendar/season.h"

namespace ondalis {

bool scheduleCheckDue(const ScheduleCheckState &state, const CivilDate &today) {
    return state.enabled && state.lastCheck != today.isoText();
}

std::vector<std::pair<std::string, std::string>> conditionalHeaders(
    const ScheduleCheckState &state) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (!state.lastModified.empty()) headers.emplace_back("If-Modified-Since", state.lastModified);
    if (!state.etag.empty()) headers.emplace_back("If-None-Match", state.etag);
    return headers;
}

ScheduleCheckOutcome checkOutcome(int httpStatus) {
    if (httpStatus == 200) return ScheduleCheckOutcome::Changed;
    if (httpStatus == 304) return ScheduleCheckOutcome::Unchanged;
    return ScheduleCheckOutcome::Failed;
}

void rememberDownload(ScheduleCheckState &state, std::string lastModified, std::string etag) {
    state.lastModified = validatorUsable(lastModified) ? std::move(lastModified) : std::string();
    state.etag = validatorUsable(etag) ? std::move(etag) : std::string();
}

bool validatorUsable(std::string_view value) {
    if (value.empty() || value.size() > 255) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(value.front()) || blank(value.back())) return false;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f) return false;
    }
    return true;
}

namespace {

// Where the file's name starts in an address: after its last "/" or "\\".
std::size_t nameStart(std::string_view address) {
    const std::size_t slash = address.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The order of seasons: the year they begin in, then summer before winter.
int seasonOrder(const Season &s) {
    return s.year() * 2 + (s.half() == Season::Winter ? 1 : 0);
}

}  // namespace

std::string newScheduleQuestion(std::string_view address) {
    const std::string_view name = address.substr(nameStart(address));
    return "A new schedule is out: " + std::string(name.empty() ? address : name) +
           ". Import it now?";
}

std::string scheduleUpToDateText(std::string_view address) {
    return "The schedule is up to date: " + std::string(address);
}

std::optional<std::string> nextSeasonAddress(std::string_view address,
                                             std::string_view databaseSeason,
                                             const CivilDate &today) {
    const std::optional<Season> named = seasonOfName(address);
    if (!named) return std::nullopt;
    const std::optional<Season> database = Season::fromTag(databaseSeason);
    const Season current = Season::of(today);
    if (seasonOrder(current) <= seasonOrder(database ? *database : *named)) return std::nullopt;
    return withSeason(address, current);
}

bool notPublishedStatus(int httpStatus) {
    return httpStatus == 404 || httpStatus == 410;
}

std::string notPublishedYetText(std::string_view address) {
    const std::size_t at = nameStart(address);
    return std::string(address.substr(at)) + " is not published yet at " +
           std::string(address.substr(0, at));
}

}  // namespace ondalis
