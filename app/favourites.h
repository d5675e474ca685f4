// FavouriteStations: the main window's side of the favourites. It keeps
// favourites.lst (read at start, written through a file beside it at each
// star), the grid menu's "Favourite station" item (key *), the panel menu's
// "Favourites" (today's broadcasts of the starred stations, soonest start
// first) and "Remind of favourites" (a desktop notice a few minutes before a
// favourite comes on, the minutes kept in ondalis.ini; off at start), and
// tells the grid which rows to mark. With nothing starred and the reminders
// off the window is as it always was.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

#include "favourites/favouritelist.h"
#include "favourites/favouritereminders.h"
#include "favourites/livesettings.h"

class QAction;
class QTimer;

namespace ondalis {

class FavouriteStations : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<std::string()> currentStation;  // the current row's station; empty: none
        std::function<void()> repaintGrid;
        // "Now" into the grid with the inputs changed by the function.
        std::function<void(const std::function<void(QueryInputs &)> &)> runNowQuery;
        std::function<std::string()> utcNow;  // HH:MM:SS
        std::function<CivilDate()> utcDate;
        std::function<FavouriteSource()> source;
        // Shows a desktop notice.
        std::function<void(const std::string &title, const std::string &text)> notify;
        std::function<void(const std::string &)> writeLog;
    };

    explicit FavouriteStations(Hooks hooks, QObject *parent = nullptr);

    QAction *starAction;    // "Favourite station (*)", checked on a starred row
    QAction *listAction;    // "Favourites"
    QAction *remindAction;  // "Remind of favourites", checkable
    QTimer *remindTimer;    // every 20 s while the reminders are on

    // Reads favourites.lst (a file that cannot be read is logged and left as
    // it is: a star then says why, and writes nothing over it) and the settings.
    void load(const LiveSettings &s);
    void save(LiveSettings &s) const;

    const FavouriteList &list() const { return list_; }
    bool marks(std::string_view station) const { return list_.contains(station); }

    // Stars the current row's station or takes its star away, and writes the
    // file; raises IoError (the list as it was) when the file cannot be written,
    // and std::runtime_error when it could not be read at start.
    void toggleCurrentStation();
    // The check mark of the star item follows the current row.
    void followCurrentRow();
    // "Favourites": today's broadcasts of the starred stations from now on,
    // soonest first.
    void showFavourites();
    // The reminders' round: a notice for each favourite due within the minutes.
    void remindOfDue();
    int remindMinutes() const { return remindMinutes_; }

  private:
    void remindToggled(bool on);

    Hooks hooks_;
    FavouriteList list_;
    FavouriteReminders reminders_;
    int remindMinutes_ = kDefaultReminderMinutes;
    bool remindFailing_ = false;
    std::string readError_;  // why favourites.lst could not be read at start
};

}  // namespace ondalis
