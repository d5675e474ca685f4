// DownloadSetupDialog: "DB Setup", the download address and proxy settings. The fields
// keep their texts for the whole run and are never written to any file; the
// preferences window reads them for each download. The password field shows
// "*" only. "Done" gives mrOk, the frame (or Esc) mrCancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ondalis {

class DownloadSetupDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DownloadSetupDialog(QWidget *parent = nullptr);

    QLabel *urlLabel;
    QLineEdit *urlEdit;  // URL
    QLabel *proxyHostLabel;
    QLineEdit *proxyHostEdit;  // proxy host
    QLabel *proxyPortLabel;
    QLineEdit *proxyPortEdit;  // proxy port
    QLabel *userNameLabel;
    QLineEdit *userNameEdit;  // proxy user name
    QLabel *passwordLabel;
    QLineEdit *passwordEdit;  // proxy password, shown as "*"
    QLabel *lastUpdateLabel;
    QPushButton *doneButton;  // "Done"

    void reject() override;
};

// The DB Setup window created last that still exists (the one the program
// created at start-up), or nullptr.
DownloadSetupDialog *latestDownloadSetup();

// The built-in download address: the publisher's schedule file.
QString defaultDownloadUrl();

}  // namespace ondalis
