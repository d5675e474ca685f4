// The database preferences and DB Setup windows: the download against an HTTP
// server and an HTTP proxy that the test runs on 127.0.0.1, failures with their
// reasons, the size bound, Stop and closing during a download, the saved
// Taludbase.csv, the proxy password kept out of every file; Browse with its
// preview, TCP Setup and the time-shift field.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

#include "base/diaglog.h"
#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "databaseprefsdialog.h"
#include "download/downloadrules.h"
#include "downloadsetupdialog.h"
#include "errorreport.h"
#include "errorreports.h"
#include "httpresponder.h"
#include "latin1.h"
#include "modalresult.h"
#include "settings/dbprefs.h"
#include "settings/settings.h"
#include "updown.h"

using namespace ondalis;

using testhttp::closedPort;
using testhttp::HttpRequest;
using testhttp::HttpResponder;

namespace {

// A schedule as the publisher serves it: Latin-1, mixed line ends.
const QByteArray kSchedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;\r\n"
    "9420;1900-2000;Mo-Fr;GRC;Voice of Gr\xe8"
    "ce;E;Eu;k";
const QByteArray kSavedSchedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135\r\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;\r\n"
    "9420;1900-2000;Mo-Fr;GRC;Voice of Gr\xe8"
    "ce;E;Eu;k\r\n";

QByteArray readall(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a modal window and does something inside its message loop.
int execWith(QDialog &dialog, std::function<void()> action) {
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(); });
    return dialog.exec();
}

}  // namespace

class TestScheduleDownload : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { reports.install(); }
    void init();
    void cleanup();
    void directDownload();
    void throughProxyWithPassword();
    void failuresReportedWithReason_data();
    void failuresReportedWithReason();
    void tooBigRefused_data();
    void tooBigRefused();
    void stopAndCloseCancel();
    void longDownloadShowsItsBeginning();
    void tcpSetupHandsBackTheAddress();
    void browseWithPreview();
    void timeShiftAndImportFields();

  private:
    // Starts "From Web" and waits until it ends; returns whether it saved.
    bool download(DatabasePrefsDialog &databasePrefsDialog, int timeoutMs = 20000);
    QString taludbase() const { return dir_->filePath("Taludbase.csv"); }

    std::unique_ptr<QTemporaryDir> dir_;
    ErrorReports reports;
    std::unique_ptr<DownloadSetupDialog> setup_;
    std::unique_ptr<DatabasePrefsDialog> prefer_;
};

void TestScheduleDownload::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    setProgramDir(dir_->path().toStdString());
    reports.reset();
    setup_ = std::make_unique<DownloadSetupDialog>();
    prefer_ = std::make_unique<DatabasePrefsDialog>(2.0);
    prefer_->setDownloadSetup(setup_.get());
}

void TestScheduleDownload::cleanup() {
    prefer_.reset();
    setup_.reset();
    reports.verifyAsAnnounced();
    dir_.reset();
}

bool TestScheduleDownload::download(DatabasePrefsDialog &prefer, int timeoutMs) {
    QSignalSpy ended(&prefer, &DatabasePrefsDialog::downloadFinished);
    QTest::mouseClick(prefer.fromWebButton, Qt::LeftButton);
    if (ended.isEmpty() && !ended.wait(timeoutMs)) return false;
    return ended.first().first().toBool();
}

