// The schedule download over https, against a TLS server on 127.0.0.1 with a
// certificate that the test makes (openssl): its authority trusted, the
// download works; untrusted, or for another host name, it fails with a message
// that names the certificate problem, writes nothing and is never tried again
// without verification; the new-schedule check names it too.
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "base/programdir.h"
#include "databaseprefsdialog.h"
#include "downloadsetupdialog.h"
#include "errorreport.h"
#include "schedulechecker.h"

using namespace ondalis;

namespace {

// The certificates are made once in initTestCase, while init gives each test row a fresh
// directory, message list and pair of dialogs. A test starts its own HttpsServer, writes that
// server's port into the URL field, adjusts the trusted authorities in the dialog's TLS
// configuration and calls download, which presses the button and waits for the finishing signal.
// The result is then checked from several sides: the flag in the signal, the collected messages,
// the saved file and the server's counters.
const QByteArray kSchedule =
    "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks\r\n"
    "6070;0000-2400;;CAN;CFRX Toronto;E;NAm;\r\n";

// A certificate authority and a server certificate for "localhost" that it
// signed, made with openssl in a directory of their own.
class TestCertificates {
  public:
    // The openssl steps depend on each other in this order: the authority's key and certificate
    // must exist before the x509 step can sign the server's request with them, and load reads what
    // they all leave behind. The && chain stops at the first step that fails.
    bool make() {
        const QString d = dir.path() + "/";
        QFile ext(d + "server.ext");
        if (!ext.open(QIODevice::WriteOnly)) return false;
        ext.write(
            "subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
            "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
        // Closing writes the buffered text out before a separate process reads it through
        // -extfile.
        ext.close();
        // With -nodes the private keys are stored unencrypted, so neither the signing step nor
        // load needs a passphrase.
        const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                "-nodes"};
        return run(QStringList{"req", "-x509"} + ec +
                   QStringList{"-keyout", d + "ca.key", "-out", d + "ca.pem", "-days", "2", "-subj",
                               "/CN=Ondalis Test Authority", "-addext",
                               "basicConstraints=critical,CA:TRUE", "-addext",
                               "keyUsage=critical,keyCertSign,cRLSign"}) &&
               run(QStringList{"req"} + ec +
                   QStringList{"-keyout", d + "server.key", "-out", d + "server.csr", "-subj",
                               "/CN=localhost"}) &&
               run({"x509", "-req", "-in", d + "server.csr", "-CA", d + "ca.pem", "-CAkey",
                    d + "ca.key", "-CAcreateserial", "-out", d + "server.pem", "-days", "2",
                    "-extfile", d + "server.ext"}) &&
               load(d);
    }

    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

  private:
    bool run(const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        // waitForFinished also returns false when the program could not be started, so a machine
        // without openssl ends here too, as does a run of more than 60 seconds.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning() << "openssl" << args << p.readAllStandardError();
            return false;
        }
        return true;
    }
    bool load(const QString &d) {
        const auto ca = QSslCertificate::fromPath(d + "ca.pem");
        const auto srv = QSslCertificate::fromPath(d + "server.pem");
        QFile key(d + "server.key");
        if (ca.size() != 1 || srv.size() != 1 || !key.open(QIODevice::ReadOnly)) return false;
        authority = ca.front();
        server = srv.front();
        // The algorithm must agree with the key type requested in make; a mismatch gives a null
        // key, which the next line turns into a failure.
        serverKey = QSslKey(&key, QSsl::Ec);
        return !serverKey.isNull();
    }

    QTemporaryDir dir;
};

// Serves the schedule over TLS to every request; counts the connections and
// the requests that got through the handshake.
class HttpsServer : public QObject {
  public:
    explicit HttpsServer(const TestCertificates &certs) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certs.server);
        tls.setPrivateKey(certs.serverKey);
        // This concerns only the server's side: it asks the client for no certificate. The
        // client's check of the server, which the tests are about, is unaffected.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(tls);
        // Counts handshakes as they start, so one that the client breaks off is included.
        connect(&server_, &QSslServer::startedEncryptionHandshake, this,
                [this](QSslSocket *) { ++handshakes; });
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    // A request may arrive in several pieces, so they are gathered per socket
                    // until the blank line that ends the headers.
                    request_[s] += s->readAll();
                    if (!request_[s].contains("\r\n\r\n")) return;
                    ++requests;
                    // The connection stays open after the reply, so Content-Length is what tells
                    // the client where the body ends.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(kSchedule.size()) + "\r\n\r\n" + kSchedule);
                    request_.remove(s);
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port; port() gives the one chosen.
        server_.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server_.serverPort(); }

    int handshakes = 0;
    int requests = 0;

  private:
    QHash<QTcpSocket *, QByteArray> request_;
    // Declared after request_, so it is destroyed first and the hash outlives the sockets whose
    // handlers use it.
    QSslServer server_;
};

}  // namespace

