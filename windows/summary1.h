// Tsummary: the summary window. It shows the main window's query settings for
// three seconds after the main window shows it, on top of the other windows.
#pragma once

#include <QDialog>
#include <functional>

#include "summarytext.h"

class QLabel;
class QTimer;

class Tsummary : public QDialog {
    Q_OBJECT
  public:
    explicit Tsummary(QWidget *parent = nullptr);

    // Where the texts come from: the main window's query controls, read at
    // every activation. Without a source the labels keep their texts.
    void setsource(std::function<SummaryInput()> source) { source_ = std::move(source); }

    QLabel *Label1;  // Time
    QLabel *Label2;  // Language
    QLabel *Label3;  // ITU
    QLabel *Label4;  // Class
    QLabel *Label5;  // Most probable
    QLabel *Label8;  // Name
    QLabel *Label6;  // Band
    QLabel *Label7;  // Locked
    QTimer *Timer1;

    void FormActivate();
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

  private:
    std::function<SummaryInput()> source_;
};
