// ReceiverConnection: the main window's side of the receiver link. It keeps the
// link and its settings (section "Receiver" of ondalis.ini), the "Receiver
// link..." and "Follow the receiver" menu items, the status text on the panel
// and the "Receiver link" window it opens. While following, each new kHz of the radio
// is handed to the window to list as a frequency request of the server does;
// a double click on a frequency tunes the radio there.
//
// Without a link (model 0, the default) it starts no thread and shows nothing
// but its two menu items.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

#include "rig/receiverfollow.h"
#include "rig/receiverlink.h"

class QAction;
class QLabel;
class QWidget;

namespace ondalis {

class IniFile;
class ReceiverLinkDialog;

class ReceiverConnection : public QObject {
    Q_OBJECT
  public:
    // What the main window does for the link.
    struct Hooks {
        // Lists the stations on the air now on khz, without bringing the window
        // forward.
        std::function<void(int khz)> listStations;
        // Another query is running (a modal window inside it, say): the newest
        // kHz is listed once it is over.
        std::function<bool()> queryRunning;
        // Writes a line to the diagnostic log.
        std::function<void(const std::string &line)> writeLog;
    };

    // The status text goes on panel; the menu items are made here for the
    // caller's menu.
    ReceiverConnection(Hooks hooks, QWidget *panel, QObject *parent = nullptr);

    QLabel *statusLabel;    // "Receiver: 6070.0 kHz"; hidden without a link
    QAction *linkAction;    // "Receiver link..."
    QAction *followAction;  // "Follow the receiver", checked while following
    // The "Receiver link" window, created with the program's other windows.
    ReceiverLinkDialog *dialog = nullptr;

    ReceiverLink &link() { return link_; }
    const ReceiverSettings &settings() const { return settings_; }

    // Reads the settings and opens the radio they name (start-up).
    void load(const IniFile &ini);
    // Writes the settings (close).
    void save(IniFile &ini) const;
    // Uses these settings from now on.
    void apply(const ReceiverSettings &settings);

    // Tunes the radio to the kHz of a "Freq." cell when the link is up; true
    // when the request went to the link.
    bool tune(std::string_view freqcell);

    // The menu items' handlers.
    void linkActionClick();
    void followActionClick();

    // Takes the link's newest status: status text, log lines, and the list of
    // a new kHz while following.
    void takeUpdate();

  private:
    void follow(const ReceiverStatus &status);

    Hooks hooks_;
    ReceiverSettings settings_;
    FrequencyFollower follower_;
    bool listing_ = false;         // a follow list is running
    bool retryScheduled_ = false;  // a list put off by a running query will be tried again
    ReceiverLink link_;
};

}  // namespace ondalis
