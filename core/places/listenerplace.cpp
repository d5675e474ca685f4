#include "places/listenerplace.h"

#include <unistd.h>

#include <cstdio>

#include "base/inifile.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "codes/citytable.h"
#include "grid/gridmodel.h"
#include "places/decimaltext.h"
#include "places/likelyhere.h"

namespace ondalis {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

ListenerPlace pointPlace(GeoPoint where) {
    return {pointText(where), where};
}

}  // namespace

std::optional<double> parseCityCoordinate(std::string_view text, bool latitude) {
    std::string_view t = trimView(text);
    if (t.empty()) return std::nullopt;
    const char last = upper(t.back());
    const char positive = latitude ? 'N' : 'E', negative = latitude ? 'S' : 'W';
    double sign = 1;
    if (last == positive || last == negative) {
        sign = last == negative ? -1 : 1;
        t.remove_suffix(1);
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) return std::nullopt;
    } else if (!(last >= '0' && last <= '9')) {
        return std::nullopt;
    }
    const std::optional<double> v = readDecimalText(t, true);
    if (!v) return std::nullopt;
    const double value = sign * *v;
    const double limit = latitude ? 90.0 : 180.0;
    if (value < -limit || value > limit) return std::nullopt;
    return value;
}

std::string cityFilePath() {
    return programDir() + std::string(kCityFile);
}

CityPlaces readCityPlaces(const std::string &path) {
    CityPlaces out;
    if (::access(path.c_str(), R_OK) != 0) {
        out.fileMissing = true;
        return out;
    }
    GridModel grid;
    setupCityTable(grid);
    grid.loadFromFile(path);
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string city = trim(grid.cell(1, r));
        if (city.empty()) continue;
        const std::string lonText(grid.cell(3, r)), latText(grid.cell(4, r));
        const std::optional<double> lon = parseCityCoordinate(lonText, false);
        const std::optional<double> lat = parseCityCoordinate(latText, true);
        if (!lat || !lon) {
            std::string what = city + " (";
            if (!lon) what += "longitude \"" + lonText + "\"";
            if (!lat) what += std::string(lon ? "" : ", ") + "latitude \"" + latText + "\"";
            out.damaged.push_back(what + ")");
            continue;
        }
        out.cities.push_back({city, trim(grid.cell(2, r)), {*lat, *lon}});
    }
    return out;
}

const CityPlace *findCity(const CityPlaces &places, std::string_view name) {
    const std::string key = toUpperAscii(trim(name));
    for (const CityPlace &c : places.cities)
        if (toUpperAscii(c.city) == key) return &c;
    return nullptr;
}

std::optional<GeoPoint> parseLatLon(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view a = trimView(text.substr(0, comma)),
                           b = trimView(text.substr(comma + 1));
    // Commas part the two numbers, so the numbers take "." alone.
    if (a.find(',') != std::string_view::npos || b.find(',') != std::string_view::npos)
        return std::nullopt;
    const std::optional<double> lat = readDecimalText(a, false), lon = readDecimalText(b, false);
    if (!lat || !lon || !validGeoPoint(*lat, *lon)) return std::nullopt;
    return GeoPoint{*lat, *lon};
}

namespace {

PlaceLookup cityLookup(std::string_view name, const std::string &cityFile) {
    PlaceLookup r;
    const CityPlaces cities = readCityPlaces(cityFile);
    if (const CityPlace *c = findCity(cities, name)) {
        r.place = ListenerPlace{c->city, c->where};
        return r;
    }
    const std::string key = toUpperAscii(trim(name));
    for (const std::string &d : cities.damaged)
        if (toUpperAscii(d.substr(0, key.size() + 2)) == key + " (") {
            r.error = "the coordinates of " + d + " in " + cityFile + " do not read";
            return r;
        }
    r.error = "unknown city \"" + std::string(trimView(name)) + "\"" +
              (cities.fileMissing ? " (no " + cityFile + ")" : " (not in " + cityFile + ")") +
              "; give a city of the city table or LAT,LON in decimal degrees";
    // The cities skipped for their coordinates, which may be the one meant.
    for (std::size_t i = 0; i < cities.damaged.size() && i < 3; ++i)
        r.error += (i == 0 ? "; skipped for damaged coordinates: " : ", ") + cities.damaged[i];
    if (cities.damaged.size() > 3)
        r.error += " and " + std::to_string(cities.damaged.size() - 3) + " more";
    return r;
}

}  // namespace

