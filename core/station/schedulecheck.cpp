#include "station/schedulecheck.h"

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

std::string newScheduleQuestion(std::string_view address) {
    const std::size_t slash = address.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? address : address.substr(slash + 1);
    return "A new schedule is out: " + std::string(name.empty() ? address : name) +
           ". Import it now?";
}

std::string scheduleUpToDateText(std::string_view address) {
    return "The schedule is up to date: " + std::string(address);
}

}  // namespace ondalis
