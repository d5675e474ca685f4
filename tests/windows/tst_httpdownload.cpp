// The one HTTP download of the program (HttpDownload) against servers that the
// test runs on 127.0.0.1: the request headers, a long body written to its file
// as it comes and kept whole, an endless body and an announced length beyond
// the bound stopped with no more than a buffer held, a stalled transfer, and the
// bodies that are never kept (not a schedule file, an error page, a file that
// cannot be written, a compression bomb, a cancelled download): the old file
// stays, no temporary is left.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "download/schedulebody.h"
#include "httpdownload.h"
#include "httpresponder.h"

using namespace ondalis;

using testhttp::HttpRequest;
using testhttp::HttpResponder;

namespace {

// A schedule of about three megabytes with the line ends given.
QByteArray longSchedule(const char *lineEnd) {
    QByteArray s = QByteArray("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49") + lineEnd;
    for (int i = 0; i < 80000; ++i)
        s += QByteArray::number(5900 + i % 20000) + ";0000-2400;;CAN;Station " +
             QByteArray::number(i) + ";E;NAm;" + lineEnd;
    return s;
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sends a body with no length, as fast as the client reads it, for ever (up
// to a bound far beyond the download's); counts what it sent.
void sendEndlessly(QTcpSocket *s, qint64 &sent) {
    s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    const auto more = [s, &sent] {
        while (s->bytesToWrite() < (1 << 20) && sent < 4 * kMaxDownloadBytes) {
            const QByteArray chunk(1 << 20, '\n');
            s->write(chunk);
            sent += chunk.size();
        }
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
    more();
}

// What a download may hold of a body at once: the network layer's buffer, the
// read buffer and one converted piece (twice the read buffer at most), four
// buffers (256 KiB), with room for the network layer's last read. The file's own
// write buffer, of a fixed size, comes on top.
constexpr qint64 kHeldBound = 8 * qint64(kDownloadBufferBytes);

}  // namespace

class TestHttpDownload : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { qRegisterMetaType<HttpDownloadResult>(); }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void requestHeadersAndNoCachedCopy();
    void longBodyWrittenAsItComesAndKeptWhole();
    void endlessBodyStopsAtTheBoundHoldingOneBuffer();
    void announcedLengthBeyondTheBoundEndsAtOnce();
    void stalledTransferGivesUp();
    void bodiesNeverKept_data();
    void bodiesNeverKept();

  private:
    HttpDownloadResult run(HttpDownload &d, HttpDownloadRequest r, int timeoutMs = 20000);
    HttpDownloadRequest request(quint16 port, const char *path = "/dx/sked-b26.csv") const;
    QString target() const { return dir_->filePath("Taludbase.csv"); }
    // The temporaries left beside the target.
    QStringList temporaries() const {
        QStringList found;
        for (const QString &name : QDir(dir_->path()).entryList(QDir::Files))
            if (isTemporaryNameOf(name.toStdString(), "Taludbase.csv")) found << name;
        return found;
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

HttpDownloadResult TestHttpDownload::run(HttpDownload &d, HttpDownloadRequest r, int timeoutMs) {
    QSignalSpy ended(&d, &HttpDownload::finished);
    d.start(std::move(r));
    if (ended.isEmpty() && !ended.wait(timeoutMs)) {
        HttpDownloadResult none;
        none.error = "(no end)";
        return none;
    }
    return ended.first().first().value<HttpDownloadResult>();
}

HttpDownloadRequest TestHttpDownload::request(quint16 port, const char *path) const {
    HttpDownloadRequest r;
    r.address = QString("http://127.0.0.1:%1").arg(port) + path;
    r.path = target().toStdString();
    r.check = downloadedScheduleProblem;
    return r;
}

void TestHttpDownload::requestHeadersAndNoCachedCopy() {
    HttpResponder server(
        [](QTcpSocket *s, const HttpRequest &) { s->write("HTTP/1.1 304 Not Modified\r\n\r\n"); });
    HttpDownload d;
    HttpDownloadRequest r = request(server.port());
    r.headers = {{"If-None-Match", "\"b26-1\""}};
    const HttpDownloadResult e = run(d, r);
    QCOMPARE(e.end, HttpDownloadResult::NoBody);
    QCOMPARE(e.status, 304);
    QVERIFY(!d.hasBody());
    QCOMPARE(server.requests.size(), std::size_t(1));
    const HttpRequest &got = server.requests[0];
    QCOMPARE(got.method, QByteArray("GET"));
    QCOMPARE(got.target, QByteArray("/dx/sked-b26.csv"));
    QCOMPARE(got.header("Accept"), QByteArray("text/html, */*"));
    QCOMPARE(got.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    QCOMPARE(got.header("If-None-Match"), QByteArray("\"b26-1\""));
    // No cache along the way may answer for the publisher.
    QCOMPARE(got.header("Cache-Control"), QByteArray("no-cache"));
    QVERIFY(got.header("Authorization").isEmpty());
}

void TestHttpDownload::longBodyWrittenAsItComesAndKeptWhole() {
    const QByteArray body = longSchedule("\n");
    HttpResponder server([&](QTcpSocket *s, const HttpRequest &) {
        HttpResponder::respond(s, 200, "OK", body, "ETag: \"b26-2\"\r\n");
    });
    writeFile(target(), "the last good download\r\n");
    // Left by a download that was killed before its end.
    writeFile(dir_->filePath("Taludbase.csv.k1LLed"), "kHz;Time(UTC)\r\n6070;00");
    QCOMPARE(temporaries().size(), 1);
    HttpDownload d;
    const HttpDownloadResult e = run(d, request(server.port()));
    QVERIFY2(e.end == HttpDownloadResult::Body, qPrintable(e.error));
    QCOMPARE(e.status, 200);
    QCOMPARE(e.etag, std::string("\"b26-2\""));
    // Three megabytes passed through no more than a buffer.
    QVERIFY2(d.peakBytesHeld() <= kHeldBound, qPrintable(QString::number(d.peakBytesHeld())));
    QVERIFY(d.peakBytesHeld() > 0);
    // It waits beside the old file, which stays until it is kept; the killed
    // download's temporary is gone.
    QCOMPARE(readAll(target()), QByteArray("the last good download\r\n"));
    QCOMPARE(temporaries().size(), 1);
    d.keep();
    QCOMPARE(readAll(target()), longSchedule("\r\n"));
    QVERIFY(temporaries().isEmpty());
    QVERIFY(!d.hasBody());
}

void TestHttpDownload::endlessBodyStopsAtTheBoundHoldingOneBuffer() {
    qint64 sent = 0;
    HttpResponder server([&](QTcpSocket *s, const HttpRequest &) { sendEndlessly(s, sent); });
    writeFile(target(), "the last good download\r\n");
    HttpDownload d;
    const HttpDownloadResult e = run(d, request(server.port()), 60000);
    QCOMPARE(e.end, HttpDownloadResult::Failed);
    QVERIFY2(e.error.endsWith("\nThe file is larger than 64 MiB"), qPrintable(e.error));
    QVERIFY2(d.peakBytesHeld() <= kHeldBound, qPrintable(QString::number(d.peakBytesHeld())));
    // Cut at the bound, not read to the server's end.
    QTRY_COMPARE(server.disconnections, 1);
    QVERIFY(sent >= kMaxDownloadBytes);
    QVERIFY(sent < 4 * kMaxDownloadBytes);
    QCOMPARE(readAll(target()), QByteArray("the last good download\r\n"));
    QVERIFY(temporaries().isEmpty());
}

void TestHttpDownload::announcedLengthBeyondTheBoundEndsAtOnce() {
    HttpResponder server([](QTcpSocket *s, const HttpRequest &) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kMaxDownloadBytes + 1) +
                 "\r\n\r\n" + QByteArray(1000, 'x'));
    });
    HttpDownload d;
    HttpDownloadRequest r = request(server.port());
    r.stallMs = 3600 * 1000;  // only the announced length can end it
    const HttpDownloadResult e = run(d, r);
    QCOMPARE(e.end, HttpDownloadResult::Failed);
    QVERIFY2(e.error.endsWith("\nThe file is larger than 64 MiB"), qPrintable(e.error));
    QTRY_COMPARE(server.disconnections, 1);
    QVERIFY(!QFile::exists(target()));
    QVERIFY(temporaries().isEmpty());
}

void TestHttpDownload::stalledTransferGivesUp() {
    HttpResponder server([](QTcpSocket *s, const HttpRequest &) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nkHz;Time(UTC)\r\n");
    });
    HttpDownload d;
    HttpDownloadRequest r = request(server.port());
    r.stallMs = 300;
    const HttpDownloadResult e = run(d, r);
    QCOMPARE(e.end, HttpDownloadResult::Failed);
    QCOMPARE(e.error, "Download failed: " + r.address + "\nNothing received for 1 second");
    QVERIFY(temporaries().isEmpty());
}

void TestHttpDownload::bodiesNeverKept_data() {
    QTest::addColumn<QByteArray>("answer");  // empty: the download is cancelled
    QTest::addColumn<QString>("path");       // under the test's directory
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("reason");  // in the failure text
    const QByteArray schedule = "kHz;Time(UTC)\r\n6070;0000-2400;;CAN;CFRX;E;NAm;\r\n";
    const auto ok = [](const QByteArray &body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\n\r\n" + body;
    };
    QTest::newRow("empty body") << ok("") << "Taludbase.csv" << int(HttpDownloadResult::Failed)
                                << "\nNot a schedule file: it is empty";
    QTest::newRow("HTML page") << ok("<!DOCTYPE html>\n<html><body>Moved</body></html>\n")
                               << "Taludbase.csv" << int(HttpDownloadResult::Failed)
                               << "\nNot a schedule file: its first line is not a schedule header";
    QTest::newRow("error page") << "HTTP/1.1 404 Not Found\r\nContent-Length: " +
                                       QByteArray::number(schedule.size()) + "\r\n\r\n" + schedule
                                << "Taludbase.csv" << int(HttpDownloadResult::Failed)
                                << "\nHTTP 404 Not Found";
    QTest::newRow("cannot be written")
        << ok(schedule) << "none/Taludbase.csv" << int(HttpDownloadResult::Failed)
        << "No such file or directory";
    // A small body that unpacks to far more than it is: the network layer
    // stops it, and the message says why.
    QByteArray bomb = qCompress(schedule + QByteArray(64 << 20, '\n'), 9).mid(4);
    QTest::newRow("compression bomb")
        << "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
               QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb
        << "Taludbase.csv" << int(HttpDownloadResult::Failed)
        << "Decompression failed: the body came compressed (Content-Encoding) and could not be "
           "unpacked: it is damaged, or it unpacks to far more than was sent (a compression bomb)";
    QTest::newRow("cancelled") << QByteArray() << "Taludbase.csv"
                               << int(HttpDownloadResult::Cancelled) << "";
}

void TestHttpDownload::bodiesNeverKept() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, path);
    QFETCH(int, end);
    QFETCH(QString, reason);
    HttpDownload d;
    HttpResponder server([&](QTcpSocket *s, const HttpRequest &) {
        if (answer.isEmpty()) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nkHz;Time(UTC)\r\n");
            QTimer::singleShot(0, &d, [&d] { d.cancel(); });
        } else {
            s->write(answer);
        }
    });
    writeFile(target(), "the last good download\r\n");
    HttpDownloadRequest r = request(server.port());
    r.path = dir_->filePath(path).toStdString();
    const HttpDownloadResult e = run(d, r);
    QCOMPARE(int(e.end), end);
    if (!reason.isEmpty()) {
        QVERIFY2(e.error.startsWith("Download failed: " + r.address + "\n"), qPrintable(e.error));
        QVERIFY2(e.error.contains(reason), qPrintable(e.error));
    }
    QVERIFY(!d.hasBody());
    QVERIFY_THROWS_EXCEPTION(IoError, d.keep());
    QCOMPARE(readAll(target()), QByteArray("the last good download\r\n"));
    QVERIFY(temporaries().isEmpty());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"Taludbase.csv"});
}

QTEST_MAIN(TestHttpDownload)
#include "tst_httpdownload.moc"
