// The check for a new schedule against an HTTP server that the test runs on
// 127.0.0.1: the conditional request with the validators of the last download,
// a changed file (200, with its body and new validators, kept only when asked),
// an unchanged one (304), failures (a refused connection, an HTTP error, no
// address, a length beyond the bound, a body that is not a schedule file), none
// of which touches the last good download.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "download/downloadrules.h"
#include "httpresponder.h"
#include "schedulechecker.h"

using namespace ondalis;

using testhttp::HttpRequest;
using testhttp::HttpResponder;

namespace {

const QByteArray kSchedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135\r\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;\r\n";
// The quotes belong to the ETag's value, and the client has to send them back unchanged.
const QByteArray kEtag = "\"sked-b26-1\"";
const QByteArray kLastModified = "Sun, 25 Oct 2026 01:00:00 GMT";

// The publisher: the file with its validators, or 304 when the request names
// the current ETag or a date not older than the file; at other paths what is
// not a schedule.
void publisher(QTcpSocket *s, const HttpRequest &r) {
    if (r.target == "/dx/empty.csv") {
        HttpResponder::respond(s, 200, "OK", "");
        return;
    }
    if (r.target == "/dx/page.csv") {
        HttpResponder::respond(s, 200, "OK", "<html><head><title>Moved</title></head></html>\n");
        return;
    }
    if (r.target == "/dx/huge.csv") {
        // Announces more than the bound, sends a little, then waits.
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kMaxDownloadBytes + 1) +
                 "\r\n\r\n" + kSchedule);
        return;
    }
    if (r.target != "/dx/sked-b26.csv") {
        HttpResponder::respond(s, 404, "Not Found", "no such file");
        return;
    }
    if (r.header("If-None-Match") == kEtag || r.header("If-Modified-Since") == kLastModified) {
        s->write("HTTP/1.1 304 Not Modified\r\nETag: " + kEtag + "\r\n\r\n");
        return;
    }
    HttpResponder::respond(s, 200, "OK", kSchedule,
                           "ETag: " + kEtag + "\r\nLast-Modified: " + kLastModified + "\r\n");
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The check, with the last good download in a directory of its own; a changed
// file is kept. Returns the result and what is in the directory afterwards.
struct Checked {
    ScheduleCheckResult result;
    QByteArray taludbase;
    QStringList files;
};
Checked check(const QString &address, const ScheduleCheckState &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Taludbase.csv");
    QFile old(path);
    if (old.open(QIODevice::WriteOnly)) old.write("the last good download\r\n");
    old.close();
    ScheduleChecker checker;
    QSignalSpy done(&checker, &ScheduleChecker::finished);
    checker.start(address, state, ProxySettings{}, path.toStdString());
    Checked c;
    if (done.isEmpty() && !done.wait(20000)) {
        c.result.error = "(no answer)";
        return c;
    }
    c.result = done.first().first().value<ScheduleCheckResult>();
    if (c.result.outcome == ScheduleCheckOutcome::Changed) {
        // Nothing replaced until the caller keeps it.
        if (readAll(path) == "the last good download\r\n") checker.keepSchedule();
    }
    c.taludbase = readAll(path);
    c.files = QDir(dir.path()).entryList(QDir::Files);
    return c;
}

// The published schedule as the program keeps it.
const QByteArray kKept =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135\r\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;\r\n";
const QByteArray kOld = "the last good download\r\n";

}  // namespace

class TestScheduleCheck : public QObject {
    Q_OBJECT

  private slots:
    // QSignalSpy can store the signal's argument only if its type is known to the meta-type
    // system, so this comes before the first check().
    void initTestCase() { qRegisterMetaType<ScheduleCheckResult>(); }
    void changedFileComesWithItsValidators();
    void unchangedFileAnswers304();
    void changedSinceTheLastDownload();
    void failures_data();
    void failures();
    void dueOncePerDayAndNeverWhileOff();
};

void TestScheduleCheck::changedFileComesWithItsValidators() {
    HttpResponder server(publisher);
    const QString address = QString("http://127.0.0.1:%1/dx/sked-b26.csv").arg(server.port());
    const Checked c = check(address, ScheduleCheckState{true, "", "", ""});
    const ScheduleCheckResult &r = c.result;
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Changed);
    QCOMPARE(c.taludbase, kKept);
    QCOMPARE(c.files, QStringList{"Taludbase.csv"});
    QCOMPARE(QByteArray::fromStdString(r.etag), kEtag);
    QCOMPARE(QByteArray::fromStdString(r.lastModified), kLastModified);
    QCOMPARE(server.requests.size(), std::size_t(1));
    QCOMPARE(server.requests[0].method, QByteArray("GET"));
    // Nothing downloaded yet: nothing to compare with.
    QVERIFY(server.requests[0].header("If-None-Match").isEmpty());
    QVERIFY(server.requests[0].header("If-Modified-Since").isEmpty());
}

