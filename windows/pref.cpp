/*
 * Lets the user name the schedule file to import, by browsing to one or by downloading one, and
 * previews its text. Edit2 carries the result: both ways end by writing a file name into it, and
 * databasefield() hands it to the caller. A download runs through signals: startdownload sends the
 * request, downloadread gathers bytes in body_, and downloadended alone clears reply_ and decides
 * between cancelled, too big, failed and saved. The flags cancelled_ and toobig_ tell it why a
 * reply was aborted, so they must be set before abort().
 */
#include "pref.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <cstring>
#include <exception>

#include "anchors.h"
#include "dbprefs.h"
#include "dbsetup1.h"
#include "errorreport.h"
#include "formplace.h"
#include "handler.h"
#include "latin1.h"
#include "modalresult.h"
#include "routines2.h"
#include "updown.h"

QString lastupdatelabel(const QString &path) {
    return toQString(lastupdatetext(toLatin1(path), [](const std::tm &t) {
        // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January
        // 2024.
        const QDate date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        return toLatin1(QLocale::system().toString(date, QLocale::ShortFormat));
    }));
}

namespace {

QPushButton *button(QWidget *parent, const char *name, const char *caption, QRect at) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    // Keeps Enter for the button set as default, BitBtn1, even when another button has the focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Tprefer::Tprefer(double zoneoffset, QWidget *parent) : QDialog(parent) {
    setObjectName("prefer");
    setWindowTitle("Database Preferences");
    resize(682, 142);
    setFont(QFont("MS Sans Serif"));

