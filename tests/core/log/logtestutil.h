// Entries for the tests of the reception log.
#pragma once

#include <string>

#include "log/logentry.h"

namespace ondalis::logtest {

// Entry n of a made-up log: every field filled, a few with text beyond ASCII.
inline LogEntry sampleEntry(int n) {
    LogEntry e;
    char utc[32];
    std::snprintf(utc, sizeof utc, "2026-%02d-%02d %02d:%02d:%02d", 1 + n % 12, 1 + n % 28,
                  n % 24, n % 60, (n * 7) % 60);
    e.utc = utc;
    e.freqHz = 5900000 + (n % 400) * 5000 + (n % 2) * 500;
    const char *names[] = {"R Praha", "R Gr\xC3\xA8" "ce", "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE",
                           "R \xE4\xB8\xAD\xE5\x9B\xBD", "Voice, \"Free\""};
    e.station = std::string(names[n % 5]) + " " + std::to_string(n);
    e.language = n % 3 ? "E" : "CZ";
    e.itu = n % 3 ? "GRC" : "CZE";
    e.target = "Eu";
    e.site = n % 2 ? "Kavala" : "";
    e.place = n % 2 ? "Rome" : "";
    if (n % 2) e.distanceKm = 800.0 + n % 50 + 0.5;
    e.sinpo = n % 4 ? "45434" : "4-4";
    e.notes = n % 7 ? "heard well, " + std::to_string(n) : "two lines\r\n\xC3\xBC<EOR>";
    e.receiver = "R-75";
    e.antenna = "long wire \xE2\x80\x93 20 m";
    return e;
}

}  // namespace ondalis::logtest
