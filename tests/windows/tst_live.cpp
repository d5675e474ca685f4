// The clock, live "Now" and the favourites in the main window: each off at
// first and the window as before; the clock ticking beside the time field
// without touching it, kept for the next start; a station starred with its key
// and from the grid's menu into favourites.lst, its rows marked; "Favourites"
// listing today's broadcasts of the starred stations soonest first; a
// reminder once before a favourite comes on; live "Now" running "Now" again
// at the minute, keeping the current station, the user's sort and the rows
// shown, and waiting while a modal window is open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "base/textroutines.h"
#include "favourites.h"
#include "favourites/livetimes.h"
#include "gridview.h"
#include "liveclock.h"
#include "mainwindowtest.h"
#include "station/import.h"
#include "testfiles.h"
#include "weekschedule.h"

using namespace ondalis;

namespace {

using weekschedule::kTuesday;

std::vector<std::string> stations(MainWindow *m) {
    std::vector<std::string> v;
    const GridModel &g = m->resultGrid->grid();
    for (int r = 1; r < g.rowCount(); ++r) v.push_back(trim(g.cell(rcStation, r)));
    return v;
}

int rowOf(MainWindow *m, const std::string &station) {
    const GridModel &g = m->resultGrid->grid();
    for (int r = 1; r < g.rowCount(); ++r)
        if (trim(g.cell(rcStation, r)) == station) return r;
    return -1;
}

std::string readText(const std::string &path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "(none)";
    return f.readAll().toStdString();
}

}  // namespace

class TestLive : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    MainWindow *start() { return m = weekschedule::startOnTuesday(); }
    // A schedule with known days and dates becomes the database.
    void importWeek() { QVERIFY(weekschedule::importWeek(home->path)); }
    void setClock(int h, int mi, int s = 0) { weekschedule::setClock(m, h, mi, s); }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void offAtFirstAndTheFileAsBefore();
    void clockTicksBesideTheTimeField();
    void starredStationsAreKeptAndMarked();
    void favouritesListTodaysBroadcastsSoonestFirst();
    void aReminderOnceBeforeAFavouriteComesOn();
    void liveNowKeepsTheStationTheSortAndTheRows();
    void liveNowWaitsForAModalWindow();
};

void TestLive::offAtFirstAndTheFileAsBefore() {
    start();
    QVERIFY(!m->liveClock->clockAction->isChecked());
    QVERIFY(m->liveClock->clockLabel->isHidden());
    QVERIFY(!m->liveClock->liveNowBox->isChecked());
    QVERIFY(!m->liveClock->liveTimer->isActive());
    QVERIFY(!m->favouriteStations->remindAction->isChecked());
    QVERIFY(!m->favouriteStations->remindTimer->isActive());
    m->close();
    // Nothing of the additions is written while unused.
    const IniFile ini(home->file("ondalis.ini"));
    QVERIFY(!ini.sectionExists("Live"));
    QCOMPARE(readText(home->file("favourites.lst")), std::string("(none)"));
}

void TestLive::clockTicksBesideTheTimeField() {
    start();
    m->timeEdit->setText("07:15");
    m->session().zoneOffset = 2;
    int64_t ms = (16 * 3600 + 5 * 60 + 9) * 1000;
    m->session().clock = [&ms] { return ms; };
    m->liveClock->clockAction->trigger();
    QVERIFY(m->liveClock->clockLabel->isVisibleTo(m));
    QCOMPARE(m->liveClock->clockLabel->text(), QString("14:05:09 UTC  16:05:09 local (+2)"));
    ms += 1000;
    QSignalSpy ticked(m->liveClock->tickTimer, &QTimer::timeout);
    QVERIFY(ticked.wait(3000));
    QCOMPARE(m->liveClock->clockLabel->text(), QString("14:05:10 UTC  16:05:10 local (+2)"));
    QCOMPARE(m->timeEdit->text(), QString("07:15"));  // the query's field stays
    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Live", "Clock", ""), std::string("1"));
    m->session().clock = systemLocalMs;
    destroyWindows();
    start();
    QVERIFY(m->liveClock->clockAction->isChecked());
    QVERIFY(m->liveClock->tickTimer->isActive());
}

