// The main window over the made-up schedule of known days and dates
// (tests/fixtures/days/week-a26.csv) on a Tuesday of the summer season 2026,
// with UTC as the local time and a clock the test sets.
#pragma once

#include <QtTest>
#include <string>

#include "base/diaglog.h"
#include "calendar/civildate.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "station/import.h"

namespace ondalis::weekschedule {

inline const CivilDate kTuesday(2026, 3, 31);

// The program's windows, the main window's day that Tuesday and its zone UTC.
inline MainWindow *startOnTuesday() {
    MainWindow *m = createWindows({});
    m->utcDate = [](double) { return kTuesday; };
    m->session().zoneOffset = 0;
    return m;
}

// The schedule becomes the database of the program directory dir.
inline bool importWeek(const std::string &dir) {
    DiagLog log;
    return importSchedule(ONDALIS_FIXTURES "/days/week-a26.csv", log, dir).ok;
}

// The window's clock stands at h:mi:s (UTC, the zone being UTC).
inline void setClock(MainWindow *m, int h, int mi, int s = 0) {
    m->session().clock = [h, mi, s] { return int64_t((h * 3600 + mi * 60 + s) * 1000); };
}

}  // namespace ondalis::weekschedule
