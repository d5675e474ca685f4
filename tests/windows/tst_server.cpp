// The main window's frequency server over real TCP connections on 127.0.0.1:
// the copy that holds the lock file serves, each request runs "Now" into the
// window's grid and is answered as a query of the same database through the
// core answers it, the marker decides whether the window comes forward, and a
// second running copy of the program serves nothing.
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/lockfile.h"
#include "databaseprefsdialog.h"
#include "errorreport.h"
#include "fakerigctld.h"
#include "fonts.h"
#include "freqsocketserver.h"
#include "frequencyservice.h"
#include "gridview.h"
#include "importflow.h"
#include "latin1.h"
#include "liveclock.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "programwindows.h"
#include "query/freqserver.h"
#include "query/query.h"
#include "query/querysession.h"
#include "storedcolor.h"
#include "testhome.h"
#include "testpeer.h"

using namespace ondalis;

namespace {

// What a grid shows: every cell of every row.
std::vector<std::vector<std::string>> cells(const GridModel &g) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < g.colCount(); ++c) row.emplace_back(g.cell(c, r));
        out.push_back(row);
    }
    return out;
}

bool contains(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A station record as the import writes it: frequency, name, period, country.
std::string record(const std::string &freq, const std::string &name, const std::string &utc,
                   const std::string &itu) {
    auto fix = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    return std::string(7 - std::min<std::size_t>(7, freq.size()), ' ') + freq + " " +
           fix(name, 23) + fix(utc, 10) + fix("", 8) + fix("E", 19) + fix("Eu", 9) + fix(itu, 8) +
           fix("/" + itu + "-k", 10) + "\r\n";
}

}  // namespace

class TestServer : public QObject, private MainWindowTest<> {
    Q_OBJECT

  private:
    int port = 0;

    // Starts the program's windows with the server on a free port, shown and
    // past the background timer of start-up.
    bool start() {
        port = home->useFreePort();
        m = createWindows({});
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowActive(m)) return false;
        return QTest::qWaitFor([this] { return !m->backgroundModeTimer->isActive(); });
    }

    // The reply that a query of the same database through the core gives,
    // with the window's other inputs as they are now.
    QByteArray coreReply(const std::string &request) {
        QuerySession unlogged;
        unlogged.loadCodeLists(home->path);
        QueryContext ctx = unlogged.context();
        QueryInputs in = m->queryInputs();
        const std::string reply = handleRequest(request, in, ctx, m->session().zoneOffset).reply;
        return QByteArray(reply.data(), qsizetype(reply.size()));
    }

    // Sends one request on a new connection and waits for its reply.
    QByteArray ask(const QByteArray &request) {
        TestPeer peer(port);
        if (!peer.waitConnected()) return "not connected";
        peer.send(request);
        if (!QTest::qWaitFor([&] { return !peer.received.isEmpty(); }, 5000)) return "no reply";
        // The reply comes in one piece; give a split one the time to finish.
        QTest::qWait(20);
        return peer.received;
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void theCopyWithTheLockFileServes();
    void portInUseLeavesTheCopyWithoutServer();
    void requestRunsNowIntoTheGrid_data();
    void requestRunsNowIntoTheGrid();
    void markerDecidesWhetherTheWindowComesForward_data();
    void markerDecidesWhetherTheWindowComesForward();
    void overlongFrequencyIsLoggedAndAnswered();
    void failedQueryIsAnsweredAndLoggedWithoutMessageBox();
    void requestsFollowingEachOtherArePaintedTogether();
    void requestsAnsweredTogetherShowTheLastOne();
    void liveNowLosesNoRequestAndFollowsTheNewest();
    void requestSplitOverTwoPacketsIsTwoRequests();
    void clientsAreAnsweredEachWithItsOwnQuery();
    void everyFrequencyIsAnsweredAsTheQueryOfTheFile();
    void aChangedDatabaseIsSeenByTheNextRequest();
    void socketErrorTurnsTheGridYellowUntilTheNextQuery();
    void doubleClickTunesThePeerThatAsked();
    void missingDatabaseIsAnsweredWithoutAWindow();
    void closingStopsTheServerAndFreesTheLock();
    void secondCopyHasNoServer();
};

