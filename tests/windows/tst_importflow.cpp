// The Dbase Preferences command as the user meets it: a file dropped on the
// window or the menu items open the preferences window, "Done" converts the
// schedule into dbase.lst behind the wait window and the program closes itself
// 5 seconds later, "Cancel" converts nothing and gives the command back, a
// failing conversion keeps the previous database and says why, what is no
// schedule file is refused, a database that would shrink to less than half is
// asked about first (or, with "Show what an import changes first" ticked, the
// window of what changes asks, the question part of it), and a schedule file
// that cannot be read leaves the window as it was.
#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "confirmdialog.h"
#include "databaseprefsdialog.h"
#include "errorreport.h"
#include "fonts.h"
#include "gridsearchbox.h"
#include "gridview.h"
#include "importflow.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "modalresult.h"
#include "programwindows.h"
#include "query/diffgrid.h"
#include "radiogroup.h"
#include "schedulediffdialog.h"
#include "station/import.h"
#include "station/schedulefile.h"
#include "testhome.h"
#include "waitwindow.h"

using namespace ondalis;

namespace {

const std::string kSchedule =
    "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop\r\n"
    "9420.5;1900-2000;Mo-Fr;GRC;Example Radio;E;Eu;k;1\r\n"
    "6070;0000-2400;;D;Radio Dropped In;D;Eu;/D\r\n"
    "15120;0600-0700;;USA;Greenville Relay;E;Af;Greenville\r\n"
    "7325;1800-1900;;G;Evening Service;E;Eu;/G\r\n";

// The records the core makes of a schedule's data lines.
std::string converted(const std::string &schedule) {
    // Uses the program's own convertLine, so the tests check that the right records reach
    // dbase.lst, not how a record is laid out. The text must end with a newline, as kSchedule
    // does, because each round starts at end + 1.
    std::string out;
    // Starts after the first newline: the first line is the heading and is not converted.
    std::size_t start = schedule.find('\n') + 1;
    while (start < schedule.size()) {
        std::size_t end = schedule.find('\n', start);
        std::string line = schedule.substr(start, end - start);
        // The split is at '\n' only, so the '\r' of a CRLF line is still there and would end up in
        // the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string record;
        // A line convertLine refuses adds nothing. CRLF is put back because the result is compared
        // with the file byte for byte.
        if (convertLine(line, '.', record)) out += record + "\r\n";
        start = end + 1;
    }
    return out;
}

// The lines of the log from the first start of the command on.
std::vector<std::string> fromCommandStart(const std::vector<std::string> &log) {
    // Skips what the program logged while starting. The match includes the leading blank; if the
    // line is absent the result is empty, and the comparison with the expected lines fails. With
    // two starts in the log, both are returned.
    const auto it = std::find(log.begin(), log.end(), " Inizio Aggiornamento dbase.lst");
    return std::vector<std::string>(it, log.end());
}

}  // namespace

class TestImportFlow : public QObject, public MainWindowTest<> {
    Q_OBJECT

  private:
    QString cwd;
    // A timer is needed because the command does not return while the preferences window is open:
    // only something run by the event loop can press its buttons.
    QTimer poll;
    std::function<void()> onPrefsShown;
    // Counts the showings seen by the armed timer; with poll stopped, a showing is not counted.
    int prefsShown = 0;

