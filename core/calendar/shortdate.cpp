#include "calendar/shortdate.h"

namespace ondalis {

bool localeWithoutDates(std::string_view localeName) {
    return localeName.empty() || localeName == "C" || localeName == "POSIX" ||
           localeName.starts_with("C.");
}

std::string unambiguousShortDate(
    const CivilDate &date, std::string_view localeName,
    const std::function<std::string(const CivilDate &)> &localeShortDate) {
    return localeWithoutDates(localeName) ? date.isoText() : localeShortDate(date);
}

}  // namespace ondalis