void TestServer::theCopyWithTheLockFileServes() {
    IniFile ini(home->file("ondalis.ini"));
    ini.writeBool("Appearance", "Tray icon", true);
    ini.save();
    QVERIFY(start());
    // The serving copy keeps the tray icon it was asked for.
    QVERIFY(m->trayIcon->isVisible());
    QVERIFY(m->frequencyService->running());
    QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis  --- Server --- "));
    QCOMPARE(m->frequencyService->port(), port);
    QVERIFY(QFile::exists(QString::fromStdString(home->file("locka.lkk"))));
    // The lock is held: nobody else gets it.
    LockFile other;
    QVERIFY(!other.acquire(home->path));
    // Leaving stay on top rebuilds the caption with the server's mark.
    m->stayOnTopAction->trigger();
    QVERIFY(m->windowTitle().isEmpty());
    m->stayOnTopAction->trigger();
    QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis  --- Server --- "));
    QVERIFY(errors.isEmpty());
}

void TestServer::portInUseLeavesTheCopyWithoutServer() {
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    IniFile ini(home->file("ondalis.ini"));
    ini.writeInteger("Server", "Port", other.serverPort());
    ini.writeBool("Appearance", "Tray icon", true);
    ini.save();
    m = createWindows({});
    QVERIFY(!m->frequencyService->server());
    QVERIFY(!m->frequencyService->running());
    QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis"));
    QVERIFY(!m->trayIcon->isVisible());
    const auto log = home->lines("ondalis.dia");
    QVERIFY(std::any_of(log.begin(), log.end(), [&](const std::string &line) {
        return line.rfind("errore server 127.0.0.1:" + std::to_string(other.serverPort()), 0) == 0;
    }));
    QVERIFY(!m->frequencyService->hasPeer());
    QVERIFY(!m->frequencyService->sendToPeer("f: 6070.000"));
}

void TestServer::requestRunsNowIntoTheGrid_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("limit");  // what the low and high limits show
    QTest::addColumn<int>("found");
    QTest::newRow("three stations") << QByteArray("6070/I") << "6070" << 3;
    QTest::newRow("whole kHz") << QByteArray("9420.7/I") << "9420.7" << 1;
    QTest::newRow("nothing on the air") << QByteArray("1234/I") << "1234" << 0;
    QTest::newRow("garbage") << QByteArray("x\x01\xff/I") << QString::fromLatin1("x\x01\xff") << 0;
    QTest::newRow("blanks before") << QByteArray("  7200/I") << "  7200" << 1;
}

void TestServer::requestRunsNowIntoTheGrid() {
    QFETCH(QByteArray, request);
    QFETCH(QString, limit);
    QFETCH(int, found);
    QVERIFY(start());
    const QByteArray expected = coreReply(request.toStdString());
    const QByteArray reply = ask(request);
    QCOMPARE(reply, expected);
    if (found == 0)
        QCOMPARE(reply, QByteArray("- No Station Found -"));
    else
        QVERIFY(reply.endsWith(") "));
    if (request.startsWith("6070"))
        QCOMPARE(reply, QByteArray("Radio Example (GRC) /Big Radio (D  ) /Small Radio (XYZ) "));

    // The window shows what the request asked.
    QCOMPARE(m->lowLimitEdit->text(), limit);
    QCOMPARE(m->highLimitEdit->text(), limit);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                .match(m->timeEdit->text())
                .hasMatch());
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: %1").arg(found));
    QCOMPARE(m->resultGrid->grid().rowCount(), found + 1);
    QVERIFY(!m->frequencyService->frontRequest());
    QVERIFY(m->serverQueryLabel->isHidden());
    QVERIFY(m->readingLabel->isHidden());

    // Exactly what the "Now" button gives with those limits.
    const auto grid = cells(m->resultGrid->grid());
    const std::string summary = m->session().summary.text();
    m->resultGrid->grid().setRowCount(1);
    m->foundLabel->clear();
    m->showOnAirNow();
    QCOMPARE(cells(m->resultGrid->grid()), grid);
    QCOMPARE(m->session().summary.text(), summary);
    QCOMPARE(m->foundLabel->text(), QStringLiteral("Found: %1").arg(found));
    QVERIFY(errors.isEmpty());
}

