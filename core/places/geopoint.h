// A place on the earth in decimal degrees, north and east positive.
#pragma once

namespace ondalis {

struct GeoPoint {
    double lat = 0.0;  // -90 to 90
    double lon = 0.0;  // -180 to 180
};

inline bool validGeoPoint(double lat, double lon) {
    return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

}  // namespace ondalis
