// ScheduleChecker: asks the schedule address whether the file changed since the
// last download, with a conditional GET (If-Modified-Since and If-None-Match
// from the validators of that download). An unchanged file answers 304 without
// a body; a changed one comes whole, with its new validators, so that the
// import can be offered at once. It asks only when start() is called: the
// caller decides whether the check is on and due.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>

#include "settings/dbprefs.h"
#include "station/schedulecheck.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ondalis {

struct ScheduleCheckResult {
    ScheduleCheckOutcome outcome = ScheduleCheckOutcome::Failed;
    QByteArray body;           // the new file (Changed)
    std::string lastModified;  // its validators (Changed), as the server sent them
    std::string etag;
    QString error;  // why it failed (Failed)
};

class ScheduleChecker : public QObject {
    Q_OBJECT
  public:
    explicit ScheduleChecker(QObject *parent = nullptr);
    ~ScheduleChecker() override;

    // Sends the request; false, with nothing sent, while a check runs or when
    // the address is not an http or https address (finished() then reports the
    // failure).
    bool start(const QString &address, const ScheduleCheckState &state, const ProxySettings &proxy);
    bool running() const { return !reply_.isNull(); }
    void cancel();

  signals:
    void finished(const ScheduleCheckResult &result);

  private:
    void ended();

    QNetworkAccessManager *network_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    bool tooBig_ = false;
    QString address_;
};

}  // namespace ondalis