void TestScheduleDownload::directDownload() {
    HttpResponder origin([](QTcpSocket *s, const HttpRequest &r) {
        if (r.target == "/dx/sked-b15.csv")
            HttpResponder::respond(s, 200, "OK", kSchedule,
                                   "Content-Type: text/plain\r\nSet-Cookie: visit=1\r\n");
        else
            HttpResponder::respond(s, 404, "Not Found", "no");
    });
    setup_->urlEdit->setText(QString("http://127.0.0.1:%1/dx/sked-b15.csv").arg(origin.port()));
    prefer_->databaseEdit->setText("/old/choice.csv");
    QVERIFY(!QFile::exists(taludbase()));

    QSignalSpy ended(prefer_.get(), &DatabasePrefsDialog::downloadFinished);
    QTest::mouseClick(prefer_->fromWebButton, Qt::LeftButton);
    // Under way: the field says "Wait", "From Web" became "Stop", the progress
    // shows and the rest of the window waits; the event loop runs meanwhile.
    QVERIFY(prefer_->downloading());
    QCOMPARE(prefer_->databaseEdit->text(), QString("Wait"));
    QCOMPARE(prefer_->fromWebButton->text(), QString("Stop"));
    QVERIFY(!prefer_->downloadProgressBar->isHidden());
    QVERIFY(!prefer_->doneButton->isEnabled());
    QVERIFY(!prefer_->browseButton->isEnabled());
    QVERIFY(!prefer_->tcpSetupButton->isEnabled());
    QVERIFY(prefer_->cancelButton->isEnabled());
    QVERIFY(ended.wait(20000));
    QCOMPARE(ended.first().first().toBool(), true);

    QCOMPARE(prefer_->databaseEdit->text(), taludbase());
    QCOMPARE(readall(taludbase()), kSavedSchedule);
    QCOMPARE(prefer_->previewMemo->toPlainText(),
             QString::fromLatin1(kSavedSchedule).replace("\r\n", "\n").chopped(1));
    QCOMPARE(prefer_->fromWebButton->text(), QString("From Web"));
    QVERIFY(prefer_->downloadProgressBar->isHidden());
    QVERIFY(prefer_->doneButton->isEnabled());
    QVERIFY(reports.texts.isEmpty());

    QCOMPARE(origin.requests.size(), std::size_t(1));
    const HttpRequest &r = origin.requests[0];
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.target, QByteArray("/dx/sked-b15.csv"));
    QCOMPARE(r.header("Accept"), QByteArray("text/html, */*"));
    QCOMPARE(r.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    QVERIFY(r.header("Authorization").isEmpty());
    // No cache along the way may answer for the publisher.
    QCOMPARE(r.header("Cache-Control"), QByteArray("no-cache"));

    // A second download replaces the file and sends the cookie it was given.
    QFile::remove(taludbase());
    QVERIFY(download(*prefer_));
    QCOMPARE(readall(taludbase()), kSavedSchedule);
    QCOMPARE(origin.requests.size(), std::size_t(2));
    QCOMPARE(origin.requests[1].header("Cookie"), QByteArray("visit=1"));
}