void TestServer::markerDecidesWhetherTheWindowComesForward_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("background");  // else minimized
    QTest::addColumn<bool>("front");
    QTest::newRow("I, background") << QByteArray("6070/I") << true << false;
    QTest::newRow("I, minimized") << QByteArray("6070/I") << false << false;
    QTest::newRow("no marker, background") << QByteArray("6070") << true << true;
    QTest::newRow("X, minimized") << QByteArray("6070/X") << false << true;
    QTest::newRow("X, background") << QByteArray("6070/X") << true << true;
    QTest::newRow("empty marker") << QByteArray("6070/") << true << true;
    QTest::newRow("lower-case i") << QByteArray("6070/i") << false << true;
    QTest::newRow("I and more") << QByteArray("6070/II") << true << true;
}

void TestServer::markerDecidesWhetherTheWindowComesForward() {
    QFETCH(QByteArray, request);
    QFETCH(bool, background);
    QFETCH(bool, front);
    QVERIFY(start());
    if (background) {
        m->backgroundAction->trigger();
        QVERIFY(m->isHidden());
        QVERIFY(m->windowTitle().isEmpty());
    } else {
        m->showMinimized();
        QTRY_VERIFY(m->isMinimized());
    }

    QCOMPARE(ask(request), coreReply(request.toStdString()));
    QCOMPARE(m->frequencyService->frontRequest(), front);
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6070"));
    QCOMPARE(m->resultGrid->grid().rowCount(), 4);
    if (front) {
        QVERIFY(m->isVisible());
        QVERIFY(!m->isMinimized());
        QVERIFY(!m->backgroundAction->isChecked());
        QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis  --- Server --- "));
        QVERIFY(!m->windowFlags().testFlag(Qt::CustomizeWindowHint));
    } else if (background) {
        QVERIFY(m->isHidden());
        QVERIFY(m->backgroundAction->isChecked());
        QVERIFY(m->windowTitle().isEmpty());
    } else {
        QVERIFY(m->isMinimized());
    }
    QVERIFY(errors.isEmpty());
}

void TestServer::overlongFrequencyIsLoggedAndAnswered() {
    QVERIFY(start());
    QCOMPARE(ask("7200/I"), coreReply("7200/I"));
    const auto grid = cells(m->resultGrid->grid());
    m->backgroundAction->trigger();
    QVERIFY(m->isHidden());

    for (const QByteArray &request :
         {QByteArray("99999999999/I"), QByteArray("99999999999"), QByteArray("-2147483649/X")}) {
        QCOMPARE(ask(request), QByteArray("- No Station Found -"));
        const std::string freq = request.split('/').front().toStdString();
        const auto log = home->lines("ondalis.dia");
        QVERIFY(contains(log, "frequenza non valida: " + freq));
    }
    // Neither the limits, nor the grid, nor the window changed.
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("7200"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("7200"));
    QCOMPARE(cells(m->resultGrid->grid()), grid);
    QVERIFY(m->isHidden());
    QVERIFY(m->serverQueryLabel->isHidden());
    // A ten-digit frequency that fits is an ordinary request.
    QCOMPARE(ask("1000000000/I"), QByteArray("- No Station Found -"));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("1000000000"));
    QVERIFY(errors.isEmpty());
}

