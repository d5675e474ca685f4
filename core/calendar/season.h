// Broadcasting seasons. Schedules change twice a year: the summer season "a"
// begins on the last Sunday of March, the winter season "b" on the last Sunday
// of October. A season's tag is its letter and the two-digit year in which it
// begins, and schedule files are named after it: sked-b25.csv runs from late
// October 2025 to late March 2026.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/civildate.h"

namespace ondalis {

class Season {
  public:
    enum Half { Summer, Winter };  // "a", "b"

    constexpr Season(Half half, int year) : half_(half), year_(year) {}

    // The season a UTC date belongs to.
    static Season of(const CivilDate &date);
    // Reads a tag: "a" or "b" (either case) and two digits, years 2000 to 2099.
    static std::optional<Season> fromTag(std::string_view tag);

    Half half() const { return half_; }
    int year() const { return year_; }  // the year in which the season begins

    // "a26", "b25": as schedule file names carry it.
    std::string tag() const;
    // "A26": as the program's messages show it.
    std::string displayTag() const;

    CivilDate firstDay() const;  // the changeover Sunday
    CivilDate lastDay() const;   // the Saturday before the next changeover
    // The first day of the next season, on which this one has ended.
    CivilDate endDay() const { return next().firstDay(); }
    Season next() const;

    friend bool operator==(const Season &, const Season &) = default;

  private:
    Half half_;
    int year_;
};

// Where a season tag stands in a file name or address: in its last path
// component, the last "a" or "b" (either case) followed by two digits, neither
// preceded by a letter or digit nor followed by a digit ("sked-b25.csv",
// "http://host/dx/sked-A26.csv").
struct SeasonTagPlace {
    std::size_t position;  // of the letter
    Season season;
};
std::optional<SeasonTagPlace> findSeasonTag(std::string_view nameOrAddress);

// The season named by a file name or address; nullopt when it has no tag.
std::optional<Season> seasonOfName(std::string_view nameOrAddress);

// The name with its season tag replaced by that of season, the letter keeping
// its case (sked-a26.csv becomes sked-b26.csv); nullopt when it has no tag.
std::optional<std::string> withSeason(std::string_view nameOrAddress, const Season &season);

// The status line at start-up when the database's season has ended by today
// (from the next season's first day on), naming its last day:
// "Schedule of season A26 ended on 24 Oct 2026"; nullopt while it runs.
std::optional<std::string> seasonEndedText(const Season &databaseSeason, const CivilDate &today);

// The season tag of an imported schedule: that of its file name, else that of
// the address it was downloaded from ("" when it was not downloaded); empty when
// neither names a season.
std::string importedSeasonTag(std::string_view file, std::string_view downloadedFrom);

// What the database preferences show: "Database season: B25" (or "unknown" for
// an empty tag) and, on a second line, "Current season: A26".
std::string seasonsText(std::string_view databaseTag, const Season &current);

}  // namespace ondalis