    // Returns a bool for the caller's QVERIFY, because a failing QVERIFY in a helper would leave
    // only the helper and the test would go on.
    bool start() {
        home->useFreePort();
        m = createWindows({});
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowActive(m)) return false;
        // The timer that applies background mode soon after the start must have run out, or it
        // could change the window in the middle of a test.
        return QTest::qWaitFor([this] { return !m->backgroundModeTimer->isActive(); });
    }
    // What the user does in the preferences window, once it is shown.
    void whenPrefsOpens(std::function<void()> act) {
        // Serves one showing: the handler stops the timer before it calls act. A second showing
        // needs a second call, and act has to close the window, or the command never returns.
        onPrefsShown = std::move(act);
        poll.start();
    }
    void dropFiles(QWidget *target, const QStringList &files) {
        QList<QUrl> urls;
        for (const QString &f : files) urls << QUrl::fromLocalFile(f);
        // May live on the stack although the events only point to it, because sendEvent() delivers
        // before it returns.
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The enter event must come first: Qt remembers the widget that accepted it and sends a
        // drop made on a child widget there.
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    // CustomizeWindowHint switches off the default title bar buttons, so its absence means that
    // the normal frame is back.
    bool hasSystemMenu() const { return !m->windowFlags().testFlag(Qt::CustomizeWindowHint); }

  private slots:
    void initTestCase() {
        setUpOnce();
        cwd = QDir::currentPath();
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [this] {
            // Until the window is created and shown, the timer just goes on ticking every 10 ms.
            if (!databasePrefsDialog || !databasePrefsDialog->isVisible()) return;
            // Stopped before the action runs: clicks and nested calls in it can process events,
            // and another tick would run it a second time.
            poll.stop();
            ++prefsShown;
            if (onPrefsShown) onPrefsShown();
        });
    }
    void init() {
        setUp();
        prefsShown = 0;
        onPrefsShown = nullptr;
    }
    void cleanup() {
        // Comes before tearDown(), so that no late tick can run an action that refers to windows
        // being destroyed or to locals of the finished test.
        poll.stop();
        tearDown();
        // The command makes the program directory the current one.
        QDir::setCurrent(cwd);
    }

    void droppedFileIsConvertedAndTheProgramCloses_data();
    void droppedFileIsConvertedAndTheProgramCloses();
    void programClosesFiveSecondsAfterTheImport();
    void cancelConvertsNothingAndGivesTheCommandBack();
    void failingConversionKeepsThePreviousDatabase();
    void failureToReplaceTheDatabaseIsLoggedWithItsLine();
    void whatIsNoScheduleKeepsTheDatabase_data();
    void whatIsNoScheduleKeepsTheDatabase();
    void cutLastLineIsLeftOutAndReported();
    void shrinkingDatabaseIsAskedFirst_data();
    void shrinkingDatabaseIsAskedFirst();
    void changesShownFirstWhenTicked_data();
    void changesShownFirstWhenTicked();
    void shrinkQuestionIsPartOfTheChanges();
    void unreadableScheduleLeavesTheWindowUsable_data();
    void unreadableScheduleLeavesTheWindowUsable();
    void missingDatabaseLeadsToTheCommand();
};

// Each row names the widget that gets the drop; a name the test does not compare with means the
// main window itself.
void TestImportFlow::droppedFileIsConvertedAndTheProgramCloses_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("window") << QString();
    QTest::newRow("time field") << QStringLiteral("time field");
    QTest::newRow("result grid") << QStringLiteral("grid");
}

