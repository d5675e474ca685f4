#include "calendar/season.h"

#include <cstdio>

namespace ondalis {

namespace {

constexpr int kMarch = 3;
constexpr int kOctober = 10;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

Season Season::of(const CivilDate &date) {
    const int y = date.year();
    if (date >= lastSundayOf(y, kOctober)) return Season(Winter, y);
    if (date >= lastSundayOf(y, kMarch)) return Season(Summer, y);
    return Season(Winter, y - 1);
}

std::optional<Season> Season::fromTag(std::string_view tag) {
    if (tag.size() != 3 || !isDigit(tag[1]) || !isDigit(tag[2])) return std::nullopt;
    const int year = 2000 + (tag[1] - '0') * 10 + (tag[2] - '0');
    switch (tag[0]) {
        case 'a':
        case 'A':
            return Season(Summer, year);
        case 'b':
        case 'B':
            return Season(Winter, year);
        default:
            return std::nullopt;
    }
}

std::string Season::tag() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d", half_ == Summer ? 'a' : 'b',
                  ((year_ % 100) + 100) % 100);
    return buf;
}

std::string Season::displayTag() const {
    std::string t = tag();
    t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

CivilDate Season::firstDay() const {
    return lastSundayOf(year_, half_ == Summer ? kMarch : kOctober);
}

CivilDate Season::lastDay() const {
    return endDay().addDays(-1);
}

Season Season::next() const {
    return half_ == Summer ? Season(Winter, year_) : Season(Summer, year_ + 1);
}

std::optional<SeasonTagPlace> findSeasonTag(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t from = slash == std::string_view::npos ? 0 : slash + 1;
    for (std::size_t i = name.size(); i-- > from;) {
        if (i + 3 > name.size()) continue;
        if (i > from && isAlnum(name[i - 1])) continue;
        if (i + 3 < name.size() && isDigit(name[i + 3])) continue;
        if (const auto season = Season::fromTag(name.substr(i, 3)))
            return SeasonTagPlace{i, *season};
    }
    return std::nullopt;
}

std::optional<Season> seasonOfName(std::string_view name) {
    if (const auto place = findSeasonTag(name)) return place->season;
    return std::nullopt;
}

std::optional<std::string> withSeason(std::string_view name, const Season &season) {
    const auto place = findSeasonTag(name);
    if (!place) return std::nullopt;
    std::string tag = season.tag();
    const char letter = name[place->position];
    if (letter >= 'A' && letter <= 'Z') tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
    std::string out(name);
    out.replace(place->position, 3, tag);
    return out;
}

std::optional<std::string> seasonEndedText(const Season &databaseSeason, const CivilDate &today) {
    if (today < databaseSeason.endDay()) return std::nullopt;
    // The season's last day, as `ondalis-cli season` gives it.
    return "Schedule of season " + databaseSeason.displayTag() + " ended on " +
           databaseSeason.lastDay().displayText();
}

std::string importedSeasonTag(std::string_view file, std::string_view downloadedFrom) {
    if (const auto season = seasonOfName(file)) return season->tag();
    if (const auto season = seasonOfName(downloadedFrom)) return season->tag();
    return {};
}

std::string seasonsText(std::string_view databaseTag, const Season &current) {
    const auto database = Season::fromTag(databaseTag);
    return "Database season: " + (database ? database->displayTag() : std::string("unknown")) +
           "\nCurrent season: " + current.displayTag();
}

}  // namespace ondalis
