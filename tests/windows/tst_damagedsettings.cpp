// A damaged ondalis.ini: numbers out of every sane range for the window's size
// and place, the panel-hidden geometry and the column widths. The window starts
// with the defaults for those values, paints, queries and writes sane values
// back. (The offscreen platform has one screen of 800 x 800 pixels.) A Data/
// folder that cannot be made is told, and the window starts for queries.
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "gridview.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "programwindows.h"
#include "settings/suitesettings.h"

using namespace ondalis;

class TestDamagedSettings : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    // Starts, shows, paints and queries; false when the window did not come up.
    bool startAndUse() {
        m = createWindows({});
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowExposed(m)) return false;
        m->grab();  // paints the whole window
        m->lowLimitEdit->setText(QStringLiteral("6070"));
        m->highLimitEdit->setText(QStringLiteral("6070"));
        m->showOnAirNow();
        return m->resultGrid->grid().rowCount() == 4;
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void windowGetsDefaultsForWhatIsOutOfRange_data();
    void windowGetsDefaultsForWhatIsOutOfRange();
    void columnWidthsOutOfRangeGetTheDefault();
    void damagedPanelHiddenGeometryIsIgnored();
    void aDataFolderThatCannotBeMadeIsToldAndQueriesWork();
};

void TestDamagedSettings::windowGetsDefaultsForWhatIsOutOfRange_data() {
    QTest::addColumn<QString>("window");  // the [Window] section's keys
    QTest::addColumn<QRect>("geometry");  // what the window gets
    // The default size, its width less the test platform's frame (2 pixels each
    // side), so that the frame fits on the screen's 800 pixels.
    const QRect defaults(0, 0, 796, 600);
    QTest::newRow("larger than any screen") << "W=100000\r\nH=100000" << defaults;
    QTest::newRow("40000 square") << "W=40000\r\nH=40000" << defaults;
    QTest::newRow("smallest integers") << "W=-2147483648\r\nH=-2147483648\r\nX=-2147483648\r\n"
                                          "Y=-2147483648"
                                       << defaults;
    QTest::newRow("largest integers") << "W=2147483647\r\nH=2147483647\r\nX=2147483647\r\n"
                                         "Y=2147483647"
                                      << defaults;
    QTest::newRow("below the minimum height") << "W=500\r\nH=100" << QRect(0, 0, 500, 600);
    QTest::newRow("off the screen's right")
        << "X=790\r\nY=10\r\nW=500\r\nH=590" << QRect(0, 0, 500, 590);
    QTest::newRow("top below the screen") << "X=10\r\nY=790" << defaults;
    QTest::newRow("partly off, reachable")
        << "X=-400\r\nY=50\r\nW=500\r\nH=590" << QRect(-400, 50, 500, 590);
    QTest::newRow("in range") << "X=30\r\nY=40\r\nW=640\r\nH=590" << QRect(30, 40, 640, 590);
}

void TestDamagedSettings::windowGetsDefaultsForWhatIsOutOfRange() {
    QFETCH(QString, window);
    QFETCH(QRect, geometry);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    home->write("ondalis.ini", "[Window]\r\n" + window.toStdString() + "\r\n");
    QVERIFY(startAndUse());
    QCOMPARE(m->size(), geometry.size());
    QCOMPARE(m->pos(), geometry.topLeft());
    m->close();
    // What goes back into the file is sane.
    IniFile ini(home->file("ondalis.ini"));
    QCOMPARE(ini.readInteger("Window", "W", 0), geometry.width());
    QCOMPARE(ini.readInteger("Window", "H", 0), geometry.height());
    QVERIFY(errors.isEmpty());
}

void TestDamagedSettings::columnWidthsOutOfRangeGetTheDefault() {
    // A first start's widths: what a column gets when no width is stored.
    QVERIFY(startAndUse());
    std::vector<int> fitted;
    for (int c = 0; c < 8; ++c) fitted.push_back(m->resultGrid->colWidth(c));
    destroyWindows();
    m = nullptr;
    home->write("ondalis.ini",
                "[Columns]\r\nCol1=2147483647\r\nCol2=-5\r\nCol3=4001\r\nCol4=4000\r\n"
                "Col5=0\r\nCol6=-2147483648\r\n");
    QVERIFY(startAndUse());
    const int want[] = {fitted[0], fitted[1], fitted[2], fitted[3], 4000, 0, fitted[6], fitted[7]};
    for (int c = 0; c < int(std::size(want)); ++c) QCOMPARE(m->resultGrid->colWidth(c), want[c]);
    QVERIFY(errors.isEmpty());
}

void TestDamagedSettings::damagedPanelHiddenGeometryIsIgnored() {
    for (const char *stored :
         {"0|0|100000|100000", "-2147483648|0|500|400", "10|20|2147483647|400", "900|20|500|400"}) {
        home->write("ondalis.ini", std::string("[Window]\r\nX=10\r\nY=20\r\nW=640\r\nH=590\r\n"
                                               "[Default]\r\nWindow size=") +
                                       stored + "\r\n");
        QVERIFY(startAndUse());
        m->hidePanelAction->trigger();
        QVERIFY(m->controlPanel->isHidden());
        QCOMPARE(m->geometry().size(), QSize(640, 590));
        QCOMPARE(m->pos(), QPoint(10, 20));
        destroyWindows();
        m = nullptr;
    }
    QVERIFY(errors.isEmpty());
}

// A program directory whose Data/ folder cannot be made (read-only, or, here,
// a working directory in a file system that takes no new directory): the
// window starts and answers queries, and a message box names the directory
// and the system's reason.
void TestDamagedSettings::aDataFolderThatCannotBeMadeIsToldAndQueriesWork() {
    const std::string work = "/sys/ondalis-no-data-folder/";
    const int reason = ::mkdir(work.c_str(), 0777) == 0 ? 0 : errno;
    if (reason == 0) ::rmdir(work.c_str());
    QVERIFY2(reason != 0, "a directory was made where none can be");
    home->write("Rigo_.ini", "[Preferences]\r\nWorkdir=" + work + "\r\n");
    const std::string problem = settleStartUpPlaces(nullptr);
    QCOMPARE(programDir(), home->path);

    reports.expect(1);
    QVERIFY(startAndUse());
    reportStartUpProblem(problem);
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors[0], QString::fromStdString(
                            "Ondalis cannot prepare its program directory " + home->path +
                            ": Cannot create directory " + work + ": " + std::strerror(reason) +
                            ". Ondalis starts for queries; what it would write there "
                            "(settings, log, imports, edits) may fail."));
    QVERIFY(m->isVisible());
}

QTEST_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
