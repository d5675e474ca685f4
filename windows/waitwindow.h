// TSortwait: the small window the query shows while it searches ("Finding").
#pragma once

#include <QDialog>

class QLabel;

class WaitWindow : public QDialog {
    Q_OBJECT
  public:
    explicit WaitWindow(QWidget *parent = nullptr);

    QLabel *messageLabel;

  protected:
    void showEvent(QShowEvent *event) override;
};
