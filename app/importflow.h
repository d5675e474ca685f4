// ImportFlow: the main window's schedule import, the Dbase Preferences
// command. The preferences window names a schedule file, the core converts it
// into dbase.lst, and the program closes itself 5 seconds after telling the
// user to restart. It keeps the import guard, the current database file name
// (Database/Name), the schedule file waiting for the import (a dropped or a
// downloaded one) and the timer that closes the program. Its roads in: the two
// menu items, a file dropped on the window, the new-schedule check, and a query
// of the user's that finds no database.
//
// Guarded: while the preferences window is open, and from a conversion to the
// end of the program, a second run only logs.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "calendar/civildate.h"

class QDragMoveEvent;
class QDropEvent;
class QTimer;

namespace ondalis {

class QuerySession;
class ScheduleWatch;

class ImportFlow : public QObject {
    Q_OBJECT
  public:
    // What the main window does for the import.
    struct Hooks {
        // Today's UTC date, by the window's clock and zone offset.
        std::function<CivilDate()> today;
        // Takes the close box out of the window's frame, or puts it back.
        std::function<void(bool on)> setCloseBox;
        // The window after a conversion: both limits "0".
        std::function<void()> showConverted;
        // The 5 seconds after a conversion are over: the program ends.
        std::function<void()> closeProgram;
    };

    // The season and the new-schedule check of watch follow the import.
    ImportFlow(Hooks hooks, QuerySession &session, ScheduleWatch &watch, QObject *parent = nullptr);

    QTimer *closeTimer;  // 5000 ms: closes the program after an import

    std::string databaseName;     // current database file name (Database/Name)
    std::string pendingSchedule;  // a dropped or downloaded schedule waiting for the import
    // Database/Show changes before import: before the conversion, the window
    // of what it changes asks (off unless the user ticks it in Dbase
    // Preferences).
    bool showChanges = false;
    // The preferences window is open, or a conversion ran: a second run only logs.
    bool busy() const { return guard_; }

    // The Dbase Preferences command: the preferences window, then the
    // conversion of the schedule file it names into dbase.lst, and the program
    // closes itself 5 seconds later. A schedule file that cannot be read raises
    // (IoError) after the window is back as it was.
    void run();
    // A file dropped on the window: its path becomes the current database file
    // name and the pending schedule, then the command runs.
    void importDroppedFile(const std::string &path);
    // A schedule kept at path (the new-schedule check's) becomes the pending
    // schedule, then the command runs.
    void importKeptSchedule(const std::string &path);

    // Drags and drops of files on the window and its controls: true when the
    // event holds a local file and was taken.
    bool acceptFileDrag(QDragMoveEvent *event);
    bool takeFileDrop(QDropEvent *event);

  private:
    Hooks hooks_;
    QuerySession &session_;
    ScheduleWatch &watch_;
    bool guard_ = false;
};

}  // namespace ondalis
