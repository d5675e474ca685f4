// SummaryWindow: the summary window. It shows the main window's query settings for
// three seconds after the main window shows it, on top of the other windows.
#pragma once

#include <QDialog>
#include <functional>

#include "query/summarytext.h"

class QLabel;
class QTimer;

namespace ondalis {

class SummaryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SummaryWindow(QWidget *parent = nullptr);

    // Where the texts come from: the main window's query controls, read at
    // every activation. Without a source the labels keep their texts.
    void setSource(std::function<SummaryInput()> source) { source_ = std::move(source); }

    QLabel *timeLabel;          // Time
    QLabel *languageLabel;      // Language
    QLabel *ituLabel;           // ITU
    QLabel *classLabel;         // Class
    QLabel *mostProbableLabel;  // Most probable
    QLabel *nameLabel;          // Name
    QLabel *bandLabel;          // Band
    QLabel *lockedLabel;        // Locked
    QTimer *hideTimer;

    void onActivated();
    void hideOnTimeout();

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

  private:
    std::function<SummaryInput()> source_;
};

}  // namespace ondalis
