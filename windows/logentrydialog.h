// LogEntryDialog: the small "Log this" window. It shows the entry about to be
// logged (the time heard, the frequency and station, prefilled) and takes the
// SINPO report and notes, the receiver and antenna; "Log" (modal result 1)
// keeps it when every field reads, "Cancel" and the frame give 2.
#pragma once

#include <QDialog>

#include "log/logentry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ondalis {

class LogEntryDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LogEntryDialog(QWidget *parent = nullptr);

    QLineEdit *utcEdit;   // YYYY-MM-DD HH:MM:SS, UTC
    QLineEdit *freqEdit;  // kHz
    QLineEdit *stationEdit;
    QLineEdit *sinpoEdit;
    QLineEdit *notesEdit;
    QLineEdit *receiverEdit;
    QLineEdit *antennaEdit;
    QLabel *detailsLabel;  // language, ITU, target, site and distance
    QLabel *errorLabel;    // why a field does not read
    QPushButton *logButton;
    QPushButton *cancelButton;

    // Fills the fields from the entry; the SINPO report and the notes start
    // empty unless it has them.
    void setEntry(const LogEntry &e);
    // What "Log" kept.
    const LogEntry &entry() const { return entry_; }

    void logClick();

  private:
    LogEntry entry_;
};

}  // namespace ondalis