void TestScheduleDownload::throughProxyWithPassword() {
    const QByteArray password = "S3cret pw!";
    const QByteArray credentials = "Basic " + QByteArray("listener:" + password).toBase64();
    // The proxy serves a host that does not exist, so only a request through it
    // can succeed; it asks for credentials first.
    HttpResponder proxy([&](QTcpSocket *s, const HttpRequest &r) {
        if (r.header("Proxy-Authorization").isEmpty())
            HttpResponder::respond(s, 407, "Proxy Authentication Required", "auth",
                                   "Proxy-Authenticate: Basic realm=\"test proxy\"\r\n");
        else if (r.header("Proxy-Authorization") != credentials)
            HttpResponder::respond(s, 403, "Forbidden", "bad credentials");
        else if (r.target == "http://schedules.invalid/dx/sked-b15.csv")
            HttpResponder::respond(s, 200, "OK", kSchedule);
        else
            HttpResponder::respond(s, 404, "Not Found", "no");
    });

    // The program runs with its log open, as always.
    DiagLog log;
    QVERIFY(log.open(programDir()));

    setup_->urlEdit->setText("http://schedules.invalid/dx/sked-b15.csv");
    setup_->proxyHostEdit->setText("127.0.0.1");
    setup_->proxyPortEdit->setText(QString::number(proxy.port()));
    setup_->userNameEdit->setText("listener");
    setup_->passwordEdit->setText(QString::fromLatin1(password));
    QCOMPARE(setup_->passwordEdit->echoMode(), QLineEdit::Password);
    QVERIFY(!setup_->passwordEdit->displayText().contains(QString::fromLatin1(password)));

    QVERIFY(download(*prefer_));
    QCOMPARE(readall(taludbase()), kSavedSchedule);
    QVERIFY(reports.texts.isEmpty());
    QVERIFY(!proxy.requests.empty());
    for (const HttpRequest &r : proxy.requests) {
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.target, QByteArray("http://schedules.invalid/dx/sked-b15.csv"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    }
    QCOMPARE(proxy.requests.back().header("Proxy-Authorization"), credentials);

    // A wrong password is refused by the proxy and reported.
    setup_->passwordEdit->setText("wrong");
    const QString saved = prefer_->databaseEdit->text();
    QVERIFY(!download(*prefer_));
    reports.expect();  // the failure is shown to the user
    QCOMPARE(reports.texts.size(), 1);
    QVERIFY2(
        reports.texts[0].startsWith("Download failed: http://schedules.invalid/dx/sked-b15.csv\n"),
        qPrintable(reports.texts[0]));
    QCOMPARE(prefer_->databaseEdit->text(), saved);

    // The settings the program writes at close and its log never hold the
    // password, nor does any other file of the program directory.
    setup_->passwordEdit->setText(QString::fromLatin1(password));
    QVERIFY(download(*prefer_));
    {
        IniFile ini(programDir() + "ondalis.ini");
        Settings s;
        s.scheduleAddress = toLatin1(setup_->urlEdit->text());
        saveSettings(ini, s);
        ini.save();
    }
    log.close();
    QVERIFY(QFile::exists(dir_->filePath("ondalis.ini")));
    QVERIFY(QFile::exists(dir_->filePath("ondalis.dia")));
    QDirIterator it(dir_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QVERIFY2(!readall(file).contains(password), qPrintable(file));
        QVERIFY2(!readall(file).contains(QByteArray("listener:" + password).toBase64()),
                 qPrintable(file));
    }
}

void TestScheduleDownload::failuresReportedWithReason_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("proxyport");
    QTest::addColumn<QString>("reason");
    // The origin at %1 answers 404 but for the two paths below.
    QTest::newRow("404") << "http://127.0.0.1:%1/dx/none.csv"
                         << ""
                         << "HTTP 404 Not Found";
    QTest::newRow("empty body") << "http://127.0.0.1:%1/dx/empty.csv"
                                << ""
                                << "Not a schedule file: it is empty";
    QTest::newRow("HTML page") << "http://127.0.0.1:%1/dx/page.csv"
                               << ""
                               << "Not a schedule file: its first line is not a schedule header";
    QTest::newRow("refused") << "http://127.0.0.1:%2/dx/sked-b15.csv"
                             << ""
                             << "Connection refused";
    QTest::newRow("proxy refused") << "http://127.0.0.1:%1/dx/sked-b15.csv"
                                   << "%2"
                                   << "refused";
    QTest::newRow("proxy port") << "http://127.0.0.1:%1/dx/sked-b15.csv"
                                << "0"
                                << "Proxy port out of range: 0";
    QTest::newRow("not an address") << "sked-b15.csv"
                                    << ""
                                    << "Not a valid address";
}

void TestScheduleDownload::failuresReportedWithReason() {
    QFETCH(QString, url);
    QFETCH(QString, proxyport);
    QFETCH(QString, reason);
    HttpResponder origin([](QTcpSocket *s, const HttpRequest &r) {
        if (r.target == "/dx/empty.csv")
            HttpResponder::respond(s, 200, "OK", "");
        else if (r.target == "/dx/page.csv")
            HttpResponder::respond(s, 200, "OK",
                                   "<!DOCTYPE html>\n<html><body>Schedules</body></html>\n");
        else
            HttpResponder::respond(s, 404, "Not Found", "x");
    });
    const QString closed = QString::number(closedPort());
    const QString address = url.replace("%1", QString::number(origin.port())).replace("%2", closed);
    setup_->urlEdit->setText(address);
    if (!proxyport.isEmpty()) {
        setup_->proxyHostEdit->setText("127.0.0.1");
        setup_->proxyPortEdit->setText(proxyport.replace("%2", closed));
    }
    QFile old(taludbase());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
    old.close();

    prefer_->databaseEdit->setText("/old/choice.csv");

    QVERIFY(!download(*prefer_));
    reports.expect();  // the failure is shown to the user
    QCOMPARE(reports.texts.size(), 1);
    QVERIFY2(reports.texts[0].startsWith("Download failed: " + address + "\n"),
             qPrintable(reports.texts[0]));
    QVERIFY2(reports.texts[0].contains(reason, Qt::CaseInsensitive), qPrintable(reports.texts[0]));
    // Nothing saved (the last good download stays, no temporary beside it), the
    // field has its earlier text back, the window is ready for another try.
    QCOMPARE(readall(taludbase()), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"Taludbase.csv"});
    QCOMPARE(prefer_->databaseEdit->text(), QString("/old/choice.csv"));
    QCOMPARE(prefer_->fromWebButton->text(), QString("From Web"));
    QVERIFY(prefer_->doneButton->isEnabled());
    QVERIFY(!prefer_->downloading());
}