PlaceLookup lookUpPlace(std::string_view text, const std::string &cityFile) {
    PlaceLookup r;
    const std::string_view t = trimView(text);
    if (t.empty()) {
        r.error = "no place given: a city of the city table or LAT,LON in decimal degrees";
        return r;
    }
    if (const std::optional<GeoPoint> p = parseLatLon(t)) {
        r.place = pointPlace(*p);
        return r;
    }
    // Text that starts like a number is meant as coordinates.
    const char c = t.front();
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
        r.error = "bad coordinates \"" + std::string(t) +
                  "\": give LAT,LON in decimal degrees (latitude -90 to 90, longitude -180 "
                  "to 180)";
        return r;
    }
    return cityLookup(t, cityFile);
}

PlaceLookup readLocation(const IniFile &ini, const std::string &cityFile) {
    const std::string city = trim(ini.readString(kLocationSection, "City", ""));
    if (!city.empty()) return cityLookup(city, cityFile);
    const std::string lat = ini.readString(kLocationSection, "Latitude", "");
    const std::string lon = ini.readString(kLocationSection, "Longitude", "");
    PlaceLookup r;
    if (trim(lat).empty() && trim(lon).empty()) return r;
    const std::optional<double> la = readDecimalText(lat, false), lo = readDecimalText(lon, false);
    if (!la || !lo || !validGeoPoint(*la, *lo)) {
        r.error = "bad coordinates in [Location] of the settings: Latitude \"" + lat +
                  "\", Longitude \"" + lon + "\"";
        return r;
    }
    r.place = pointPlace({*la, *lo});
    return r;
}

void writeLocationCity(IniFile &ini, std::string_view city) {
    ini.writeString(kLocationSection, "City", trimView(city));
    ini.eraseKey(kLocationSection, "Latitude");
    ini.eraseKey(kLocationSection, "Longitude");
}

void writeLocationPoint(IniFile &ini, GeoPoint where) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", where.lat);
    ini.writeString(kLocationSection, "Latitude", buf);
    std::snprintf(buf, sizeof buf, "%.4f", where.lon);
    ini.writeString(kLocationSection, "Longitude", buf);
    ini.eraseKey(kLocationSection, "City");
}

void clearLocation(IniFile &ini) {
    ini.eraseKey(kLocationSection, "City");
    ini.eraseKey(kLocationSection, "Latitude");
    ini.eraseKey(kLocationSection, "Longitude");
}

double readSunspots(const IniFile &ini) {
    const std::optional<double> r =
        readDecimalText(ini.readString(kLocationSection, "Sunspots", ""), false);
    return r && *r >= 0 && *r <= 300 ? *r : kDefaultSunspots;
}

LocationEntry readLocationFields(const LocationFields &fields, const CityPlaces &cities) {
    LocationEntry e;
    const std::string sunspots = trim(fields.sunspots);
    e.sunspots = kDefaultSunspots;
    if (!sunspots.empty()) {
        const std::optional<double> r = readDecimalText(sunspots, true);
        if (!r || *r < 0 || *r > 300) {
            e.error = "the sunspot number \"" + sunspots + "\" is not a number from 0 to 300";
            return e;
        }
        e.sunspots = *r;
    }
    const std::string city = trim(fields.city);
    if (!city.empty()) {
        if (const CityPlace *c = findCity(cities, city)) {
            e.place = ListenerPlace{c->city, c->where};
            e.city = c->city;
        } else {
            e.error = "\"" + city + "\" is not a city of the city table with readable coordinates";
        }
        return e;
    }
    const std::optional<double> lat = parseCityCoordinate(fields.latitude, true);
    const std::optional<double> lon = parseCityCoordinate(fields.longitude, false);
    if (!lat || !lon) {
        e.error = trim(fields.latitude).empty() && trim(fields.longitude).empty()
                      ? "give a city, or a latitude and a longitude"
                      : "bad coordinates: the latitude is -90 to 90 (or 0 to 90 N/S), the "
                        "longitude -180 to 180 (or 0 to 180 E/W)";
        return e;
    }
    e.place = pointPlace({*lat, *lon});
    return e;
}

void writeLocationEntry(IniFile &ini, const LocationEntry &entry) {
    if (!entry.place) return;
    if (!entry.city.empty())
        writeLocationCity(ini, entry.city);
    else
        writeLocationPoint(ini, entry.place->where);
    if (entry.sunspots == kDefaultSunspots) {
        ini.eraseKey(kLocationSection, "Sunspots");
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", entry.sunspots);
        ini.writeString(kLocationSection, "Sunspots", buf);
    }
}

std::string pointText(GeoPoint where) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f", where.lat, where.lon);
    return buf;
}

}  // namespace ondalis