    Label3 = new QLabel("Database", this);
    Label3->setObjectName("Label3");
    Label3->move(10, 10);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(11, 39, 277, 24);
    // QLineEdit has no double-click signal, so eventFilter() catches the event and opens the file
    // dialog.
    Edit2->installEventFilter(this);
    Button1 = button(this, "Button1", "Browse", {294, 10, 72, 31});
    Button3 = button(this, "Button3", "From Web", {294, 48, 72, 31});
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(10, 69, 278, 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(10, 87, 278, 10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    BitBtn1 = button(this, "BitBtn1", "Done", {10, 101, 92, 31});
    BitBtn1->setDefault(true);
    Button2 = button(this, "Button2", "Cancel", {110, 101, 92, 31});
    Button4 = button(this, "Button4", "TCP Setup", {209, 101, 93, 31});

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(384, 10, 288, 109);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setanchors(Memo1, kAnchorAll);

    // The time-shift controls are hidden but still in use: fill() writes Edit1 and timeshift()
    // reads the number back from it.
    Label1 = new QLabel("Time shift", this);
    Label1->setObjectName("Label1");
    Label1->move(10, 10);
    Label1->hide();
    Edit1 = new QLineEdit("0", this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(10, 33, 40, 24);
    Edit1->hide();
    UpDown1 = new TUpDown(this);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setGeometry(50, 30, 20, 25);
    UpDown1->Min = kTimeShiftMin;
    UpDown1->Max = kTimeShiftMax;
    UpDown1->OnChanging = [this](bool &allow) { UpDown1Changing(allow); };
    UpDown1->hide();

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({"Text (.txt) (*.txt)", "Csv (.csv) (*.csv)", "All (*.*) (*)"});

    IdHTTP1 = new QNetworkAccessManager(this);
    IdHTTP1->setObjectName("IdHTTP1");
    IdHTTP1->setCookieJar(new QNetworkCookieJar(IdHTTP1));

    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Button1, &QPushButton::clicked, this, handler([this] { Edit2DblClick(); }));
    connect(Button3, &QPushButton::clicked, this, handler([this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, handler([this] { Button4Click(); }));

    // Must come after Edit1 is made, as it writes the offset there.
    FormCreate(zoneoffset);
}

Tprefer::~Tprefer() {
    if (reply_) {
        // Disconnecting comes first because abort() emits finished, which would otherwise run
        // downloadended() on a dialog that is being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void Tprefer::FormCreate(double zoneoffset) {
    Edit1->setText(toQString(zoneoffsettext(zoneoffset)));
}

// Runs at each show: the label follows the current state of dbase.lst and the preview of the last
// use is dropped. Edit1 and Edit2 are left alone, so values set by fill() before showing survive.
void Tprefer::FormActivate() {
    Label2->setText(lastupdatelabel(toQString(programdir() + "dbase.lst")));
    Memo1->clear();
}

void Tprefer::fill(double zoneoffset, const std::string &pendingschedule) {
    Edit1->setText(toQString(zoneoffsettext(zoneoffset)));
    Edit2->setText(toQString(pendingschedule));
}

std::string Tprefer::databasefield() const {
    return cut255(toLatin1(Edit2->text()));
}

double Tprefer::timeshift() const {
    return texttoreal(cut255(toLatin1(Edit1->text())));
}

void Tprefer::setdbsetup(Tdbsetup *window) {
    dbsetup_ = window;
}

// Picks the window in a fixed order: the one given to setdbsetup(), then the latest one known to
// latestdbsetup(), then one made here at first need. The own window is kept, so an address typed
// in it is still there when a download starts.
Tdbsetup *Tprefer::dbsetupwindow() {
    if (dbsetup_) return dbsetup_;
    if (Tdbsetup *latest = latestdbsetup()) return latest;
    if (!owndbsetup_) owndbsetup_ = new Tdbsetup(this);
    return owndbsetup_;
}

void Tprefer::onscheduleaddress(std::function<void(const std::string &)> sink) {
    scheduleaddresssink_ = std::move(sink);
}

// ---- Browse -----------------------------------------------------------------------

void Tprefer::Edit2DblClick() {
    OpenDialog1->setDirectory(QDir::currentPath());
    if (OpenDialog1->exec() != QDialog::Accepted) return;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty()) return;
    // The field holds the name's bytes as the file system has them, like every
    // other file name the program keeps.
    const QByteArray name = QFile::encodeName(chosen.first());
    // Latin-1 gives each byte the character of the same number, so databasefield() can turn the
    // text back into bytes. An é in a UTF-8 name is two bytes and therefore shows as two
    // characters.
    Edit2->setText(QString::fromLatin1(name));
    // Reads the name back through databasefield(), so the preview opens the same name the caller
    // will get, after cut255.
    const PreviewText preview = readpreview(databasefield());
    showpreview(preview.text);
}

void Tprefer::showpreview(const std::string &text) {
    std::string_view shown(text);
    // The cut is made before splitting, which bounds the work for a huge file; the last line shown
    // may be broken off in the middle.
    if (shown.size() > kMaxPreviewBytes) shown = shown.substr(0, kMaxPreviewBytes);
    QString lines;
    lines.reserve(qsizetype(shown.size()));
    bool first = true;
    for (const std::string &line : splitlines(shown)) {
        // The break goes before each line but the first, so the preview gets no extra empty line
        // at its end.
        if (!first) lines += '\n';
        lines += toQString(line);
        first = false;
    }
    Memo1->setPlainText(lines);
}

// ---- TCP Setup --------------------------------------------------------------------

void Tprefer::Button4Click() {
    Tdbsetup *setup = dbsetupwindow();
    // On any result but mrOk the stored address stays as it was and the sink is not called.
    if (setup->exec() != mrOk) return;
    scheduleaddress_ = cut255(toLatin1(setup->Edit1->text()));
    if (scheduleaddresssink_) scheduleaddresssink_(scheduleaddress_);
}

// ---- time shift -------------------------------------------------------------------

void Tprefer::UpDown1Changing(bool &) {
    Edit1->setText(toQString(timeshiftstep(UpDown1->Position(), toLatin1(Edit1->text()))));
}

// ---- From Web ---------------------------------------------------------------------

bool Tprefer::downloading() const {
    // reply_ is the one sign of a running download: startdownload() sets it and downloadended()
    // clears it.
    return !reply_.isNull();
}

void Tprefer::Button3Click() {
    // One button starts and stops; setdownloading() changes its caption to match.
    if (downloading())
        canceldownload();
    else
        startdownload();
}

void Tprefer::failed(const QString &text) {
    reporterror(text);
    emit downloadFinished(false);
}

void Tprefer::startdownload() {
    Tdbsetup *setup = dbsetupwindow();
    // Saved before "Wait" replaces it, so that a cancelled download can put the text back.
    fieldbefore_ = Edit2->text();
    Edit2->setText("Wait");

    // The address is taken from the setup window's field as it stands, not from scheduleaddress_,
    // which changes only when that window closes with OK.
    const QString address = setup->Edit1->text().trimmed();
    std::string problem;
    const auto proxy = proxysettings(toLatin1(setup->Edit2->text()), toLatin1(setup->Edit3->text()),
                                     toLatin1(setup->Edit4->text()), {}, &problem);
    // No proxy settings means that the fields were refused; problem then holds the reason for the
    // message.
    if (!proxy) {
        failed(toQString(downloadfailuretext(toLatin1(address), 0, {}, problem)));
        return;
    }
    // Strict parsing refuses an address with illegal characters instead of repairing it. A host
    // name typed without a scheme is parsed as a path, so its host is empty and it is refused
    // below.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        failed(toQString(downloadfailuretext(toLatin1(address), 0, {}, "Not a valid address")));
        return;
    }

    // Credentials and connections of an earlier download are not reused: the
    // proxy fields may have changed since.
    IdHTTP1->clearAccessCache();
    // NoProxy is set outright: it replaces the proxy of an earlier download and keeps an
    // application-wide proxy from being used.
    if (proxy->direct)
        IdHTTP1->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        IdHTTP1->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, toQString(proxy->host),
                                        quint16(proxy->port), setup->Edit4->text(),
                                        setup->Edit5->text()));

    QNetworkRequest request(url);
    request.setRawHeader("Accept", QByteArray(kDownloadAccept.data(), kDownloadAccept.size()));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArray(kDownloadUserAgent.data(), kDownloadUserAgent.size()));
    // The limit is on time without progress, not on the whole transfer. When it runs out Qt aborts
    // the reply with cancelled_ still false, so downloadended() reports a failure.
    request.setTransferTimeout(kDownloadStallMs);

