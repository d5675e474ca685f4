// Seasons, days and the new-schedule check in the windows: "Today only" on the
// panel (kept in the settings), "Next" and its key, the line at start-up when
// the database's season has ended, the preferences window's seasons and "Use
// current season", and the check against an HTTP server on 127.0.0.1: nothing
// asked while it is off, a changed schedule offered and imported with its
// season and validators, an unchanged one answered 304, once a day, a page that
// is no schedule never offered and never kept, and, once the database's season
// has ended, the new season's file asked for: not published yet, then offered.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "base/textroutines.h"
#include "confirmdialog.h"
#include "databaseprefsdialog.h"
#include "downloadsetupdialog.h"
#include "gridview.h"
#include "httpresponder.h"
#include "importflow.h"
#include "mainwindowtest.h"
#include "modalresult.h"
#include "schedulechecker.h"
#include "schedulewatch.h"
#include "settings/settings.h"
#include "station/import.h"
#include "summarywindow.h"
#include "weekschedule.h"

using namespace ondalis;

using testhttp::HttpRequest;
using testhttp::HttpResponder;

namespace {

using weekschedule::kTuesday;

std::vector<std::string> stations(MainWindow *m) {
    std::vector<std::string> v;
    const GridModel &g = m->resultGrid->grid();
    for (int r = 1; r < g.rowCount(); ++r) v.push_back(trim(g.cell(2, r)));
    return v;
}

const QByteArray kNewSchedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;;1;;\r\n"
    "9420;1900-2000;Su;GRC;Voice of Greece;E;Eu;k;1;2510;2803\r\n";
const QByteArray kEtag = "\"b26-2\"";

// The publisher of sked-b26.csv: 304 for the current ETag, else the file.
void publisher(QTcpSocket *s, const HttpRequest &r) {
    if (r.header("If-None-Match") == kEtag) {
        s->write("HTTP/1.1 304 Not Modified\r\n\r\n");
        return;
    }
    HttpResponder::respond(
        s, 200, "OK", kNewSchedule,
        "ETag: " + kEtag + "\r\nLast-Modified: Sun, 25 Oct 2026 01:00:00 GMT\r\n");
}

}  // namespace

class TestSeasonsAndDays : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    QTimer poll_;
    std::function<bool()> modalAction_;  // true once it acted

    MainWindow *start() { return m = weekschedule::startOnTuesday(); }
    // A schedule with known days and dates becomes the database.
    void importWeek() { QVERIFY(weekschedule::importWeek(home->path)); }
    void setClock(int h, int mi) { weekschedule::setClock(m, h, mi); }
    // Acts on the modal window that shows next; the action says when it is done.
    void whenModal(std::function<bool()> action) {
        modalAction_ = std::move(action);
        poll_.start();
    }
    // The hourly timer, fired now.
    void fireHourlyTimer() {
        QSignalSpy fired(m->scheduleWatch->timer, &QTimer::timeout);
        m->scheduleWatch->timer->start(1);
        QVERIFY(fired.wait(5000));
        m->scheduleWatch->timer->start(kScheduleCheckTimerMs);
    }
    void writeSettings(const std::vector<std::array<std::string, 3>> &keys) {
        IniFile ini(home->file("ondalis.ini"));
        for (const auto &[section, key, value] : keys) ini.writeString(section, key, value);
        ini.save();
    }

  private slots:
    void initTestCase() {
        setUpOnce();
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (!QApplication::activeModalWidget() || !modalAction_) return;
            if (modalAction_()) poll_.stop();
        });
    }
    void init() { setUp(); }
    void cleanup() {
        poll_.stop();
        modalAction_ = nullptr;
        tearDown();
    }

    void todayOnlyFiltersAndIsKept();
    void nextListsWhatStartsWithinTheHour();
    void seasonEndedLineAtStartUp();
    void preferencesShowSeasonsAndUseTheCurrentOne();
    void theSavedAddressIsTheOneShownAndRenamed();
    void noRequestWhileTheCheckIsOff();
    void changedScheduleIsOfferedAndImported();
    void unchangedScheduleAnswers304OncePerDay();
    void pageThatIsNoScheduleIsNeverOffered();
    void theCheckFollowsTheSeason();
};

