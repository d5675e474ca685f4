// The target areas of the schedules ("Eu", "NAm", "FE", ... and ITU country
// codes) as circles on the globe, for the beam of "Likely here".
#pragma once

#include <optional>
#include <string_view>

#include "places/geopoint.h"

namespace ondalis {

class SiteList;

struct TargetArea {
    GeoPoint centre;
    double radiusKm = 0.0;
};

// The area of a target code: one of the area codes of target.lst (letter case
// kept, as the schedules write them), else an ITU country code of the site
// list (the middle of its sites, 800 km around). none for "Glo" (worldwide),
// an empty code and codes neither knows.
std::optional<TargetArea> targetArea(std::string_view code, const SiteList &sites);

}  // namespace ondalis
