#include "desktopnotice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace ondalis {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

bool showDesktopNotice(QSystemTrayIcon *tray, const QString &title, const QString &text) {
    if (tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable() &&
        QSystemTrayIcon::supportsMessages()) {
        tray->showMessage(title, text, QSystemTrayIcon::Information, 10000);
        return true;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kService).value())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                       kService, QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, timeout (ms)
    call << QStringLiteral("Ondalis") << 0u << QString() << title << text << QStringList()
         << QVariantMap() << 10000;
    return bus.send(call);
}

}  // namespace ondalis
