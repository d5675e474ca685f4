// The reception log from the main window: "Log this" on the grid's menu and
// key H log the current row at the current UTC time through the "Log this"
// window (SINPO and notes added, a bad report refused, Cancel logging
// nothing), with the site and distance from the listener's place and the
// radio's frequency while the receiver link is up; the "Log" window sorts,
// searches, edits in place, deletes with undo and exports; the mark of the
// stations heard before is off unless ticked, and kept. Without any of it,
// ondalis.ini gets no section and no log.db is made.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "base/inifile.h"
#include "base/textroutines.h"
#include "gridview.h"
#include "log/adif.h"
#include "log/logtable.h"
#include "log/receptionlog.h"
#include "logentrydialog.h"
#include "logwindow.h"
#include "mainwindowtest.h"
#include "receiverconnection.h"
#include "receptionlogger.h"
#include "rigctldprocess.h"

using namespace ondalis;

namespace {
constexpr int kWaitMs = 8000;
}

class TestReceptionLog : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    void start() {
        m = createWindows({});
        m->session().zoneOffset = 0;
        m->session().clock = [] { return int64_t(12 * 3600 * 1000); };
        m->showOnAirNow();
    }
    // Makes the row of that frequency and station the current one.
    void chooseRow(const std::string &freq, const std::string &station) {
        for (int r = 1; r < m->resultGrid->rowCount(); ++r)
            if (trim(m->resultGrid->cell(1, r)) == freq &&
                trim(m->resultGrid->cell(2, r)) == station) {
                m->resultGrid->setRow(r);
                return;
            }
        QFAIL("no such row");
    }
    // Runs "Log this" (by the key or the menu item); fill acts on the window
    // while it is open and ends it.
    void logThis(const std::function<void(LogEntryDialog *)> &fill, bool byKey = false) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            LogEntryDialog *d = m->receptionLogger->entryDialog;
            seen = d && d->isVisible();
            if (seen) fill(d);
            if (d && d->isVisible()) d->reject();
        });
        if (byKey)
            QTest::keyClick(m->resultGrid, Qt::Key_H);
        else
            m->receptionLogger->logThisAction->trigger();
        QVERIFY(seen);
    }
    static void logWith(LogEntryDialog *d, const QString &sinpo, const QString &notes) {
        d->sinpoEdit->setText(sinpo);
        d->notesEdit->setText(notes);
        QTest::mouseClick(d->logButton, Qt::LeftButton);
    }
    std::vector<LogEntry> logged() const { return ReceptionLog(home->file("log.db")).entries(); }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void offAtStartAndNothingWritten();
    void logThisLogsTheCurrentRowNow();
    void siteAndDistanceFromTheListenersPlace();
    void theRadiosFrequencyWhileTheLinkIsUp();
    void logWindowSortsSearchesEditsDeletesAndUndoes();
    void logWindowExportsTheEntriesShown();
    void stationsHeardBeforeAreMarkedWhenAsked();
    void aDamagedLogIsReportedAndLeftAsItIs();
};

void TestReceptionLog::offAtStartAndNothingWritten() {
    start();
    const QList<QAction *> items = m->gridMenu->actions();
    QVERIFY(items.contains(m->receptionLogger->logThisAction));
    QVERIFY(items.contains(m->receptionLogger->logWindowAction));
    QVERIFY(items.contains(m->receptionLogger->markHeardAction));
    QCOMPARE(m->receptionLogger->logThisAction->text(), QStringLiteral("Log this"));
    QVERIFY(!m->receptionLogger->markHeardAction->isChecked());
    chooseRow("6070.0", "Radio Example");
    QVERIFY(!m->receptionLogger->marks(m->resultGrid->cell(2, m->resultGrid->row())));
    m->close();
    QVERIFY(!IniFile(home->file("ondalis.ini")).sectionExists("Log"));
    QVERIFY(!std::filesystem::exists(home->file("log.db")));
}