void TestScheduleDownload::tooBigRefused_data() {
    QTest::addColumn<bool>("announced");
    QTest::newRow("announced length") << true;
    QTest::newRow("body without length") << false;
}

void TestScheduleDownload::tooBigRefused() {
    QFETCH(bool, announced);
    qint64 sent = 0;
    HttpResponder origin([&](QTcpSocket *s, const HttpRequest &) {
        if (announced) {
            // Announces one byte too many, then sends slowly.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " +
                     QByteArray::number(kMaxDownloadBytes + 1) + "\r\n\r\n");
            s->write(QByteArray(1000, 'x'));
            return;
        }
        // No length: the body ends when the connection closes. Keep sending
        // while the client reads, up to well beyond the bound.
        s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const auto more = [s, &sent] {
            while (s->bytesToWrite() < (1 << 20) && sent < kMaxDownloadBytes + (64 << 20)) {
                const QByteArray chunk(1 << 20, 'y');
                s->write(chunk);
                sent += chunk.size();
            }
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
        more();
    });
    setup_->urlEdit->setText(QString("http://127.0.0.1:%1/dx/big.csv").arg(origin.port()));

    QVERIFY(!download(*prefer_, 60000));
    reports.expect();  // the failure is shown to the user
    QCOMPARE(reports.texts.size(), 1);
    QVERIFY2(reports.texts[0].endsWith("\nThe file is larger than 64 MiB"),
             qPrintable(reports.texts[0]));
    QVERIFY(!QFile::exists(taludbase()));
    QCOMPARE(prefer_->previewMemo->toPlainText(), QString());
    // The transfer was cut, not read to its end.
    QTRY_COMPARE(origin.disconnections, 1);
    QVERIFY(sent < kMaxDownloadBytes + (64 << 20));
}

