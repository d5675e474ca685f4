// Tprefer: "Database Preferences", the dialog of the import. The import fills
// the database field Edit2 before showing it and, after "Done" (mrOk), converts
// the file it names; Edit1 holds the zone offset as text. "Cancel" and the
// frame give mrCancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tprefer : public QDialog {
    Q_OBJECT
  public:
    // zoneoffset: local time minus UTC in hours, shown in the time-shift field.
    explicit Tprefer(double zoneoffset = 0.0, QWidget *parent = nullptr);

    QLabel *Label3;         // "Database"
    QLineEdit *Edit2;       // database field: the schedule file to convert
    QLabel *Label2;         // last update of the station database
    QPushButton *BitBtn1;   // "Done"
    QPushButton *Button2;   // "Cancel"
    QPlainTextEdit *Memo1;  // preview of the schedule text
    QLabel *Label1;         // "Time shift", hidden
    QLineEdit *Edit1;       // time-shift field, hidden

    void FormCreate(double zoneoffset);
    void FormActivate();

    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
};

// The time-shift field's text of a zone offset: general format, the locale's
// decimal mark (5.5 or 5,5; 1 without decimals).
QString zoneoffsettext(double zoneoffset);
// "Last update: " + date and time of the file, or "No file" when it is missing.
QString lastupdatetext(const QString &path);
