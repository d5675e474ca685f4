#include "favourites.h"

#include <QAction>
#include <QTimer>
#include <stdexcept>

#include "base/errors.h"
#include "errorreport.h"
#include "query/query.h"

namespace ondalis {

FavouriteStations::FavouriteStations(Hooks hooks, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    // Its key, *, is one of the window's keys (runKeyCommand), not a shortcut.
    starAction = new QAction(QStringLiteral("Favourite station (*)"), this);
    starAction->setObjectName(QStringLiteral("favouriteAction"));
    starAction->setCheckable(true);
    listAction = new QAction(QStringLiteral("Favourites"), this);
    listAction->setObjectName(QStringLiteral("favouritesAction"));
    remindAction = new QAction(QStringLiteral("Remind of favourites"), this);
    remindAction->setObjectName(QStringLiteral("remindAction"));
    remindAction->setCheckable(true);
    remindTimer = new QTimer(this);
    remindTimer->setObjectName(QStringLiteral("remindTimer"));
    remindTimer->setInterval(20 * 1000);
    connect(starAction, &QAction::triggered, this, guarded([this] { toggleCurrentStation(); }));
    connect(listAction, &QAction::triggered, this, guarded([this] { showFavourites(); }));
    connect(remindAction, &QAction::toggled, this, guarded([this](bool on) { remindToggled(on); }));
    connect(remindTimer, &QTimer::timeout, this, guarded([this] { remindOfDue(); }));
}

void FavouriteStations::load(const LiveSettings &s) {
    try {
        list_ = FavouriteList::read(favouritesPath());
    } catch (const IoError &e) {
        readError_ = e.what();
        hooks_.writeLog(std::string("favourites: ") + e.what());
    }
    remindMinutes_ = s.remindMinutes;
    remindAction->setChecked(s.remind);
}

void FavouriteStations::save(LiveSettings &s) const {
    s.remind = remindAction->isChecked();
    s.remindMinutes = remindMinutes_;
}

void FavouriteStations::toggleCurrentStation() {
    const std::string station = hooks_.currentStation();
    if (station.empty()) {
        followCurrentRow();
        return;
    }
    // A list that could not be read is not written over with this one star.
    if (!readError_.empty())
        throw std::runtime_error(readError_ + " at start: it is left as it is");
    FavouriteList changed = list_;
    changed.toggle(station);
    changed.write(favouritesPath());  // raises with the list as it was
    list_ = std::move(changed);
    followCurrentRow();
    hooks_.repaintGrid();
}

void FavouriteStations::followCurrentRow() {
    const std::string station = hooks_.currentStation();
    starAction->setEnabled(!station.empty());
    starAction->setChecked(!station.empty() && list_.contains(station));
}

void FavouriteStations::showFavourites() {
    const std::vector<std::string> keys = list_.keys();
    hooks_.runNowQuery([keys](QueryInputs &in) {
        in.stations = keys;
        in.days.todayOnly = true;
        in.days.startingWithin = kMaxNextMinutes;
    });
}

void FavouriteStations::remindToggled(bool on) {
    if (on) {
        remindFailing_ = false;
        remindTimer->start();
        remindOfDue();
    } else {
        remindTimer->stop();
    }
}

void FavouriteStations::remindOfDue() {
    if (!remindAction->isChecked() || list_.empty()) return;
    const std::string now = hooks_.utcNow();
    std::vector<UpcomingBroadcast> upcoming;
    try {
        upcoming =
            favouritesStartingWithin(list_, now, hooks_.utcDate(), remindMinutes_, hooks_.source());
        remindFailing_ = false;
    } catch (const std::exception &e) {
        // Said once in the log until a round succeeds again; no window opens.
        if (!remindFailing_) hooks_.writeLog(std::string("favourites: ") + e.what());
        remindFailing_ = true;
        return;
    }
    const int t = referenceTime(now).value_or(0);
    for (const UpcomingBroadcast &b : reminders_.due(upcoming, remindMinutes_, hooks_.utcDate(), t))
        hooks_.notify(reminderTitle(b), reminderText(b));
}

}  // namespace ondalis
