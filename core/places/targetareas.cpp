#include "places/targetareas.h"

#include <array>
#include <string>

#include "base/textroutines.h"
#include "places/sitelist.h"

namespace ondalis {

namespace {

struct NamedArea {
    const char *code;
    double lat, lon, radiusKm;
};

// Rough circles over the regions the codes name.
constexpr std::array<NamedArea, 50> kAreas{{
    {"Af", 3, 20, 4500},     {"NAf", 28, 10, 2000},    {"WAf", 10, -5, 1800},
    {"EAf", 0, 37, 1800},    {"CAf", 2, 20, 1500},     {"SAf", -25, 25, 1700},
    {"Am", 15, -80, 8000},   {"NAm", 45, -100, 3000},  {"ENA", 40, -78, 1500},
    {"CNA", 40, -95, 1300},  {"WNA", 42, -118, 1300},  {"CAm", 14, -87, 1200},
    {"Car", 18, -72, 1200},  {"LAm", -10, -65, 4500},  {"SAm", -15, -60, 3500},
    {"As", 35, 90, 5000},    {"FE", 35, 120, 2500},    {"SEA", 10, 110, 2200},
    {"SAs", 22, 80, 2000},   {"CAs", 42, 65, 1500},    {"NAs", 60, 100, 3000},
    {"Sib", 62, 100, 2500},  {"Tib", 31, 88, 800},     {"In", 22, 79, 1500},
    {"NIn", 27, 78, 800},    {"CIn", 21, 79, 700},     {"SIn", 12, 78, 700},
    {"ME", 27, 45, 1800},    {"Cau", 42, 44, 600},     {"CIS", 55, 60, 3500},
    {"Eu", 50, 15, 2000},    {"NEu", 60, 15, 1200},    {"WEu", 47, 2, 1000},
    {"CEu", 50, 14, 800},    {"EEu", 52, 30, 1200},    {"SEu", 41, 15, 1200},
    {"SEE", 42, 24, 700},    {"Oc", -15, 145, 5000},   {"NOc", 5, 150, 2500},
    {"SOc", -35, 150, 2000}, {"EOc", -15, -170, 2500}, {"WOc", -25, 125, 2000},
    {"Tas", -42, 147, 400},  {"Pac", 0, -160, 6000},   {"NAO", 45, -35, 2500},
    {"SAO", -20, -15, 2500}, {"Atl", 20, -35, 4000},   {"WIO", -10, 55, 2000},
    {"Ind", -10, 75, 4000},  {"Ant", -80, 0, 2500},
}};

constexpr double kCountryRadiusKm = 800.0;

}  // namespace

std::optional<TargetArea> targetArea(std::string_view code, const SiteList &sites) {
    const std::string_view c = trimView(code);
    if (c.empty() || c == "Glo") return std::nullopt;
    for (const NamedArea &a : kAreas)
        if (c == a.code) return TargetArea{{a.lat, a.lon}, a.radiusKm};
    if (const auto centre = sites.countryCentre(c)) return TargetArea{*centre, kCountryRadiusKm};
    return std::nullopt;
}

}  // namespace ondalis
