// The listener's place: coord.dat's coordinates read (damaged ones named),
// PLACE of the command line, and [Location] of the settings.
#include <gtest/gtest.h>

#include "base/inifile.h"
#include "dbtestutil.h"
#include "places/likelyhere.h"
#include "places/listenerplace.h"

using namespace ondalis;

TEST(ListenerPlace, CityCoordinatesInTheirForms) {
    const struct {
        const char *text;
        bool latitude;
        bool ok;
        double value;
    } cases[] = {
        {"12.5E", false, true, 12.5},   {"41.9N", true, true, 41.9},
        {"33.9 S", true, true, -33.9},  {"74.0w", false, true, -74.0},
        {"-33.87", true, true, -33.87}, {"151,21", false, true, 151.21},
        {"12.5N", false, false, 0},     {"91N", true, false, 0},
        {"181E", false, false, 0},      {"abc", true, false, 0},
        {"", true, false, 0},           {"-12E", false, false, 0},
        {"1.2.3E", false, false, 0},
    };
    for (const auto &c : cases) {
        const std::optional<double> v = parseCityCoordinate(c.text, c.latitude);
        ASSERT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(ListenerPlace, DamagedCitiesAreSkippedAndNamed) {
    dbtest::TempDir dir;
    const std::string path = dir.file("coord.dat");
    dbtest::writeFile(path,
                      "Roma,I,12.5E,41.9N\r\nAtlantis,XXX,far,away\r\nNew York,USA,74.0W,40.7N\r\n"
                      "Sydney,AUS,151.2E,33.9S\r\nMidway,USA,177.4W,\r\n");
    const CityPlaces places = readCityPlaces(path);
    ASSERT_EQ(places.cities.size(), 3u);
    EXPECT_EQ(places.damaged,
              (std::vector<std::string>{"Atlantis (longitude \"far\", latitude \"away\")",
                                        "Midway (latitude \"\")"}));
    const CityPlace *ny = findCity(places, "new YORK");
    ASSERT_NE(ny, nullptr);
    EXPECT_DOUBLE_EQ(ny->where.lon, -74.0);

    const struct {
        const char *place;
        const char *name;   // the place found, or "" for an error
        const char *error;  // a piece of the error
    } cases[] = {
        {"sydney", "Sydney", ""},
        {"41.9,12.5", "41.9000,12.5000", ""},
        {" -33.87 , 151.21 ", "-33.8700,151.2100", ""},
        {"Gotham", "", "unknown city \"Gotham\""},
        {"Gotham", "",
         "skipped for damaged coordinates: Atlantis (longitude \"far\", latitude "
         "\"away\"), Midway (latitude \"\")"},
        {"Atlantis", "", "the coordinates of Atlantis (longitude \"far\""},
        {"95,10", "", "bad coordinates \"95,10\""},
        {"41.9", "", "bad coordinates"},
        {"", "", "no place given"},
    };
    for (const auto &c : cases) {
        const PlaceLookup r = lookUpPlace(c.place, path);
        EXPECT_EQ(r.place ? r.place->name : "", c.name) << c.place;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.place << ": " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(lookUpPlace("Roma", dir.file("none.dat")).error.find("(no "), std::string::npos);
}

TEST(ListenerPlace, LocationSettingIsUnsetUntilWritten) {
    dbtest::TempDir dir;
    const std::string cities = dir.file("coord.dat");
    dbtest::writeFile(cities, "Roma,I,12.5E,41.9N\r\n");
    IniFile ini(dir.file("ondalis.ini"));
    PlaceLookup r = readLocation(ini, cities);
    EXPECT_FALSE(r.place);
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(ini.sectionExists("Location"));

    writeLocationCity(ini, "roma");
    r = readLocation(ini, cities);
    ASSERT_TRUE(r.place);
    EXPECT_EQ(r.place->name, "Roma");
    EXPECT_DOUBLE_EQ(r.place->where.lat, 41.9);

    writeLocationPoint(ini, {-33.87, 151.21});
    EXPECT_FALSE(ini.valueExists("Location", "City"));
    r = readLocation(ini, cities);
    ASSERT_TRUE(r.place);
    EXPECT_EQ(r.place->name, "-33.8700,151.2100");

    ini.writeString("Location", "Latitude", "north");
    EXPECT_NE(readLocation(ini, cities).error.find("bad coordinates in [Location]"),
              std::string::npos);
    writeLocationCity(ini, "Gotham");
    EXPECT_NE(readLocation(ini, cities).error.find("unknown city"), std::string::npos);
    clearLocation(ini);
    EXPECT_FALSE(readLocation(ini, cities).place);
}

TEST(ListenerPlace, LocationWindowFields) {
    CityPlaces cities;
    cities.cities.push_back({"Roma", "I", {41.9, 12.5}});
    const struct {
        LocationFields fields;
        const char *place;  // name of the place, or "" when refused
        const char *error;
        double sunspots;
    } cases[] = {
        {{"roma", "", "", ""}, "Roma", "", kDefaultSunspots},
        {{"", "33.9S", "151.2E", "150"}, "-33.9000,151.2000", "", 150},
        {{"", "-33.9", "151.2", ""}, "-33.9000,151.2000", "", kDefaultSunspots},
        {{"Gotham", "", "", ""}, "", "is not a city of the city table", 0},
        {{"", "95", "10", ""}, "", "bad coordinates", 0},
        {{"", "", "", ""}, "", "give a city, or a latitude and a longitude", 0},
        {{"roma", "", "", "400"}, "", "not a number from 0 to 300", 0},
    };
    for (const auto &c : cases) {
        const LocationEntry e = readLocationFields(c.fields, cities);
        EXPECT_EQ(e.place ? e.place->name : "", c.place) << c.fields.city << c.fields.latitude;
        EXPECT_NE(e.error.find(c.error), std::string::npos) << e.error;
        if (e.place) {
            EXPECT_EQ(e.sunspots, c.sunspots);
        }
    }
    dbtest::TempDir dir;
    IniFile ini(dir.file("ondalis.ini"));
    writeLocationEntry(ini, readLocationFields({"", "33.9S", "151.2E", "150"}, cities));
    EXPECT_EQ(ini.readString("Location", "Latitude", ""), "-33.9000");
    EXPECT_EQ(readSunspots(ini), 150.0);
    writeLocationEntry(ini, readLocationFields({"roma", "", "", ""}, cities));
    EXPECT_EQ(ini.readString("Location", "City", ""), "Roma");
    EXPECT_FALSE(ini.valueExists("Location", "Latitude"));
    EXPECT_EQ(readSunspots(ini), kDefaultSunspots);
}
