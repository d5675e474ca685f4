// ReceptionLogger: the main window's side of the reception log. It keeps the
// grid menu's "Log this" (and the panel's key H), which logs the current row
// at the current UTC time through the small "Log this" window (the radio's
// frequency in place of the row's while the receiver link is up), "Log...",
// which opens the "Log" window, and "Mark stations heard before" (off unless
// ticked), which marks the station cells of the grid whose station the log
// holds. The log, log.db in the program directory, is opened at its first
// use; one that cannot be opened or written is reported and left as it is.
// Its settings (section "Log" of ondalis.ini: the mark, the last receiver and
// antenna) are written only once one of them is set.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "places/listenerplace.h"

class QAction;

namespace ondalis {

class IniFile;
class LogEntryDialog;
class LogWindow;
class ReceptionLog;
class SiteList;

class ReceptionLogger : public QObject {
    Q_OBJECT
  public:
    // The current row's cells as the grid holds them (Latin-1), and its ITU
    // code (the cell turned back into a code when the grid decodes it).
    struct RowCells {
        std::string freq, station, language, itu, target, remarks;
        std::string ituCode;
    };
    struct Hooks {
        std::function<std::optional<RowCells>()> currentRow;  // none: no row chosen
        std::function<std::optional<double>()> receiverHz;    // none: no radio linked
        std::function<std::optional<ListenerPlace>()> place;
        std::function<const SiteList &()> sites;
        std::function<std::string()> utcNow;  // YYYY-MM-DD HH:MM:SS
        std::function<void()> repaintGrid;
    };

    explicit ReceptionLogger(Hooks hooks, QObject *parent = nullptr);
    ~ReceptionLogger() override;

    QAction *logThisAction;    // "Log this"
    QAction *logWindowAction;  // "Log..."
    QAction *markHeardAction;  // "Mark stations heard before", off at start
    // The windows, created with the program's other windows.
    LogEntryDialog *entryDialog = nullptr;
    LogWindow *window = nullptr;

    // The log of the program directory, opened at the first call; raises
    // SqliteError when it cannot be.
    ReceptionLog &log();

    void load(const IniFile &ini);
    void save(IniFile &ini) const;

    // "Log this": the window prefilled from the current row; "Log" writes the
    // entry. Nothing happens without a current row.
    void logCurrentRow();
    // "Log...": the window with the log's entries.
    void openWindow();
    // The mark turned on or off; the grid is drawn again.
    void markToggled(bool on);
    // Whether the grid marks this station cell (Latin-1, blanks kept).
    bool marks(std::string_view stationCell) const;

  private:
    // The stations of the log again, after a change.
    void logChanged();

    Hooks hooks_;
    std::unique_ptr<ReceptionLog> log_;
    std::unordered_set<std::string> heard_;  // heardStationKey of each station logged
    std::string receiver_, antenna_;         // of the last entry logged
    bool settingsSet_ = false;               // the section is written
};

}  // namespace ondalis