void TestLive::starredStationsAreKeptAndMarked() {
    importWeek();
    start();
    setClock(12, 30);
    m->show();
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    m->showOnAirNow();
    m->resultGrid->setRow(rowOf(m, "Daily"));
    // Its key outside the text fields.
    m->findButton->setFocus();
    QTest::keyClick(m->findButton, '*');
    QCOMPARE(readText(home->file("favourites.lst")), std::string("Daily|*\r\n"));
    QVERIFY(m->favouriteStations->marks(" Daily  "));
    // The grid menu's item, checked on a starred row.
    m->resultGrid->setRow(rowOf(m, "Weekdays"));
    m->favouriteStations->followCurrentRow();
    QVERIFY(!m->favouriteStations->starAction->isChecked());
    m->favouriteStations->starAction->trigger();
    QVERIFY(m->favouriteStations->starAction->isChecked());
    QCOMPARE(readText(home->file("favourites.lst")), std::string("Daily|*\r\nWeekdays|*\r\n"));
    QVERIFY(m->gridMenu->actions().contains(m->favouriteStations->starAction));
    // Again: the star goes.
    m->resultGrid->setRow(rowOf(m, "Daily"));
    m->favouriteStations->starAction->trigger();
    QCOMPARE(readText(home->file("favourites.lst")), std::string("Weekdays|*\r\n"));
    // Read back at the next start.
    destroyWindows();
    start();
    QVERIFY(m->favouriteStations->marks("WEEKDAYS"));
    QVERIFY(!m->favouriteStations->marks("Daily"));
    // A list that cannot be read (here a directory) is never written over.
    destroyWindows();
    QFile::remove(QString::fromStdString(home->file("favourites.lst")));
    QVERIFY(QDir().mkdir(QString::fromStdString(home->file("favourites.lst"))));
    start();
    setClock(12, 30);
    m->showOnAirNow();
    m->resultGrid->setRow(rowOf(m, "Daily"));
    reports.expect();
    m->favouriteStations->starAction->trigger();
    QVERIFY2(errors.size() == 1 && errors[0].contains("favourites.lst") &&
                 errors[0].contains("left as it is"),
             qPrintable(errors.join('\n')));
    QVERIFY(QFileInfo(QString::fromStdString(home->file("favourites.lst"))).isDir());
}

void TestLive::favouritesListTodaysBroadcastsSoonestFirst() {
    importWeek();
    writefile(QString::fromStdString(home->file("favourites.lst")),
              "Daily|*\r\nQuarter To Midnight|*\r\nSunday Only|*\r\nMonday Night|*\r\n");
    start();
    setClock(12, 30);
    m->favouriteStations->listAction->trigger();
    QCOMPARE(m->timeEdit->text(), QString("12:30:00"));
    // On a Tuesday: the Sunday and Monday ones do not run; the daily one's next
    // start is tomorrow's.
    QCOMPARE(stations(m), (std::vector<std::string>{"Quarter To Midnight", "Daily"}));
    QCOMPARE(m->foundLabel->text(), QString("Found: 2"));
    QVERIFY(m->panelMenu->actions().contains(m->favouriteStations->listAction));
}

void TestLive::aReminderOnceBeforeAFavouriteComesOn() {
    importWeek();
    writefile(QString::fromStdString(home->file("favourites.lst")),
              "Quarter To Midnight|*\r\nToo Late|*\r\n");
    start();
    setClock(23, 40);
    m->favouriteStations->remindAction->trigger();
    QVERIFY(m->favouriteStations->remindTimer->isActive());
    m->favouriteStations->remindOfDue();
    setClock(23, 41);
    m->favouriteStations->remindOfDue();
    const std::string log = readText(home->file("ondalis.dia"));
    const std::string notice =
        "favourites: Quarter To Midnight - 6150.0 kHz at 2345 UTC, in 5 minutes";
    QVERIFY2(log.find(notice) != std::string::npos, log.c_str());
    QCOMPARE(log.find(notice), log.rfind(notice));  // once
    QVERIFY(log.find("Too Late") == std::string::npos);
    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Live", "Remind", ""), std::string("1"));
}