void TestServer::failedQueryIsAnsweredAndLoggedWithoutMessageBox() {
    // A class that does not fit an integer makes every query fail while Small
    // Radio of XYZ is on the air (all day): each peer is answered, every
    // request is served and its reason logged, and no message box shows.
    home->write("itu.ini", home->read("itu.ini") + "XYZ|99999999999\r\n");
    QVERIFY(start());
    TestPeer failing(port), next(port);
    QVERIFY(failing.waitConnected());
    QVERIFY(next.waitConnected());
    failing.send("6070/I");
    next.send("7200/I");
    QTRY_COMPARE(failing.received, QByteArray("- No Station Found -"));
    QTRY_COMPARE(next.received, QByteArray("- No Station Found -"));
    failing.send("9420");
    QTRY_COMPARE(failing.received, QByteArray("- No Station Found -- No Station Found -"));
    for (const char *freq : {"6070", "7200", "9420"}) {
        const std::string logged = "richiesta non riuscita: " + std::string(freq) +
                                   ": Integer overflow: the class \"99999999999\" of \"XYZ\" "
                                   "in " +
                                   home->file("itu.ini") + " does not fit a whole number";
        QVERIFY2(contains(home->lines("ondalis.dia"), logged), freq);
    }
    QVERIFY(m->serverQueryLabel->isHidden());
    QVERIFY(m->readingLabel->isHidden());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

namespace {
// Counts the paint events of a widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

void TestServer::requestsFollowingEachOtherArePaintedTogether() {
    QVERIFY(start());
    QVERIFY(QTest::qWaitForWindowExposed(m));
    PaintCounter grid(m->resultGrid->viewport());
    QSignalSpy resets(m->resultGrid->model(), &QAbstractItemModel::modelReset);
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    // A lone request is painted at once.
    peer.send("7200/I");
    QTRY_COMPARE(peer.received, coreReply("7200/I"));
    QTRY_VERIFY(grid.paints >= 1);
    QCOMPARE(resets.size(), 1);  // the grid filled once
    QTest::qWait(2 * FrequencyService::kRequestPaintIntervalMs);

    // Forty requests one after the other, each sent when the last was
    // answered: each fills the grid once, and the grid is painted only a few
    // times, the last time with the last request's result.
    grid.paints = 0;
    resets.clear();
    int paintsAtLastFill = 0;
    QObject fills;  // the connection ends with this test
    connect(m->resultGrid->model(), &QAbstractItemModel::modelReset, &fills,
            [&] { paintsAtLastFill = grid.paints; });
    const QByteArray requests[] = {"6070/I", "9420/I"};
    for (int i = 0; i < 40; ++i) {
        peer.received.clear();
        peer.send(requests[i % 2]);
        QVERIFY(QTest::qWaitFor([&] { return !peer.received.isEmpty(); }, 5000));
    }
    QCOMPARE(resets.size(), 40);
    QVERIFY2(grid.paints <= 20, qPrintable(QString::number(grid.paints)));
    // The last result is painted, at once or once the requests stop (on a busy
    // machine the requests may come too slowly to be painted together).
    QTRY_VERIFY_WITH_TIMEOUT(grid.paints > paintsAtLastFill, 20000);
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("9420"));
    QVERIFY(m->updatesEnabled());
    QVERIFY(errors.isEmpty());
}

namespace {
// What the window shows of a query's result, beyond the grid's cells.
QStringList shownResult(const MainWindow &m) {
    const GridView *g = m.resultGrid;
    return {
        m.lowLimitEdit->text(),
        m.highLimitEdit->text(),
        m.foundLabel->text(),
        QString("label width %1").arg(m.foundLabel->width()),
        QString("header hidden %1").arg(g->horizontalHeader()->isHidden()),
        QString("rows %1").arg(g->model()->rowCount()),
        QString("current %1,%2").arg(g->currentIndex().row()).arg(g->currentIndex().column()),
        QString("top row %1, scrolled %2").arg(g->topRow()).arg(g->verticalScrollBar()->value())};
}
}  // namespace

// Live "Now" while a peer polls 20 times a second and the followed radio is
// turned: every request answered, in order, as the core answers it; the grid
// ends on the newest request and stays there through live runs; the grid is
// painted a few times a second. The live runs come every 250 ms here, each
// in a new minute of the clock (in use once a minute).
void TestServer::liveNowLosesNoRequestAndFollowsTheNewest() {
    // Broadcasts all day: each reply is the same whatever the clock says.
    home->write("dbase.lst", record("5000.0", "Five", "0000-2400", "D") +
                                 record("6070.0", "Six", "0000-2400", "D") +
                                 record("7200.0", "Seven", "0000-2400", "D") +
                                 record("9420.0", "Nine", "0000-2400", "D"));
    rigtest::FakeRigctld radio(rigtest::honestRigctld(7200000));
    home->write("ondalis.ini",
                "[Receiver]\r\nModel=2\r\nPort=" + radio.address() + "\r\nPoll=100\r\n");
    QVERIFY(start());
    QTRY_COMPARE_WITH_TIMEOUT(m->lowLimitEdit->text(), QStringLiteral("7200"), 8000);
    int64_t minute = 12 * 60;
    m->session().clock = [&minute] { return minute * 60000 + 1000; };
    m->liveClock->liveNowBox->setChecked(true);
    QTimer liveRuns;
    int liveQueries = 0;  // the live runs that queried (others waited for a turn of requests)
    connect(&liveRuns, &QTimer::timeout, m, [&] {
        ++minute;
        const QString before = m->timeEdit->text();
        m->liveClock->runLive();
        if (m->timeEdit->text() != before) ++liveQueries;
    });
    PaintCounter grid(m->resultGrid->viewport());
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    const QByteArray requests[] = {"6070/I", "9420/I"};
    QByteArray expected;
    QElapsedTimer clock;
    clock.start();
    liveRuns.start(250);
    for (int i = 0; i < 60; ++i) {
        if (i == 30) radio.setScript(rigtest::honestRigctld(5000000));  // turned meanwhile
        peer.send(requests[i % 2]);
        expected += coreReply(requests[i % 2].toStdString());
        QTest::qWait(50);
    }
    QTRY_COMPARE_WITH_TIMEOUT(peer.received, expected, 10000);
    const qint64 elapsedMs = clock.elapsed();
    const int paints = grid.paints;
    // The newest is the peer's last request: the radio was turned before it.
    QTRY_COMPARE(m->lowLimitEdit->text(), QStringLiteral("9420"));
    QTest::qWait(600);  // more live runs
    liveRuns.stop();
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("9420"));
    QCOMPARE(trim(m->resultGrid->cell(rcStation, 1)), std::string("Nine"));
    QCOMPARE(m->resultGrid->rowCount(), 2);
    QVERIFY(m->gridShowsNow());
    qInfo("%d paints of the grid in %lld ms, %d live queries", paints, elapsedMs, liveQueries);
    QVERIFY(liveQueries > 0);
    QVERIFY2(paints <= 6 * (elapsedMs / 1000 + 1), qPrintable(QString::number(paints)));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

void TestServer::requestsAnsweredTogetherShowTheLastOne() {
    QVERIFY(start());
    QVERIFY(QTest::qWaitForWindowExposed(m));
    PaintCounter grid(m->resultGrid->viewport());
    int paintsAtLastFill = 0;
    QObject fills;  // the connection ends with this test
    connect(m->resultGrid->model(), &QAbstractItemModel::modelReset, &fills,
            [&] { paintsAtLastFill = grid.paints; });
    // Requests of several clients at once, results with rows and without:
    // whichever comes last, the window shows its result as "Now" shows it
    // (the headings only over rows), and paints it.
    const QList<QByteArray> rounds[] = {{"6070/I", "1234/I", "7200/I", "1234/I"},
                                        {"1234/I", "6070/I", "9420/I", "6070/I"},
                                        {"7200/I", "1234/I"}};
    for (const QList<QByteArray> &requests : rounds) {
        std::vector<std::unique_ptr<TestPeer>> peers;
        for (qsizetype i = 0; i < requests.size(); ++i) {
            peers.push_back(std::make_unique<TestPeer>(port));
            QVERIFY(peers.back()->waitConnected());
        }
        for (qsizetype i = 0; i < requests.size(); ++i) peers[std::size_t(i)]->send(requests[i]);
        for (qsizetype i = 0; i < requests.size(); ++i)
            QTRY_COMPARE(peers[std::size_t(i)]->received, coreReply(requests[i].toStdString()));
        QTRY_VERIFY_WITH_TIMEOUT(grid.paints > paintsAtLastFill, 20000);

        const QString last = m->lowLimitEdit->text();
        QVERIFY(requests.contains(last.toLatin1() + "/I"));
        const bool none = last == QLatin1String("1234");
        QCOMPARE(m->resultGrid->horizontalHeader()->isHidden(), none);
        const auto cellsShown = cells(m->resultGrid->grid());
        const QStringList shown = shownResult(*m);
        m->showOnAirNow();
        QCOMPARE(cells(m->resultGrid->grid()), cellsShown);
        QCOMPARE(shownResult(*m), shown);
    }
    QVERIFY(errors.isEmpty());
}

void TestServer::requestSplitOverTwoPacketsIsTwoRequests() {
    QVERIFY(start());
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    // "6070/I" in two pieces: "60" and then "70/I", two requests, two replies.
    peer.send("60");
    QTRY_COMPARE(peer.received, QByteArray("- No Station Found -"));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("60"));
    peer.send("70/I");
    QTRY_COMPARE(peer.received, QByteArray("- No Station Found -- No Station Found -"));
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("70"));
    // The connection stays open for the next request.
    peer.send("7200/I");
    QTRY_COMPARE(peer.received, "- No Station Found -- No Station Found -" + coreReply("7200/I"));
    QVERIFY(errors.isEmpty());
}