void TestImportFlow::droppedFileIsConvertedAndTheProgramCloses() {
    QFETCH(QString, target);
    QVERIFY(start());
    const std::string old = home->read("dbase.lst");
    // A name with a blank and both cases: it must reach the import as it is.
    QVERIFY(QDir(home->dir.path()).mkdir(QStringLiteral("Sked Files")));
    const std::string sked = home->file("Sked Files/Sked-A15.csv");
    home->write("Sked Files/Sked-A15.csv", kSchedule);
    home->write("Sked Files/other.csv",
                "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n7200;;;;Other;;;\r\n");

    QString field;
    bool paintedWithoutCloseBox = false, guardWhilePainted = false;
    QString paintedText;
    std::string dbWhilePainted;
    // The wait window is painted before the conversion starts.
    struct PaintSpy : QObject {
        std::function<void()> f;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Paint && f) f();
            return false;
        }
    } paintspy;
    paintspy.f = [&] {
        if (!paintedText.isEmpty()) return;
        paintedText = importWaitWindow->messageLabel->text();
        paintedWithoutCloseBox = !hasSystemMenu() &&
                                 m->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint) &&
                                 !m->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        guardWhilePainted = m->importFlow->busy();
        dbWhilePainted = home->read("dbase.lst");
    };
    importWaitWindow->installEventFilter(&paintspy);

    whenPrefsOpens([&] {
        field = databasePrefsDialog->databaseEdit->text();
        databasePrefsDialog->timeShiftEdit->setText(
            QStringLiteral("5.5"));  // the time shift comes back
        QTest::mouseClick(databasePrefsDialog->doneButton, Qt::LeftButton);
    });
    QVERIFY(m->acceptDrops());
    QWidget *to = m;
    if (target == QLatin1String("time field")) to = m->timeEdit;
    if (target == QLatin1String("grid")) to = m->resultGrid->viewport();
    dropFiles(to, {QString::fromStdString(sked),
                   QString::fromStdString(home->file("Sked Files/other.csv"))});
    QTRY_VERIFY(m->importFlow->closeTimer->isActive());
    importWaitWindow->removeEventFilter(&paintspy);

    // Only the first file, its path as it is.
    QCOMPARE(prefsShown, 1);
    QCOMPARE(field, QString::fromStdString(sked));
    QCOMPARE(m->timeEdit->text().contains(QStringLiteral("file:")), false);
    // While the wait window was painted: "Please wait", no close box, guarded,
    // the old database still in place.
    QCOMPARE(paintedText, QStringLiteral("Please wait"));
    QVERIFY(paintedWithoutCloseBox);
    QVERIFY(guardWhilePainted);
    QCOMPARE(dbWhilePainted, old);

    // The database is the converted schedule.
    QCOMPARE(home->read("dbase.lst"), converted(kSchedule));
    QCOMPARE(QDir(home->dir.path()).entryList({QStringLiteral("dbase.lst.*")}), QStringList());
    std::vector<std::string> expected{" Inizio Aggiornamento dbase.lst", "Aggiornamento dbase.lst"};
    for (const std::string &line : home->lines("dbase.lst")) expected.push_back(line);
    expected.push_back("Aggiornato dbase.lst");
    QCOMPARE(fromCommandStart(home->lines("ondalis.dia")), expected);

    // The closing state.
    QCOMPARE(m->session().zoneOffset, 5.5);
    QVERIFY(importWaitWindow->isVisible());
    QCOMPARE(importWaitWindow->messageLabel->text(), QStringLiteral("Restart the program"));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("0"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("0"));
    QVERIFY(m->importFlow->pendingSchedule.empty());
    QCOMPARE(m->importFlow->databaseName, home->file("dbase.lst"));
    QCOMPARE(QDir::currentPath(), QDir(home->dir.path()).canonicalPath());
    QVERIFY(hasSystemMenu());
    QCOMPARE(m->importFlow->closeTimer->interval(), 5000);
    QVERIFY(errors.isEmpty());

    // The guard holds until the program ends: the command only logs now.
    m->preferencesAction->trigger();
    dropFiles(m, {QString::fromStdString(sked)});
    QTest::qWait(50);
    QCOMPARE(prefsShown, 1);
    const auto log = home->lines("ondalis.dia");
    QCOMPARE(std::vector<std::string>(log.end() - 4, log.end()),
             (std::vector<std::string>{" Inizio Aggiornamento dbase.lst", "Updating",
                                       " Inizio Aggiornamento dbase.lst", "Updating"}));
}

void TestImportFlow::programClosesFiveSecondsAfterTheImport() {
    QVERIFY(start());
    home->write("sked.csv", kSchedule);
    whenPrefsOpens([this] {
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("sked.csv")));
        databasePrefsDialog->doneButton->click();
    });
    QSignalSpy closed(m, &MainWindow::closed);
    m->trayPreferencesAction->trigger();  // the tray menu's item
    QVERIFY(m->importFlow->closeTimer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 7000);
    QVERIFY(!m->isVisible());
    QVERIFY(!m->session().log.isOpen());
    QCOMPARE(home->lines("ondalis.dia").back(), std::string("chiusura aggiornato"));
    QCOMPARE(home->read("dbase.lst"), converted(kSchedule));
    // Closing wrote the settings, with the database back in the program directory.
    IniFile ini(home->file("ondalis.ini"));
    QCOMPARE(ini.readString("Database", "Name", ""), home->file("dbase.lst"));
    QVERIFY(errors.isEmpty());
}

