// The short date that heads the reports and dates the labels: the user's locale
// writes it, except a locale without dates of its own (C, POSIX, C.UTF-8),
// whose 01/02/27 reads as the first of February as well as the second of
// January: there the date is ISO 8601 (2027-01-02). The window and ondalis-cli
// follow the same rule, each with its own reading of the locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calendar/civildate.h"

namespace ondalis {

// Whether the locale of that name (as the C library or Qt names it: "C",
// "POSIX", "C.UTF-8", "en_GB.UTF-8", "de_DE") has no date format of its own. An
// unknown (empty) name has none.
bool localeWithoutDates(std::string_view localeName);

// The date as the locale's short date (localeShortDate writes it), or its ISO
// text where the locale has no dates of its own.
std::string unambiguousShortDate(
    const CivilDate &date, std::string_view localeName,
    const std::function<std::string(const CivilDate &)> &localeShortDate);

}  // namespace ondalis