void TestSeasonsAndDays::todayOnlyFiltersAndIsKept() {
    importWeek();
    start();
    QVERIFY(!m->todayOnlyBox->isChecked());  // off at first
    QCOMPARE(m->todayOnlyBox->objectName(), QString("CheckBox5"));
    m->timeEdit->setText("12:30");
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(stations(m).size(), std::size_t(14));
    QTest::mouseClick(m->todayOnlyBox, Qt::LeftButton);
    QVERIFY(m->todayOnlyBox->isChecked());
    QTest::mouseClick(m->findButton, Qt::LeftButton);
    QCOMPARE(stations(m), (std::vector<std::string>{"Daily", "Weekdays", "Tuesday Friday",
                                                    "Numbers 246", "Irregular", "Christmas",
                                                    "Stopping Today", "Tag Only", "All Day"}));
    QCOMPARE(m->foundLabel->text(), QString("Found: 9"));

    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Query", "Today only", ""),
             std::string("1"));
    destroyWindows();
    start();
    QVERIFY(m->todayOnlyBox->isChecked());
}

void TestSeasonsAndDays::nextListsWhatStartsWithinTheHour() {
    importWeek();
    start();
    QCOMPARE(m->nextButton->objectName(), QString("BitBtn5"));
    setClock(23, 30);
    m->show();
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    // The key outside the grid (a key in the grid also gives it an empty row).
    m->findButton->setFocus();
    // X shows the summary alone and leaves the grid as it is.
    const int rowsBefore = m->resultGrid->rowCount();
    const QString timeBefore = m->timeEdit->text();
    QTest::keyClick(m->findButton, Qt::Key_X, Qt::NoModifier);
    QVERIFY(summaryWindow->isVisible());
    QCOMPARE(m->resultGrid->rowCount(), rowsBefore);
    QCOMPARE(m->timeEdit->text(), timeBefore);
    QTest::keyClick(m->findButton, Qt::Key_S, Qt::NoModifier);
    QCOMPARE(m->timeEdit->text(), QString("23:30:00"));
    QCOMPARE(stations(m), (std::vector<std::string>{"Quarter To Midnight", "Sunday At 0015",
                                                    "Wednesday At 0015"}));
    // Within the panel's other limits, and "Today only" takes each start's day.
    m->lowLimitEdit->setText("6160");
    m->highLimitEdit->setText("6200");
    m->todayOnlyBox->setChecked(true);
    QTest::mouseClick(m->nextButton, Qt::LeftButton);
    QCOMPARE(stations(m), (std::vector<std::string>{"Wednesday At 0015"}));
    // The minutes come from the settings.
    m->nextMinutes = 90;
    m->lowLimitEdit->clear();
    m->highLimitEdit->clear();
    m->todayOnlyBox->setChecked(false);
    QTest::mouseClick(m->nextButton, Qt::LeftButton);
    QCOMPARE(stations(m).back(), std::string("Too Late"));
}

void TestSeasonsAndDays::seasonEndedLineAtStartUp() {
    // A season long over, whatever today is.
    writeSettings({{"Database", "Season", "a25"}});
    start();
    QVERIFY(!m->scheduleWatch->seasonStatusLabel->isHidden());
    QCOMPARE(m->scheduleWatch->seasonStatusLabel->text(),
             QString("Schedule of season A25 ended on 25 Oct 2025"));
    // The same database on a day inside its season says nothing.
    m->utcDate = [](double) { return CivilDate(2025, 6, 1); };
    m->scheduleWatch->showSeasonStatus();
    QVERIFY(m->scheduleWatch->seasonStatusLabel->isHidden());
    destroyWindows();
    // No season known: nothing to say.
    writeSettings({{"Database", "Season", ""}});
    start();
    QVERIFY(m->scheduleWatch->seasonStatusLabel->isHidden());
}

// "Use current season" in the database preferences, closed with "Done" (which
// would also import the schedule the window names: none here).
static void useCurrentSeasonThenDone(const Season &current) {
    databasePrefsDialog->showSeasons("a26", current);
    databasePrefsDialog->show();
    QTest::mouseClick(databasePrefsDialog->useCurrentSeasonButton, Qt::LeftButton);
    databasePrefsDialog->done(mrOk);
}