void TestScheduleCheck::unchangedFileAnswers304() {
    HttpResponder server(publisher);
    const QString address = QString("http://127.0.0.1:%1/dx/sked-b26.csv").arg(server.port());
    ScheduleCheckState state{true, kLastModified.toStdString(), kEtag.toStdString(), ""};
    const Checked c = check(address, state);
    QCOMPARE(c.result.outcome, ScheduleCheckOutcome::Unchanged);
    QCOMPARE(c.taludbase, kOld);
    QCOMPARE(c.files, QStringList{"Taludbase.csv"});
    QCOMPARE(server.requests.size(), std::size_t(1));
    QCOMPARE(server.requests[0].header("If-None-Match"), kEtag);
    QCOMPARE(server.requests[0].header("If-Modified-Since"), kLastModified);
}

void TestScheduleCheck::changedSinceTheLastDownload() {
    HttpResponder server(publisher);
    const QString address = QString("http://127.0.0.1:%1/dx/sked-b26.csv").arg(server.port());
    const Checked c =
        check(address, ScheduleCheckState{true, "Sun, 29 Mar 2026 01:00:00 GMT", "\"old\"", ""});
    QCOMPARE(c.result.outcome, ScheduleCheckOutcome::Changed);
    QCOMPARE(c.taludbase, kKept);
    QCOMPARE(server.requests[0].header("If-None-Match"), QByteArray("\"old\""));
}

void TestScheduleCheck::failures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unreachable") << "/dx/sked-b26.csv" << true << "";
    QTest::newRow("HTTP 404") << "/dx/sked-b99.csv" << false << "HTTP 404 Not Found";
    QTest::newRow("empty body") << "/dx/empty.csv" << false << "Not a schedule file: it is empty";
    QTest::newRow("HTML page") << "/dx/page.csv" << false
                               << "Not a schedule file: its first line is not a schedule header";
    QTest::newRow("announced beyond the bound")
        << "/dx/huge.csv" << false << "The file is larger than 64 MiB";
}

void TestScheduleCheck::failures() {
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    HttpResponder server(publisher);
    const quint16 port = refused ? testhttp::closedPort() : server.port();
    const QString address = QString("http://127.0.0.1:%1").arg(port) + path;
    const Checked c = check(address, ScheduleCheckState{true, "", "", ""});
    const ScheduleCheckResult &r = c.result;
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Failed);
    QVERIFY2(r.error.startsWith("Download failed: " + address + "\n"), qPrintable(r.error));
    if (!reason.isEmpty()) QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    QCOMPARE(server.requests.size(), std::size_t(refused ? 0 : 1));
    // The last good download stays, with nothing beside it.
    QCOMPARE(c.taludbase, kOld);
    QCOMPARE(c.files, QStringList{"Taludbase.csv"});

    const Checked none = check("Taludbase.csv", ScheduleCheckState{true, "", "", ""});
    QCOMPARE(none.result.outcome, ScheduleCheckOutcome::Failed);
    QCOMPARE(none.result.error, QString("Download failed: Taludbase.csv\nNot a valid address"));
}

void TestScheduleCheck::dueOncePerDayAndNeverWhileOff() {
    const CivilDate today(2026, 10, 26);
    QVERIFY(!scheduleCheckDue(ScheduleCheckState{false, "", "", ""}, today));
    // Switched off wins even when the last check is 25 days old.
    QVERIFY(!scheduleCheckDue(ScheduleCheckState{false, "", "", "2026-10-01"}, today));
    // No recorded day means never checked, so a check is due at once.
    QVERIFY(scheduleCheckDue(ScheduleCheckState{true, "", "", ""}, today));
    // The day is stored as year-month-day text. Checked on the 25th, it is due on the 26th;
    // checked on the 26th, it is not due again that day.
    QVERIFY(scheduleCheckDue(ScheduleCheckState{true, "", "", "2026-10-25"}, today));
    QVERIFY(!scheduleCheckDue(ScheduleCheckState{true, "", "", "2026-10-26"}, today));
}

QTEST_MAIN(TestScheduleCheck)
#include "tst_schedulecheck.moc"
