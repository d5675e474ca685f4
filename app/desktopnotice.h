// A notice on the desktop: the tray icon's balloon where a tray shows the
// icon, else a call of the freedesktop notification service
// (org.freedesktop.Notifications) on the session bus. Neither waits for the
// desktop; without either the notice is only logged by the caller.
#pragma once

#include <QString>

class QSystemTrayIcon;

namespace ondalis {

// Returns whether the notice went somewhere (the tray, or a session bus with
// the service registered).
bool showDesktopNotice(QSystemTrayIcon *tray, const QString &title, const QString &text);

}  // namespace ondalis