void TestServer::clientsAreAnsweredEachWithItsOwnQuery() {
    QVERIFY(start());
    const QByteArray requests[] = {"6070/I", "7200/I", "5000/I", "1234/I", "9420/I"};
    std::vector<std::unique_ptr<TestPeer>> peers;
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        peers.push_back(std::make_unique<TestPeer>(port));
        QVERIFY(peers.back()->waitConnected());
    }
    // All sent before any is served.
    for (std::size_t i = 0; i < peers.size(); ++i) peers[i]->send(requests[i]);
    for (std::size_t i = 0; i < peers.size(); ++i)
        QTRY_COMPARE(peers[i]->received, coreReply(requests[i].toStdString()));
    QVERIFY(errors.isEmpty());
}

void TestServer::everyFrequencyIsAnsweredAsTheQueryOfTheFile() {
    // Stations over the day on shared frequencies, a continuation record, one
    // whose period does not read as a time, and countries of every class.
    const char *itus[] = {"GRC", "D", "USA", "I", "XYZ", "F"};
    const char *periods[] = {"0000-2400", "0600-1000", "0900-1700",
                             "1600-2200", "2200-0300", "1200-1200"};
    std::string db;
    std::vector<std::string> freqs;
    for (int i = 0; i < 60; ++i) {
        const std::string khz = std::to_string(5900 + (i % 20) * 5);
        db += record(khz + (i % 7 == 3 ? ".5" : ".0"), "Station " + std::to_string(i),
                     periods[i % std::size(periods)], itus[i % std::size(itus)]);
        if (i % 11 == 0) db += std::string(31, ' ') + record("", "", "0000-2400", "GRC").substr(31);
        if (i < 20) freqs.push_back(khz);
    }
    db += record("5905.0", "Bad Time", "2561-0700", "D");
    home->write("dbase.lst", db);
    for (const char *other : {"1", "5899", "6000", "6000.9", "x"}) freqs.push_back(other);
    QVERIFY(start());

    // One client, request after request.
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    for (const std::string &f : freqs) {
        const std::string request = f + "/I";
        const QByteArray expected = coreReply(request);
        peer.received.clear();
        peer.send(QByteArray::fromStdString(request));
        QVERIFY(QTest::qWaitFor([&] { return !peer.received.isEmpty(); }, 5000));
        QCOMPARE(peer.received, expected);
    }
    // Many clients, all waiting at once.
    std::vector<std::unique_ptr<TestPeer>> peers;
    std::vector<QByteArray> expected;
    for (const std::string &f : freqs) {
        peers.push_back(std::make_unique<TestPeer>(port));
        QVERIFY(peers.back()->waitConnected());
        expected.push_back(coreReply(f + "/I"));
    }
    for (std::size_t i = 0; i < peers.size(); ++i)
        peers[i]->send(QByteArray::fromStdString(freqs[i] + "/I"));
    for (std::size_t i = 0; i < peers.size(); ++i) QTRY_COMPARE(peers[i]->received, expected[i]);
    QVERIFY(errors.isEmpty());
}

