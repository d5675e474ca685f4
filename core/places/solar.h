// Where the sun stands: its declination and the equation of time for a UTC
// moment (the low-precision solar coordinates of Meeus's "Astronomical
// Algorithms", as NOAA's solar calculator uses them: good to about a
// hundredth of a degree in this century), and from them the sun's elevation
// over any place at that moment.
#pragma once

#include "calendar/civildate.h"
#include "places/geopoint.h"

namespace ondalis {

struct SolarPosition {
    double declination = 0.0;     // degrees, north positive
    double equationOfTime = 0.0;  // minutes: apparent solar time less mean solar time
    double utcMinutes = 0.0;      // the moment's minutes of the UTC day
    // The point where the sun stands overhead.
    GeoPoint subsolar() const;
};

// The sun at secondsOfDay (0 to 86400) of the UTC date.
SolarPosition solarPosition(const CivilDate &date, int secondsOfDay);

// The sun's elevation over the horizon at a place, degrees (-90 to 90), without
// refraction.
double solarElevation(const SolarPosition &sun, GeoPoint where);

}  // namespace ondalis