void TestImportFlow::cancelConvertsNothingAndGivesTheCommandBack() {
    QVERIFY(start());
    const std::string old = home->read("dbase.lst");
    home->write("sked.csv", kSchedule);
    const double zone = m->session().zoneOffset;
    QString shownzone, shownfield;
    whenPrefsOpens([&] {
        shownzone = databasePrefsDialog->timeShiftEdit->text();
        shownfield = databasePrefsDialog->databaseEdit->text();
        QVERIFY(m->importFlow->busy());
        // While the window is open a second run only logs.
        m->runDatabasePreferences();
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("sked.csv")));
        databasePrefsDialog->timeShiftEdit->setText(QStringLiteral("3"));
        databasePrefsDialog->cancelButton->click();
    });
    m->preferencesAction->trigger();
    QCOMPARE(prefsShown, 1);
    QCOMPARE(shownzone.toDouble(), zone);
    QVERIFY(shownfield.isEmpty());
    QVERIFY(!m->importFlow->busy());
    QCOMPARE(home->read("dbase.lst"), old);
    QCOMPARE(m->session().zoneOffset, zone);
    QVERIFY(!m->importFlow->closeTimer->isActive());
    QVERIFY(!importWaitWindow->isVisible());
    QCOMPARE(fromCommandStart(home->lines("ondalis.dia")),
             (std::vector<std::string>{" Inizio Aggiornamento dbase.lst", "Aggiornamento dbase.lst",
                                       " Inizio Aggiornamento dbase.lst", "Updating"}));

    // The command runs again, from the tray menu too; the frame's close box
    // cancels like the button.
    whenPrefsOpens([] { databasePrefsDialog->reject(); });
    m->trayPreferencesAction->trigger();
    QCOMPARE(prefsShown, 2);
    QVERIFY(!m->importFlow->busy());
    QCOMPARE(home->read("dbase.lst"), old);
    QVERIFY(errors.isEmpty());
}

void TestImportFlow::failingConversionKeepsThePreviousDatabase() {
    QVERIFY(start());
    const std::string old = home->read("dbase.lst");
    std::string sked = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n";
    for (int i = 0; i < 6000; ++i)
        sked += std::to_string(5000 + i) + ";0600-0700;;GRC;Station " + std::to_string(i) +
                ";E;Eu;k\r\n";
    home->write("big.csv", sked);

    // No file may grow beyond 200 kB while the conversion runs: writing the new
    // database fails part of the way through.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldhandler = signal(SIGXFSZ, SIG_IGN);
    whenPrefsOpens([&] {
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("big.csv")));
        struct rlimit lim = saved;
        lim.rlim_cur = 200 * 1024;
        setrlimit(RLIMIT_FSIZE, &lim);
        databasePrefsDialog->doneButton->click();
    });
    reports.expect();
    m->preferencesAction->trigger();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldhandler);

    // The message names the file and the system's reason.
    QCOMPARE(
        errors,
        QStringList{QString::fromStdString("Errore nella creazione di dbase.lst: Cannot "
                                           "write " +
                                           home->file("dbase.lst") + ": " + std::strerror(EFBIG))});
    QCOMPARE(home->read("dbase.lst"), old);
    QCOMPARE(QDir(home->dir.path()).entryList({QStringLiteral("dbase.lst.*")}), QStringList());
    // The program still closes itself as after a conversion.
    QVERIFY(m->importFlow->closeTimer->isActive());
    QVERIFY(m->importFlow->busy());
    QCOMPARE(importWaitWindow->messageLabel->text(), QStringLiteral("Restart the program"));
    QCOMPARE(m->importFlow->databaseName, home->file("dbase.lst"));
    QVERIFY(hasSystemMenu());
}

void TestImportFlow::failureToReplaceTheDatabaseIsLoggedWithItsLine() {
    QVERIFY(start());
    // A directory in the way of dbase.lst: the conversion cannot put its file there.
    QVERIFY(QFile::remove(QString::fromStdString(home->file("dbase.lst"))));
    QVERIFY(QDir(home->dir.path()).mkdir(QStringLiteral("dbase.lst")));
    home->write("dbase.lst/keep", "x");
    home->write("sked.csv", kSchedule);
    whenPrefsOpens([this] {
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("sked.csv")));
        databasePrefsDialog->doneButton->click();
    });
    reports.expect();
    m->preferencesAction->trigger();
    const std::string reason =
        "Cannot write " + home->file("dbase.lst") + ": " + std::strerror(EISDIR);
    QCOMPARE(errors,
             QStringList{QString::fromStdString("Errore nella creazione di dbase.lst: " + reason)});
    const auto log = home->lines("ondalis.dia");
    QVERIFY(std::find(log.begin(), log.end(),
                      "errore linea 4  7325;1800-1900;;G;Evening Service;E;Eu;/G (" + reason +
                          ")") != log.end());
    QVERIFY(std::find(log.begin(), log.end(), "Aggiornato dbase.lst") == log.end());
    QCOMPARE(home->read("dbase.lst/keep"), std::string("x"));
    QVERIFY(m->importFlow->closeTimer->isActive());
}

