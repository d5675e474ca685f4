// The listener's place: a city of the city table (coord.dat) or a latitude and
// longitude, kept in section [Location] of ondalis.ini (unset until the user
// sets it), and given on the command line as --from PLACE.
//
//   [Location]
//   City=Rome              a city of coord.dat (any letter case), or
//   Latitude=41.9          decimal degrees, north positive, "." as the mark
//   Longitude=12.5         decimal degrees, east positive
//
//   Sunspots=80            the sunspot number "Likely here" reckons with (0 to 300)
//
// City wins when both are there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/geopoint.h"

namespace ondalis {

class IniFile;

inline constexpr std::string_view kLocationSection = "Location";

struct ListenerPlace {
    std::string name;  // the city, or the coordinates as "41.9000,12.5000"
    GeoPoint where;
};

// A coordinate of coord.dat: a decimal number of degrees, "." or "," as the
// mark, with a hemisphere letter after it ("12.5E", "41.9N", "33.9 S") or a
// sign ("-33.9"). latitude selects N/S and the range 0 to 90, else E/W and 0
// to 180. none when the text is not one.
std::optional<double> parseCityCoordinate(std::string_view text, bool latitude);

struct CityPlace {
    std::string city;
    std::string itu;
    GeoPoint where;
};
struct CityPlaces {
    std::vector<CityPlace> cities;
    // The cities whose coordinates could not be read, each as
    // "City (longitude \"abc\")": skipped, and named where the caller reports.
    std::vector<std::string> damaged;
    bool fileMissing = false;
};
// coord.dat read as the city table reads it (fields City, ITU, Longitude, Latitude).
CityPlaces readCityPlaces(const std::string &path);
std::string cityFilePath();  // programDir() + "coord.dat"

// The city of that name (ASCII letter case ignored), or nullptr.
const CityPlace *findCity(const CityPlaces &places, std::string_view name);

// "LAT,LON" in decimal degrees ("41.9,12.5", "-33.87,151.21"); none when the
// text is not two numbers in range.
std::optional<GeoPoint> parseLatLon(std::string_view text);

struct PlaceLookup {
    std::optional<ListenerPlace> place;
    std::string error;  // one line, when no place
};
// PLACE of the command line: "LAT,LON", else a city of the city table
// cityFile (read only then).
PlaceLookup lookUpPlace(std::string_view text, const std::string &cityFile);

// The place of [Location]; none (and no error) when the section sets nothing.
// A City the table lacks, or coordinates that do not read, give the error.
PlaceLookup readLocation(const IniFile &ini, const std::string &cityFile);
// Sets [Location] to a city (Latitude and Longitude removed) or to coordinates
// (City removed); clearLocation removes the keys. Only changes ini in memory.
void writeLocationCity(IniFile &ini, std::string_view city);
void writeLocationPoint(IniFile &ini, GeoPoint where);
void clearLocation(IniFile &ini);

// [Location] Sunspots: 0 to 300; missing or out of range, the default.
double readSunspots(const IniFile &ini);

// The fields of the "My location" window.
struct LocationFields {
    std::string city;
    std::string latitude;   // "41.9", "41.9N", "-33.9", "33.9 S"
    std::string longitude;  // "12.5", "12.5E", "-74.0", "74W"
    std::string sunspots;   // empty: the default
};
struct LocationEntry {
    std::string error;  // one line; empty when the fields read
    std::optional<ListenerPlace> place;
    std::string city;  // the city chosen (as the table writes it), or empty for coordinates
    double sunspots = 0.0;
};
// A city of cities, else latitude and longitude; a sunspot number 0 to 300.
LocationEntry readLocationFields(const LocationFields &fields, const CityPlaces &cities);
// Writes the entry to [Location]: City, or Latitude and Longitude, and
// Sunspots (removed when it is the default).
void writeLocationEntry(IniFile &ini, const LocationEntry &entry);

// "41.9000,12.5000": decimal degrees with four decimals and "." as the mark.
std::string pointText(GeoPoint where);

}  // namespace ondalis
