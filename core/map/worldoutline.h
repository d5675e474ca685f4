// The world outline the map draws: polylines of coastlines in degrees.
//
// coastlines.lst (written by the build from the World Data Bank II, see
// data/README.md): lines starting with "#" are comments; every other line is
// one polyline, its points "lat,lon" in decimal degrees separated by blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "places/geopoint.h"

namespace ondalis {

inline constexpr std::string_view kWorldOutlineFileName = "coastlines.lst";

struct WorldOutline {
    std::vector<std::vector<GeoPoint>> lines;
    std::size_t skipped = 0;  // lines with a point that does not read, left out
    bool missing = false;     // the file could not be read
};

WorldOutline parseWorldOutline(std::string_view text);
// The file at path; missing when it cannot be read.
WorldOutline readWorldOutline(const std::string &path);
std::string worldOutlinePath();  // programDir() + "coastlines.lst"

}  // namespace ondalis