void TestImportFlow::whatIsNoScheduleKeepsTheDatabase_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00", 20);
    for (int i = 0; i < 4000; ++i) png.append(char((i * 131) % 256));
    QTest::newRow("a picture") << png << QStringLiteral("it holds binary data");
    QTest::newRow("a password file")
        << QByteArray(
               "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n")
        << QStringLiteral("its first line is not a schedule header (kHz;Time(UTC);Days;ITU;...)");
    QTest::newRow("header only") << QByteArray("kHz;Time(UTC);Days;ITU;Station\r\n")
                                 << QStringLiteral("no line of it gives a record");
}

void TestImportFlow::whatIsNoScheduleKeepsTheDatabase() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(start());
    const std::string old = home->read("dbase.lst");
    home->write("picture.png", content.toStdString());
    whenPrefsOpens([this] {
        databasePrefsDialog->databaseEdit->setText(
            QString::fromStdString(home->file("picture.png")));
        databasePrefsDialog->doneButton->click();
    });
    reports.expect();
    m->preferencesAction->trigger();
    // Told why, the database whole, and the window usable: no restart is needed.
    QCOMPARE(errors, QStringList{QString::fromStdString(
                         notScheduleMessage(home->file("picture.png"), reason.toStdString()))});
    QVERIFY(errors.front().contains(QStringLiteral("is not a schedule file")));
    QCOMPARE(home->read("dbase.lst"), old);
    QCOMPARE(QDir(home->dir.path()).entryList({QStringLiteral("dbase.lst.*")}), QStringList());
    QVERIFY(!importWaitWindow->isVisible());
    QVERIFY(hasSystemMenu());
    QVERIFY(!m->importFlow->busy());
    QVERIFY(!m->importFlow->closeTimer->isActive());
    QCOMPARE(m->importFlow->databaseName, home->file("dbase.lst"));
    // The query still reads the old database.
    m->timeEdit->clear();
    m->findStations();
    QVERIFY(m->resultGrid->rowCount() > 1);
}

// A schedule cut short: its last half line is left out, the user is told, and
// the rest becomes the database.
void TestImportFlow::cutLastLineIsLeftOutAndReported() {
    QVERIFY(start());
    home->write("cut.csv", kSchedule + "9420;2330-060");
    whenPrefsOpens([this] {
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("cut.csv")));
        databasePrefsDialog->doneButton->click();
    });
    reports.expect();
    m->preferencesAction->trigger();
    QCOMPARE(errors, QStringList{QString::fromStdString(
                         cutLastLineMessage(home->file("cut.csv"), "9420;2330-060"))});
    QCOMPARE(home->read("dbase.lst"), converted(kSchedule));
    QVERIFY(m->importFlow->closeTimer->isActive());
}

void TestImportFlow::shrinkingDatabaseIsAskedFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the database") << false;
    QTest::newRow("Ok imports") << true;
}

// A schedule of 2 records over the database of 7 asks first, with both counts.
void TestImportFlow::shrinkingDatabaseIsAskedFirst() {
    QFETCH(bool, yes);
    QVERIFY(start());
    const std::string old = home->read("dbase.lst");
    const std::string small =
        "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
        "6070;0000-2400;;D;Radio One;D;Eu;/D\r\n"
        "6080;0000-2400;;D;Radio Two;D;Eu;/D\r\n";
    home->write("small.csv", small);
    QString asked;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        if (!confirmDialog->isVisible()) return;
        answer.stop();
        asked = confirmDialog->questionLabel->text();
        (yes ? confirmDialog->okButton : confirmDialog->noButton)->click();
    });
    whenPrefsOpens([&] {
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("small.csv")));
        databasePrefsDialog->doneButton->click();
        answer.start();
    });
    m->preferencesAction->trigger();
    QCOMPARE(asked, QStringLiteral("The new station database would hold 2 records, fewer than "
                                   "half of the 7 records of the one it replaces. Import it "
                                   "anyway?"));
    QVERIFY(errors.isEmpty());
    if (yes) {
        QCOMPARE(home->read("dbase.lst"), converted(small));
        QVERIFY(m->importFlow->closeTimer->isActive());
    } else {
        QCOMPARE(home->read("dbase.lst"), old);
        QVERIFY(!m->importFlow->closeTimer->isActive());
        QVERIFY(!m->importFlow->busy());
        QVERIFY(hasSystemMenu());
        QVERIFY(!importWaitWindow->isVisible());
    }
    QCOMPARE(QDir(home->dir.path()).entryList({QStringLiteral("dbase.lst.*")}), QStringList());
}

