// Where a broadcast is sent from: the transmitter site its record names.
//
// The schedule's Remarks name a site as "/ITU-x" (site x of country ITU, at
// home or abroad), "/ITU" (that country's default site), a bare code "x" (a
// site of the station's own country; the import writes it "/ITU-x") or nothing
// (the station's country's default site).
#pragma once

#include <optional>
#include <string_view>

#include "places/geopoint.h"
#include "places/sitelist.h"

namespace ondalis {

enum class SiteMatchKind {
    Site,              // the site named, found in the list
    CountryDefault,    // the country's default site (named so, or nothing named)
    CountryNoDefault,  // the country is in the list but has no default site
    Unknown,           // the country is not in the list
};

struct SiteMatch {
    SiteMatchKind kind = SiteMatchKind::Unknown;
    const TransmitterSite *site = nullptr;  // Site and CountryDefault
    std::string_view country;               // the host country the remarks name (or the ITU)
    // Where to reckon from: the site's coordinates, or for a country without a
    // default the middle of its sites; none when neither is known.
    std::optional<GeoPoint> where;
};

// The site of a record of country itu with these remarks (both may carry
// blanks around them). A site the list lacks falls back to its country.
SiteMatch matchSite(const SiteList &list, std::string_view itu, std::string_view remarks);

// "site", "country default", "country without a default", "unknown".
const char *siteMatchName(SiteMatchKind kind);

}  // namespace ondalis
