#include "httpdownload.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "latin1.h"

namespace ondalis {

// The temporary file beside the request's path that the body goes to.
struct HttpDownload::Pending {
    explicit Pending(const std::string &path) : file(path) {}
    AtomicFile file;
};

HttpDownload::HttpDownload(QObject *parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
    network_->setCookieJar(new QNetworkCookieJar(network_));
}

HttpDownload::~HttpDownload() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void HttpDownload::failLater(const QString &error) {
    HttpDownloadResult r;
    r.error = error;
    // Reported once the caller is back in the event loop, as any other end.
    QTimer::singleShot(0, this, [this, r] { emit finished(r); });
}

bool HttpDownload::start(HttpDownloadRequest request) {
    if (running()) return false;
    discard();
    request.address = request.address.trimmed();
    const std::string address = toLatin1(request.address);
    const QUrl url(request.address, QUrl::StrictMode);
    if (const auto problem = downloadAddressProblem(address); problem || !url.isValid()) {
        failLater(toQString(
            downloadFailureText(address, 0, {}, problem.value_or("Not a valid address"))));
        return false;
    }
    request_ = std::move(request);
    // What a download killed before its end left beside the file goes.
    if (!request_.path.empty()) removeStaleTemporariesOf(request_.path);

    // Credentials and connections of an earlier download are not reused: the
    // proxy may have changed since.
    network_->clearAccessCache();
    const ProxySettings &proxy = request_.proxy;
    if (proxy.direct)
        network_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        network_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, toQString(proxy.host),
                                         quint16(proxy.port), toQString(proxy.user),
                                         toQString(proxy.password)));

    QNetworkRequest r(url);
    r.setRawHeader("Accept", QByteArray(kDownloadAccept.data(), qsizetype(kDownloadAccept.size())));
    r.setHeader(QNetworkRequest::UserAgentHeader,
                QByteArray(kDownloadUserAgent.data(), qsizetype(kDownloadUserAgent.size())));
    for (const auto &[name, value] : request_.headers)
        r.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // The answer counts, not a copy that a cache along the way keeps.
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setTransferTimeout(request_.stallMs);
    if (url.scheme().toLower() == "https") r.setSslConfiguration(request_.tls);

    cancelled_ = false;
    tooBig_ = false;
    peakHeld_ = 0;
    certificateProblems_.clear();
    writeError_.clear();
    body_.reset();
    buffer_.assign(kDownloadBufferBytes, '\0');

    QNetworkReply *reply = network_->get(r);
    reply_ = reply;
    // The network layer holds no more than this much of the body unread.
    reply->setReadBufferSize(qint64(kDownloadBufferBytes));
    // Kept for the message; the errors are never ignored.
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        for (const QSslError &e : errors) {
            if (!certificateProblems_.isEmpty()) certificateProblems_ += QStringLiteral("; ");
            certificateProblems_ += e.errorString();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && announcedTooBig(length.toLongLong()) && !tooBig_) {
            tooBig_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] { readBody(); });
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpDownload::progress);
    connect(reply, &QNetworkReply::finished, this, [this] { ended(); });
    return true;
}

void HttpDownload::cancel() {
    if (!reply_) return;
    cancelled_ = true;
    reply_->abort();
}

void HttpDownload::readBody() {
    QNetworkReply *reply = reply_;
    if (!reply || tooBig_ || cancelled_ || !writeError_.empty()) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only the body of a success becomes a file; that of an error page is read
    // and dropped.
    const bool keeping = status >= 200 && status < 300;
    try {
        if (keeping) openBody();
        while (reply->bytesAvailable() > 0) {
            const qint64 held = reply->bytesAvailable() + qint64(buffer_.size()) +
                                qint64(body_ ? body_->peakBytesHeld() : 0);
            peakHeld_ = std::max(peakHeld_, held);
            const qint64 n = reply->read(buffer_.data(), qint64(buffer_.size()));
            if (n <= 0) break;
            if (keeping && !body_->add(std::string_view(buffer_.data(), std::size_t(n)))) {
                tooBig_ = true;
                reply->abort();
                return;
            }
        }
    } catch (const IoError &e) {
        writeError_ = e.what();
        reply->abort();
    }
}

void HttpDownload::openBody() {
    if (body_) return;
    file_ = std::make_unique<Pending>(request_.path);
    body_.emplace([file = &file_->file](std::string_view piece) { file->write(piece); });
}

void HttpDownload::ended() {
    QNetworkReply *reply = reply_;
    if (!reply) return;
    readBody();
    reply_ = nullptr;
    reply->deleteLater();

    HttpDownloadResult r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::string address = toLatin1(request_.address);
    const auto fail = [&](const std::string &why) {
        r.end = HttpDownloadResult::Failed;
        r.error = toQString(downloadFailureText(address, 0, {}, why));
    };
    if (cancelled_) {
        r.end = HttpDownloadResult::Cancelled;
    } else if (tooBig_) {
        fail(downloadTooBigText());
    } else if (!writeError_.empty()) {
        fail(writeError_);
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Aborted by none of the above: the transfer timer ran out.
        fail(downloadStalledText(request_.stallMs));
    } else if (reply->error() != QNetworkReply::NoError || r.status >= 400) {
        const QString phrase =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        r.end = HttpDownloadResult::Failed;
        r.error = toQString(downloadFailureText(
            address, r.status, toLatin1(phrase),
            withCertificateProblems(transferErrorText(toLatin1(reply->errorString())),
                                    toLatin1(certificateProblems_))));
    } else if (r.status >= 200 && r.status < 300) {
        r.lastModified = reply->rawHeader("Last-Modified").toStdString();
        r.etag = reply->rawHeader("ETag").toStdString();
        r.end = HttpDownloadResult::Body;
        // The whole body in its file, then the check looks at it there.
        std::string problem;
        try {
            openBody();
            body_->finish();
            file_->file.flush();
            if (request_.check) problem = request_.check(file_->file.temporaryPath());
        } catch (const IoError &e) {
            problem = e.what();
        }
        if (!problem.empty()) fail(problem);
    } else {
        r.end = HttpDownloadResult::NoBody;
    }
    body_.reset();
    if (r.end != HttpDownloadResult::Body) discard();
    emit finished(r);
}

void HttpDownload::keep() {
    if (!file_) throw IoError(ENOENT, "No download to keep");
    const std::unique_ptr<Pending> file = std::move(file_);
    file->file.commit();
}

void HttpDownload::discard() {
    file_.reset();
}

bool HttpDownload::hasBody() const {
    return file_ != nullptr;
}

}  // namespace ondalis
