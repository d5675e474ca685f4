// TWaitmess: the frameless "Please wait" window of the schedule import.
#pragma once

#include <QDialog>

class QLabel;

class TWaitmess : public QDialog {
    Q_OBJECT
  public:
    explicit TWaitmess(QWidget *parent = nullptr);

    QLabel *Label1;

  protected:
    void showEvent(QShowEvent *event) override;
};