void TestImportFlow::changesShownFirstWhenTicked_data() {
    QTest::addColumn<bool>("import");
    QTest::newRow("Cancel keeps the database") << false;
    QTest::newRow("Import replaces it") << true;
}

// Ticked in the preferences, the window of what changes comes before the
// conversion: the counts, the lists by station (sorted and searched), and the
// question of a database that would shrink, which is not asked again.
void TestImportFlow::changesShownFirstWhenTicked() {
    QFETCH(bool, import);
    QVERIFY(start());
    home->write("old.csv", kSchedule);
    DiagLog log;
    QVERIFY(importSchedule(home->file("old.csv"), log, home->path).ok);
    const std::string old = home->read("dbase.lst");
    // Evening Service moved, Greenville Relay and Example Radio went, one came.
    const std::string next =
        "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
        "6070;0000-2400;;D;Radio Dropped In;D;Eu;/D\r\n"
        "7330;1800-1900;;G;Evening Service;E;Eu;/G\r\n"
        "5000;0000-2400;;D;A New Radio;D;Eu;/D\r\n";
    home->write("next.csv", next);
    QString counts, shrink, firstAdded, oldKhz;
    QStringList removed, removedSorted;
    int foundRow = -1;
    bool confirmShown = false;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        if (confirmDialog->isVisible()) confirmShown = true;
        if (!scheduleDiffDialog->isVisible()) return;
        answer.stop();
        ScheduleDiffDialog *d = scheduleDiffDialog;
        counts = d->countsLabel->text();
        shrink = d->shrinkLabel->isVisible() ? d->shrinkLabel->text() : QString();
        GridModel &g = d->changesGrid->grid();
        firstAdded = QString::fromStdString(trim(g.cell(rcStation, 1)));
        QTest::mouseClick(d->listGroup->button(1), Qt::LeftButton);
        for (int r = 1; r < g.rowCount(); ++r)
            removed << QString::fromStdString(trim(g.cell(rcStation, r)));
        // The search looks below the first row, in the current column.
        g.setCol(rcStation);
        QTest::mouseClick(d->search->searchEdit, Qt::LeftButton);
        QTest::keyClicks(d->search->searchEdit, "relay");
        foundRow = d->search->markedRow();
        // A click on "Freq." sorts by kHz, the other way round on a second.
        emit d->changesGrid->headingClicked(rcFreq);
        emit d->changesGrid->headingClicked(rcFreq);
        for (int r = 1; r < g.rowCount(); ++r)
            removedSorted << QString::fromStdString(trim(g.cell(rcStation, r)));
        QTest::mouseClick(d->listGroup->button(2), Qt::LeftButton);
        oldKhz = QString::fromStdString(trim(g.cell(kOldKhzColumn, 1)));
        (import ? d->importButton : d->cancelButton)->click();
    });
    whenPrefsOpens([&] {
        databasePrefsDialog->showChangesBox->setChecked(true);
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("next.csv")));
        databasePrefsDialog->doneButton->click();
        answer.start();
    });
    m->preferencesAction->trigger();
    QCOMPARE(counts, QStringLiteral("1 added, 2 removed, 1 moved"));
    QCOMPARE(shrink, QString());
    QCOMPARE(firstAdded, QStringLiteral("A New Radio"));
    QCOMPARE(removed, (QStringList{"Example Radio", "Greenville Relay"}));
    QCOMPARE(removedSorted, (QStringList{"Greenville Relay", "Example Radio"}));
    QCOMPARE(oldKhz, QStringLiteral("7325.0"));
    QCOMPARE(foundRow, 2);
    QVERIFY(!confirmShown);
    QVERIFY(errors.isEmpty());
    if (import) {
        QCOMPARE(home->read("dbase.lst"), converted(next));
        QVERIFY(m->importFlow->closeTimer->isActive());
    } else {
        QCOMPARE(home->read("dbase.lst"), old);
        QVERIFY(!m->importFlow->closeTimer->isActive());
        QVERIFY(!m->importFlow->busy());
    }
    QVERIFY(m->importFlow->showChanges);
    m->importFlow->closeTimer->stop();
    m->close();
    QCOMPARE(
        IniFile(home->file("ondalis.ini")).readString("Database", "Show changes before import", ""),
        std::string("1"));
}