void TestReceptionLog::logThisLogsTheCurrentRowNow() {
    start();
    chooseRow("6070.0", "Radio Example");
    const std::string before = utcNowText();
    logThis([&](LogEntryDialog *d) {
        QCOMPARE(d->freqEdit->text(), QStringLiteral("6070"));
        QCOMPARE(d->stationEdit->text(), QStringLiteral("Radio Example"));
        QVERIFY(d->detailsLabel->text().contains(QStringLiteral("GRC")));
        d->receiverEdit->setText(QStringLiteral("R-75"));
        logWith(d, QStringLiteral("45434"), QStringLiteral("Gr\u00FC\u00DFe, fading"));
    });
    const std::string after = utcNowText();
    std::vector<LogEntry> entries = logged();
    QCOMPARE(entries.size(), std::size_t(1));
    const LogEntry &e = entries[0];
    QCOMPARE(e.freqHz, int64_t(6070000));
    QCOMPARE(e.station, std::string("Radio Example"));
    // The language as the grid shows it (decoded at start).
    QCOMPARE(e.language, std::string("English"));
    QCOMPARE(e.itu, std::string("GRC"));
    QCOMPARE(e.target, std::string("Eu"));
    QCOMPARE(e.sinpo, std::string("45434"));
    QCOMPARE(e.notes, std::string("Gr\xC3\xBC\xC3\x9F"
                                  "e, fading"));
    QVERIFY(before <= e.utc && e.utc <= after);

    // Key H: the same window, the receiver of the last entry prefilled; a bad
    // report is refused with the reason and the window stays; Cancel logs nothing.
    chooseRow("7200.0", "Radio Seven");
    logThis(
        [&](LogEntryDialog *d) {
            QCOMPARE(d->stationEdit->text(), QStringLiteral("Radio Seven"));
            QCOMPARE(d->receiverEdit->text(), QStringLiteral("R-75"));
            logWith(d, QStringLiteral("599"), QString());
            QVERIFY(d->isVisible());
            QVERIFY(d->errorLabel->text().contains(QStringLiteral("not a SINPO report")));
            QTest::mouseClick(d->cancelButton, Qt::LeftButton);
        },
        true);
    QCOMPARE(logged().size(), std::size_t(1));
    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Log", "Receiver", ""),
             std::string("R-75"));
}

void TestReceptionLog::siteAndDistanceFromTheListenersPlace() {
    home->write("sites.lst", "GRC|k|38.3833|23.6000|Kestrel Hill\r\n");
    home->write("coord.dat", "Athens,GRC,23.7E,38.0N\r\n");
    home->write("ondalis.ini", "[Location]\r\nCity=Athens\r\n");
    start();
    chooseRow("6070.0", "Radio Example");  // remarks /GRC-k
    logThis([&](LogEntryDialog *d) {
        QVERIFY(d->detailsLabel->text().contains(QStringLiteral("Kestrel Hill")));
        logWith(d, QString(), QString());
    });
    const std::vector<LogEntry> entries = logged();
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].site, std::string("Kestrel Hill"));
    QCOMPARE(entries[0].place, std::string("Athens"));
    QVERIFY(entries[0].distanceKm && std::abs(*entries[0].distanceKm - 43) < 2);
}

void TestReceptionLog::theRadiosFrequencyWhileTheLinkIsUp() {
    rigtest::Rigctld rigctld;
    rigctld.tune(6070500);
    home->write("ondalis.ini", "[Receiver]\r\nModel=2\r\nPort=" + rigctld.address() +
                                   "\r\nPoll=100\r\nFollow=0\r\n");
    start();
    QTRY_VERIFY_WITH_TIMEOUT(m->receiverConnection->link().status().connected(), kWaitMs);
    chooseRow("6070.0", "Radio Example");
    logThis([&](LogEntryDialog *d) {
        QCOMPARE(d->freqEdit->text(), QStringLiteral("6070.5"));
        logWith(d, QString(), QString());
    });
    QCOMPARE(logged().at(0).freqHz, int64_t(6070500));
}

void TestReceptionLog::logWindowSortsSearchesEditsDeletesAndUndoes() {
    {
        ReceptionLog log(home->file("log.db"));
        const char *stations[] = {"Delta", "alpha", "Charlie", "bravo", "Echo"};
        for (int n = 0; n < 5; ++n) {
            LogEntry e;
            e.utc = "2026-11-0" + std::to_string(n + 1) + " 18:00:00";
            e.freqHz = 6000000 + n * 100000;
            e.station = stations[n];
            e.site = n == 2 ? "Kavala" : "";
            log.add(e);
        }
    }
    start();
    m->receptionLogger->logWindowAction->trigger();
    LogWindow *w = m->receptionLogger->window;
    QVERIFY(w->isVisible());
    QCOMPARE(w->countLabel->text(), QStringLiteral("5 entries"));
    QCOMPARE(w->shownEntry(0).station, std::string("Delta"));  // by time heard

    const auto clickHeading = [&](int col) {
        QHeaderView *h = w->table->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    };
    const auto stationsShown = [&] {
        std::string all;
        for (int r = 0; r < w->shownCount(); ++r) all += w->shownEntry(r).station + " ";
        return all;
    };
    clickHeading(lcStation);
    QCOMPARE(stationsShown(), std::string("alpha bravo Charlie Delta Echo "));
    clickHeading(lcStation);
    QCOMPARE(stationsShown(), std::string("Echo Delta Charlie bravo alpha "));
    QCOMPARE(w->table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    QTest::keyClicks(w->searchEdit, QStringLiteral("KAVALA"));
    QCOMPARE(stationsShown(), std::string("Charlie "));
    QCOMPARE(w->countLabel->text(), QStringLiteral("1 of 5 entries"));
    w->searchEdit->clear();

    // Edit in place: the SINPO cell of Delta, typed and taken by the log.
    const auto editCell = [&](int row, int col, const QString &text) {
        w->table->setFocus();
        w->table->setCurrentIndex(w->table->model()->index(row, col));
        QTest::keyClick(w->table, Qt::Key_F2);
        auto *line = w->table->viewport()->findChild<QLineEdit *>();
        QVERIFY(line && line->isVisible());
        line->selectAll();
        QTest::keyClicks(line, text);
        QPointer<QLineEdit> editor = line;
        QTest::keyClick(line, Qt::Key_Return);
        // The delegate takes the text and closes the editor after the key.
        QTRY_VERIFY(!editor || !editor->isVisible());
    };
    editCell(1, lcSinpo, QStringLiteral("4-4"));
    const int64_t deltaId = w->shownEntry(1).id;
    QCOMPARE(ReceptionLog(home->file("log.db")).entry(deltaId).value_or(LogEntry()).sinpo,
             std::string("4-4"));
    editCell(1, lcKhz, QStringLiteral("sixty"));
    QVERIFY(w->errorLabel->text().contains(QStringLiteral("not a frequency")));
    QCOMPARE(ReceptionLog(home->file("log.db")).entry(deltaId).value_or(LogEntry()).freqHz,
             int64_t(6000000));

    // Delete the selected rows, then undo: they come back with their numbers.
    w->table->selectRow(0);
    QTest::mouseClick(w->deleteButton, Qt::LeftButton);
    QCOMPARE(w->shownCount(), 4);
    QCOMPARE(ReceptionLog(home->file("log.db")).count(), int64_t(4));
    QVERIFY(w->undoButton->isEnabled());
    w->table->setFocus();
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->shownCount(), 5);
    const std::vector<LogEntry> back = logged();
    QCOMPARE(back.size(), std::size_t(5));
    QVERIFY(!w->undoButton->isEnabled());
}