void TestSeasonsAndDays::preferencesShowSeasonsAndUseTheCurrentOne() {
    writeSettings({{"Database", "Season", "a26"}});
    start();
    m->utcDate = [](double) { return CivilDate(2026, 12, 1); };  // winter 2026
    dbSetupDialog->urlEdit->setText("http://www.ondalis.net/dx/sked-a26.csv");
    QString shown;
    whenModal([&] {
        if (QApplication::activeModalWidget() != databasePrefsDialog) return false;
        shown = databasePrefsDialog->seasonLabel->text();
        QTest::mouseClick(databasePrefsDialog->useCurrentSeasonButton, Qt::LeftButton);
        QTest::mouseClick(databasePrefsDialog->cancelButton, Qt::LeftButton);
        return true;
    });
    m->runDatabasePreferences();
    QCOMPARE(shown, QString("Database season: A26\nCurrent season: B26"));
    // Cancel puts the address back.
    QCOMPARE(dbSetupDialog->urlEdit->text(), QString("http://www.ondalis.net/dx/sked-a26.csv"));
    QCOMPARE(m->scheduleWatch->address, std::string(kDefaultScheduleUrl));
    // Done keeps the new season's address, as the schedule address too.
    useCurrentSeasonThenDone(Season::of(CivilDate(2026, 12, 1)));
    QCOMPARE(dbSetupDialog->urlEdit->text(), QString("http://www.ondalis.net/dx/sked-b26.csv"));
    QCOMPARE(m->scheduleWatch->address, std::string("http://www.ondalis.net/dx/sked-b26.csv"));
    QVERIFY(errors.isEmpty());

    // An address without a season is left alone, and the user told.
    dbSetupDialog->urlEdit->setText("http://host/dx/list.csv");
    databasePrefsDialog->useCurrentSeason();
    QCOMPARE(dbSetupDialog->urlEdit->text(), QString("http://host/dx/list.csv"));
    reports.expect(1);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains("http://host/dx/list.csv"));
}

void TestSeasonsAndDays::theSavedAddressIsTheOneShownAndRenamed() {
    const std::string mine = "https://mirror.example.org/schedules/sked-a26.csv";
    writeSettings({{"Database", "Talu filename", mine}});
    start();
    QCOMPARE(dbSetupDialog->urlEdit->text(), QString::fromStdString(mine));
    useCurrentSeasonThenDone(Season::of(CivilDate(2026, 12, 1)));
    // Only the season tag changes: the user's host and path stay.
    QCOMPARE(m->scheduleWatch->address,
             std::string("https://mirror.example.org/schedules/sked-b26.csv"));
    destroyWindows();
    // Never set: the field keeps its own first text.
    writeSettings({{"Database", "Talu filename", kDefaultScheduleUrl}});
    start();
    QCOMPARE(dbSetupDialog->urlEdit->text(), defaultDownloadUrl());
}

void TestSeasonsAndDays::noRequestWhileTheCheckIsOff() {
    HttpResponder server(publisher);
    const std::string address =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/dx/sked-b26.csv";
    writeSettings({{"Database", "Talu filename", address}});
    start();
    QCOMPARE(m->scheduleWatch->address, address);
    QVERIFY(!m->scheduleWatch->check.enabled);  // off by default
    QTest::qWait(300);                          // the start-up check's turn has come and gone
    m->scheduleWatch->checkIfDue();
    fireHourlyTimer();
    QTest::qWait(300);
    QCOMPARE(server.connections, 0);
    QVERIFY(m->scheduleWatch->checker == nullptr);
    m->close();
    const std::string ini = home->read("ondalis.ini");
    QVERIFY(ini.find("Check for new schedule") == std::string::npos);
    QVERIFY(ini.find("Last check") == std::string::npos);
}

