// Seasons and the new-schedule check of the main window: the line that tells
// when the database's season has ended, and the check that asks the schedule
// address whether the file changed and offers the import when it did. Nothing
// is asked while the check is off, unless the user asks from the menu.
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
#include "mainwindow.h"
#include "modalresult.h"
#include "programwindows.h"
#include "schedulechecker.h"
#include "settings/dbprefs.h"

namespace ondalis {

void MainWindow::showSeasonStatus() {
    const auto season = Season::fromTag(databaseSeason);
    const auto ended =
        season ? seasonEndedText(*season, utcDate(session().zoneOffset)) : std::nullopt;
    seasonStatusLabel->setText(ended ? toQString(*ended) : QString());
    seasonStatusLabel->setVisible(ended.has_value());
}

void MainWindow::checkForNewScheduleIfDue() {
    if (!scheduleCheckDue(scheduleCheck, utcDate(session().zoneOffset))) return;
    startScheduleCheck(false);
}

void MainWindow::checkForNewScheduleNow() {
    startScheduleCheck(true);
}

void MainWindow::startScheduleCheck(bool asked) {
    // While the preferences window is open or an import runs, the offer would
    // have nowhere to go.
    if (importGuard || (scheduleChecker && scheduleChecker->running())) return;
    if (!scheduleChecker) {
        scheduleChecker = new ScheduleChecker(this);
        scheduleChecker->setObjectName(QStringLiteral("ScheduleCheck1"));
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
            if (asked) reportError(toQString(downloadFailureText(scheduleAddress, 0, {}, problem)));
            return;
        }
        proxy = *fields;
    }
    scheduleCheck.lastCheck = utcDate(session().zoneOffset).isoText();
    disconnect(scheduleChecker, &ScheduleChecker::finished, this, nullptr);
    connect(scheduleChecker, &ScheduleChecker::finished, this,
            guarded([this, asked](const ScheduleCheckResult &r) { onScheduleChecked(r, asked); }));
    scheduleChecker->start(toQString(scheduleAddress), scheduleCheck, proxy,
                           programDir() + std::string(kDownloadFile));
}

void MainWindow::onScheduleChecked(const ScheduleCheckResult &result, bool asked) {
    switch (result.outcome) {
        case ScheduleCheckOutcome::Unchanged:
            if (asked) showMessage(toQString(scheduleUpToDateText(scheduleAddress)));
            return;
        case ScheduleCheckOutcome::Failed:
            // A check of its own accord stays quiet: it tries again tomorrow.
            if (asked) reportError(result.error);
            return;
        case ScheduleCheckOutcome::Changed:
            break;
    }
    if (importGuard || !confirmDialog || !databasePrefsDialog) {
        scheduleChecker->discardSchedule();
        return;
    }
    confirmDialog->questionLabel->setText(toQString(newScheduleQuestion(scheduleAddress)));
    confirmDialog->okButton->show();
    confirmDialog->noButton->show();
    confirmDialog->cancelButton->hide();
    const int answer = confirmDialog->exec();
    confirmDialog->cancelButton->show();
    if (answer != mrOk) {
        scheduleChecker->discardSchedule();
        return;
    }

    // The file is kept as "From Web" keeps it, and the preferences open with
    // it, ready for "Done".
    const std::string path = programDir() + std::string(kDownloadFile);
    scheduleChecker->keepSchedule();
    databasePrefsDialog->setLastDownload({path, scheduleAddress, result.lastModified, result.etag});
    pendingSchedule = path;
    runDatabasePreferences();
}

}  // namespace ondalis