void TestReceptionLog::logWindowExportsTheEntriesShown() {
    {
        ReceptionLog log(home->file("log.db"));
        for (int n = 0; n < 3; ++n) {
            LogEntry e;
            e.utc = "2026-11-0" + std::to_string(n + 1) + " 18:00:00";
            e.freqHz = 9420500;
            e.station = n == 1 ? "R Gr\xC3\xA8"
                                 "ce"
                               : "Other " + std::to_string(n);
            log.add(e);
        }
    }
    start();
    m->receptionLogger->logWindowAction->trigger();
    LogWindow *w = m->receptionLogger->window;
    w->searchEdit->setText(QStringLiteral("gr\u00E8"));
    w->exportTo(home->file("shown.adi"), true);
    const AdifImport in = adifEntries(home->read("shown.adi"));
    QVERIFY(in.ok);
    QCOMPARE(in.entries.size(), std::size_t(1));
    QCOMPARE(in.entries[0].station, std::string("R Gr\xC3\xA8"
                                                "ce"));
    w->searchEdit->clear();
    w->exportTo(home->file("all.csv"), false);
    QCOMPARE(home->lines("all.csv").size(), std::size_t(4));
}

void TestReceptionLog::stationsHeardBeforeAreMarkedWhenAsked() {
    {
        ReceptionLog log(home->file("log.db"));
        LogEntry e;
        e.utc = "2026-11-01 18:00:00";
        e.freqHz = 6070000;
        e.station = "radio example";  // letter case and blanks do not count
        log.add(e);
    }
    start();
    chooseRow("6070.0", "Radio Example");
    const std::string heard(m->resultGrid->cell(2, m->resultGrid->row()));
    chooseRow("7200.0", "Radio Seven");
    const std::string other(m->resultGrid->cell(2, m->resultGrid->row()));
    QVERIFY(!m->receptionLogger->marks(heard));
    m->receptionLogger->markHeardAction->trigger();
    QVERIFY(m->receptionLogger->marks(heard));
    QVERIFY(!m->receptionLogger->marks(other));
    // A station logged now is marked at once.
    logThis([&](LogEntryDialog *d) { logWith(d, QString(), QString()); });
    QVERIFY(m->receptionLogger->marks(other));
    m->close();
    QVERIFY(IniFile(home->file("ondalis.ini")).readBool("Log", "MarkHeard", false));
    destroyWindows();
    start();
    QVERIFY(m->receptionLogger->markHeardAction->isChecked());
    QVERIFY(m->receptionLogger->marks(heard));
}

void TestReceptionLog::aDamagedLogIsReportedAndLeftAsItIs() {
    home->write("log.db", "the listener's own file, not a database\n");
    start();
    reports.expect();
    m->receptionLogger->logWindowAction->trigger();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("file is not a database")), qPrintable(errors[0]));
    // "Log this" says so before its window opens, so nothing is typed in vain.
    reports.expect();
    chooseRow("6070.0", "Radio Example");
    m->receptionLogger->logThisAction->trigger();
    QCOMPARE(errors.size(), 2);
    QVERIFY(!m->receptionLogger->entryDialog->isVisible());
    QCOMPARE(home->read("log.db"), std::string("the listener's own file, not a database\n"));
}

QTEST_MAIN(TestReceptionLog)
#include "tst_receptionlog.moc"