void TestServer::aChangedDatabaseIsSeenByTheNextRequest() {
    QVERIFY(start());
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    auto askOn = [&](const QByteArray &request) {
        peer.received.clear();
        peer.send(request);
        return QTest::qWaitFor([&] { return !peer.received.isEmpty(); }, 5000) ? peer.received
                                                                               : "no reply";
    };
    QCOMPARE(askOn("6070/I"),
             QByteArray("Radio Example (GRC) /Big Radio (D  ) /Small Radio (XYZ) "));

    // Written over in place, the same length.
    home->write("dbase.lst", record("6070.0", "Radio Changed", "0000-2400", "GRC"));
    QCOMPARE(askOn("6070/I"), QByteArray("Radio Changed (GRC) "));
    home->write("dbase.lst", record("6070.0", "Radio Altered", "0000-2400", "GRC"));
    QCOMPARE(askOn("6070/I"), QByteArray("Radio Altered (GRC) "));

    // Replaced by a new file, as an import does.
    const QString fresh = QString::fromStdString(home->file("dbase.new"));
    home->write("dbase.new", record("6070.0", "Radio Replaced", "0000-2400", "D") +
                                 record("7200.0", "Radio Seven", "0000-2400", "F"));
    QVERIFY(QFile::remove(QString::fromStdString(home->file("dbase.lst"))));
    QVERIFY(QFile::rename(fresh, QString::fromStdString(home->file("dbase.lst"))));
    QCOMPARE(askOn("6070/I"), QByteArray("Radio Replaced (D  ) "));
    QCOMPARE(askOn("7200/I"), coreReply("7200/I"));
    QVERIFY(errors.isEmpty());
}