void TestSeasonsAndDays::changedScheduleIsOfferedAndImported() {
    HttpResponder server(publisher);
    const std::string address =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/dx/sked-b26.csv";
    writeSettings({{"Database", "Talu filename", address},
                   {"Database", "Check for new schedule", "1"},
                   {"Database", "ETag", "\"b26-1\""},
                   {"Database", "Last check", "2026-03-30"}});
    // A database of three records, which the new one of two may replace
    // without a question.
    const std::vector<std::string> records = home->lines("dbase.lst");
    QVERIFY(records.size() >= 3);
    home->write("dbase.lst", records[0] + "\r\n" + records[1] + "\r\n" + records[2] + "\r\n");
    QString question, field;
    whenModal([&] {
        QWidget *w = QApplication::activeModalWidget();
        if (w == confirmDialog) {
            question = confirmDialog->questionLabel->text();
            QTest::mouseClick(confirmDialog->okButton, Qt::LeftButton);
            return false;  // the preferences follow
        }
        if (w != databasePrefsDialog) return false;
        field = databasePrefsDialog->databaseEdit->text();
        QTest::mouseClick(databasePrefsDialog->doneButton, Qt::LeftButton);
        return true;
    });
    start();  // the check runs as soon as the window's events do
    QVERIFY(QTest::qWaitFor([&] { return !field.isEmpty(); }, 20000));
    m->importFlow->closeTimer->stop();

    QCOMPARE(server.requests.size(), std::size_t(1));
    QCOMPARE(server.requests[0].target, QByteArray("/dx/sked-b26.csv"));
    QCOMPARE(server.requests[0].header("If-None-Match"), QByteArray("\"b26-1\""));
    QCOMPARE(question, QString("A new schedule is out: sked-b26.csv. Import it now?"));
    QCOMPARE(field.toStdString(), home->file("Taludbase.csv"));
    // Imported, with the season of the address and the new validators.
    QCOMPARE(m->scheduleWatch->databaseSeason, std::string("b26"));
    QCOMPARE(QByteArray::fromStdString(m->scheduleWatch->check.etag), kEtag);
    QCOMPARE(m->scheduleWatch->check.lastModified, std::string("Sun, 25 Oct 2026 01:00:00 GMT"));
    QCOMPARE(m->scheduleWatch->check.lastCheck, std::string("2026-03-31"));
    QCOMPARE(home->lines("dbase.lst").size(), std::size_t(2));
    QVERIFY(home->lines("dbase.lst")[1].find("@2510  2803") != std::string::npos);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
}

void TestSeasonsAndDays::unchangedScheduleAnswers304OncePerDay() {
    HttpResponder server(publisher);
    const std::string address =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/dx/sked-b26.csv";
    writeSettings({{"Database", "Talu filename", address},
                   {"Database", "Check for new schedule", "1"},
                   {"Database", "ETag", kEtag.toStdString()}});
    start();
    QVERIFY(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return !m->scheduleWatch->checker->running(); }, 20000));
    QCOMPARE(m->scheduleWatch->check.lastCheck, std::string("2026-03-31"));
    QVERIFY(errors.isEmpty());  // a check of its own accord says nothing
    // Due again only tomorrow.
    m->scheduleWatch->checkIfDue();
    fireHourlyTimer();
    QTest::qWait(200);
    QCOMPARE(server.requests.size(), std::size_t(1));
    m->utcDate = [](double) { return CivilDate(2026, 4, 1); };
    fireHourlyTimer();
    QVERIFY(QTest::qWaitFor([&] { return server.requests.size() == 2; }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return !m->scheduleWatch->checker->running(); }, 20000));

    // Asked from the menu: always, and the answer is shown.
    m->scheduleWatch->checkAction->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 20000));
    QCOMPARE(server.requests.size(), std::size_t(3));
    reports.expect(1);
    QCOMPARE(errors, QStringList{QString::fromStdString("The schedule is up to date: " + address)});
    m->close();
    QCOMPARE(IniFile(home->file("ondalis.ini")).readString("Database", "Last check", ""),
             std::string("2026-04-01"));
}

void TestSeasonsAndDays::pageThatIsNoScheduleIsNeverOffered() {
    // The address now answers with a page, as a moved site does.
    HttpResponder server([](QTcpSocket *s, const HttpRequest &) {
        HttpResponder::respond(s, 200, "OK", "<!DOCTYPE html>\n<html><body>Moved</body></html>\n",
                               "ETag: \"page\"\r\n");
    });
    const std::string address =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/dx/sked-b26.csv";
    writeSettings({{"Database", "Talu filename", address},
                   {"Database", "Check for new schedule", "1"},
                   {"Database", "ETag", "\"b26-1\""}});
    home->write("Taludbase.csv", "the last good download\r\n");
    bool offered = false;
    whenModal([&] {
        offered = true;
        QApplication::activeModalWidget()->close();
        return true;
    });
    start();
    QVERIFY(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return !m->scheduleWatch->checker->running(); }, 20000));
    QTest::qWait(100);
    QVERIFY(!offered);
    QVERIFY(errors.isEmpty());  // a check of its own accord says nothing
    QCOMPARE(home->read("Taludbase.csv"), std::string("the last good download\r\n"));
    QCOMPARE(QDir(QString::fromStdString(home->path)).entryList({"Taludbase.csv*"}),
             QStringList{"Taludbase.csv"});
    // The validators stay those of the last good download.
    QCOMPARE(m->scheduleWatch->check.etag, std::string("\"b26-1\""));

    // Asked from the menu, the user is told why.
    m->scheduleWatch->checkAction->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 20000));
    reports.expect(1);
    QVERIFY2(errors[0].contains("Not a schedule file"), qPrintable(errors[0]));
    QVERIFY(!offered);
    QCOMPARE(home->read("Taludbase.csv"), std::string("the last good download\r\n"));
}

