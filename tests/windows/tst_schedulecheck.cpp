// The check for a new schedule against an HTTP server that the test runs on
// 127.0.0.1: the conditional request with the validators of the last download,
// a changed file (200, with its body and new validators), an unchanged one
// (304), failures (a refused connection, an HTTP error, no address).
#include <QSignalSpy>
#include <QTest>

#include "httpresponder.h"
#include "schedulechecker.h"

using namespace ondalis;

using testhttp::HttpRequest;
using testhttp::HttpResponder;

namespace {

const QByteArray kSchedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135\r\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;\r\n";
const QByteArray kEtag = "\"sked-b26-1\"";
const QByteArray kLastModified = "Sun, 25 Oct 2026 01:00:00 GMT";

// The publisher: the file with its validators, or 304 when the request names
// the current ETag or a date not older than the file.
void publisher(QTcpSocket *s, const HttpRequest &r) {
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

ScheduleCheckResult check(const QString &address, const ScheduleCheckState &state) {
    ScheduleChecker checker;
    QSignalSpy done(&checker, &ScheduleChecker::finished);
    checker.start(address, state, ProxySettings{});
    if (done.isEmpty() && !done.wait(20000)) return {};
    return done.first().first().value<ScheduleCheckResult>();
}

}  // namespace

Q_DECLARE_METATYPE(ScheduleCheckResult)

class TestScheduleCheck : public QObject {
    Q_OBJECT

  private slots:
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
    const ScheduleCheckResult r = check(address, ScheduleCheckState{true, "", "", ""});
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Changed);
    QCOMPARE(r.body, kSchedule);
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
    const ScheduleCheckResult r = check(address, state);
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Unchanged);
    QVERIFY(r.body.isEmpty());
    QCOMPARE(server.requests.size(), std::size_t(1));
    QCOMPARE(server.requests[0].header("If-None-Match"), kEtag);
    QCOMPARE(server.requests[0].header("If-Modified-Since"), kLastModified);
}

void TestScheduleCheck::changedSinceTheLastDownload() {
    HttpResponder server(publisher);
    const QString address = QString("http://127.0.0.1:%1/dx/sked-b26.csv").arg(server.port());
    const ScheduleCheckResult r =
        check(address, ScheduleCheckState{true, "Sun, 29 Mar 2026 01:00:00 GMT", "\"old\"", ""});
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Changed);
    QCOMPARE(r.body, kSchedule);
    QCOMPARE(server.requests[0].header("If-None-Match"), QByteArray("\"old\""));
}

void TestScheduleCheck::failures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unreachable") << "/dx/sked-b26.csv" << true << "";
    QTest::newRow("HTTP 404") << "/dx/sked-b99.csv" << false << "HTTP 404 Not Found";
}

void TestScheduleCheck::failures() {
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    HttpResponder server(publisher);
    const quint16 port = refused ? testhttp::closedPort() : server.port();
    const QString address = QString("http://127.0.0.1:%1").arg(port) + path;
    const ScheduleCheckResult r = check(address, ScheduleCheckState{true, "", "", ""});
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Failed);
    QVERIFY(r.body.isEmpty());
    QVERIFY2(r.error.startsWith("Download failed: " + address + "\n"), qPrintable(r.error));
    if (!reason.isEmpty()) QVERIFY2(r.error.endsWith(reason), qPrintable(r.error));
    QCOMPARE(server.requests.size(), std::size_t(refused ? 0 : 1));

    const ScheduleCheckResult none = check("Taludbase.csv", ScheduleCheckState{true, "", "", ""});
    QCOMPARE(none.outcome, ScheduleCheckOutcome::Failed);
    QCOMPARE(none.error, QString("Not a valid address"));
}

void TestScheduleCheck::dueOncePerDayAndNeverWhileOff() {
    const CivilDate today(2026, 10, 26);
    QVERIFY(!scheduleCheckDue(ScheduleCheckState{false, "", "", ""}, today));
    QVERIFY(!scheduleCheckDue(ScheduleCheckState{false, "", "", "2026-10-01"}, today));
    QVERIFY(scheduleCheckDue(ScheduleCheckState{true, "", "", ""}, today));
    QVERIFY(scheduleCheckDue(ScheduleCheckState{true, "", "", "2026-10-25"}, today));
    QVERIFY(!scheduleCheckDue(ScheduleCheckState{true, "", "", "2026-10-26"}, today));
}

QTEST_MAIN(TestScheduleCheck)
#include "tst_schedulecheck.moc"
