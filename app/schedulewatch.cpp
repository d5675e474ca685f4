#include "schedulewatch.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/errors.h"
#include "base/programdir.h"
#include "calendar/season.h"
#include "confirmdialog.h"
#include "databaseprefsdialog.h"
#include "download/downloadrules.h"
#include "downloadsetupdialog.h"
#include "errorreport.h"
#include "latin1.h"
#include "modalresult.h"
#include "programwindows.h"
#include "schedulechecker.h"
#include "settings/dbprefs.h"
#include "settings/settings.h"

namespace ondalis {

ScheduleWatch::ScheduleWatch(Hooks hooks, QWidget *panel, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    seasonStatusLabel = new QLabel(panel);
    seasonStatusLabel->setObjectName(QStringLiteral("Label13"));
    seasonStatusLabel->hide();

    checkAction = new QAction(QStringLiteral("Check for new schedule"), this);
    checkAction->setObjectName(QStringLiteral("Checkfornewschedule1"));
    connect(checkAction, &QAction::triggered, this, guarded([this] { checkNow(); }));

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer4"));
    timer->setInterval(kScheduleCheckTimerMs);
    connect(timer, &QTimer::timeout, this, guarded([this] { checkIfDue(); }));
}

void ScheduleWatch::load(const Settings &s) {
    address = s.scheduleAddress;
    databaseSeason = s.databaseSeason;
    check = s.scheduleCheck;
}

void ScheduleWatch::save(Settings &s) const {
    s.scheduleAddress = address;
    s.databaseSeason = databaseSeason;
    s.scheduleCheck = check;
}

void ScheduleWatch::start() {
    // Each check does nothing while it is off or has run today.
    showSeasonStatus();
    QTimer::singleShot(0, this, guarded([this] { checkIfDue(); }));
    timer->start();
}

void ScheduleWatch::showSeasonStatus() {
    const auto season = Season::fromTag(databaseSeason);
    const auto ended = season ? seasonEndedText(*season, hooks_.today()) : std::nullopt;
    if (!ended && sampleDatabase) {
        seasonStatusLabel->setText(
            QStringLiteral("Made-up sample stations. Real season: Dbase "
                           "Preferences"));
        seasonStatusLabel->setToolTip(
            QStringLiteral("The stations come from sample-schedule.csv, an invented schedule. "
                           "Download the current season's schedule in Dbase Preferences (\"From "
                           "Web\"), or convert a schedule file such as sked-b25.csv there."));
        seasonStatusLabel->show();
        return;
    }
    seasonStatusLabel->setText(ended ? toQString(*ended) : QString());
    seasonStatusLabel->setToolTip(QString());
    seasonStatusLabel->setVisible(ended.has_value());
}

void ScheduleWatch::checkIfDue() {
    if (!scheduleCheckDue(check, hooks_.today())) return;
    startCheck(false);
}

void ScheduleWatch::checkNow() {
    startCheck(true);
}

void ScheduleWatch::startCheck(bool asked) {
    // While the preferences window is open or an import runs, the offer would
    // have nowhere to go.
    if (hooks_.importBusy() || (checker && checker->running())) return;
    if (!checker) {
        checker = new ScheduleChecker(this);
        checker->setObjectName(QStringLiteral("ScheduleCheck1"));
    }
    // The proxy of DB Setup, as "From Web" uses it.
    ProxySettings proxy;
    if (dbSetupDialog) {
        std::string problem;
        const auto fields =
            parseProxySettings(toLatin1(dbSetupDialog->proxyHostEdit->text()),
                               toLatin1(dbSetupDialog->proxyPortEdit->text()),
                               toLatin1(dbSetupDialog->userNameEdit->text()),
                               toLatin1(dbSetupDialog->passwordEdit->text()), &problem);
        if (!fields) {
            if (asked) reportError(toQString(downloadFailureText(address, 0, {}, problem)));
            return;
        }
        proxy = *fields;
    }
    // Once the database's season has ended, the new season's file, asked
    // without the validators of the old one.
    const std::optional<std::string> next =
        nextSeasonAddress(address, databaseSeason, hooks_.today());
    const std::string target = next.value_or(address);
    ScheduleCheckState sent = check;
    if (next) sent.lastModified = sent.etag = std::string();
    check.lastCheck = hooks_.today().isoText();
    disconnect(checker, &ScheduleChecker::finished, this, nullptr);
    connect(
        checker, &ScheduleChecker::finished, this,
        guarded([this, asked, target, nextSeason = next.has_value()](const ScheduleCheckResult &r) {
            onChecked(r, asked, target, nextSeason);
        }));
    checker->start(toQString(target), sent, proxy, programDir() + std::string(kDownloadFile));
}

void ScheduleWatch::onChecked(const ScheduleCheckResult &result, bool asked,
                              const std::string &target, bool nextSeason) {
    switch (result.outcome) {
        case ScheduleCheckOutcome::Unchanged:
            if (asked) showMessage(toQString(scheduleUpToDateText(target)));
            return;
        case ScheduleCheckOutcome::Failed:
            // A check of its own accord stays quiet: it tries again tomorrow.
            if (!asked) return;
            if (nextSeason && notPublishedStatus(result.status))
                showMessage(toQString(notPublishedYetText(target)));
            else
                reportError(result.error);
            return;
        case ScheduleCheckOutcome::Changed:
            break;
    }
    if (hooks_.importBusy() || !confirmDialog || !databasePrefsDialog) {
        checker->discardSchedule();
        return;
    }
    confirmDialog->questionLabel->setText(toQString(newScheduleQuestion(target)));
    confirmDialog->okButton->show();
    confirmDialog->noButton->show();
    confirmDialog->cancelButton->hide();
    const int answer = confirmDialog->exec();
    confirmDialog->cancelButton->show();
    if (answer != mrOk) {
        checker->discardSchedule();
        return;
    }

    // The file is kept as "From Web" keeps it, and the preferences open with
    // it, ready for "Done".
    const std::string path = programDir() + std::string(kDownloadFile);
    checker->keepSchedule();
    if (nextSeason) {
        // The new season's address is the schedule address from now on, so
        // that later checks ask it with its own validators.
        address = target;
        if (dbSetupDialog) dbSetupDialog->urlEdit->setText(toQString(target));
    }
    databasePrefsDialog->setLastDownload({path, target, result.lastModified, result.etag});
    hooks_.importSchedule(path);
}

}  // namespace ondalis