void TestSeasonsAndDays::theCheckFollowsTheSeason() {
    // The publisher has sked-b25.csv; sked-b26.csv only once published.
    bool published = false;
    HttpResponder server([&published](QTcpSocket *s, const HttpRequest &r) {
        if (r.target == "/dx/sked-b26.csv" && !published) {
            HttpResponder::respond(s, 404, "Not Found", "no such file");
            return;
        }
        if (r.header("If-None-Match") == kEtag) {
            s->write("HTTP/1.1 304 Not Modified\r\n\r\n");
            return;
        }
        HttpResponder::respond(s, 200, "OK", kNewSchedule, "ETag: " + kEtag + "\r\n");
    });
    const std::string dir = "http://127.0.0.1:" + std::to_string(server.port()) + "/dx/";
    writeSettings({{"Database", "Talu filename", dir + "sked-b25.csv"},
                   {"Database", "Season", "b25"},
                   {"Database", "ETag", "\"b25-1\""}});
    const std::vector<std::string> records = home->lines("dbase.lst");
    QVERIFY(records.size() >= 3);
    home->write("dbase.lst", records[0] + "\r\n" + records[1] + "\r\n" + records[2] + "\r\n");
    const std::string before = home->read("dbase.lst");
    QStringList questions;
    bool done = false;
    whenModal([&] {
        QWidget *w = QApplication::activeModalWidget();
        if (w == confirmDialog) {
            questions << confirmDialog->questionLabel->text();
            QTest::mouseClick(confirmDialog->okButton, Qt::LeftButton);
            return false;  // the preferences follow
        }
        if (w != databasePrefsDialog) return false;
        QTest::mouseClick(databasePrefsDialog->doneButton, Qt::LeftButton);
        done = true;
        return true;
    });
    start();
    m->utcDate = [](double) { return CivilDate(2027, 1, 2); };  // b26 has begun

    // Not published yet: said so, and nothing changes.
    m->scheduleWatch->checkAction->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 20000));
    reports.expect(1);
    QCOMPARE(errors,
             QStringList{QString::fromStdString("sked-b26.csv is not published yet at " + dir)});
    QCOMPARE(server.requests.size(), std::size_t(1));
    QCOMPARE(server.requests[0].target, QByteArray("/dx/sked-b26.csv"));
    // The old file's validators are not the new one's.
    QVERIFY(server.requests[0].header("If-None-Match").isEmpty());
    QVERIFY(questions.isEmpty());
    QCOMPARE(m->scheduleWatch->address, dir + "sked-b25.csv");
    QCOMPARE(m->scheduleWatch->databaseSeason, std::string("b25"));
    QCOMPARE(m->scheduleWatch->check.etag, std::string("\"b25-1\""));
    QCOMPARE(home->read("dbase.lst"), before);
    QVERIFY(!QFile::exists(QString::fromStdString(home->file("Taludbase.csv"))));

    // Published: offered once, and imported with its season.
    published = true;
    m->scheduleWatch->checkAction->trigger();
    QVERIFY(QTest::qWaitFor([&] { return done; }, 20000));
    m->importFlow->closeTimer->stop();
    QCOMPARE(server.requests.size(), std::size_t(2));
    QCOMPARE(server.requests[1].target, QByteArray("/dx/sked-b26.csv"));
    QCOMPARE(questions, QStringList{"A new schedule is out: sked-b26.csv. Import it now?"});
    QCOMPARE(m->scheduleWatch->databaseSeason, std::string("b26"));
    QCOMPARE(m->scheduleWatch->address, dir + "sked-b26.csv");
    QCOMPARE(QByteArray::fromStdString(m->scheduleWatch->check.etag), kEtag);
    QCOMPARE(home->lines("dbase.lst").size(), std::size_t(2));
    QCOMPARE(errors.size(), 1);

    // Kept for the next start, whose checks ask the new file with its own
    // validators.
    m->close();
    const IniFile ini(home->file("ondalis.ini"));
    QCOMPARE(ini.readString("Database", "Talu filename", ""), dir + "sked-b26.csv");
    QCOMPARE(ini.readString("Database", "Season", ""), std::string("b26"));
    QCOMPARE(QByteArray::fromStdString(ini.readString("Database", "ETag", "")), kEtag);
}

QTEST_MAIN(TestSeasonsAndDays)
#include "tst_seasonsanddays.moc"
