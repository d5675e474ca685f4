// Tdbsetup: "DB Setup", the download address and proxy settings. The fields
// keep their texts for the whole run and are never written to any file; the
// preferences window reads them for each download. The password field shows
// "*" only. "Done" gives mrOk, the frame (or Esc) mrCancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tdbsetup : public QDialog {
    Q_OBJECT
  public:
    explicit Tdbsetup(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1;  // URL
    QLabel *Label2;
    QLineEdit *Edit2;  // proxy host
    QLabel *Label3;
    QLineEdit *Edit3;  // proxy port
    QLabel *Label4;
    QLineEdit *Edit4;  // proxy user name
    QLabel *Label5;
    QLineEdit *Edit5;  // proxy password, shown as "*"
    QLabel *Label6;
    QPushButton *Button1;  // "Done"

    void reject() override;
};

// The DB Setup window created last that still exists (the one the program
// created at start-up), or nullptr.
Tdbsetup *latestdbsetup();

// The built-in download address: the publisher's schedule file.
QString defaultdownloadurl();
