// HttpDownload: one bounded HTTP GET of a schedule file, as the Dbase
// Preferences download and the new-schedule check make it. It takes only http
// and https addresses, goes through the proxy given (host, port, user name and
// password) or straight, sends the request headers of the download (Accept,
// User-Agent, and any the caller adds), never takes a cache's copy, keeps the
// cookies it is given, gives up after a stall (kDownloadStallMs), and
// refuses a body beyond kMaxDownloadBytes (at once when a Content-Length
// announces one). Certificates are always verified; their problems are named in
// the failure. progress() reports the transfer; cancel() ends it.
//
// The body is written as it comes, every line ended by CR LF, to a temporary
// file beside the request's path: no more than a buffer of it is held in
// memory. When the body has come whole and the request's check accepts it, it
// waits there until keep() puts it in the place of the path (discard(), the
// next start or the object's end remove it); anything else leaves the path's
// file as it was. A start also removes the temporaries that a download killed
// before its end left there.
//
//   HttpDownloadRequest r{address, proxy};
//   r.path = programDir() + "Taludbase.csv";
//   r.check = [](const std::string &file) { return problemOf(file); };
//   connect(download, &HttpDownload::finished, [](const HttpDownloadResult &e) {
//       if (e.end == HttpDownloadResult::Body) download->keep();
//   });
//   download->start(r);
#pragma once

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "download/downloadbody.h"
#include "download/downloadrules.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ondalis {

struct HttpDownloadRequest {
    QString address;
    ProxySettings proxy;
    // Headers beyond Accept and User-Agent, such as a check's validators.
    std::vector<std::pair<std::string, std::string>> headers;
    // The file the body becomes when kept.
    std::string path;
    // The TLS settings of an https address: the system's trusted authorities
    // unless changed.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Time without any transfer after which the download gives up.
    int stallMs = kDownloadStallMs;
    // Looks at the whole body in its temporary file: empty when it may be kept,
    // else why not. No check keeps any body.
    std::function<std::string(const std::string &file)> check;
};

struct HttpDownloadResult {
    enum End {
        Body,       // a 2xx answer whose body came whole and passed the check: keep() it
        NoBody,     // an answer without a body to keep (304, another 1xx-3xx status)
        Failed,     // error: no answer, an HTTP error, too big, cut short, refused by the check
        Cancelled,  // cancel()
    };
    End end = Failed;
    int status = 0;            // the HTTP status, 0 without an answer
    std::string lastModified;  // the answer's validators, as sent
    std::string etag;
    QString error;  // Failed: the message for the user, "Download failed: " + address ...
};

class HttpDownload : public QObject {
    Q_OBJECT
  public:
    explicit HttpDownload(QObject *parent = nullptr);
    ~HttpDownload() override;

    // Sends the request. False, with nothing sent, while a download runs or
    // for an address that cannot be downloaded; finished() then reports the
    // failure once the event loop runs.
    bool start(HttpDownloadRequest request);
    bool running() const { return !reply_.isNull(); }
    // Ends a running download: finished() reports Cancelled.
    void cancel();

    // The body of the last download that ended with Body takes the place of
    // the request's path. Throws IoError (the file stays as it was).
    void keep();
    // Removes a body that waits to be kept.
    void discard();
    bool hasBody() const;

    // The most of a body held in memory at once during the last download: what
    // the network layer had ready, the read buffer and the converted piece.
    qint64 peakBytesHeld() const { return peakHeld_; }

    QNetworkAccessManager *network() const { return network_; }

  signals:
    void progress(qint64 received, qint64 total);
    void finished(const HttpDownloadResult &result);

  private:
    void readBody();
    void openBody();
    void ended();
    void failLater(const QString &error);

    struct Pending;
    QNetworkAccessManager *network_;
    QPointer<QNetworkReply> reply_;
    HttpDownloadRequest request_;
    std::unique_ptr<Pending> file_;
    std::optional<DownloadBody> body_;
    std::vector<char> buffer_;
    QString certificateProblems_;
    std::string writeError_;  // why the file could not be written
    bool cancelled_ = false;
    bool tooBig_ = false;
    qint64 peakHeld_ = 0;
};

}  // namespace ondalis

// For queued connections and signal spies.
Q_DECLARE_METATYPE(ondalis::HttpDownloadResult)
