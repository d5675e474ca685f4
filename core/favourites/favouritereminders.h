// The reminders of the favourites: a few minutes before a starred station
// comes on, one notice per broadcast and day. The broadcasts are those a
// "Next" query of the favourites leaves in a grid, soonest first.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "calendar/civildate.h"
#include "query/query.h"

namespace ondalis {

class DatabaseSnapshot;
class DiagLog;
class FavouriteList;
class GridModel;
struct MainTranslators;

struct UpcomingBroadcast {
    std::string freq;      // the "Freq." cell, trimmed
    std::string station;   // the "Station" cell, trimmed
    std::string utc;       // the "UTC" cell, "1900-2000"
    int minutesAhead = 0;  // from the reference time to its start, rounded up
};

// The rows of a grid filled by a query, each with the minutes from t (seconds
// of the UTC day) to its start over midnight; rows whose "UTC" cell does not
// read are left out.
std::vector<UpcomingBroadcast> upcomingBroadcasts(const GridModel &grid, int t);

// What the reminders' query reads: the window's translators, log and held
// records, with a grid, summary and sort of its own (the result grid stays
// as it is).
struct FavouriteSource {
    MainTranslators &translators;
    DiagLog &log;
    DatabaseSnapshot *snapshot = nullptr;  // none: the file is streamed
    std::string databaseFile;              // empty: programDir() + "dbase.lst"
};

// The favourites' broadcasts that start within `minutes` (1 to 1440) after
// the UTC time of day `utcTime` (HH:MM:SS) and run on the day they start,
// soonest first. None with no favourites or no database; throws IoError when
// the database cannot be read.
std::vector<UpcomingBroadcast> favouritesStartingWithin(const FavouriteList &favourites,
                                                        const std::string &utcTime,
                                                        const CivilDate &today, int minutes,
                                                        const FavouriteSource &source);

// The reminders given so far, so that each broadcast is told of once.
class FavouriteReminders {
  public:
    // The broadcasts that start within leadMinutes (at least 1) and have not
    // been told of for the day they start on (today is the UTC date at t; a
    // start past midnight is tomorrow's); they count as told from now on.
    std::vector<UpcomingBroadcast> due(const std::vector<UpcomingBroadcast> &upcoming,
                                       int leadMinutes, const CivilDate &today, int t);

  private:
    std::set<std::string> told_;
};

// The notice's title and text: "R Nacional" and "6070 kHz at 1900 UTC, in 3
// minutes" ("in 1 minute", "now" at 0).
std::string reminderTitle(const UpcomingBroadcast &b);
std::string reminderText(const UpcomingBroadcast &b);

// The minutes ahead of a reminder: 5 by default, 1 to 120.
inline constexpr int kDefaultReminderMinutes = 5;
inline constexpr int kMaxReminderMinutes = 120;

}  // namespace ondalis
