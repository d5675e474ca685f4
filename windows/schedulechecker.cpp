#include "schedulechecker.h"

#include "download/schedulebody.h"
#include "httpdownload.h"
#include "latin1.h"

namespace ondalis {

ScheduleChecker::ScheduleChecker(QObject *parent)
    : QObject(parent), download_(new HttpDownload(this)) {
    connect(download_, &HttpDownload::finished, this,
            [this](const HttpDownloadResult &r) { ended(r); });
}

ScheduleChecker::~ScheduleChecker() = default;

bool ScheduleChecker::start(const QString &address, const ScheduleCheckState &state,
                            const ProxySettings &proxy, const std::string &path) {
    if (running()) return false;
    address_ = address.trimmed();
    HttpDownloadRequest request;
    request.address = address_;
    request.proxy = proxy;
    request.headers = conditionalHeaders(state);
    request.path = path;
    request.check = downloadedScheduleProblem;
    return download_->start(std::move(request));
}

bool ScheduleChecker::running() const {
    return download_->running();
}

void ScheduleChecker::cancel() {
    download_->cancel();
}

void ScheduleChecker::keepSchedule() {
    download_->keep();
}

void ScheduleChecker::discardSchedule() {
    download_->discard();
}

void ScheduleChecker::ended(const HttpDownloadResult &d) {
    ScheduleCheckResult r;
    r.status = d.status;
    const ScheduleCheckOutcome outcome = checkOutcome(d.status);
    if (d.end == HttpDownloadResult::Failed) {
        r.error = d.error;
    } else if (d.end == HttpDownloadResult::Cancelled) {
        r.error = toQString(downloadFailureText(toLatin1(address_), 0, {}, "Cancelled"));
    } else if (outcome == ScheduleCheckOutcome::Changed && d.end == HttpDownloadResult::Body) {
        r.outcome = outcome;
        r.lastModified = d.lastModified;
        r.etag = d.etag;
    } else if (outcome == ScheduleCheckOutcome::Unchanged) {
        r.outcome = outcome;
    } else {
        // An answer that is neither a file nor "not modified".
        download_->discard();
        r.error = toQString(
            downloadFailureText(toLatin1(address_), 0, {}, "HTTP " + std::to_string(d.status)));
    }
    emit finished(r);
}

}  // namespace ondalis
