// The Dbase Preferences command: the preferences window names a schedule file,
// the core converts it into dbase.lst, and the program closes itself 5 seconds
// after telling the user to restart. Its roads in: the two menu items, a file
// dropped on the window, and a query that finds no database.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <exception>

#include "errorreport.h"
#include "forms.h"
#include "import.h"
#include "latin1.h"
#include "main1.h"
#include "modalresult.h"
#include "pref.h"
#include "routines2.h"
#include "stationdb.h"
#include "waitmess1.h"

void TMainFormTN::Preferences1Click() {
    // 1. - 3.
    log.logImportStart();
    if (importGuard) {
        log.logImportUpdating();
        return;
    }
    log.logImportConverting();
    if (!prefer) return;

    // 4. - 6. The window, guarded while it is open. Cancelling converts nothing
    // and gives the command back.
    prefer->fill(zoneOffset, pendingSchedule);
    importGuard = true;
    if (prefer->exec() != mrOk) {
        importGuard = false;
        return;
    }

    // 7. - 8.
    zoneOffset = prefer->timeshift();
    databaseName = prefer->databasefield();

    // 9. The station database is opened and closed inside each command: none
    // is open here.

    // 10. The wait window, painted before the conversion holds the windows; no
    // close box while it runs.
    if (Waitmess) Waitmess->show();
    setsystemmenu(false);
    QCoreApplication::processEvents();

    // 11. - 14. The conversion into a temporary file that replaces dbase.lst only
    // when it succeeded; the database is checked by opening it afterwards.
    ImportResult result;
    try {
        result = importschedule(databaseName, log, programdir());
    } catch (...) {
        // The schedule file cannot be read: nothing was converted. The window is
        // usable again, the command can run again, and the error is reported.
        if (Waitmess) Waitmess->hide();
        setsystemmenu(true);
        importGuard = false;
        throw;
    }
    if (!result.ok) showmessage(toQString(result.message));
    databaseName = programdir() + std::string(kDatabaseName);

    // 15. - 18.
    setsystemmenu(true);
    Edit5->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(programdir())));
    pendingSchedule.clear();

    // 19. - 20. The program ends 5 seconds from now; until then the guard holds.
    if (Waitmess) Waitmess->Label1->setText(QStringLiteral("Restart the program"));
    Timer2->start();
}

void TMainFormTN::WMDropFiles(const std::string &path) {
    // The path as the file system has it: upper-casing it would name another file.
    pendingSchedule = cut255(path);
    databaseName = pendingSchedule;
    Preferences1Click();
}

void TMainFormTN::setsystemmenu(bool on) {
    systemmenu_ = on;
    applywindowflags();
}

namespace {
// The first local file of a drop, as the file system names it; empty when the
// drop holds none.
QString firstlocalfile(const QMimeData *mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}
}  // namespace

bool TMainFormTN::dragenter(QDragMoveEvent *event) {
    if (firstlocalfile(event->mimeData()).isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

bool TMainFormTN::drop(QDropEvent *event) {
    const QString file = firstlocalfile(event->mimeData());
    if (file.isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop is finished first: the command runs a modal window, which must
    // not hold the dragging program.
    const std::string path = QFile::encodeName(file).toStdString();
    QTimer::singleShot(0, this, [this, path] {
        try {
            WMDropFiles(path);
        } catch (const std::exception &e) {
            reporterror(e);
        }
    });
    return true;
}

void TMainFormTN::dragEnterEvent(QDragEnterEvent *event) {
    if (!dragenter(event)) QWidget::dragEnterEvent(event);
}

void TMainFormTN::dropEvent(QDropEvent *event) {
    if (!drop(event)) QWidget::dropEvent(event);
}
