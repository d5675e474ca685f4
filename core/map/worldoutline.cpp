#include "map/worldoutline.h"

#include <charconv>

#include "base/programdir.h"
#include "places/placefiles.h"

namespace ondalis {

namespace {

bool readNumber(std::string_view &s, double &v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return false;
    s.remove_prefix(static_cast<std::size_t>(r.ptr - s.data()));
    return true;
}

bool parseLine(std::string_view s, std::vector<GeoPoint> &line) {
    while (true) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
            s.remove_prefix(1);
        if (s.empty()) return true;
        GeoPoint p;
        if (!readNumber(s, p.lat) || s.empty() || s.front() != ',') return false;
        s.remove_prefix(1);
        if (!readNumber(s, p.lon) || !validGeoPoint(p.lat, p.lon)) return false;
        line.push_back(p);
    }
}

}  // namespace

WorldOutline parseWorldOutline(std::string_view text) {
    WorldOutline out;
    std::vector<GeoPoint> line;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view s = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (s.empty() || s.front() == '#' || s == "\r") continue;
        line.clear();
        if (!parseLine(s, line)) {
            ++out.skipped;
            continue;
        }
        if (line.size() >= 2) out.lines.push_back(line);
    }
    return out;
}

WorldOutline readWorldOutline(const std::string &path) {
    std::string text;
    if (!readWholeFile(path, text)) {
        WorldOutline out;
        out.missing = true;
        return out;
    }
    return parseWorldOutline(text);
}

std::string worldOutlinePath() {
    return programDir() + std::string(kWorldOutlineFileName);
}

}  // namespace ondalis
