// TWaitmess: the frameless "Please wait" window of the schedule import.
#pragma once

#include <QDialog>

class QLabel;

class ImportWaitWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ImportWaitWindow(QWidget *parent = nullptr);

    QLabel *messageLabel;

  protected:
    void showEvent(QShowEvent *event) override;
};