void TestScheduleDownload::stopAndCloseCancel() {
    // The body trickles: 20 kB of a megabyte, then nothing.
    HttpResponder origin([](QTcpSocket *s, const HttpRequest &) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + QByteArray(10000, 'z'));
        // More a little later: progress is reported at most every so often.
        QTimer::singleShot(300, s, [s] { s->write(QByteArray(10000, 'z')); });
    });
    setup_->urlEdit->setText(QString("http://127.0.0.1:%1/dx/slow.csv").arg(origin.port()));
    prefer_->databaseEdit->setText("/old/choice.csv");

    // "Stop" ends it; the field gets its text back, nothing is saved or reported.
    QSignalSpy ended(prefer_.get(), &DatabasePrefsDialog::downloadFinished);
    QTest::mouseClick(prefer_->fromWebButton, Qt::LeftButton);
    QTRY_VERIFY(prefer_->downloadProgressBar->value() > 0);
    QCOMPARE(prefer_->downloadProgressBar->maximum(), 1000);
    QCOMPARE(prefer_->fromWebButton->text(), QString("Stop"));
    QTest::mouseClick(prefer_->fromWebButton, Qt::LeftButton);
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    QVERIFY(!prefer_->downloading());
    QCOMPARE(prefer_->databaseEdit->text(), QString("/old/choice.csv"));
    QCOMPARE(prefer_->fromWebButton->text(), QString("From Web"));
    QVERIFY(reports.texts.isEmpty());
    QVERIFY(!QFile::exists(taludbase()));
    QTRY_COMPARE(origin.disconnections, 1);

    // "Cancel" during a download closes the window and ends the download.
    const int result = execWith(*prefer_, [&] {
        QTest::mouseClick(prefer_->fromWebButton, Qt::LeftButton);
        QTRY_COMPARE(origin.connections, 2);
        QTest::mouseClick(prefer_->cancelButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(mrCancel));
    QVERIFY(!prefer_->downloading());
    QTRY_COMPARE(origin.disconnections, 2);
    QVERIFY(reports.texts.isEmpty());
    QVERIFY(!QFile::exists(taludbase()));
}

void TestScheduleDownload::longDownloadShowsItsBeginning() {
    // Three times the preview's bound, in lines of a schedule.
    QByteArray body = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49\r\n";
    for (int i = 0; body.size() <= qsizetype(3 * kMaxPreviewBytes); ++i)
        body += QByteArray::number(5900 + i % 20000) + ";0000-2400;;CAN;Station " +
                QByteArray::number(i) + ";E;NAm;\r\n";
    HttpResponder origin(
        [&](QTcpSocket *s, const HttpRequest &) { HttpResponder::respond(s, 200, "OK", body); });
    setup_->urlEdit->setText(QString("http://127.0.0.1:%1/dx/sked-b26.csv").arg(origin.port()));
    QVERIFY(download(*prefer_));
    // The file is whole; the window holds its beginning only.
    QCOMPARE(readall(taludbase()), body);
    const QString shown = prefer_->previewMemo->toPlainText();
    QVERIFY(shown.startsWith("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49\n5900;"));
    QVERIFY2(shown.size() <= qsizetype(kMaxPreviewBytes),
             qPrintable(QString::number(shown.size())));
    QVERIFY(shown.size() > qsizetype(kMaxPreviewBytes) * 9 / 10);  // less the CRs
}

void TestScheduleDownload::tcpSetupHandsBackTheAddress() {
    std::vector<std::string> addresses;
    prefer_->onScheduleAddress([&](const std::string &a) { addresses.push_back(a); });
    QCOMPARE(prefer_->tcpSetupButton->text(), QString("TCP Setup"));
    const QString address = "http://example.org/dx/sked-b25.csv";

    // Closed with its frame: nothing changes.
    execWith(*prefer_, [&] {
        QTimer::singleShot(0, setup_.get(), [&] {
            QVERIFY(setup_->isVisible());
            setup_->urlEdit->setText(address);
            setup_->close();
        });
        QTest::mouseClick(prefer_->tcpSetupButton, Qt::LeftButton);
        prefer_->reject();
    });
    QVERIFY(addresses.empty());
    QCOMPARE(prefer_->scheduleAddress(), std::string());

    // "Done": the URL field (first 255 characters) becomes the schedule address.
    const QString longer = address + QString(300, 'x');
    execWith(*prefer_, [&] {
        QTimer::singleShot(0, setup_.get(), [&] {
            setup_->urlEdit->setText(longer);
            QTest::mouseClick(setup_->doneButton, Qt::LeftButton);
        });
        QTest::mouseClick(prefer_->tcpSetupButton, Qt::LeftButton);
        prefer_->reject();
    });
    QCOMPARE(addresses, std::vector<std::string>{toLatin1(longer.left(255))});
    QCOMPARE(prefer_->scheduleAddress(), toLatin1(longer.left(255)));
    // The field keeps its text for the next download.
    QCOMPARE(setup_->urlEdit->text(), longer);

    // Without a window of its own the latest DB Setup window is used.
    DatabasePrefsDialog other;
    QCOMPARE(other.downloadSetup(), latestDownloadSetup());
}

void TestScheduleDownload::browseWithPreview() {
    const QString path = dir_->filePath("sked-b25.csv");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kSchedule);
    f.close();
    QCOMPARE(prefer_->openDialog->nameFilters().size(), 3);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    const auto restore = qScopeGuard([&] { QDir::setCurrent(cwd); });

    // Cancelled: nothing changes.
    prefer_->databaseEdit->setText("/old/choice.csv");
    QTimer::singleShot(0, prefer_->openDialog, [&] {
        QVERIFY(prefer_->openDialog->isVisible());
        prefer_->openDialog->reject();
    });
    QTest::mouseClick(prefer_->browseButton, Qt::LeftButton);
    QCOMPARE(prefer_->databaseEdit->text(), QString("/old/choice.csv"));
    QCOMPARE(prefer_->previewMemo->toPlainText(), QString());

    // A double click on the field browses too; the chosen file fills the field
    // and the preview.
    QStringList selected;
    QTimer::singleShot(0, prefer_->openDialog, [&] {
        prefer_->openDialog->selectNameFilter("Csv (.csv) (*.csv)");
        // The dialog opens in the current directory; the user types the name.
        QCOMPARE(QDir(prefer_->openDialog->directory()).canonicalPath(),
                 QDir(dir_->path()).canonicalPath());
        auto *name = prefer_->openDialog->findChild<QLineEdit *>("fileNameEdit");
        if (name) name->setText("sked-b25.csv");
        selected = prefer_->openDialog->selectedFiles();
        static_cast<QDialog *>(prefer_->openDialog)->done(QDialog::Accepted);
    });
    QTest::mouseDClick(prefer_->databaseEdit, Qt::LeftButton);
    QCOMPARE(selected, QStringList{path});
    QCOMPARE(prefer_->databaseEdit->text(), path);
    QCOMPARE(prefer_->databaseField(), toLatin1(path));
    QCOMPARE(prefer_->previewMemo->toPlainText(),
             QString::fromLatin1(kSavedSchedule).replace("\r\n", "\n").chopped(1));
    QVERIFY(reports.texts.isEmpty());

    // Each showing empties the preview and shows the database's last update.
    QCOMPARE(execWith(*prefer_,
                      [&] {
                          QCOMPARE(prefer_->previewMemo->toPlainText(), QString());
                          QCOMPARE(prefer_->lastUpdateLabel->text(), QString("No file"));
                          QTest::mouseClick(prefer_->doneButton, Qt::LeftButton);
                      }),
             int(mrOk));
    QCOMPARE(prefer_->databaseEdit->text(), path);
}

