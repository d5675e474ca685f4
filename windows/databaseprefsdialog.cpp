#include "databaseprefsdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cstring>
#include <exception>

#include "anchors.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "download/schedulebody.h"
#include "downloadsetupdialog.h"
#include "errorreport.h"
#include "filedialogclicks.h"
#include "formplace.h"
#include "handler.h"
#include "httpdownload.h"
#include "latin1.h"
#include "modalresult.h"
#include "settings/dbprefs.h"
#include "updown.h"
#include "windowshortdate.h"

namespace ondalis {

QString lastUpdateCaption(const QString &path) {
    return toQString(lastUpdateText(toLatin1(path), [](const std::tm &t) {
        return windowShortDate(CivilDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
    }));
}

namespace {

QPushButton *button(QWidget *parent, const char *name, const char *caption, QRect at) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    // Keeps Enter on Done, the default button, whichever button has the focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DatabasePrefsDialog::DatabasePrefsDialog(double zoneoffset, QWidget *parent) : QDialog(parent) {
    setObjectName("prefer");
    setWindowTitle("Database Preferences");
    resize(682, 142 + kSeasonRowHeight);
    setFont(QFont("MS Sans Serif"));

    databaseLabel = new QLabel("Database", this);
    databaseLabel->setObjectName("Label3");
    databaseLabel->move(10, 10);
    databaseEdit = new QLineEdit(this);
    databaseEdit->setObjectName("Edit2");
    databaseEdit->setGeometry(11, 39, 277, 24);
    databaseEdit->installEventFilter(this);
    browseButton = button(this, "Button1", "Browse", {294, 10, 72, 31});
    fromWebButton = button(this, "Button3", "From Web", {294, 48, 72, 31});
    lastUpdateLabel = new QLabel(this);
    lastUpdateLabel->setObjectName("Label2");
    lastUpdateLabel->setGeometry(10, 69, 278, 16);
    downloadProgressBar = new QProgressBar(this);
    downloadProgressBar->setObjectName("ProgressBar1");
    downloadProgressBar->setGeometry(10, 87, 278, 10);
    downloadProgressBar->setTextVisible(false);
    downloadProgressBar->hide();

    doneButton = button(this, "BitBtn1", "Done", {10, 101, 92, 31});
    doneButton->setDefault(true);
    cancelButton = button(this, "Button2", "Cancel", {110, 101, 92, 31});
    tcpSetupButton = button(this, "Button4", "TCP Setup", {209, 101, 93, 31});

    previewMemo = new QPlainTextEdit(this);
    previewMemo->setObjectName("Memo1");
    previewMemo->setGeometry(384, 10, 288, 109);
    previewMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    previewMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAnchors(previewMemo, kAnchorAll);

    timeShiftLabel = new QLabel("Time shift", this);
    timeShiftLabel->setObjectName("Label1");
    timeShiftLabel->move(10, 10);
    timeShiftLabel->hide();
    timeShiftEdit = new QLineEdit("0", this);
    timeShiftEdit->setObjectName("Edit1");
    timeShiftEdit->setGeometry(10, 33, 40, 24);
    timeShiftEdit->hide();
    timeShiftUpDown = new UpDown(this);
    timeShiftUpDown->setObjectName("UpDown1");
    timeShiftUpDown->setGeometry(50, 30, 20, 25);
    timeShiftUpDown->minimum = kTimeShiftMin;
    timeShiftUpDown->maximum = kTimeShiftMax;
    timeShiftUpDown->onChanging = [this](bool &allow) { stepTimeShift(allow); };
    timeShiftUpDown->hide();

    seasonLabel = new QLabel(this);
    seasonLabel->setObjectName("Label4");
    seasonLabel->setGeometry(10, 140, 190, 32);
    seasonLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    useCurrentSeasonButton = button(this, "Button5", "Use current season", {209, 140, 160, 31});
    scheduleCheckBox = new QCheckBox("Check for new schedule once a day", this);
    scheduleCheckBox->setObjectName("CheckBox1");
    scheduleCheckBox->setGeometry(10, 178, 359, 21);
    showChangesBox = new QCheckBox("Show what an import changes first", this);
    showChangesBox->setObjectName("ShowChanges1");
    showChangesBox->setGeometry(384, 178, 288, 21);

    openDialog = new QFileDialog(this);
    openDialog->setObjectName("OpenDialog1");
    openDialog->setOption(QFileDialog::DontUseNativeDialog);
    openDialog->setOption(QFileDialog::HideNameFilterDetails);
    openDialog->setFileMode(QFileDialog::ExistingFile);
    // Schedules are .csv files: their filter first, the other two kept.
    openDialog->setNameFilters({"Csv (.csv) (*.csv)", "Text (.txt) (*.txt)", "All (*.*) (*)"});
    passClicksPastCompletions(openDialog);

    download = new HttpDownload(this);
    download->setObjectName("IdHTTP1");
    tlsConfiguration = QSslConfiguration::defaultConfiguration();
    connect(download, &HttpDownload::progress, this,
            [this](qint64 received, qint64 total) { showDownloadProgress(received, total); });
    connect(download, &HttpDownload::finished, this,
            guarded([this](const HttpDownloadResult &r) { finishDownload(r); }));

    connect(doneButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(browseButton, &QPushButton::clicked, this, handler([this] { browseSchedule(); }));
    connect(fromWebButton, &QPushButton::clicked, this, handler([this] { toggleDownload(); }));
    connect(tcpSetupButton, &QPushButton::clicked, this, handler([this] { openDownloadSetup(); }));
    connect(useCurrentSeasonButton, &QPushButton::clicked, this,
            handler([this] { useCurrentSeason(); }));

    showZoneOffset(zoneoffset);
}

DatabasePrefsDialog::~DatabasePrefsDialog() {
    download->disconnect(this);
}

void DatabasePrefsDialog::showZoneOffset(double zoneoffset) {
    timeShiftEdit->setText(toQString(zoneOffsetText(zoneoffset)));
}

void DatabasePrefsDialog::onShown() {
    // Read again at each showing, so the caption follows a file updated since the last one.
    lastUpdateLabel->setText(lastUpdateCaption(toQString(programDir() + "dbase.lst")));
    previewMemo->clear();
}

void DatabasePrefsDialog::fill(double zoneoffset, const std::string &pendingschedule) {
    timeShiftEdit->setText(toQString(zoneOffsetText(zoneoffset)));
    databaseEdit->setText(toQString(pendingschedule));
}

std::string DatabasePrefsDialog::databaseField() const {
    return cutToShortText(toLatin1(databaseEdit->text()));
}

double DatabasePrefsDialog::timeShift() const {
    // Takes the number from the text of the edit, not from the up-down control, so a typed value
    // counts as well.
    return textToReal(cutToShortText(toLatin1(timeShiftEdit->text())));
}

void DatabasePrefsDialog::setDownloadSetup(DownloadSetupDialog *window) {
    downloadSetup_ = window;
}

// Looks for a setup window in a fixed order: the one handed in, then the latest one in existence,
// then one of its own. That last one is created at the first need, reused afterwards and owned by
// this dialog, so the result is never null.
DownloadSetupDialog *DatabasePrefsDialog::downloadSetup() {
    if (downloadSetup_) return downloadSetup_;
    if (DownloadSetupDialog *latest = latestDownloadSetup()) return latest;
    if (!ownDownloadSetup_) ownDownloadSetup_ = new DownloadSetupDialog(this);
    return ownDownloadSetup_;
}

void DatabasePrefsDialog::onScheduleAddress(std::function<void(const std::string &)> sink) {
    scheduleAddressSink_ = std::move(sink);
}

// ---- seasons ----------------------------------------------------------------------

void DatabasePrefsDialog::showSeasons(const std::string &databaseSeason, const Season &current) {
    // Remembered for useCurrentSeason(), which puts this season into the address; call
    // showSeasons() before the button can be used.
    current_ = current;
    seasonLabel->setText(toQString(seasonsText(databaseSeason, current)));
}

void DatabasePrefsDialog::useCurrentSeason() {
    DownloadSetupDialog *setup = downloadSetup();
    const std::string address = toLatin1(setup->urlEdit->text());
    const auto renamed = withSeason(address, current_);
    if (!renamed) {
        showMessage(toQString("The schedule address names no season (such as b25): " + address));
        return;
    }
    if (!addressBeforeSeason_) addressBeforeSeason_ = setup->urlEdit->text();
    setup->urlEdit->setText(toQString(*renamed));
}

// ---- Browse -----------------------------------------------------------------------

void DatabasePrefsDialog::browseSchedule() {
    // Set at each use, so the dialog opens in the working directory and not where it was last
    // left.
    openDialog->setDirectory(QDir::currentPath());
    if (openDialog->exec() != QDialog::Accepted) return;
    const QStringList chosen = openDialog->selectedFiles();
    if (chosen.isEmpty()) return;
    // The field holds the name's bytes as the file system has them, like every
    // other file name the program keeps.
    const QByteArray name = QFile::encodeName(chosen.first());
    // One character per byte, so that databaseField() gets the same bytes back: an accented letter
    // stored as two bytes shows as two characters here.
    databaseEdit->setText(QString::fromLatin1(name));
    // Read through databaseField(), so the preview shows the file under the very name the caller
    // will get.
    const PreviewText preview = readPreview(databaseField());
    showPreview(preview.text);
}

void DatabasePrefsDialog::showPreview(const std::string &text) {
    std::string_view shown(text);
    // A download can be far larger than the memo needs; only the start is shown, and the cut may
    // fall inside a line.
    if (shown.size() > kMaxPreviewBytes) shown = shown.substr(0, kMaxPreviewBytes);
    QString lines;
    lines.reserve(qsizetype(shown.size()));
    bool first = true;
    for (const std::string &line : splitLines(shown)) {
        // The break goes before each line but the first, so the memo gets no extra empty line at
        // the end.
        if (!first) lines += '\n';
        lines += toQString(line);
        first = false;
    }
    previewMemo->setPlainText(lines);
}

// ---- TCP Setup --------------------------------------------------------------------

void DatabasePrefsDialog::openDownloadSetup() {
    DownloadSetupDialog *setup = downloadSetup();
    // Any other result leaves the stored address as it was and does not call the listener.
    if (setup->exec() != mrOk) return;
    scheduleAddress_ = cutToShortText(toLatin1(setup->urlEdit->text()));
    if (scheduleAddressSink_) scheduleAddressSink_(scheduleAddress_);
}

// ---- time shift -------------------------------------------------------------------

void DatabasePrefsDialog::stepTimeShift(bool &) {
    // The new text is worked out from the control's position and the text now in the edit, so a
    // step takes account of a typed value.
    timeShiftEdit->setText(
        toQString(timeShiftStep(timeShiftUpDown->position(), toLatin1(timeShiftEdit->text()))));
}

// ---- From Web ---------------------------------------------------------------------

bool DatabasePrefsDialog::downloading() const {
    return download->running();
}

void DatabasePrefsDialog::toggleDownload() {
    // The same button starts and stops; setDownloading() changes its caption to match.
    if (downloading())
        cancelDownload();
    else
        startDownload();
}

// The common end of a failed download, used both before a request is sent and after one has
// finished. Listeners hear of the failure last, when the field is already restored.
void DatabasePrefsDialog::reportFailure(const QString &text) {
    // "Wait" goes: "Done" would take it for the file to convert.
    databaseEdit->setText(fieldBefore_);
    reportError(text);
    emit downloadFinished(false);
}

void DatabasePrefsDialog::startDownload() {
    DownloadSetupDialog *setup = downloadSetup();
    fieldBefore_ = databaseEdit->text();
    databaseEdit->setText("Wait");

    HttpDownloadRequest request;
    request.address = setup->urlEdit->text().trimmed();
    url_ = request.address;
    std::string problem;
    const auto proxy = parseProxySettings(
        toLatin1(setup->proxyHostEdit->text()), toLatin1(setup->proxyPortEdit->text()),
        toLatin1(setup->userNameEdit->text()), toLatin1(setup->passwordEdit->text()), &problem);
    if (!proxy) {
        reportFailure(toQString(downloadFailureText(toLatin1(url_), 0, {}, problem)));
        return;
    }
    request.proxy = *proxy;
    request.path = programDir() + std::string(kDownloadFile);
    request.tls = tlsConfiguration;
    request.check = downloadedScheduleProblem;
    // An address that cannot be downloaded ends at once, as a failure.
    if (download->start(std::move(request))) setDownloading(true);
}

void DatabasePrefsDialog::showDownloadProgress(qint64 received, qint64 total) {
    if (total > 0) {
        downloadProgressBar->setRange(0, 1000);
        // Scaled to 1000 steps because byte counts may not fit the bar's int range: 300000 of
        // 1200000 bytes gives 250. The min keeps the bar at its end if more arrives than was
        // announced.
        downloadProgressBar->setValue(int(std::min<qint64>(received, total) * 1000 / total));
    } else {
        downloadProgressBar->setRange(0, 0);  // size unknown: a busy bar
    }
}

void DatabasePrefsDialog::cancelDownload() {
    download->cancel();
}

void DatabasePrefsDialog::setDownloading(bool on) {
    fromWebButton->setText(on ? "Stop" : "From Web");
    // Cancel and the Stop button are left enabled, so the user can still end the download. Done is
    // blocked because the field holds "Wait" for now.
    for (QWidget *w : {static_cast<QWidget *>(databaseEdit), static_cast<QWidget *>(browseButton),
                       static_cast<QWidget *>(doneButton), static_cast<QWidget *>(tcpSetupButton)})
        w->setEnabled(!on);
    // An empty range shows a busy bar until the first progress report brings a total.
    downloadProgressBar->setRange(0, 0);
    downloadProgressBar->setVisible(on);
}

void DatabasePrefsDialog::finishDownload(const HttpDownloadResult &result) {
    setDownloading(false);
    switch (result.end) {
        case HttpDownloadResult::Cancelled:
            databaseEdit->setText(fieldBefore_);
            emit downloadFinished(false);
            return;
        case HttpDownloadResult::Failed:
            reportFailure(result.error);
            return;
        case HttpDownloadResult::NoBody:
            reportFailure(toQString(downloadFailureText(toLatin1(url_), 0, {},
                                                        "HTTP " + std::to_string(result.status))));
            return;
        case HttpDownloadResult::Body:
            break;
    }
    const std::string path = programDir() + std::string(kDownloadFile);
    try {
        download->keep();
    } catch (const IoError &e) {
        reportFailure(toQString(downloadFailureText(toLatin1(url_), 0, {}, e.what())));
        return;
    }
    showPreview(readPreview(path).text);
    databaseEdit->setText(toQString(path));
    lastDownload_ = Download{path, toLatin1(url_), result.lastModified, result.etag};
    emit downloadFinished(true);
}

// ---- showing and closing ------------------------------------------------------------

void DatabasePrefsDialog::done(int result) {
    cancelDownload();
    if (addressBeforeSeason_) {
        DownloadSetupDialog *setup = downloadSetup();
        if (result == mrOk) {
            scheduleAddress_ = cutToShortText(toLatin1(setup->urlEdit->text()));
            if (scheduleAddressSink_) scheduleAddressSink_(scheduleAddress_);
        } else {
            setup->urlEdit->setText(*addressBeforeSeason_);
        }
        addressBeforeSeason_.reset();
    }
    QDialog::done(result);
}

void DatabasePrefsDialog::reject() {
    done(mrCancel);
}

void DatabasePrefsDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreOnMainWindow(this);
    onShown();
}

bool DatabasePrefsDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == databaseEdit && event->type() == QEvent::MouseButtonDblClick) {
        // This call is not wrapped in handler(), and an exception must not escape into Qt's event
        // delivery, so it is caught and reported here.
        try {
            browseSchedule();
        } catch (const std::exception &e) {
            reportError(e);
        }
        // Consumes the double click, so the field does not also select a word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ondalis
