// LiveClock: the running clock beside the time field and live "Now". The
// clock ("Clock" on the panel's menu, off at start unless it was on when the
// program last closed) shows the UTC time and the local time each second and
// never touches the time field, which the query reads. Live "Now" (the "Live"
// box) runs the last "Now" again a second into each minute: the schedule's
// times are whole minutes and a broadcast is on the air up to its stop
// included, so that run sees every start and every end, once a minute. It
// waits while a modal window is open, a cell is edited or a query runs. The
// box's hint says when the list next changes (the core reckons it from the
// held records). With both off the window is as it always was.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "favourites/livesettings.h"
#include "query/query.h"

class QAction;
class QCheckBox;
class QLabel;
class QTimer;
class QWidget;

namespace ondalis {

class LiveClock : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<double()> zoneOffset;
        std::function<LocalClock()> clock;
        // Whether the grid shows a "Now" that live "Now" may run again.
        std::function<bool()> showsNow;
        // A modal window is open, a cell is edited or a query runs.
        std::function<bool()> busy;
        // Runs "Now" again, keeping the current station, the sort and the scroll.
        std::function<void()> rerunNow;
        // Seconds from a UTC time of day to the next change of the on-air list
        // (none: no records held).
        std::function<std::optional<int>(int seconds)> secondsToNextChange;
    };
    // The label goes on panel under the time field, the box beside "UTC".
    LiveClock(Hooks hooks, QWidget *panel, QObject *parent = nullptr);

    QAction *clockAction;   // "Clock", checkable
    QLabel *clockLabel;     // the running times, shown while the clock is on
    QTimer *tickTimer;      // each second while the clock is on
    QCheckBox *liveNowBox;  // "Live"
    QTimer *liveTimer;      // single shot: the next moment live "Now" runs

    void load(const LiveSettings &s);
    void save(LiveSettings &s) const;

    // The clock's text now.
    void tick();
    // Sets the live timer to the next minute or change.
    void scheduleLiveRun();
    // The live timer ran out: "Now" again unless busy (then a little later).
    void runLive();
    // Milliseconds until the next run, as the timer was last set.
    int nextRunMs() const { return nextRunMs_; }

  private:
    void clockToggled(bool on);
    void liveToggled(bool on);

    Hooks hooks_;
    int nextRunMs_ = 0;
    long long lastRunMinute_ = -1;  // the minute of the day of the last live run
};

}  // namespace ondalis
