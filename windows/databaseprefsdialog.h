// DatabasePrefsDialog: "Database Preferences", the dialog of the Dbase Preferences command.
// The user names the schedule file to convert: typed, picked with "Browse" (or a
// double click on the field) or downloaded with "From Web"; the preview shows
// its text and a label when the station database was last written.
//
// What the import does with it:
//   dialog->fill(zoneOffset, pendingSchedule);    // time shift and database field
//   if (dialog->exec() == mrOk) {                 // "Done"; Cancel and the frame: mrCancel
//       zoneOffset = dialog->timeShift();          // textToReal of the time-shift field
//       databaseName = dialog->databaseField();    // the database field as Latin-1
//       ...convert databaseName...
//   }
// "TCP Setup" opens the DB Setup window (setDownloadSetup(), else the latest one
// created); when it closes with "Done" its URL field becomes the schedule
// address, handed to the function given to onScheduleAddress().
//
// The download runs in the background: the windows stay responsive, the
// progress shows under the database field, "From Web" reads "Stop" and cancels,
// and closing the window cancels too. HttpDownload makes it: the body goes to
// a temporary file as it comes (each line ended by CR LF) and is refused beyond
// kMaxDownloadBytes. A failure (a body that is not a schedule file included) is
// reported in a message box with its reason; the database field gets back its
// earlier text and Taludbase.csv stays as it was. A download that succeeds
// takes the place of program directory + "Taludbase.csv", shows in the preview
// and puts that path into the field.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSslConfiguration>
#include <functional>
#include <optional>
#include <string>

#include "calendar/season.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ondalis {

class UpDown;
class DownloadSetupDialog;
class HttpDownload;
struct HttpDownloadResult;

// The height of the row of the seasons and the new-schedule check, below the
// original 682 x 142 area.
inline constexpr int kSeasonRowHeight = 64;

class DatabasePrefsDialog : public QDialog {
    Q_OBJECT
  public:
    // zoneoffset: local time minus UTC in hours, shown in the time-shift field.
    explicit DatabasePrefsDialog(double zoneoffset = 0.0, QWidget *parent = nullptr);
    ~DatabasePrefsDialog() override;

    QLabel *databaseLabel;        // "Database"
    QLineEdit *databaseEdit;      // database field: the schedule file to convert
    QPushButton *browseButton;    // "Browse"
    QPushButton *fromWebButton;   // "From Web" ("Stop" while downloading)
    QLabel *lastUpdateLabel;      // last update of the station database
    QPushButton *doneButton;      // "Done": mrOk
    QPushButton *cancelButton;    // "Cancel": mrCancel
    QPushButton *tcpSetupButton;  // "TCP Setup"
    QPlainTextEdit *previewMemo;  // preview of the schedule text
    QLabel *timeShiftLabel;       // "Time shift", hidden
    QLineEdit *timeShiftEdit;     // time-shift field: the zone offset as text, hidden
    UpDown *timeShiftUpDown;      // steps the whole hours of the time shift, hidden
    QFileDialog *openDialog;      // Browse
    HttpDownload *download;       // download
    // The TLS settings of an https download: the system's trusted authorities
    // unless changed. Certificates are always verified; a download whose
    // certificate fails is never retried without verification.
    QSslConfiguration tlsConfiguration;
    QProgressBar *downloadProgressBar;  // download progress, shown while downloading
    // Beyond the original window: the seasons and the new-schedule check.
    QLabel *seasonLabel;                  // the database's season and the current one
    QPushButton *useCurrentSeasonButton;  // "Use current season"
    QCheckBox *scheduleCheckBox;          // "Check for new schedule once a day"
    QCheckBox *showChangesBox;            // "Show what an import changes first"

    // Handlers.
    void showZoneOffset(double zoneoffset);
    void onShown();
    void browseSchedule();     // Browse
    void toggleDownload();     // From Web / Stop
    void openDownloadSetup();  // TCP Setup
    void stepTimeShift(bool &allow);

    // For the import: fills the time-shift field with the zone offset and the
    // database field with the pending schedule file name.
    void fill(double zoneoffset, const std::string &pendingschedule);
    // The database field as Latin-1, first 255 characters.
    std::string databaseField() const;
    // The zone offset read back from the time-shift field (textToReal of its
    // first 255 characters).
    double timeShift() const;

    // The DB Setup window whose fields the download reads.
    void setDownloadSetup(DownloadSetupDialog *window);
    DownloadSetupDialog *downloadSetup();
    // Receives the schedule address when DB Setup closes with "Done".
    void onScheduleAddress(std::function<void(const std::string &)> sink);
    // The last schedule address taken from DB Setup (empty until then).
    const std::string &scheduleAddress() const { return scheduleAddress_; }

    // Shows the season of the database (its tag, empty when unknown) beside
    // the season of today.
    void showSeasons(const std::string &databaseSeason, const Season &current);
    // "Use current season": the season tag of DB Setup's address becomes the
    // current season's (its host and path kept), so that "From Web" fetches
    // the new file; the address goes to the schedule address when this window
    // closes with "Done", and Cancel puts the address back. An address without
    // a season tag is left alone and the user told so.
    void useCurrentSeason();

    // The schedule file the last download saved, with where it came from and
    // its validators (Last-Modified and ETag, as sent): the import keeps the
    // season of that address and the validators for the new-schedule check.
    struct Download {
        std::string path;
        std::string address;
        std::string lastModified;
        std::string etag;
    };
    const std::optional<Download> &lastDownload() const { return lastDownload_; }
    // A schedule fetched elsewhere (the new-schedule check) counts as downloaded.
    void setLastDownload(Download download) { lastDownload_ = std::move(download); }

    bool downloading() const;
    // Stops a running download; the database field gets back its text.
    void cancelDownload();

    void done(int result) override;
    void reject() override;

  signals:
    // A download ended: saved (the file written and named in the field) or not
    // (failed, refused or cancelled).
    void downloadFinished(bool saved);

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void startDownload();
    void showDownloadProgress(qint64 received, qint64 total);
    void finishDownload(const HttpDownloadResult &result);
    void setDownloading(bool on);
    void reportFailure(const QString &text);
    void showPreview(const std::string &text);

    QPointer<DownloadSetupDialog> downloadSetup_;
    QPointer<DownloadSetupDialog> ownDownloadSetup_;
    std::function<void(const std::string &)> scheduleAddressSink_;
    std::string scheduleAddress_;

    QString url_;
    QString fieldBefore_;
    // The DB Setup address as it was when "Use current season" first changed
    // it in this showing of the window; empty while the button was not used.
    std::optional<QString> addressBeforeSeason_;
    std::optional<Download> lastDownload_;
    Season current_ = Season::of(CivilDate());
};

// "Last update: " + date and time of the file, or "No file" when it is missing;
// the date in the user's short date format (ISO 8601 under a locale without dates).
QString lastUpdateCaption(const QString &path);

}  // namespace ondalis