void TestImportFlow::shrinkQuestionIsPartOfTheChanges() {
    QVERIFY(start());
    home->write("old.csv", kSchedule);
    DiagLog log;
    QVERIFY(importSchedule(home->file("old.csv"), log, home->path).ok);
    const std::string one =
        "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
        "6070;0000-2400;;D;Radio Dropped In;D;Eu;/D\r\n";
    home->write("one.csv", one);
    QString counts, shrink;
    bool confirmShown = false;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        if (confirmDialog->isVisible()) confirmShown = true;
        if (!scheduleDiffDialog->isVisible()) return;
        answer.stop();
        counts = scheduleDiffDialog->countsLabel->text();
        shrink = scheduleDiffDialog->shrinkLabel->isVisible()
                     ? scheduleDiffDialog->shrinkLabel->text()
                     : QString();
        scheduleDiffDialog->importButton->click();
    });
    m->importFlow->showChanges = true;
    whenPrefsOpens([&] {
        QVERIFY(databasePrefsDialog->showChangesBox->isChecked());
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("one.csv")));
        databasePrefsDialog->doneButton->click();
        answer.start();
    });
    m->preferencesAction->trigger();
    QCOMPARE(counts, QStringLiteral("0 added, 3 removed, 0 moved"));
    QCOMPARE(shrink, QStringLiteral("The new station database would hold 1 records, fewer than "
                                    "half of the 4 records of the one it replaces. Import it "
                                    "anyway?"));
    // "Import" answered the question: it is not asked again.
    QVERIFY(!confirmShown);
    QCOMPARE(home->read("dbase.lst"), converted(one));
    QVERIFY(errors.isEmpty());
}

void TestImportFlow::unreadableScheduleLeavesTheWindowUsable_data() {
    QTest::addColumn<QString>("schedule");
    QTest::newRow("no such file") << QStringLiteral("none.csv");
    // On Linux a directory can be opened for reading and fails only when it is read, so this row
    // reaches a later step than the missing file.
    QTest::newRow("a directory") << QStringLiteral("adir");
}

void TestImportFlow::unreadableScheduleLeavesTheWindowUsable() {
    QFETCH(QString, schedule);
    QVERIFY(start());
    QVERIFY(QDir(home->dir.path()).mkdir(QStringLiteral("adir")));
    const std::string old = home->read("dbase.lst");
    const QString path = home->dir.filePath(schedule);
    whenPrefsOpens([&] {
        databasePrefsDialog->databaseEdit->setText(path);
        databasePrefsDialog->doneButton->click();
    });
    reports.expect();
    m->preferencesAction->trigger();
    // Reported, nothing converted, the window as before the command.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.front().contains(schedule) || errors.front().contains(QStringLiteral("read")),
             qPrintable(errors.front()));
    QCOMPARE(home->read("dbase.lst"), old);
    QVERIFY(!importWaitWindow->isVisible());
    QVERIFY(hasSystemMenu());
    QVERIFY(!m->importFlow->busy());
    QVERIFY(!m->importFlow->closeTimer->isActive());
    const auto log = home->lines("ondalis.dia");
    QVERIFY(std::find(log.begin(), log.end(), "Aggiornato dbase.lst") == log.end());

    // The command can be run again.
    whenPrefsOpens([] { databasePrefsDialog->cancelButton->click(); });
    m->preferencesAction->trigger();
    QCOMPARE(prefsShown, 2);
}

void TestImportFlow::missingDatabaseLeadsToTheCommand() {
    QVERIFY(start());
    QVERIFY(QFile::remove(QString::fromStdString(home->file("dbase.lst"))));
    home->write("sked.csv", kSchedule);
    whenPrefsOpens([this] {
        QCOMPARE(m->session().summary.text(), std::string("No data!  "));
        databasePrefsDialog->databaseEdit->setText(QString::fromStdString(home->file("sked.csv")));
        databasePrefsDialog->doneButton->click();
    });
    QTest::mouseClick(m->nowButton, Qt::LeftButton);  // "Now"
    QCOMPARE(prefsShown, 1);
    QCOMPARE(home->read("dbase.lst"), converted(kSchedule));
    QVERIFY(m->importFlow->closeTimer->isActive());
    QVERIFY(errors.isEmpty());
}

// Supplies main() with the QApplication that widgets need; the include after it brings in the moc
// code of a class declared in a source file.
QTEST_MAIN(TestImportFlow)
#include "tst_importflow.moc"