void TestServer::socketErrorTurnsTheGridYellowUntilTheNextQuery() {
    QVERIFY(start());
    const QColor normal = fromStoredColor(m->windowColor);
    m->frequencyService->onSocketError(7);
    QVERIFY(contains(home->lines("ondalis.dia"), "errore7"));
    QCOMPARE(m->resultGrid->cellBackground(), QColor(Qt::yellow));
    // A request is a query too: it brings the window colour back.
    ask("6070/I");
    QCOMPARE(m->resultGrid->cellBackground(), normal);
    m->frequencyService->onSocketError(1);
    QCOMPARE(m->resultGrid->cellBackground(), QColor(Qt::yellow));
    m->findStations();
    QCOMPARE(m->resultGrid->cellBackground(), normal);
}

void TestServer::doubleClickTunesThePeerThatAsked() {
    QVERIFY(start());
    // The receiver program asks; a newer connection stays silent.
    TestPeer receiver(port), newer(port);
    QVERIFY(receiver.waitConnected());
    QVERIFY(newer.waitConnected());
    QTRY_COMPARE(m->frequencyService->server()->peerCount(), 2);
    receiver.send("6070/I");
    QTRY_VERIFY(!receiver.received.isEmpty());
    receiver.received.clear();

    QWidget *vp = m->resultGrid->viewport();
    const auto dclick = [&](int col, int row) {
        m->resultGrid->setCol(col);
        m->resultGrid->setRow(row);
        const QRect r = m->resultGrid->cellRect(col, row);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, vp->mapFrom(m->resultGrid, r.center()));
    };
    dclick(1, 1);
    QTRY_COMPARE(receiver.received, QByteArray("f: 6070.000"));
    QVERIFY(m->lowLimitEdit->text().isEmpty());
    QVERIFY(m->highLimitEdit->text().isEmpty());
    QTest::qWait(50);
    QVERIFY(newer.received.isEmpty());

    // The peer that asked gone, the other one is tuned.
    receiver.socket.disconnectFromHost();
    QTRY_COMPARE(m->frequencyService->server()->peerCount(), 1);
    dclick(2, 1);  // a station cell: the name filter too
    QTRY_COMPARE(newer.received, QByteArray("f: 6070.000"));
    QVERIFY(m->nameEdit->text().startsWith(QStringLiteral(" Radio Example")));

    // Nobody connected: nothing is sent and the limits keep their text.
    newer.socket.disconnectFromHost();
    QTRY_VERIFY(!m->frequencyService->hasPeer());
    m->lowLimitEdit->setText(QStringLiteral("6000"));
    m->highLimitEdit->setText(QStringLiteral("6100"));
    dclick(1, 1);
    QCOMPARE(m->lowLimitEdit->text(), QStringLiteral("6000"));
    QCOMPARE(m->highLimitEdit->text(), QStringLiteral("6100"));
    QVERIFY(errors.isEmpty());
}

