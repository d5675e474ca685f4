#include "schedulechecker.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "boundedread.h"
#include "latin1.h"

namespace ondalis {

ScheduleChecker::ScheduleChecker(QObject *parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {}

ScheduleChecker::~ScheduleChecker() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool ScheduleChecker::start(const QString &address, const ScheduleCheckState &state,
                            const ProxySettings &proxy) {
    if (running()) return false;
    address_ = address.trimmed();
    const QUrl url(address_, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        ScheduleCheckResult r;
        r.error = "Not a valid address";
        // Reported once the caller is back in the event loop, as any other end.
        QTimer::singleShot(0, this, [this, r] { emit finished(r); });
        return false;
    }

    network_->clearAccessCache();
    if (proxy.direct)
        network_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        network_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, toQString(proxy.host),
                                         quint16(proxy.port), toQString(proxy.user),
                                         toQString(proxy.password)));

    QNetworkRequest request(url);
    request.setRawHeader("Accept", QByteArray(kDownloadAccept.data(), kDownloadAccept.size()));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArray(kDownloadUserAgent.data(), kDownloadUserAgent.size()));
    for (const auto &[name, value] : conditionalHeaders(state))
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // The answer counts, not a copy that a cache along the way keeps.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kDownloadStallMs);

    body_.clear();
    tooBig_ = false;
    QNetworkReply *reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this,
            [this] { readBounded(reply_, body_, tooBig_); });
    connect(reply, &QNetworkReply::finished, this, [this] { ended(); });
    return true;
}

void ScheduleChecker::cancel() {
    if (reply_) reply_->abort();
}

void ScheduleChecker::ended() {
    QNetworkReply *reply = reply_;
    if (!reply) return;
    reply_ = nullptr;
    reply->deleteLater();

    ScheduleCheckResult r;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (tooBig_) {
        r.error = toQString(downloadTooBigText());
    } else if (reply->error() != QNetworkReply::NoError ||
               checkOutcome(status) == ScheduleCheckOutcome::Failed) {
        // No answer, an answer cut short, or one that is neither a file nor "not
        // modified".
        const QString why = reply->error() != QNetworkReply::NoError
                                ? reply->errorString()
                                : "HTTP " + QString::number(status) + " " + reason;
        r.error = toQString(
            downloadFailureText(toLatin1(address_), status, toLatin1(reason), toLatin1(why)));
    } else {
        r.outcome = checkOutcome(status);
        if (r.outcome == ScheduleCheckOutcome::Changed) {
            r.body = body_ + reply->readAll();
            r.lastModified = reply->rawHeader("Last-Modified").toStdString();
            r.etag = reply->rawHeader("ETag").toStdString();
        }
    }
    body_.clear();
    emit finished(r);
}

}  // namespace ondalis
