#include "importflow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <utility>

#include "base/programdir.h"
#include "base/textroutines.h"
#include "calendar/season.h"
#include "confirmdialog.h"
#include "databaseprefsdialog.h"
#include "errorreport.h"
#include "latin1.h"
#include "modalresult.h"
#include "programwindows.h"
#include "query/querysession.h"
#include "schedulediffdialog.h"
#include "schedulewatch.h"
#include "station/import.h"
#include "station/schedulediff.h"
#include "station/schedulefile.h"
#include "station/stationdb.h"
#include "waitwindow.h"

namespace ondalis {

namespace {
// Holds the windows while a conversion runs. Unless the conversion finished,
// leaving the scope gives them back through release.
class ImportBusy {
  public:
    explicit ImportBusy(std::function<void()> release) : release_(std::move(release)) {}
    ~ImportBusy() {
        if (release_) release_();
    }
    ImportBusy(const ImportBusy &) = delete;
    ImportBusy &operator=(const ImportBusy &) = delete;
    void finished() { release_ = nullptr; }

  private:
    std::function<void()> release_;
};

// Asks with the confirmation window, without its "Cancel": true for "Ok".
bool confirmed(const std::string &question) {
    if (!confirmDialog) return false;
    confirmDialog->questionLabel->setText(toQString(question));
    confirmDialog->okButton->show();
    confirmDialog->noButton->show();
    confirmDialog->cancelButton->hide();
    const int answer = confirmDialog->exec();
    confirmDialog->cancelButton->show();
    return answer == mrOk;
}
}  // namespace

ImportFlow::ImportFlow(Hooks hooks, QuerySession &session, ScheduleWatch &watch, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)), session_(session), watch_(watch) {
    closeTimer = new QTimer(this);
    closeTimer->setObjectName(QStringLiteral("Timer2"));
    closeTimer->setInterval(5000);
    connect(closeTimer, &QTimer::timeout, this, guarded([this] { hooks_.closeProgram(); }));
}

void ImportFlow::run() {
    // Every run is logged; while an import is under way a second run only logs
    // "Updating".
    session_.log.logImportStart();
    if (guard_) {
        session_.log.logImportUpdating();
        return;
    }
    session_.log.logImportConverting();
    if (!databasePrefsDialog) return;

    // The window, guarded while it is open. Cancelling converts nothing
    // and gives the command back.
    databasePrefsDialog->fill(session_.zoneOffset, pendingSchedule);
    databasePrefsDialog->showSeasons(watch_.databaseSeason, Season::of(hooks_.today()));
    databasePrefsDialog->scheduleCheckBox->setChecked(watch_.check.enabled);
    databasePrefsDialog->showChangesBox->setChecked(showChanges);
    guard_ = true;
    const int answer = databasePrefsDialog->exec();
    // The new-schedule check is a switch of its own: it holds however the
    // window closes.
    const bool checkTurnedOn =
        !watch_.check.enabled && databasePrefsDialog->scheduleCheckBox->isChecked();
    watch_.check.enabled = databasePrefsDialog->scheduleCheckBox->isChecked();
    showChanges = databasePrefsDialog->showChangesBox->isChecked();
    if (answer != mrOk) {
        guard_ = false;
        if (checkTurnedOn) QTimer::singleShot(0, this, guarded([this] { watch_.checkIfDue(); }));
        return;
    }

    // The time shift and the schedule file that the window names.
    session_.zoneOffset = databasePrefsDialog->timeShift();
    databaseName = databasePrefsDialog->databaseField();

    // What the import would change, when the user asked to see it first; the
    // question about a database that would shrink is part of it. Cancel
    // converts nothing.
    ImportOptions options;
    if (showChanges && scheduleDiffDialog && checkScheduleFile(databaseName).isSchedule) {
        scheduleDiffDialog->showPreview(
            previewImport(databaseName, programDir() + std::string(kDatabaseName), session_.log));
        if (scheduleDiffDialog->exec() != mrOk) {
            guard_ = false;
            databaseName = programDir() + std::string(kDatabaseName);
            return;
        }
        options.allowShrink = true;
    }

    // The station database is opened and closed inside each command: none
    // is open here.

    // The wait window, painted before the conversion holds the windows; no
    // close box while it runs.
    if (importWaitWindow) importWaitWindow->show();
    hooks_.setCloseBox(false);
    QCoreApplication::processEvents();

    // The conversion into a temporary file that replaces dbase.lst only
    // when it succeeded; the database is checked by opening it afterwards.
    // A schedule file that cannot be read converts nothing: the window is usable
    // again, the command can run again, and the error is reported. So with a
    // file that is no schedule file, which needs no restart either.
    ImportResult result;
    {
        ImportBusy busy([this] {
            if (importWaitWindow) importWaitWindow->hide();
            hooks_.setCloseBox(true);
            guard_ = false;
        });
        result = importSchedule(databaseName, session_.log, programDir(), options);
        // A database that would shrink to fewer than half its records is
        // replaced only when the user says so.
        if (result.shrinkRefused && confirmed(shrinkQuestion(result)))
            result =
                importSchedule(databaseName, session_.log, programDir(), {.allowShrink = true});
        if (!result.refused()) busy.finished();
    }
    if (result.refused()) {
        databaseName = programDir() + std::string(kDatabaseName);
        if (result.notSchedule) showMessage(toQString(result.message));
        return;
    }
    if (result.cutLastLine)
        showMessage(toQString(cutLastLineMessage(databaseName, result.cutLineText)));
    if (!result.ok) {
        showMessage(toQString(result.message));
    } else {
        // The season of the new database, from the schedule's name or the
        // address it was downloaded from; a download's validators serve the
        // next new-schedule check.
        const auto &download = databasePrefsDialog->lastDownload();
        const bool downloaded = download && download->path == databaseName;
        watch_.databaseSeason =
            importedSeasonTag(databaseName, downloaded ? download->address : "");
        if (downloaded) rememberDownload(watch_.check, download->lastModified, download->etag);
    }
    databaseName = programDir() + std::string(kDatabaseName);

    // The window usable again, both limits "0", the program directory current
    // and no pending schedule.
    hooks_.setCloseBox(true);
    hooks_.showConverted();
    QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(programDir())));
    pendingSchedule.clear();

    // The program ends 5 seconds from now; until then the guard holds.
    if (importWaitWindow)
        importWaitWindow->messageLabel->setText(QStringLiteral("Restart the program"));
    closeTimer->start();
}

void ImportFlow::importDroppedFile(const std::string &path) {
    // The path as the file system has it: upper-casing it would name another file.
    pendingSchedule = cutToShortText(path);
    databaseName = pendingSchedule;
    run();
}

void ImportFlow::importKeptSchedule(const std::string &path) {
    pendingSchedule = path;
    run();
}

namespace {
// The first local file of a drop, as the file system names it; empty when the
// drop holds none.
QString firstLocalFile(const QMimeData *mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}
}  // namespace

bool ImportFlow::acceptFileDrag(QDragMoveEvent *event) {
    if (firstLocalFile(event->mimeData()).isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

bool ImportFlow::takeFileDrop(QDropEvent *event) {
    const QString file = firstLocalFile(event->mimeData());
    if (file.isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop is finished first: the command runs a modal window, which must
    // not hold the dragging program.
    const std::string path = QFile::encodeName(file).toStdString();
    QTimer::singleShot(0, this, [this, path] {
        try {
            importDroppedFile(path);
        } catch (const std::exception &e) {
            reportError(e);
        }
    });
    return true;
}

}  // namespace ondalis