void TestServer::missingDatabaseIsAnsweredWithoutAWindow() {
    QVERIFY(start());
    QVERIFY(QFile::remove(QString::fromStdString(home->file("dbase.lst"))));
    // Whatever a peer or the radio sends, no window opens and every peer is
    // answered at once.
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!databasePrefsDialog->isVisible()) return;
        opened = true;
        databasePrefsDialog->cancelButton->click();
    });
    poll.start();
    TestPeer first(port), second(port);
    QVERIFY(first.waitConnected());
    QVERIFY(second.waitConnected());
    first.send("6070/I");
    second.send("7200");
    QTRY_COMPARE(first.received, QByteArray("- No Station Found -"));
    QTRY_COMPARE(second.received, QByteArray("- No Station Found -"));
    m->listReceiverFrequency(9420);
    QTest::qWait(50);
    QVERIFY(!opened);
    QVERIFY(!m->importFlow->busy());
    const auto log = home->lines("ondalis.dia");
    for (const char *freq : {"6070", "7200", "9420"})
        QVERIFY2(contains(log, "richiesta senza database: " + std::string(freq)), freq);

    // The user's own "Now" leads to a schedule file.
    m->nowButton->click();
    QVERIFY(opened);
    QVERIFY(!m->importFlow->busy());
    QVERIFY(errors.isEmpty());
}

void TestServer::closingStopsTheServerAndFreesTheLock() {
    QVERIFY(start());
    TestPeer peer(port);
    QVERIFY(peer.waitConnected());
    QTRY_VERIFY(m->frequencyService->hasPeer());
    m->close();
    QVERIFY(!m->frequencyService->server());
    QTRY_COMPARE(peer.socket.state(), QAbstractSocket::UnconnectedState);
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(!late.waitForConnected(2000));
    QCOMPARE(late.error(), QAbstractSocket::ConnectionRefusedError);
    LockFile next;
    QVERIFY(next.acquire(home->path));
}

void TestServer::secondCopyHasNoServer() {
    // The second copy's first activation queries 6070, where a record with an
    // unreadable time tells in its log that it got that far.
    const std::string bad =
        " 6070.0 Bad Time Radio         2561-2400         E                  Eu       GRC      "
        "         \r\n";
    home->write("dbase.lst", home->read("dbase.lst") + bad);
    QVERIFY(start());
    QCOMPARE(m->windowTitle(), QStringLiteral("Ondalis  --- Server --- "));
    // The second copy reads another port: were it to serve, it would listen there.
    const int secondport = home->useFreePort();
    QVERIFY(secondport != port);

    const QString program = QStringLiteral(ONDALIS_BIN_DIR "/ondalis");
    QVERIFY2(QFile::exists(program), "build the ondalis program first");
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ONDALIS_HOME"), home->dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(program, {QStringLiteral("6070")});
    QVERIFY(second.waitForStarted(5000));
    const auto secondlog = [&] { return home->lines("ondalis1.dia"); };
    const auto badrecord = [](const std::vector<std::string> &lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
            return line.find("Bad record: ") != std::string::npos;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(badrecord(secondlog()), 20000);
    QCOMPARE(second.state(), QProcess::Running);

    // Nothing listens where the second copy would serve...
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(secondport));
    QVERIFY(!probe.waitForConnected(2000));
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
    // ...and it did not even try: no server line in its log.
    for (const std::string &line : secondlog())
        QVERIFY(line.find("errore server") == std::string::npos);
    // The first copy's log is its own, and the first copy still serves.
    QVERIFY(!badrecord(home->lines("ondalis.dia")));
    QCOMPARE(ask("7200/I"), coreReply("7200/I"));

    second.kill();
    QVERIFY(second.waitForFinished(5000));
}

QTEST_MAIN(TestServer)
#include "tst_server.moc"
