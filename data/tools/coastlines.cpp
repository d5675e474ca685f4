// Writes the world outline the map draws (coastlines.lst) from the coastlines
// and islands of the World Data Bank II as Debian's marble-qt-data installs
// them (/usr/share/marble/data/mwdbii/PCOAST.PNT and PISLAND.PNT). The build
// runs it; the program reads only what it writes.
//
// A .PNT file is a run of records of three little-endian 16-bit integers:
// a header, the latitude and the longitude in minutes of arc. A header of
// 1000 or more starts a new line; smaller ones are the point's level of
// detail. The outline keeps a point when it lies at least kStep degrees from
// the last point kept, and every line's first and last point, and leaves out
// lines that stay within kStep of their first point (specks of islands).
//
// coastlines.lst: comment lines start with "#"; every other line is one
// polyline, its points "lat,lon" in decimal degrees (north and east positive)
// separated by blanks. ASCII, LF.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 0.15;  // degrees

struct Point {
    double lat, lon;
};

bool farEnough(const Point &a, const Point &b) {
    const double dlon = std::fabs(a.lon - b.lon) * std::cos(a.lat * M_PI / 180.0);
    return std::fabs(a.lat - b.lat) >= kStep || dlon >= kStep || std::fabs(a.lon - b.lon) > 180.0;
}

bool readPnt(const char *path, std::vector<std::vector<Point>> &lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char rec[6];
    while (in.read(reinterpret_cast<char *>(rec), 6)) {
        const auto word = [&rec](int i) {
            return static_cast<int16_t>(static_cast<uint16_t>(rec[i] | (rec[i + 1] << 8)));
        };
        const int header = word(0);
        const Point p{word(2) / 60.0, word(4) / 60.0};
        if (header >= 1000 || lines.empty()) lines.emplace_back();
        lines.back().push_back(p);
    }
    return in.eof();
}

std::vector<Point> simplified(const std::vector<Point> &line) {
    std::vector<Point> out;
    for (const Point &p : line)
        if (out.empty() || farEnough(out.back(), p)) out.push_back(p);
    if (line.size() > 1 &&
        (out.size() < 2 || out.back().lat != line.back().lat || out.back().lon != line.back().lon))
        out.push_back(line.back());
    return out;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: coastlines OUT.lst FILE.PNT...\n";
        return 2;
    }
    std::vector<std::vector<Point>> lines;
    for (int i = 2; i < argc; ++i)
        if (!readPnt(argv[i], lines)) {
            std::cerr << "coastlines: cannot read " << argv[i] << '\n';
            return 1;
        }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << "# World outline: the coastlines and islands of the World Data Bank II (public\n"
             "# domain), every line's points at least 0.15 degrees apart; lat,lon in degrees.\n";
        char buf[32];
        for (const auto &line : lines) {
            const std::vector<Point> s = simplified(line);
            if (s.size() < 2) continue;
            bool spread = false;
            for (const Point &p : s) spread = spread || farEnough(s.front(), p);
            if (!spread) continue;
            for (std::size_t k = 0; k < s.size(); ++k) {
                std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", k ? " " : "", s[k].lat, s[k].lon);
                o << buf;
            }
            o << '\n';
        }
        o.flush();
        if (!o) {
            std::cerr << "coastlines: cannot write " << tmp << '\n';
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << "coastlines: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