void TestScheduleDownload::timeShiftAndImportFields() {
    setDecimalMark('.');
    QVERIFY(prefer_->timeShiftUpDown->isHidden());
    QCOMPARE(prefer_->timeShiftUpDown->minimum, -12);
    QCOMPARE(prefer_->timeShiftUpDown->maximum, 12);
    QCOMPARE(prefer_->timeShiftUpDown->geometry(), QRect(50, 30, 20, 25));

    prefer_->fill(5.5, "/data/SKED.CSV");
    QCOMPARE(prefer_->timeShiftEdit->text(), QString("5.5"));
    QCOMPARE(prefer_->databaseEdit->text(), QString("/data/SKED.CSV"));

    // The step writes the position before it plus the field's fraction.
    prefer_->timeShiftUpDown->setPosition(2);
    prefer_->timeShiftUpDown->stepUp();
    QCOMPARE(prefer_->timeShiftEdit->text(), QString("2.5"));
    QCOMPARE(prefer_->timeShiftUpDown->position(), 3);
    QTest::mouseClick(prefer_->timeShiftUpDown->downButton(), Qt::LeftButton);
    QCOMPARE(prefer_->timeShiftEdit->text(), QString("3.5"));
    QCOMPARE(prefer_->timeShiftUpDown->position(), 2);
    // At the end of its range the up-down does not step.
    prefer_->timeShiftUpDown->setPosition(12);
    prefer_->timeShiftEdit->setText("1");
    prefer_->timeShiftUpDown->stepUp();
    QCOMPARE(prefer_->timeShiftEdit->text(), QString("1"));
    QCOMPARE(prefer_->timeShiftUpDown->position(), 12);

    // What the import reads back.
    prefer_->timeShiftEdit->setText("-3.5");
    QCOMPARE(prefer_->timeShift(), -3.5);
    setDecimalMark(',');
    prefer_->fill(5.5, "x");
    QCOMPARE(prefer_->timeShiftEdit->text(), QString("5,5"));
    QCOMPARE(prefer_->timeShift(), 5.5);
    setDecimalMark('.');
    prefer_->databaseEdit->setText(QString(300, 'p') + QChar(0xe9));
    QCOMPARE(prefer_->databaseField(), std::string(255, 'p'));
    prefer_->databaseEdit->setText(
        QString::fromLatin1("/data/Gr\xe8"
                            "ce.csv"));
    QCOMPARE(prefer_->databaseField(), std::string("/data/Gr\xe8"
                                                   "ce.csv"));
}

QTEST_MAIN(TestScheduleDownload)
#include "tst_scheduledownload.moc"
