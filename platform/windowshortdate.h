// The windows' short date: the locale the windows use (QLocale's default, the
// user's unless a test sets another) writes it, and where that locale has no
// dates of its own (C, POSIX) the date is ISO 8601, as ondalis-cli writes it.
#pragma once

#include <string>

#include "calendar/civildate.h"

namespace ondalis {

// As Latin-1 text.
std::string windowShortDate(const CivilDate &date);

}  // namespace ondalis