void TestLive::liveNowKeepsTheStationTheSortAndTheRows() {
    importWeek();
    start();
    setClock(12, 59, 30);
    m->liveClock->liveNowBox->setChecked(true);
    QVERIFY(m->liveClock->liveTimer->isActive());
    QCOMPARE(m->liveClock->nextRunMs(), 31000);  // a second into the next minute
    m->showOnAirNow();
    QCOMPARE(stations(m).size(), std::size_t(14));
    // The user sorts on the station column, descending after ascending.
    m->onResultHeadingClicked(rcStation);
    m->onResultHeadingClicked(rcStation);
    QCOMPARE(stations(m).front(), std::string("Weekdays"));
    m->resultGrid->setRow(rowOf(m, "All Day"));
    m->resultGrid->grid().setCol(rcStation);
    QVERIFY(m->resultGrid->grid().rowCount() > 2);
    // At 13:00:01 the broadcasts of 1200-1300 have ended.
    setClock(13, 0, 1);
    m->liveClock->runLive();
    QCOMPARE(stations(m), (std::vector<std::string>{"All Day"}));
    QCOMPARE(m->timeEdit->text(), QString("13:00:01"));
    QCOMPARE(trim(m->resultGrid->cell(rcStation, m->resultGrid->row())), std::string("All Day"));
    QCOMPARE(m->resultGrid->grid().col(), int(rcStation));
    // Back at 12:30 (a day later), the sort stays the user's.
    setClock(12, 30, 1);
    m->liveClock->runLive();
    std::vector<std::string> sorted = stations(m);
    QCOMPARE(sorted.size(), std::size_t(14));
    QVERIFY(std::is_sorted(sorted.rbegin(), sorted.rend(), [](const auto &a, const auto &b) {
        return toUpperAscii(a) < toUpperAscii(b);
    }));
    QCOMPARE(trim(m->resultGrid->cell(rcStation, m->resultGrid->row())), std::string("All Day"));
    // At most one query a minute: a second run in the same minute is none.
    m->timeEdit->setText("00:00");
    m->liveClock->runLive();
    QCOMPARE(m->timeEdit->text(), QString("00:00"));
    QCOMPARE(liveMinutesText(m->resultGrid->cell(rcUtc, 1), 12 * 3600 + 30 * 60 + 1),
             std::string("Ends in 30"));
    // A "Find" is no "Now": live "Now" leaves it.
    setClock(12, 31, 1);
    m->timeEdit->setText("23:50");
    m->findStations();
    m->liveClock->runLive();
    QCOMPARE(m->timeEdit->text(), QString("23:50"));
    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Live", "Live now", ""),
             std::string("1"));
}

void TestLive::liveNowWaitsForAModalWindow() {
    importWeek();
    start();
    setClock(12, 30, 1);
    m->liveClock->liveNowBox->setChecked(true);
    m->showOnAirNow();
    setClock(13, 0, 1);
    QDialog modal;
    bool ran = false;
    QTimer::singleShot(0, &modal, [&] {
        m->liveClock->runLive();
        ran = true;
        QCOMPARE(m->timeEdit->text(), QString("12:30:01"));  // it waits
        QCOMPARE(m->liveClock->nextRunMs(), 1000);
        modal.reject();
    });
    modal.exec();
    QVERIFY(ran);
    m->liveClock->runLive();
    QCOMPARE(m->timeEdit->text(), QString("13:00:01"));
}

QTEST_MAIN(TestLive)
#include "tst_live.moc"
