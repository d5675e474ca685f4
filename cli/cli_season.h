// The season command of ondalis-cli: the broadcasting season of a date, its
// first and last day, and a schedule file name or address turned to it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace ondalis {

// Prints "Season: b25", "First day: 2025-10-26", "Last day: 2026-03-28" for the
// season of date (YYYY-MM-DD; absent: today's UTC date) and, given a file name
// or address, "Name: " + that name with its season tag replaced. Throws CliError
// for a date that is not one and for a name without a season tag.
void runSeason(const std::optional<std::string> &date, const std::optional<std::string> &name,
               std::ostream &out);

}  // namespace ondalis
