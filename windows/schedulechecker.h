// ScheduleChecker: asks the schedule address whether the file changed since the
// last download, with a conditional GET (If-Modified-Since and If-None-Match
// from the validators of that download) made by HttpDownload. An unchanged file
// answers 304 without a body; a changed one comes whole, with its new
// validators, and waits beside the file it would replace until keepSchedule()
// puts it there, so that the import can be offered at once. A body that is not
// a schedule file counts as a failure and replaces nothing. It asks only when
// start() is called: the caller decides whether the check is on and due.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "download/downloadrules.h"
#include "station/schedulecheck.h"

namespace ondalis {

class HttpDownload;
struct HttpDownloadResult;

struct ScheduleCheckResult {
    ScheduleCheckOutcome outcome = ScheduleCheckOutcome::Failed;
    int status = 0;            // the HTTP status, 0 without an answer
    std::string lastModified;  // the new file's validators (Changed), as the server sent them
    std::string etag;
    QString error;  // why it failed (Failed)
};

class ScheduleChecker : public QObject {
    Q_OBJECT
  public:
    explicit ScheduleChecker(QObject *parent = nullptr);
    ~ScheduleChecker() override;

    // Sends the request; a changed file would replace path. False, with
    // nothing sent, while a check runs or when the address is not an http or
    // https address (finished() then reports the failure).
    bool start(const QString &address, const ScheduleCheckState &state, const ProxySettings &proxy,
               const std::string &path);
    bool running() const;
    void cancel();

    // The changed file of the last check takes the place of the path given
    // to start(). Throws IoError (the old file stays).
    void keepSchedule();
    // Drops the changed file of the last check.
    void discardSchedule();

  signals:
    void finished(const ScheduleCheckResult &result);

  private:
    void ended(const HttpDownloadResult &result);

    HttpDownload *download_;
    QString address_;
};

}  // namespace ondalis

// For queued connections and signal spies.
Q_DECLARE_METATYPE(ondalis::ScheduleCheckResult)
