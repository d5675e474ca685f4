// The clock and a favourite's reminder on a real X display under openbox,
// where no tray shows the icon: the clock ticks beside the time field, and a
// favourite due in one minute raises one notice at the desktop's notification
// service, a test service (org.freedesktop.Notifications) on a session bus of
// the test's own (dbus-daemon --session).
#include <QAction>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "errorreports.h"
#include "favourites.h"
#include "fonts.h"
#include "liveclock.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "station/import.h"
#include "testhome.h"

using namespace ondalis;

// The desktop's notification service as the test plays it: each call kept.
class TestNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    struct Notice {
        QString app, summary, body;
    };
    QList<Notice> notices;

  public slots:
    uint Notify(const QString &app, uint, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &, int) {
        notices.append({app, summary, body});
        return static_cast<uint>(notices.size());
    }
};

class TestLiveDesktop : public QObject {
    Q_OBJECT

  private:
    QProcess bus_;
    std::unique_ptr<TestHome> home;
    ErrorReports reports;
    MainWindow *m = nullptr;

    bool start() {
        m = createWindows({});
        m->show();
        return QTest::qWaitForWindowActive(m);
    }

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // A session bus of the test's own, before anything asks for one.
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        QVERIFY2(bus_.waitForStarted(5000), "dbus-daemon (package dbus-daemon) did not start");
        QTRY_VERIFY_WITH_TIMEOUT(bus_.canReadLine(), 5000);
        const QByteArray address = bus_.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        setUpApplication();
        reports.install();
    }
    void cleanupTestCase() {
        bus_.terminate();
        bus_.waitForFinished(3000);
    }
    void init() {
        reports.reset();
        home = std::make_unique<TestHome>();
    }
    void cleanup() {
        reports.verifyAsAnnounced();
        destroyWindows();
        m = nullptr;
        home.reset();
    }

    void clockTicks();
    void aFavouriteDueInOneMinuteRaisesOneNotice();
};

void TestLiveDesktop::clockTicks() {
    QVERIFY(start());
    m->timeEdit->setText(QStringLiteral("12:00"));
    m->liveClock->clockAction->trigger();
    QVERIFY(m->liveClock->clockLabel->isVisible());
    const QString first = m->liveClock->clockLabel->text();
    QVERIFY(first.contains(QStringLiteral(" UTC  ")));
    QTRY_VERIFY_WITH_TIMEOUT(m->liveClock->clockLabel->text() != first, 3000);
    QCOMPARE(m->timeEdit->text(), QStringLiteral("12:00"));
}

void TestLiveDesktop::aFavouriteDueInOneMinuteRaisesOneNotice() {
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());  // openbox shows no tray
    TestNotifications service;
    QDBusConnection own = QDBusConnection::connectToBus(
        QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("notices"));
    QVERIFY(own.isConnected());
    QVERIFY(own.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(own.registerService(QStringLiteral("org.freedesktop.Notifications")));

    DiagLog log;
    QVERIFY(importSchedule(ONDALIS_FIXTURES "/days/week-a26.csv", log, home->path).ok);
    home->write("favourites.lst", "Quarter To Midnight|*\r\nToo Late|*\r\n");
    QVERIFY(start());
    m->utcDate = [](double) { return CivilDate(2026, 3, 31); };
    m->session().zoneOffset = 0;
    m->session().clock = [] { return int64_t((23 * 3600 + 44 * 60) * 1000); };
    m->favouriteStations->remindTimer->setInterval(100);  // the rounds come quickly
    m->favouriteStations->remindAction->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(service.notices.size(), 1, 5000);
    QTest::qWait(1000);  // ten more rounds
    QCOMPARE(service.notices.size(), 1);
    QCOMPARE(service.notices[0].app, QStringLiteral("Ondalis"));
    QCOMPARE(service.notices[0].summary, QStringLiteral("Quarter To Midnight"));
    QCOMPARE(service.notices[0].body, QStringLiteral("6150.0 kHz at 2345 UTC, in 1 minute"));
    own.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notices"));
}

QTEST_MAIN(TestLiveDesktop)
#include "tst_livedesktop.moc"
