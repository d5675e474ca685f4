#include "places/sitematch.h"

#include "base/textroutines.h"

namespace ondalis {

namespace {

bool isCode(std::string_view s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

SiteMatch countryMatch(const SiteList &list, std::string_view country) {
    SiteMatch m;
    m.country = country;
    if (const TransmitterSite *d = list.defaultSite(country)) {
        m.kind = SiteMatchKind::CountryDefault;
        m.site = d;
        m.where = d->where;
    } else if (list.hasCountry(country)) {
        m.kind = SiteMatchKind::CountryNoDefault;
        m.where = list.countryCentre(country);
    }
    return m;
}

}  // namespace

SiteMatch matchSite(const SiteList &list, std::string_view itu, std::string_view remarks) {
    itu = trimView(itu);
    remarks = trimView(remarks);
    std::string_view country = itu, code;
    if (!remarks.empty() && remarks.front() == '/') {
        const std::string_view rest = remarks.substr(1);
        const std::size_t dash = rest.find('-');
        country = trimView(rest.substr(0, dash));
        if (dash != std::string_view::npos) code = trimView(rest.substr(dash + 1));
    } else if (isCode(remarks)) {
        code = remarks;
    }
    if (!code.empty()) {
        if (const TransmitterSite *s = list.find(country, code)) {
            SiteMatch m;
            m.kind = SiteMatchKind::Site;
            m.site = s;
            m.country = country;
            m.where = s->where;
            return m;
        }
    }
    return countryMatch(list, country);
}

const char *siteMatchName(SiteMatchKind kind) {
    switch (kind) {
        case SiteMatchKind::Site:
            return "site";
        case SiteMatchKind::CountryDefault:
            return "country default";
        case SiteMatchKind::CountryNoDefault:
            return "country without a default";
        case SiteMatchKind::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace ondalis
