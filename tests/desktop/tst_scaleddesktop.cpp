// The main window at twice the scale (QT_SCALE_FACTOR=2) on a real X display
// under openbox: the screen of 1280 x 800 pixels is 640 x 400 to the windows,
// lower than the control panel.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "base/inifile.h"
#include "desktopstart.h"
#include "mainwindowtest.h"

using namespace ondalis;

class TestScaledDesktop : public QObject, MainWindowTest<> {
    Q_OBJECT

  private:
    bool start() { return startFramed(m); }

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        setUpApplication();
        setUpOnce();
    }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The window manager's frame lies on the screen, at the first start and
    // after a stored size of the screen itself (a run at scale 1, or one before
    // the frame counted), and restarts keep it where it is.
    void theFrameStaysOnTheScreen_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("first start") << QByteArray();
        QTest::newRow("stored at scale 1")
            << QByteArray("[Window]\r\nW=1280\r\nH=800\r\nX=0\r\nY=0\r\n");
        QTest::newRow("the screen's size")
            << QByteArray("[Window]\r\nW=640\r\nH=400\r\nX=0\r\nY=0\r\n");
    }
    void theFrameStaysOnTheScreen() {
        QFETCH(QByteArray, settings);
        if (!settings.isEmpty()) home->write("ondalis.ini", settings.toStdString());
        QRect first;
        for (int run = 0; run < 3; ++run) {
            QVERIFY(start());
            const QRect screen = m->screen()->availableGeometry();
            QCOMPARE(screen.size(), QSize(640, 400));
            const QRect frame = m->frameGeometry();
            QVERIFY(frame.height() > m->height());  // framed
            QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("run %1: frame %2,%3 %4x%5")
                                                            .arg(run)
                                                            .arg(frame.x())
                                                            .arg(frame.y())
                                                            .arg(frame.width())
                                                            .arg(frame.height())));
            if (run == 0) first = frame;
            QCOMPARE(frame, first);
            const QSize client = m->size();
            m->close();
            destroyWindows();
            m = nullptr;
            IniFile ini(home->file("ondalis.ini"));
            QCOMPARE(QRect(ini.readInteger("Window", "X", -1), ini.readInteger("Window", "Y", -1),
                           ini.readInteger("Window", "W", -1), ini.readInteger("Window", "H", -1)),
                     QRect(frame.topLeft(), client));
        }
    }
};

int main(int argc, char **argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaledDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaleddesktop.moc"