    // What the last download left must go before the new request: an old cancelled_ would make
    // downloadended() throw away a good file, and an old toobig_ would make downloadread() ignore
    // the data.
    body_.clear();
    cancelled_ = false;
    toobig_ = false;
    url_ = address;
    QNetworkReply *reply = IdHTTP1->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Refuses a file by its announced length before the body is fetched. The header may be
        // missing, so downloadread() also counts the bytes that really arrive.
        if (length.isValid() && length.toLongLong() > kMaxDownloadBytes && !toobig_) {
            toobig_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] { downloadread(); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { downloadprogress(received, total); });
    connect(reply, &QNetworkReply::finished, this, handler([this] { downloadended(); }));
    setdownloading(true);
}

void Tprefer::downloadread() {
    if (!reply_ || toobig_) return;
    body_ += reply_->readAll();
    if (body_.size() > kMaxDownloadBytes) {
        // The order matters: abort() can emit finished before it returns, and downloadended() then
        // reads toobig_ and clears reply_. Nothing after the abort may use reply_.
        toobig_ = true;
        body_.clear();
        reply_->abort();
    }
}

void Tprefer::downloadprogress(qint64 received, qint64 total) {
    // The total is -1 when the server gives no length, and 0 would divide by zero.
    if (total > 0) {
        ProgressBar1->setRange(0, 1000);
        // Scaled to thousandths because the bar takes an int, while byte counts are 64-bit: 300000
        // of 1200000 bytes gives 250. The min keeps the bar at its end if more arrives than was
        // announced.
        ProgressBar1->setValue(int(std::min<qint64>(received, total) * 1000 / total));
    } else {
        ProgressBar1->setRange(0, 0);  // size unknown: a busy bar
    }
}

void Tprefer::canceldownload() {
    if (!reply_) return;
    // Set before abort(), whose finished signal leads to downloadended(); without the flag the
    // stop would be reported as an error.
    cancelled_ = true;
    reply_->abort();
}

void Tprefer::setdownloading(bool on) {
    Button3->setText(on ? "Stop" : "From Web");
    // "Done" is locked so that the dialog cannot be accepted while the field reads "Wait";
    // "Cancel" stays usable. Edit2 is disabled too, which also stops its double click from opening
    // the file dialog.
    for (QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(Button4)})
        w->setEnabled(!on);
    // An empty range shows a busy bar until downloadprogress() learns the size.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(on);
}

void Tprefer::downloadended() {
    QNetworkReply *reply = reply_;
    if (!reply) return;
    // Cleared first, so that downloading() is false for whatever runs from here on and a second
    // call returns at once.
    reply_ = nullptr;
    // The reply is still emitting its finished signal, so it must not be deleted on the spot.
    reply->deleteLater();
    setdownloading(false);

    if (cancelled_) {
        body_.clear();
        Edit2->setText(fieldbefore_);
        emit downloadFinished(false);
        return;
    }
    // Picks up bytes that came after the last readyRead; the size is then checked once more, as
    // they can push the body over the limit.
    if (!toobig_) body_ += reply->readAll();
    // Tested before the reply's error, because the abort for size leaves an error of its own that
    // would hide the real reason.
    if (toobig_ || body_.size() > kMaxDownloadBytes) {
        body_.clear();
        failed(toQString(downloadfailuretext(toLatin1(url_), 0, {}, downloadtoobigtext())));
        return;
    }
    // Gives 0 when no HTTP answer came at all, for instance when the connection failed.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        body_.clear();
        const QString phrase =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        failed(toQString(downloadfailuretext(toLatin1(url_), status, toLatin1(phrase),
                                             toLatin1(reply->errorString()))));
        return;
    }

    const std::string text(body_.constData(), std::size_t(body_.size()));
    body_.clear();
    // clear() and squeeze() let go of the buffer, since text now holds its own copy.
    body_.squeeze();
    // Shown before saving, so the text can be seen even if the file cannot be written.
    showpreview(text);
    const std::string path = programdir() + std::string(kDownloadFile);
    try {
        savelines(path, text);
    } catch (const IoError &e) {
        failed(toQString("Cannot write " + path + ": " + std::strerror(e.code)));
        return;
    }
    // The field names the file only after it has been written in full.
    Edit2->setText(toQString(path));
    emit downloadFinished(true);
}

// ---- showing and closing ------------------------------------------------------------

void Tprefer::done(int result) {
    // "Done", "Cancel", Esc and the frame all pass through here, so no download goes on behind a
    // closed dialog. Stopping it also restores the text that "Wait" had replaced.
    canceldownload();
    QDialog::done(result);
}

void Tprefer::reject() {
    done(mrCancel);
}

void Tprefer::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreonmainform(this);
    FormActivate();
}

bool Tprefer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Edit2 && event->type() == QEvent::MouseButtonDblClick) {
        // This call comes from Qt's event delivery, not through handler(), so exceptions are
        // caught here; Qt does not support them passing through its event loop.
        try {
            Edit2DblClick();
        } catch (const std::exception &e) {
            reporterror(e);
        }
        // The event is used up, so the line edit does not also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