class TestHttpsDownload : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trustedAuthorityDownloads();
    void certificateProblemsFailWithoutWriting_data();
    void certificateProblemsFailWithoutWriting();
    void checkNamesTheCertificateProblem();

  private:
    bool download();
    QString taludbase() const { return dir_->filePath("Taludbase.csv"); }

    TestCertificates certs_;
    std::unique_ptr<QTemporaryDir> dir_;
    QStringList reported_;
    std::unique_ptr<DownloadSetupDialog> setup_;
    std::unique_ptr<DatabasePrefsDialog> prefer_;
};

void TestHttpsDownload::initTestCase() {
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend here");
    QVERIFY2(certs_.make(), "openssl could not make the test certificates");
}

void TestHttpsDownload::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    setProgramDir(dir_->path().toStdString() + "/");
    reported_.clear();
    setErrorReporter([this](const QString &text) { reported_ << text; });
    setup_ = std::make_unique<DownloadSetupDialog>();
    prefer_ = std::make_unique<DatabasePrefsDialog>(0.0);
    prefer_->setDownloadSetup(setup_.get());
}

// prefer_ was handed a plain pointer to setup_, so it goes first. The reporter captures this test
// object and is replaced before the directory is removed.
void TestHttpsDownload::cleanup() {
    prefer_.reset();
    setup_.reset();
    setErrorReporter({});
    dir_.reset();
}

// The spy exists before the click, and the wait is skipped if the signal came during the click,
// since wait would then look for another one. A timeout also returns false, so a test expecting
// failure must check the message as well.
bool TestHttpsDownload::download() {
    QSignalSpy ended(prefer_.get(), &DatabasePrefsDialog::downloadFinished);
    QTest::mouseClick(prefer_->fromWebButton, Qt::LeftButton);
    if (ended.isEmpty() && !ended.wait(20000)) return false;
    return ended.first().first().toBool();
}

void TestHttpsDownload::trustedAuthorityDownloads() {
    HttpsServer server(certs_);
    // init makes a new dialog for every row, so an authority added here does not carry over to the
    // next one.
    prefer_->tlsConfiguration.addCaCertificate(certs_.authority);
    setup_->urlEdit->setText(QString("https://localhost:%1/dx/sked-b15.csv").arg(server.port()));
    QVERIFY(download());
    QVERIFY2(reported_.isEmpty(), qPrintable(reported_.join('\n')));
    QCOMPARE(prefer_->databaseEdit->text(), taludbase());
    QFile saved(taludbase());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), kSchedule);
    QCOMPARE(server.requests, 1);
}

void TestHttpsDownload::certificateProblemsFailWithoutWriting_data() {
    QTest::addColumn<bool>("trusted");  // the test's authority added
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("problem");  // in the message
    // Each row breaks one condition only: here the host name matches but the authority is unknown,
    // and in the next row it is the other way round.
    QTest::newRow("untrusted authority") << false << "localhost"
                                         << "issuer certificate";
    QTest::newRow("another host name") << true << "127.0.0.1"
                                       << "host name did not match";
}

void TestHttpsDownload::certificateProblemsFailWithoutWriting() {
    QFETCH(bool, trusted);
    QFETCH(QString, host);
    QFETCH(QString, problem);
    HttpsServer server(certs_);
    if (trusted) prefer_->tlsConfiguration.addCaCertificate(certs_.authority);
    const QString url = QString("https://%1:%2/dx/sked-b15.csv").arg(host).arg(server.port());
    setup_->urlEdit->setText(url);
    // A known earlier choice; a successful download would replace it with the path of the saved
    // file.
    prefer_->databaseEdit->setText("/old/choice.csv");
    QVERIFY(!download());
    QCOMPARE(reported_.size(), 1);
    QVERIFY2(reported_.front().startsWith("Download failed: " + url + "\n"),
             qPrintable(reported_.front()));
    QVERIFY2(reported_.front().contains(problem, Qt::CaseInsensitive),
             qPrintable(reported_.front()));
    QVERIFY(!QFile::exists(taludbase()));
    QVERIFY(prefer_->databaseEdit->text() != taludbase());
    // One handshake, no request: nothing was fetched without verification.
    QTest::qWait(200);
    // A second attempt would raise this to 2 even if it failed as well.
    QCOMPARE(server.handshakes, 1);
    QCOMPARE(server.requests, 0);
}

void TestHttpsDownload::checkNamesTheCertificateProblem() {
    HttpsServer server(certs_);
    const QString url = QString("https://localhost:%1/dx/sked-b26.csv").arg(server.port());
    ScheduleChecker checker;
    QSignalSpy done(&checker, &ScheduleChecker::finished);
    QVERIFY(checker.start(url, ScheduleCheckState{true, "", "", ""}, ProxySettings{},
                          taludbase().toStdString()));
    QVERIFY(done.wait(20000));
    const auto r = done.first().first().value<ScheduleCheckResult>();
    QCOMPARE(r.outcome, ScheduleCheckOutcome::Failed);
    QVERIFY2(r.error.startsWith("Download failed: " + url + "\n"), qPrintable(r.error));
    QVERIFY2(r.error.contains("issuer certificate", Qt::CaseInsensitive), qPrintable(r.error));
    QVERIFY(!QFile::exists(taludbase()));
    QCOMPARE(server.requests, 0);
}

QTEST_MAIN(TestHttpsDownload)
#include "tst_httpsdownload.moc"
