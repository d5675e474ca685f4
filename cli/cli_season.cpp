#include "cli_season.h"

#include <ctime>
#include <ostream>

#include "calendar/civildate.h"
#include "calendar/season.h"
#include "cli_options.h"

namespace ondalis {

void runSeason(const std::optional<std::string> &date, const std::optional<std::string> &name,
               std::ostream &out) {
    CivilDate day = utcDateOf(static_cast<int64_t>(std::time(nullptr)));
    if (date) {
        const auto given = parseIsoDate(*date);
        if (!given) throw CliError("option --date needs a date YYYY-MM-DD, not \"" + *date + "\"");
        day = *given;
    }
    const Season season = Season::of(day);
    // Worked out before any printing, so a name without a tag gives the error alone, not half the
    // output.
    std::optional<std::string> renamed;
    if (name) {
        renamed = withSeason(*name, season);
        if (!renamed) throw CliError("no season tag (such as b25) in \"" + *name + "\"");
    }
    out << "Season: " << season.tag() << '\n'
        << "First day: " << season.firstDay().isoText() << '\n'
        << "Last day: " << season.lastDay().isoText() << '\n';
    if (renamed) out << "Name: " << *renamed << '\n';
}

}  // namespace ondalis
