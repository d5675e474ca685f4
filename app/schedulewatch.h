// ScheduleWatch: the main window's watch over the station database's schedule.
// It keeps the schedule address (Database/Talu filename), the season of the
// imported schedule (Database/Season) and the new-schedule check with its
// validators (Database/Check for new schedule and the keys beside it); it
// owns the line under the panel that tells when the database's season has
// ended, the "Check for new schedule" menu item and the hourly timer. The
// check asks the schedule address whether the file changed (by itself at
// start-up and every hour when it is on and has not run today; from the menu
// whenever the user asks) and hands a changed schedule to the window's import.
// Once today's season is newer than the database's, it asks for the new
// season's file instead (the address with its season tag turned to today's)
// and, until the server has it, says that it is not published yet. Nothing is
// asked while the check is off, unless the user asks.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "calendar/civildate.h"
#include "station/schedulecheck.h"

class QAction;
class QLabel;
class QTimer;
class QWidget;

namespace ondalis {

class ScheduleChecker;
struct ScheduleCheckResult;
struct Settings;

class ScheduleWatch : public QObject {
    Q_OBJECT
  public:
    // What the main window does for the watch.
    struct Hooks {
        // Today's UTC date, by the window's clock and zone offset.
        std::function<CivilDate()> today;
        // The import is under way (its window open or a conversion running):
        // a check would have nowhere to offer its schedule.
        std::function<bool()> importBusy;
        // Runs the import of a changed schedule the user accepted, kept at path.
        std::function<void(const std::string &path)> importSchedule;
    };

    // The season line goes on panel; the menu item and the timer are made here
    // for the caller's menu.
    ScheduleWatch(Hooks hooks, QWidget *panel, QObject *parent = nullptr);

    QLabel *seasonStatusLabel;           // the database's season has ended
    QAction *checkAction;                // "Check for new schedule"
    QTimer *timer;                       // hourly: the check when it is on and due
    ScheduleChecker *checker = nullptr;  // made on the first check

    std::string address;         // Database/Talu filename
    std::string databaseSeason;  // Database/Season: of the imported schedule, or empty
    ScheduleCheckState check;    // Database/Check for new schedule and its validators
    // The database was converted from the made-up sample at this first start:
    // the season line says so and how to get the real schedule.
    bool sampleDatabase = false;

    // Takes the values of the settings (start-up) and gives them back (close).
    void load(const Settings &s);
    void save(Settings &s) const;
    // The season line now, the check once the window runs and every hour after.
    void start();

    // The line under the panel when the database's season has ended by today.
    void showSeasonStatus();
    // The check by itself: only when it is on and has not run today.
    void checkIfDue();
    // The check the user asks for.
    void checkNow();

  private:
    void startCheck(bool asked);
    // target: the address asked; nextSeason: it is the new season's file.
    void onChecked(const ScheduleCheckResult &result, bool asked, const std::string &target,
                   bool nextSeason);

    Hooks hooks_;
};

}  // namespace ondalis
